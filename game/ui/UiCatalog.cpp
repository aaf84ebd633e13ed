/*
 * Ties component names to builders that take an object and that entry's JSON values. Each builder
 * wraps the JSON in a Values reader, first rejects keys it doesn't know, then adds its component
 * or has BackGroundScrollerController build onto the object. Optional values overwrite a default
 * only when present, so an entry lists just what it changes. A wrong type, range or key ends in a
 * DataError carrying the file and the path of the value.
 */
#include "game/ui/UiCatalog.h"

#include <initializer_list>
#include <string>

#include "engine/DataError.h"
#include "engine/GameObject.h"
#include "game/core/PoolTypeNames.h"
#include "game/core/TemplateFactory.h"
#include "game/world/BackGroundScrollerController.h"
#include "game/world/CameraController.h"
#include "game/world/RotateCharacter.h"
#include "game/world/SelfDestroy.h"

namespace vorna {
namespace {

using json = nlohmann::json;

// Reads the tuning values of one component entry; names the entry in every complaint.
class Values {
public:
    // Null passes as "no values given": the optional readers then leave their targets alone, while
    // Text still throws.
    Values(const json& v, const std::string& file, const std::string& path)
        : v_(v), file_(file), path_(path) {
        if (!v_.is_null() && !v_.is_object()) throw DataError(file_, path_, "values must be an object");
    }
    // Catches misspelt keys, which the optional readers would otherwise skip silently. An empty
    // list means the entry may carry no values at all.
    void Only(std::initializer_list<const char*> keys) const {
        if (!v_.is_object()) return;
        for (auto it = v_.begin(); it != v_.end(); ++it) {
            bool known = false;
            for (const char* k : keys) known = known || it.key() == k;
            if (!known) throw DataError(file_, path_ + "/" + it.key(), "unknown value");
        }
    }
    // The readers ask this before indexing, because operator[] on a const json must not be given
    // an absent key.
    bool Has(const char* key) const { return v_.is_object() && v_.contains(key); }
    void Float(const char* key, float& out, float lo, float hi) const {
        if (!Has(key)) return;
        const json& x = v_[key];
        if (!x.is_number()) throw DataError(file_, path_ + "/" + key, "must be a number");
        float f = x.get<float>();
        // Both bounds are allowed. Written as a negated "inside" test so that NaN, which fails
        // every comparison, is rejected too.
        if (!(f >= lo && f <= hi))
            throw DataError(file_, path_ + "/" + key,
                            "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
        out = f;
    }
    void Int(const char* key, int& out, int lo, int hi) const {
        if (!Has(key)) return;
        const json& x = v_[key];
        // A number written with a fraction is refused even when whole: 5 passes, 5.0 does not.
        if (!x.is_number_integer()) throw DataError(file_, path_ + "/" + key, "must be a whole number");
        // Read wide and narrowed only after the range check; 4294967297 cut straight to a 32-bit
        // int would become 1 and could pass.
        long long n = x.get<long long>();
        if (n < lo || n > hi)
            throw DataError(file_, path_ + "/" + key,
                            "must lie between " + std::to_string(lo) + " and " + std::to_string(hi));
        out = int(n);
    }
    void Vector(const char* key, Vec3& out) const {
        if (!Has(key)) return;
        const json& x = v_[key];
        // The size test comes first, so the elements are indexed only when all three exist.
        // Components have no range limit.
        if (!x.is_array() || x.size() != 3 || !x[0].is_number() || !x[1].is_number() || !x[2].is_number())
            throw DataError(file_, path_ + "/" + key, "must be three numbers [x, y, z]");
        out = {x[0].get<float>(), x[1].get<float>(), x[2].get<float>()};
    }
    // The one required reader: an absent key throws instead of falling back to a default.
    std::string Text(const char* key) const {
        if (!Has(key)) throw DataError(file_, path_ + "/" + key, "is missing");
        const json& x = v_[key];
        if (!x.is_string()) throw DataError(file_, path_ + "/" + key, "must be a text");
        return x.get<std::string>();
    }
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }

private:
    // References, not copies: a reader must not outlive the arguments it was built from, so it
    // stays local to one builder call.
    const json& v_;
    const std::string& file_;
    const std::string& path_;
};

}  // namespace

void UiCatalog::RegisterBehaviours() {
    TemplateFactory::Register("CameraController", [](GameObject& o, const json& v, const std::string& file,
                                                     const std::string& path) {
        Values in(v, file, path);
        in.Only(
            {"OriginalPos", "smoothTime", "shakeDuration", "shakeAmount", "decreaseFactor", "angleRotate"});
        auto* c = o.AddComponent<CameraController>();
        // Keys absent from the data keep the values the component was created with.
        in.Vector("OriginalPos", c->OriginalPos);
        in.Float("smoothTime", c->smoothTime, 0, 10);
        in.Float("shakeDuration", c->shakeDuration, 0, 10);
        in.Float("shakeAmount", c->shakeAmount, 0, 10);
        // The lower bound keeps the factor above zero.
        in.Float("decreaseFactor", c->decreaseFactor, 0.001f, 100);
        in.Int("angleRotate", c->angleRotate, -89, 89);
    });
    // The scroller with its three segments built under the object.
    TemplateFactory::Register(
        "BackGroundScrollerController",
        [](GameObject& o, const json& v, const std::string& file, const std::string& path) {
            // Checked before building, so a bad entry throws before any segment exists.
            Values(v, file, path).Only({});
            BackGroundScrollerController::BuildSegments(o);
        });
    TemplateFactory::Register("BackgroundScenery", [](GameObject& o, const json& v, const std::string& file,
                                                      const std::string& path) {
        Values in(v, file, path);
        in.Only({"map"});
        std::string map = in.Text("map");
        auto parsed = ParsePoolTypeName<MapName>(map);
        // Parsing only validates the name; BuildScenery gets the original text. A name that parses
        // to None is refused as well.
        if (!parsed || *parsed == MapName::None)
            throw DataError(file, path + "/map",
                            "\"" + map + "\" is not a map (Forest, Desert, Wood, Cemetery)");
        BackGroundScrollerController::BuildScenery(o, map);
    });
    TemplateFactory::Register(
        "SelfDestroy", [](GameObject& o, const json& v, const std::string& file, const std::string& path) {
            Values in(v, file, path);
            in.Only({"timeDestroy"});
            // Used when timeDestroy is absent; it replaces the component's own default.
            float t = 0.5f;
            in.Float("timeDestroy", t, 0, 600);
            // Inside a template the component wakes only once the copy is built, so this is in time.
            o.AddComponent<SelfDestroy>()->timeDestroy = t;
        });
    TemplateFactory::Register("RotateCharacter", [](GameObject& o, const json& v, const std::string& file,
                                                    const std::string& path) {
        Values(v, file, path).Only({});
        o.AddComponent<RotateCharacter>();
    });
}

}  // namespace vorna
