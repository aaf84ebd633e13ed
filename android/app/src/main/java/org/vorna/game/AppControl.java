package org.vorna.game;

/** What the activity does for the game's "OutGame" call. */
public interface AppControl {
    /** The player asked to quit ("OutGame" with 1). */
    void quit();

    /** The back key went down in the game ("OutGame" with 0). */
    void back();
}
