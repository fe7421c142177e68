package com.kelgames.morvek;

import java.util.ArrayList;
import java.util.List;

/**
 * Stands in for the game's host activity in the bridge tests. It has the activity's methods with
 * the game's signatures, records every call with its arguments, answers what the test set, and
 * throws from the one method the test names. It is loaded by a class loader of its own, so that
 * the system class path does not see it: the library finds it only through that loader.
 */
public class KelActivity {
    private static KelActivity current;
    private static final List<String> calls = new ArrayList<>();
    private static boolean interstitialVisible;
    private static boolean leaderboardsAvailable = true;
    private static boolean answer = true;
    private static String failingMethod = "";

    /** Forgets the calls and settings; with or without an activity for getActivity. */
    public static synchronized void reset(boolean withActivity) {
        current = withActivity ? new KelActivity() : null;
        calls.clear();
        interstitialVisible = false;
        leaderboardsAvailable = true;
        answer = true;
        failingMethod = "";
    }

    public static synchronized void setInterstitialVisible(boolean visible) {
        interstitialVisible = visible;
    }

    public static synchronized void setLeaderboardsAvailable(boolean available) {
        leaderboardsAvailable = available;
    }

    /** What the leaderboard calls answer. */
    public static synchronized void setAnswer(boolean value) {
        answer = value;
    }

    /** The method of this name throws an IllegalStateException; empty: none does. */
    public static synchronized void setFailingMethod(String name) {
        failingMethod = name;
    }

    /** The calls since the last take, oldest first. */
    public static synchronized String[] takeCalls() {
        String[] taken = calls.toArray(new String[0]);
        calls.clear();
        return taken;
    }

    public static synchronized Object getActivity() {
        record("getActivity");
        return current;
    }

    private static synchronized void record(String call) {
        calls.add(call);
        String name = call.indexOf('(') < 0 ? call : call.substring(0, call.indexOf('('));
        if (name.equals(failingMethod)) {
            throw new IllegalStateException("the test made " + name + " fail");
        }
    }

    public boolean isInterstitialAdVisible() {
        record("isInterstitialAdVisible");
        synchronized (KelActivity.class) {
            return interstitialVisible;
        }
    }

    public void showInterstitialAd() {
        record("showInterstitialAd");
    }

    public void hideInterstitialAd() {
        record("hideInterstitialAd");
    }

    public boolean areLeaderboardsAvailable() {
        record("areLeaderboardsAvailable");
        synchronized (KelActivity.class) {
            return leaderboardsAvailable;
        }
    }

    public boolean submitScore(String leaderboardID, long score) {
        record("submitScore(" + describe(leaderboardID) + ", " + score + ")");
        synchronized (KelActivity.class) {
            return answer;
        }
    }

    public boolean showLeaderboard(String leaderboardID) {
        record("showLeaderboard(" + describe(leaderboardID) + ")");
        synchronized (KelActivity.class) {
            return answer;
        }
    }

    public boolean showLeaderboards() {
        record("showLeaderboards");
        synchronized (KelActivity.class) {
            return answer;
        }
    }

    /** The library's callback: the advertisement is gone. */
    public native void interstitialAdDismissed();

    /** What the real activity does when the player closes an advertisement. */
    public static void dismissInterstitialAd() {
        KelActivity activity;
        synchronized (KelActivity.class) {
            interstitialVisible = false;
            activity = current;
        }
        if (activity != null) {
            activity.interstitialAdDismissed();
            record("interstitialAdDismissed");
        }
    }

    /** The text with its length in UTF-16 units, so a cut or mangled identifier shows. */
    private static String describe(String text) {
        return text == null ? "null" : text + "|" + text.length();
    }
}
