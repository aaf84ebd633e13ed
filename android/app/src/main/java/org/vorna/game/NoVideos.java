package org.vorna.game;

import java.util.function.Consumer;

/** The ad network of a build without one: no video ever plays, so nothing is granted. */
public final class NoVideos implements RewardedVideos {
    @Override
    public void show(int placement, Result result) {
        result.closed();
    }

    @Override
    public void promotion(Consumer<Boolean> answer) {
        answer.accept(false);
    }

    @Override
    public void openPromotion() {}
}
