#pragma once

namespace Morvek {

// Interstitial advertisements, a service of the host activity reached through KelActivity.
// Without an activity (the desktop, a missing class or method) no advertisement is ever shown:
// isInterstitialAdVisible() is false and the requests do nothing.
class AdHelper {
public:
    AdHelper() = delete;

    // Stands in for the activity (tests of the game that need no Java VM); not owned. Null goes
    // back to the activity.
    class Host {
    public:
        virtual ~Host() = default;
        virtual bool isInterstitialAdVisible() = 0;
        virtual void showInterstitialAd() = 0;
        virtual void hideInterstitialAd() = 0;
    };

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
