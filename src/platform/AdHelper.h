#pragma once

namespace Morvek {

// Interstitial advertisements, a service of the host activity. Without a host (the desktop) no
// advertisement is ever shown: isInterstitialAdVisible() is false and the requests do nothing.
class AdHelper {
public:
    AdHelper() = delete;

    // The host side of the calls. A platform (or a test) installs one; it is not owned.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool isInterstitialAdVisible() = 0;
        virtual void showInterstitialAd() = 0;
        virtual void hideInterstitialAd() = 0;
    };

    // Null goes back to no host.
    static void setHost(Host* host);
    static Host* getHost();

    // While true the game stands still behind the advertisement.
    static bool isInterstitialAdVisible();
    static void showInterstitialAd();
    static void hideInterstitialAd();

private:
    static Host* host;
};

}  // namespace Morvek
