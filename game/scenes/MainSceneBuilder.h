#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "game/scenes/MainSceneData.h"

namespace vorna {

class GameObject;
class Scene;

// Builds the scene "Main" from the data in the asset folder ("main.json", "pool.json").
// The data is read and checked once; a reload of the scene reuses it. Bad data stops with a
// DataError naming the file, the path inside it and the problem.
class MainSceneBuilder {
public:
    static constexpr const char* kMainFile = "main.json";
    static constexpr const char* kPoolFile = "pool.json";

    /// The asset folder: the environment variable VORNA_ASSET_DIR, else the default one (the
    /// installed data when the front end found it, else the source tree's).
    static std::string AssetDir();
    /// Replaces the default folder; the front end sets the data installed beside the binary.
    static void SetDefaultAssetDir(std::string dir);
    /// Reads and checks the data once (later calls return the kept copy); throws DataError.
    /// An empty `assetDir` means the kept data, or AssetDir() when none is kept yet; another
    /// folder is read afresh. Call it after the catalogs registered their types.
    static const MainSceneData& LoadData(const std::string& assetDir = "");
    /// Reads and checks the data of a folder without keeping it (tests, tools).
    static MainSceneData ParseData(const std::string& assetDir);
    /// Forgets the kept data (tests).
    static void ForgetData();

    /// Registers the builder of "Main", and stand-ins for board behaviours nobody registered.
    static void Register();
    /// The builder: the managers, the maps, the pool, the player, camera, light and screens.
    static void Build(Scene& scene);

    /// Builds an object description onto `root` (tag, transform, model, collider, render data,
    /// children, components). Throws DataError for a component value its adder refuses.
    static void BuildObject(GameObject& root, const MainSceneData::ObjectDescription& def);
    /// Creates a described object in the scene, inactive, under `parent` if given.
    static GameObject* CreateObject(Scene& scene, const MainSceneData::ObjectDescription& def,
                                    GameObject* parent = nullptr);
};

}  // namespace vorna
