/*
 * Turns a JSON object description into components and child objects on an existing GameObject.
 * Build unpacks the description and BuildInto does the work, calling itself for each child, so the
 * whole subtree stands before the parent's own behaviours are added. Values are read without tests
 * of shape or range, so the description must have been checked beforehand. File and path travel
 * along so that errors can name the place.
 */
#include "game/core/ObjectBuilder.h"

#include <cstdlib>

#include "engine/Collider.h"
#include "engine/DataError.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/render/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/core/TemplateFactory.h"

namespace vorna {

using nlohmann::json;

namespace {

// Needs at least three numbers, since indexing a const list past its end is undefined.
Vec3 ToVec(const json& v) {
    return Vec3(v[0].get<float>(), v[1].get<float>(), v[2].get<float>());
}

// Skips the # and reads the rest as hex, so "#FF8000" becomes 0xFF8000. A list of three channels
// gets an alpha of 1.
Color ToColor(const json& v) {
    if (v.is_string())
        return Color::Hex(unsigned(std::strtoul(v.get<std::string>().c_str() + 1, nullptr, 16)));
    return Color(v[0].get<float>(), v[1].get<float>(), v[2].get<float>(),
                 v.size() > 3 ? v[3].get<float>() : 1.0f);
}

}  // namespace

// Absent fields leave root as it was. The name and active fields are read for children only, so
// for the outermost object they are the caller's business. An exception part way leaves the parts
// already built in place.
void ObjectBuilder::BuildInto(GameObject& root, const json& v, const std::string& file,
                              const std::string& path) {
    Scene& scene = root.scene();
    if (auto it = v.find("tag"); it != v.end()) root.tag = it->get<std::string>();
    if (auto it = v.find("layer"); it != v.end()) root.layer = it->get<int>();
    if (auto it = v.find("position"); it != v.end()) root.transform.localPosition = ToVec(*it);
    if (auto it = v.find("rotation"); it != v.end()) root.transform.SetLocalEulerAngles(ToVec(*it));
    if (auto it = v.find("scale"); it != v.end()) root.transform.localScale = ToVec(*it);
    // Material, offset and shadow settings sit beside the model in the data and are ignored
    // without one.
    if (auto it = v.find("model"); it != v.end()) {
        auto* mesh = root.AddComponent<MeshRenderer>();
        mesh->model = it->get<std::string>();
        if (auto m = v.find("material"); m != v.end())
            mesh->material = Material::Shared(m->get<std::string>());
        if (auto o = v.find("modelOffset"); o != v.end()) mesh->offset = ToVec(*o);
        if (auto s = v.find("castShadow"); s != v.end()) mesh->castShadow = s->get<bool>();
    }
    if (auto it = v.find("collider"); it != v.end()) {
        auto* col = root.AddComponent<Collider>();
        const Vec3 center = it->contains("center") ? ToVec((*it)["center"]) : Vec3{};
        // The shape key must be present; any text other than "sphere" makes a box.
        if ((*it)["shape"] == "sphere")
            Collider::MakeSphere(col, it->value("radius", 0.5f), center);
        else
            Collider::MakeBox(col, it->contains("size") ? ToVec((*it)["size"]) : Vec3(1, 1, 1), center);
    }
    if (auto it = v.find("camera"); it != v.end()) {
        auto* cam = root.AddComponent<Camera>();
        // Passing the current value as the fallback keeps the component's own default for an
        // absent key.
        cam->fieldOfView = it->value("fieldOfView", cam->fieldOfView);
        cam->nearClip = it->value("nearClip", cam->nearClip);
        cam->farClip = it->value("farClip", cam->farClip);
        cam->fogStart = it->value("fogStart", cam->fogStart);
        cam->fogEnd = it->value("fogEnd", cam->fogEnd);
        if (it->contains("background")) cam->background = ToColor((*it)["background"]);
    }
    if (auto it = v.find("light"); it != v.end()) {
        auto* light = root.AddComponent<Light>();
        light->intensity = it->value("intensity", light->intensity);
        light->ambient = it->value("ambient", light->ambient);
        if (it->contains("color")) light->color = ToColor((*it)["color"]);
    }
    if (v.value("animator", false)) root.AddComponent<Animator>();
    if (auto it = v.find("trail"); it != v.end()) {
        auto* trail = root.AddComponent<TrailRenderer>();
        trail->time = it->value("time", trail->time);
        trail->startWidth = it->value("startWidth", trail->startWidth);
        trail->endWidth = it->value("endWidth", trail->endWidth);
        if (it->contains("color")) trail->color = ToColor((*it)["color"]);
    }
    if (auto it = v.find("children"); it != v.end())
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& child = (*it)[i];
            GameObject* c = scene.CreateObject(child["name"].get<std::string>(), &root);
            BuildInto(*c, child, file, path + "/children/" + std::to_string(i));
            // Switched off only after its subtree is built; an absent active field means on.
            if (!child.value("active", true)) c->SetActive(false);
        }
    if (auto it = v.find("components"); it != v.end())
        for (std::size_t i = 0; i < it->size(); ++i) {
            const json& entry = (*it)[i];
            const std::string type = entry["type"].get<std::string>();
            const TemplateFactory::Adder* adder = TemplateFactory::Find(type);
            const std::string p = path + "/components/" + std::to_string(i);
            // A behaviour must be registered with the factory before a description naming it is
            // built. The message points at the entry, for example /components/0/type.
            if (!adder) throw DataError(file, p + "/type", "no behaviour of type \"" + type + "\" is known");
            // A JSON null stands in when an entry has no values. Being static, it outlives the
            // call, and the adder gets a reference without a copy.
            static const json none;
            auto values = entry.find("values");
            (*adder)(root, values == entry.end() ? none : *values, file, p + "/values");
        }
}

// def.json must not be null, as it is dereferenced untested.
void ObjectBuilder::Build(GameObject& root, const ObjectDescription& def) {
    BuildInto(root, *def.json, def.file, def.path);
}

}  // namespace vorna
