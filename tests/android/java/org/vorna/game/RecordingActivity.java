package org.vorna.game;

import java.util.List;

/** A stand-in activity: records each call the game makes by name, then does what the real one does. */
public final class RecordingActivity extends GameAds {
    private final List<String> calls;

    RecordingActivity(RewardedVideos videos, List<String> calls) {
        super(videos, new AppControl() {
            @Override
            public void quit() {
                calls.add("app quit");
            }

            @Override
            public void back() {
                calls.add("app back");
            }
        });
        this.calls = calls;
    }

    @Override
    public void ShowVideoAD(int purpose) {
        calls.add("ShowVideoAD(" + purpose + ")");
        super.ShowVideoAD(purpose);
    }

    @Override
    public void OutGame(int quit) {
        calls.add("OutGame(" + quit + ")");
        super.OutGame(quit);
    }

    @Override
    public void SetHuiTuiID() {
        calls.add("SetHuiTuiID()");
        super.SetHuiTuiID();
    }

    @Override
    public void SetHuiTui() {
        calls.add("SetHuiTui()");
        super.SetHuiTui();
    }

    /** Not one of the game's calls: a call by this name must not reach it with other arguments. */
    public void Throwing(int x) {
        throw new IllegalStateException("thrown on purpose " + x);
    }
}
