package org.vorna.game;

import java.util.concurrent.atomic.AtomicBoolean;
import java.util.function.Consumer;

/**
 * The activity's side of the rewarded-video bridge: the methods the game calls by name, and the
 * answers sent back to the game's bridge object. The activity forwards its methods here.
 */
public class GameAds {
    /** The game object that receives the answers. */
    public static final String BRIDGE = "AndroidAdBridge";

    private final RewardedVideos videos;
    private final AppControl app;

    public GameAds(RewardedVideos videos, AppControl app) {
        this.videos = videos;
        this.app = app;
    }

    /**
     * Plays a rewarded video for a purpose (1 double experience, 2 revive, 3 skills). A video
     * watched to the end answers VideoHandleAds with the purpose, once, however often the
     * network reports it.
     */
    public void ShowVideoAD(final int purpose) {
        final AtomicBoolean answered = new AtomicBoolean();
        videos.show(purpose, new RewardedVideos.Result() {
            @Override
            public void watched() {
                if (!answered.getAndSet(true))
                    VornaNative.sendMessage(BRIDGE, "VideoHandleAds", Integer.toString(purpose));
            }

            @Override
            public void closed() {
                answered.set(true);
            }
        });
    }

    /** 1: quit the game; 0: the back key. */
    public void OutGame(int quit) {
        if (quit == 1)
            app.quit();
        else
            app.back();
    }

    /** Asks the network whether the cross-promotion is on; answers VideoHandleAds1 "1" or "0". */
    public void SetHuiTuiID() {
        // An anonymous class, not a lambda: the offline packaging's dexer reads Java 7 classes.
        videos.promotion(new Consumer<Boolean>() {
            @Override
            public void accept(Boolean on) {
                VornaNative.sendMessage(BRIDGE, "VideoHandleAds1", on ? "1" : "0");
            }
        });
    }

    /** Opens the cross-promotion. */
    public void SetHuiTui() {
        videos.openPromotion();
    }
}
