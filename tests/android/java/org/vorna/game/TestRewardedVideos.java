package org.vorna.game;

import java.util.ArrayList;
import java.util.List;
import java.util.function.Consumer;

/** An ad network for the tests: records what it is asked and ends videos when told, on its own thread. */
final class TestRewardedVideos implements RewardedVideos {
    private final List<String> calls;
    private final List<Result> pending = new ArrayList<>();
    boolean promotionOn;

    TestRewardedVideos(List<String> calls) {
        this.calls = calls;
    }

    @Override
    public synchronized void show(int placement, Result result) {
        calls.add("network show " + placement);
        pending.add(result);
    }

    @Override
    public void promotion(Consumer<Boolean> answer) {
        calls.add("network promotion?");
        final boolean on = promotionOn;
        BridgeHarness.onAnotherThread(() -> answer.accept(on));
    }

    @Override
    public void openPromotion() {
        calls.add("network open promotion");
    }

    /** Ends the oldest video on another thread; `reports` > 1 repeats the callback as some networks do. */
    void finish(boolean watched, int reports) {
        final Result r;
        synchronized (this) {
            r = pending.remove(0);
        }
        BridgeHarness.onAnotherThread(() -> {
            for (int i = 0; i < reports; ++i) {
                if (watched)
                    r.watched();
                else
                    r.closed();
            }
        });
    }
}
