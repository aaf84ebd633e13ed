/*
 * Reads JSON data files and checks the object descriptions in them before the game builds anything
 * from them. ReadJson takes a file from bytes to a parsed document, testing size and nesting
 * before the parser runs. CheckObject then walks one object with its colliders, lights, components
 * and children, calling itself for each child, and returns a description that holds its own copy
 * of the JSON. The path handed down through these calls names the place in an error message and
 * also serves as the measure of how deep the children go.
 */
#include "game/core/DataChecker.h"

#include <cerrno>
#include <filesystem>
#include <set>

#include "engine/JsonDepth.h"
#include "engine/Storage.h"
#include "game/core/TemplateFactory.h"

namespace vorna {

using nlohmann::json;

// The words carry their article so that they fit into a sentence: a file holding just [] gives
// "must hold an object, not a list".
std::string DataChecker::TypeName(const json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array()) return "a list";
    if (v.is_string()) return "a text";
    if (v.is_boolean()) return "true or false";
    if (v.is_number()) return "a number";
    return "null";
}

json DataChecker::ReadJson(const std::string& dir, const char* name) {
    std::string bytes;
    const std::filesystem::path path = std::filesystem::path(dir) / name;
    if (!Storage::ReadFile(path, bytes, kMaxFileBytes)) {
        // A failed read leaves its cause in errno. The size limit gets a message of its own, where
        // the shift by 20 turns bytes into whole MB: 8388608 would show as 8.
        if (errno == EFBIG)
            throw DataError(
                path.string(), "/",
                "is larger than the " + std::to_string(kMaxFileBytes >> 20) + " MB the game reads");
        throw DataError(path.string(), "/", "cannot be read: " + Storage::Reason(errno));
    }
    // Measured on the raw text, so a document nested too deeply is refused before a tree is built
    // from it. Copying such a tree or walking it by recursion takes more stack with each level. A
    // depth of exactly kMaxJsonDepth still passes.
    if (const int depth = JsonDepth::Of(bytes); depth > kMaxJsonDepth)
        throw DataError(path.string(), "/",
                        "nests lists and objects " + std::to_string(depth) + " deep, more than the " +
                            std::to_string(kMaxJsonDepth) + " the game takes");
    try {
        json doc = json::parse(bytes);
        // A bare 5 or a list is valid JSON too, so the root is tested here and callers can look up
        // keys in the result at once.
        if (!doc.is_object())
            throw DataError(path.string(), "/", "must hold an object, not " + TypeName(doc));
        return doc;
    } catch (const json::exception& e) {
        // Parse errors, and numbers beyond the range of a double ("1e999").
        throw DataError(path.string(), "/", std::string("is not valid JSON: ") + e.what());
    }
}

