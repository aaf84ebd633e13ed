// vorna-icon SOURCE OUT_DIR SIZE...: writes OUT_DIR/SIZExSIZE/apps/<name>.png for each size, the
// application icon in the hicolor layout, painted from the voxel model SOURCE.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/IconPainter.h"
#include "platform/VoxelModel.h"

// The size loop writes one PNG per argument after the name, and the check on argc guarantees at
// least one.
int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: vorna-icon SOURCE.vxm OUT_DIR NAME SIZE...\n");
        return 2;
    }
    std::ifstream in(argv[1]);
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    // A file that did not open is never parsed and leaves error empty, so the message below falls
    // back to "cannot read".
    auto model = in ? vorna::VoxelModel::Parse(text.str(), error) : std::nullopt;
    if (!model) {
        std::fprintf(stderr, "vorna-icon: %s: %s\n", argv[1], in ? error.c_str() : "cannot read");
        return 2;
    }
    for (int a = 4; a < argc; ++a) {
        // atoi gives 0 for text that is not a number, so such an argument fails the range check
        // too.
        const int size = std::atoi(argv[a]);
        if (size < 8 || size > 1024) {
            std::fprintf(stderr, "vorna-icon: size %s is not between 8 and 1024\n", argv[a]);
            return 2;
        }
        auto pixels = vorna::IconPainter::Paint(*model, size);
        const std::string edge = std::to_string(size);
        const std::filesystem::path dir = std::filesystem::path(argv[2]) / (edge + "x" + edge) / "apps";
        std::filesystem::create_directories(dir);
        const std::string path = (dir / (std::string(argv[3]) + ".png")).string();
        // The surface borrows the pixels instead of copying them, so they must outlive it. One row
        // is size * 4 bytes: 192 for a 48-pixel icon.
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size, size, 32, size * 4,
                                                                  SDL_PIXELFORMAT_RGBA32);
        const bool ok = surface && IMG_SavePNG(surface, path.c_str()) == 0;
        // Frees only the surface, and accepts null when its creation failed.
        SDL_FreeSurface(surface);
        if (!ok) {
            std::fprintf(stderr, "vorna-icon: cannot write %s: %s\n", path.c_str(), SDL_GetError());
            return 1;
        }
    }
    return 0;
}
