#include "platform/SdlPaths.h"

#include <SDL.h>

namespace vorna {

std::filesystem::path SdlPaths::PrefPath() {
    char* p = SDL_GetPrefPath("Vorna", "Vorna");
    if (!p) return {};
    std::filesystem::path path(p);
    SDL_free(p);
    return path;
}

}  // namespace vorna
