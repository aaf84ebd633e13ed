package org.vorna.game;

/**
 * Where the game finds the activity: its native side reads {@link #currentActivity} before each
 * call and calls the activity's methods by name ("ShowVideoAD", "OutGame", "SetHuiTuiID",
 * "SetHuiTui"). Typed as Object so the class also runs on a desktop Java VM in the tests.
 */
public final class VornaPlayer {
    public static volatile Object currentActivity;

    private VornaPlayer() {}
}