// The extra keys are allowed on this object only: the call for each child passes none, so the same
// key inside a child is an unknown field.
ObjectDescription DataChecker::CheckObject(const json& v, const std::string& path,
                                           std::initializer_list<const char*> extraKeys) const {
    const DataChecker& c = *this;
    // This comes first because it.key() in the loop below is valid only when v is an object.
    c.Expect(v, json::value_t::object, path, "an object");
    int depth = 0;
    // The depth is counted from the path, so no counter is passed along:
    // "/player/children/0/children/2" gives 2. Whoever builds a child's path must keep the
    // "/children/" part, or the limit no longer holds.
    for (std::size_t at = path.find("/children/"); at != std::string::npos;
         at = path.find("/children/", at + 1))
        ++depth;
    if (depth > kMaxObjectDepth)
        c.Fail(path, "is nested " + std::to_string(depth) + " children deep, more than the " +
                         std::to_string(kMaxObjectDepth) + " the game takes");
    for (auto it = v.begin(); it != v.end(); ++it) {
        static const std::set<std::string, std::less<>> known{
            "name",   "tag",   "layer",       "active",   "position",   "rotation",
            "scale",  "model", "modelOffset", "material", "castShadow", "collider",
            "camera", "light", "animator",    "trail",    "children",   "components"};
        // A misspelt key such as "postion" is reported under its own path instead of being
        // silently ignored.
        bool ok = known.count(it.key()) != 0;
        for (const char* k : extraKeys) ok = ok || it.key() == k;
        if (!ok) c.Fail(path + "/" + it.key(), "unknown field");
    }
    ObjectDescription def;
    c.String(v, "name", path, def.name, true);
    // Of the plain fields only the name is stored in the description. The others are read into
    // throwaway locals just for their type and range checks, as the whole JSON is attached at the
    // end.
    std::string text;
    c.String(v, "tag", path, text);
    c.String(v, "model", path, text);
    c.String(v, "material", path, text);
    std::int32_t layer = 0;
    c.Int(v, "layer", path, layer, 0, 31);
    bool flag = false;
    c.Bool(v, "active", path, flag);
    c.Bool(v, "castShadow", path, flag);
    c.Bool(v, "animator", path, flag);
    for (const char* k : {"position", "rotation", "scale", "modelOffset"})
        if (const json* x = c.Field(v, k, path, false)) c.Vector(*x, path + "/" + k);
    if (const json* col = c.Field(v, "collider", path, false)) {
        const std::string p = path + "/collider";
        c.Expect(*col, json::value_t::object, p, "an object");
        c.OnlyKeys(*col, p, {"shape", "size", "center", "radius"});
        std::string shape;
        c.String(*col, "shape", p, shape, true);
        // A shape left empty matches neither word, so a collider has to name one. Size and radius
        // are checked alike for both shapes.
        if (shape != "box" && shape != "sphere") c.Fail(p + "/shape", "must be \"box\" or \"sphere\"");
        if (const json* x = c.Field(*col, "size", p, false)) c.Vector(*x, p + "/size");
        if (const json* x = c.Field(*col, "center", p, false)) c.Vector(*x, p + "/center");
        float r = 0;
        c.Float(*col, "radius", p, r, 0.0f, 1000.0f);
    }
    if (const json* cam = c.Field(v, "camera", path, false)) {
        const std::string p = path + "/camera";
        c.Expect(*cam, json::value_t::object, p, "an object");
        c.OnlyKeys(*cam, p, {"fieldOfView", "nearClip", "farClip", "background", "fogStart", "fogEnd"});
        float f = 0;
        c.Float(*cam, "fieldOfView", p, f, 1, 179);
        c.Float(*cam, "nearClip", p, f, 0.001f, 1000);
        c.Float(*cam, "farClip", p, f, 0.01f, 100000);
        c.Float(*cam, "fogStart", p, f, 0, 100000);
        c.Float(*cam, "fogEnd", p, f, 0, 100000);
        if (const json* x = c.Field(*cam, "background", p, false)) c.ReadColor(*x, p + "/background");
    }
    if (const json* light = c.Field(v, "light", path, false)) {
        const std::string p = path + "/light";
        c.Expect(*light, json::value_t::object, p, "an object");
        c.OnlyKeys(*light, p, {"color", "intensity", "ambient"});
        float f = 0;
        c.Float(*light, "intensity", p, f, 0, 100);
        c.Float(*light, "ambient", p, f, 0, 1);
        if (const json* x = c.Field(*light, "color", p, false)) c.ReadColor(*x, p + "/color");
    }
    if (const json* trail = c.Field(v, "trail", path, false)) {
        const std::string p = path + "/trail";
        c.Expect(*trail, json::value_t::object, p, "an object");
        c.OnlyKeys(*trail, p, {"time", "startWidth", "endWidth", "color"});
        float f = 0;
        c.Float(*trail, "time", p, f, 0, 60);
        c.Float(*trail, "startWidth", p, f, 0, 100);
        c.Float(*trail, "endWidth", p, f, 0, 100);
        if (const json* x = c.Field(*trail, "color", p, false)) c.ReadColor(*x, p + "/color");
    }
    if (const json* kids = c.Field(v, "children", path, false)) {
        c.Expect(*kids, json::value_t::array, path + "/children", "a list");
        // The length is checked before the loop, so the limit comes ahead of any work on the
        // children.
        c.Limit(*kids, path + "/children", kMaxChildren);
        for (std::size_t i = 0; i < kids->size(); ++i)
            CheckObject((*kids)[i], path + "/children/" + std::to_string(i));
    }
    if (const json* comps = c.Field(v, "components", path, false)) {
        c.Expect(*comps, json::value_t::array, path + "/components", "a list");
        c.Limit(*comps, path + "/components", kMaxComponents);
        for (std::size_t i = 0; i < comps->size(); ++i) {
            const json& e = (*comps)[i];
            const std::string p = path + "/components/" + std::to_string(i);
            c.Expect(e, json::value_t::object, p, "an object");
            c.OnlyKeys(e, p, {"type", "values"});
            std::string type;
            c.String(e, "type", p, type, true);
            // The type is looked up while the data is checked, so the factory must already know
            // the behaviour by then. What stands inside "values" is not looked at here, only that
            // it is an object.
            if (!TemplateFactory::Find(type))
                c.Fail(p + "/type", "no behaviour of type \"" + type + "\" is known");
            if (const json* values = c.Field(e, "values", p, false))
                c.Expect(*values, json::value_t::object, p + "/values", "an object");
        }
    }
    // The description owns a copy, so it can outlive the document v belongs to, and copies of the
    // description share it. Children stay inside this JSON; the descriptions returned for them
    // above are dropped.
    def.json = std::make_shared<const json>(v);
    def.file = c.file();
    def.path = path;
    return def;
}

}  // namespace vorna
