package android.system;

/** Stand-in of the framework's class, for compiling offline: only the members the game uses. */
public final class Os {
    public static void setenv(String name, String value, boolean overwrite) throws ErrnoException {}
}
