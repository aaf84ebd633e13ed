package org.libsdl.app;

import android.app.Activity;
import android.os.Bundle;

/** Stand-in of SDL's activity (its Java glue ships with SDL's source), for compiling offline. */
public class SDLActivity extends Activity {
    protected String[] getLibraries() {
        return new String[0];
    }

    @Override
    protected void onCreate(Bundle savedInstanceState) {}

    @Override
    protected void onDestroy() {}
}
