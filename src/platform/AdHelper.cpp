#include "platform/AdHelper.h"

namespace Morvek {

AdHelper::Host* AdHelper::host = nullptr;

void AdHelper::setHost(Host* newHost) {
    host = newHost;
}

AdHelper::Host* AdHelper::getHost() {
    return host;
}

bool AdHelper::isInterstitialAdVisible() {
    return host != nullptr && host->isInterstitialAdVisible();
}

void AdHelper::showInterstitialAd() {
    if (host != nullptr) {
        host->showInterstitialAd();
    }
}

void AdHelper::hideInterstitialAd() {
    if (host != nullptr) {
        host->hideInterstitialAd();
    }
}

}  // namespace Morvek
