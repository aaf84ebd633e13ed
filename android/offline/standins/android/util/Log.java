package android.util;

/** Stand-in of the framework's class, for compiling offline: only the members the game uses. */
public final class Log {
    public static int e(String tag, String msg, Throwable tr) {
        return 0;
    }
}
