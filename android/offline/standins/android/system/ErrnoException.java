package android.system;

/** Stand-in of the framework's class, for compiling offline. */
public final class ErrnoException extends Exception {}
