package org.vorna.game;

import java.util.function.Consumer;

/**
 * The ad network as the game needs it. An adapter implements this over the real SDK. Its
 * methods are called on the game's thread (an adapter moves to the UI thread where the SDK wants
 * it); its callbacks may come on any thread.
 */
public interface RewardedVideos {
    /** How one video ended. */
    interface Result {
        /** Watched to the end: the player earned the reward. */
        void watched();

        /** Closed early, failed to load or to play: no reward. */
        void closed();
    }

    /** Loads and plays a rewarded video for a placement (the game's purpose id). */
    void show(int placement, Result result);

    /** Answers whether the cross-promotion element should be shown. */
    void promotion(Consumer<Boolean> answer);

    /** Opens the cross-promotion (the network's page of other games). */
    void openPromotion();
}
