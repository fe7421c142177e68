package morvek.test;

import java.io.File;
import java.net.URL;
import java.net.URLClassLoader;

/** Loads the activity stand-in from its own folder, out of the system class path's sight. */
public final class StandInLoader {
    private StandInLoader() {}

    /** An object whose class loader finds the stand-in, or null when the folder does not. */
    public static Object loaderHandle(String folder) throws Exception {
        URLClassLoader loader =
                new URLClassLoader(new URL[] {new File(folder).toURI().toURL()},
                        StandInLoader.class.getClassLoader());
        Class<?> standIn = loader.loadClass("com.kelgames.morvek.KelActivity");
        return standIn.getConstructor().newInstance();
    }
}
