package org.vorna.game;

import android.content.res.AssetManager;
import android.os.Bundle;
import android.system.ErrnoException;
import android.system.Os;
import android.util.Log;

import java.io.File;
import java.io.FileOutputStream;
import java.io.IOException;
import java.io.InputStream;
import java.io.OutputStream;

import org.libsdl.app.SDLActivity;

/**
 * The application's activity: SDL runs the game in it, and the game calls the four methods
 * below by name through {@link VornaPlayer#currentActivity}.
 */
public class VornaActivity extends SDLActivity implements AppControl {
    private GameAds ads;

    @Override
    protected String[] getLibraries() {
        return new String[] {"SDL2", "SDL2_mixer", "SDL2_ttf", "SDL2_image", "main"};
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {
        // Replace NoVideos with the adapter of the ad network the store build uses.
        ads = new GameAds(new NoVideos(), this);
        VornaPlayer.currentActivity = this;
        unpackGameData();
        super.onCreate(savedInstanceState);
    }

    /**
     * The game reads its data from files; the APK's assets are unpacked once per version into the
     * app's own folder, which VORNA_ASSET_DIR then names for the native side.
     */
    private void unpackGameData() {
        File dir = new File(getFilesDir(), "data-" + BuildConfig.VERSION_NAME);
        try {
            if (!new File(dir, "main.json").exists()) copy(getAssets(), "vorna", dir);
            Os.setenv("VORNA_ASSET_DIR", dir.getPath(), true);
        } catch (IOException | ErrnoException e) {
            Log.e("Vorna", "cannot unpack the game data", e);
        }
    }

    private static void copy(AssetManager assets, String path, File to) throws IOException {
        String[] children = assets.list(path);
        if (children != null && children.length > 0) {
            if (!to.isDirectory() && !to.mkdirs()) throw new IOException("cannot make " + to);
            for (String child : children) copy(assets, path + "/" + child, new File(to, child));
            return;
        }
        try (InputStream in = assets.open(path); OutputStream out = new FileOutputStream(to)) {
            byte[] buffer = new byte[64 * 1024];
            for (int n; (n = in.read(buffer)) > 0;) out.write(buffer, 0, n);
        }
    }

    @Override
    protected void onDestroy() {
        if (VornaPlayer.currentActivity == this) VornaPlayer.currentActivity = null;
        super.onDestroy();
    }

    public void ShowVideoAD(int purpose) {
        ads.ShowVideoAD(purpose);
    }

    public void OutGame(int quit) {
        ads.OutGame(quit);
    }

    public void SetHuiTuiID() {
        ads.SetHuiTuiID();
    }

    public void SetHuiTui() {
        ads.SetHuiTui();
    }

    @Override
    public void quit() {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                finish();
            }
        });
    }

    @Override
    public void back() {
        runOnUiThread(new Runnable() {
            @Override
            public void run() {
                moveTaskToBack(true);
            }
        });
    }
}
