package morvek.test;

import com.kelgames.morvek.KelActivity;

/**
 * Loads libmorvek.so as an activity's runtime does (System.load runs its JNI_OnLoad) and calls
 * the activity's native method, which the library must export under its JNI name:
 *     java -cp standin:library morvek.test.LoadLibraryCheck /path/to/libmorvek.so
 */
public final class LoadLibraryCheck {
    private LoadLibraryCheck() {}

    public static void main(String[] args) {
        System.load(args[0]);
        KelActivity.reset(true);
        new KelActivity().interstitialAdDismissed();
        System.out.println("libmorvek.so loaded and its native method called");
    }
}
