package android.app;

import android.content.res.AssetManager;
import android.os.Bundle;

import java.io.File;

/** Stand-in of the framework's class, for compiling offline: only the members the game uses. */
public class Activity {
    protected void onCreate(Bundle savedInstanceState) {}

    protected void onDestroy() {}

    public File getFilesDir() {
        throw new UnsupportedOperationException("stand-in");
    }

    public AssetManager getAssets() {
        throw new UnsupportedOperationException("stand-in");
    }

    public final void runOnUiThread(Runnable action) {}

    public void finish() {}

    public boolean moveTaskToBack(boolean nonRoot) {
        return false;
    }
}
