package org.vorna.game;

/** The way back into the game; the native library binds this method when it is loaded. */
public final class VornaNative {
    /**
     * Delivers a message to the game object named {@code object}, as a call of its method
     * {@code method} with one text argument. Safe from any thread: the game queues it and
     * delivers it on its own thread at the start of its next frame.
     */
    public static native void sendMessage(String object, String method, String argument);

    private VornaNative() {}
}
