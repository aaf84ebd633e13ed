/*
 * Turns the two C strings SDL allocates for folder queries into filesystem paths, frees them, and
 * reports a failure as an empty path.
 */
#include "platform/SdlPaths.h"

#include <SDL.h>

#include <system_error>

#ifndef VORNA_INSTALLED_DATA
#define VORNA_INSTALLED_DATA "../share/vorna"
#endif

namespace vorna {

std::filesystem::path SdlPaths::PrefPath() {
    char* p = SDL_GetPrefPath("Vorna", "Vorna");
    if (!p) return {};
    std::filesystem::path path(p);
    SDL_free(p);
    return path;
}

std::filesystem::path SdlPaths::InstalledAssetDir() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    std::filesystem::path dir = (std::filesystem::path(base) / VORNA_INSTALLED_DATA).lexically_normal();
    SDL_free(base);
    // With an error_code, a failed lookup counts as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_directory(dir, ec) ? dir : std::filesystem::path{};
}

}  // namespace vorna
