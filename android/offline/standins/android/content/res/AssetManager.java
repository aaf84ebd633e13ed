package android.content.res;

import java.io.IOException;
import java.io.InputStream;

/** Stand-in of the framework's class, for compiling offline: only the members the game uses. */
public final class AssetManager {
    public String[] list(String path) throws IOException {
        throw new UnsupportedOperationException("stand-in");
    }

    public InputStream open(String fileName) throws IOException {
        throw new UnsupportedOperationException("stand-in");
    }
}
