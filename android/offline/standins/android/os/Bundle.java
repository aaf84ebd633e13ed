package android.os;

/** Stand-in of the framework's class, for compiling offline. */
public final class Bundle {}
