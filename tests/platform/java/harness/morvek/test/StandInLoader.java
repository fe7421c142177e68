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

    /**
     * Makes the calling thread's context class loader that of the handle (or the handle itself
     * when it is a loader), as a phone's runtime sets it for the thread that loads the library.
     * Returns the loader it had.
     */
    public static ClassLoader swapContextLoader(Object handle) {
        ClassLoader loader = handle instanceof ClassLoader
                ? (ClassLoader) handle
                : handle == null ? null : handle.getClass().getClassLoader();
        Thread thread = Thread.currentThread();
        ClassLoader previous = thread.getContextClassLoader();
        thread.setContextClassLoader(loader);
        return previous;
    }
}
