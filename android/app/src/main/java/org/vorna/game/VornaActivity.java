package org.vorna.game;

import android.os.Bundle;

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
        super.onCreate(savedInstanceState);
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
        runOnUiThread(this::finish);
    }

    @Override
    public void back() {
        runOnUiThread(() -> moveTaskToBack(true));
    }
}
