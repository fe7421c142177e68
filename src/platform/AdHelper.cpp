/*
 * Sends each interstitial request to the host if one is set, otherwise to the activity through
 * KelActivity. The choice is made anew on every call, so setHost() takes effect at once. A host
 * must outlive its use here or be cleared first.
 */
#include "platform/AdHelper.h"

#include "platform/KelActivity.h"

namespace Morvek {

AdHelper::Host* AdHelper::host = nullptr;

void AdHelper::setHost(Host* newHost) {
    host = newHost;
}

AdHelper::Host* AdHelper::getHost() {
    return host;
}

bool AdHelper::isInterstitialAdVisible() {
    if (host != nullptr) {
        return host->isInterstitialAdVisible();
    }
    return KelActivity::callBoolean(KelActivity::IS_INTERSTITIAL_AD_VISIBLE);
}

void AdHelper::showInterstitialAd() {
    if (host != nullptr) {
        host->showInterstitialAd();
        return;
    }
    KelActivity::callVoid(KelActivity::SHOW_INTERSTITIAL_AD);
}

void AdHelper::hideInterstitialAd() {
    if (host != nullptr) {
        host->hideInterstitialAd();
        return;
    }
    KelActivity::callVoid(KelActivity::HIDE_INTERSTITIAL_AD);
}

}  // namespace Morvek
