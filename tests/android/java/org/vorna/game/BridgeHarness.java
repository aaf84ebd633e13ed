package org.vorna.game;

import java.util.ArrayList;
import java.util.Collections;
import java.util.List;

/** What the native tests drive on the Java side, through static methods. */
public final class BridgeHarness {
    private static final List<String> calls = Collections.synchronizedList(new ArrayList<>());
    private static TestRewardedVideos videos;

    private BridgeHarness() {}

    /** A fresh recording activity in VornaPlayer.currentActivity. */
    public static void install() {
        calls.clear();
        videos = new TestRewardedVideos(calls);
        VornaPlayer.currentActivity = new RecordingActivity(videos, calls);
    }

    public static void removeActivity() {
        VornaPlayer.currentActivity = null;
    }

    /** The calls recorded since the last take, one a line. */
    public static String takeCalls() {
        synchronized (calls) {
            String s = String.join("\n", calls);
            calls.clear();
            return s;
        }
    }

    public static void setPromotion(boolean on) {
        videos.promotionOn = on;
    }

    public static void finishVideo(boolean watched, int reports) {
        videos.finish(watched, reports);
    }

    /** A message into the game from a Java thread other than the game's. */
    public static void send(String object, String method, String argument) {
        onAnotherThread(() -> VornaNative.sendMessage(object, method, argument));
    }

    /** Runs on a new thread and waits for it, as an SDK callback on its own thread would arrive. */
    static void onAnotherThread(Runnable r) {
        Thread t = new Thread(r, "network");
        t.start();
        try {
            t.join();
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }
}
