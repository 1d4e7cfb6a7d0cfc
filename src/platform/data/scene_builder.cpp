#include "platform/data/scene_builder.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/data/data_node.h"
#include "platform/data/load_context.h"
#include "platform/data/registry.h"
#include "platform/data/resources.h"
#include "platform/engine/scene.h"

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

void ApplyTransform(const DataNode& node, SceneObject& o) {
    Transform& t = o.GetTransform();
    if (auto p = node.Member("position"); p.Exists()) ReadFloats(p, &t.localPosition.x, 3, 3);
    if (auto r = node.Member("rotation"); r.Exists()) {
        Vec3 e;
        ReadFloats(r, &e.x, 3, 3);
        t.SetLocalEulerAngles(e);
    }
    if (auto s = node.Member("scale"); s.Exists()) ReadFloats(s, &t.localScale.x, 3, 3);
}

const char* const kObjectKeys[] = {"name", "tag", "layer", "active", "position", "rotation",
                                   "scale", "components", "children", "template", "comment"};

}  // namespace

std::unique_ptr<SceneObject> SceneBuilder::BuildObject(const DataNode& node, LoadContext& ctx) {
    if (!node.IsObject()) node.Fail("an object entry is a JSON object");
    for (const auto& key : node.Keys()) {
        bool known = false;
        for (const char* k : kObjectKeys) known = known || key == k;
        if (!known) node.Member(key).Fail("unknown key '" + key + "' of an object");
    }

    std::unique_ptr<SceneObject> object;
    if (auto t = node.Member("template"); t.Exists()) {
        const std::string path = t.AsString();
        const ObjectTemplate* tmpl = nullptr;
        try {
            tmpl = &Resources::LoadTemplate(path);
        } catch (const DataError& e) {
            t.Fail(e.reason);
        }
        // The templates being built on this thread: one that contains itself never ends.
        thread_local std::vector<std::string> building;
        if (std::find(building.begin(), building.end(), path) != building.end())
            t.Fail("template '" + path + "' includes itself");
        building.push_back(path);
        LoadContext inner;
        const DataNode root(tmpl->Json(), "");
        try {
            object = BuildObject(root, inner);
            inner.roots = {object.get()};
            inner.RunFixups();
        } catch (const DataError& e) {
            building.pop_back();
            t.Fail("template '" + tmpl->Path() + "' (" + tmpl->File() + "): " + e.what());
        }
        building.pop_back();
    } else {
        object = std::make_unique<SceneObject>();
        if (!node.Has("name")) node.Fail("an object needs a \"name\"");
    }

    SceneObject& o = *object;
    if (auto n = node.Member("name"); n.Exists()) o.name = n.AsString();
    if (o.name.empty() || o.name.find('/') != std::string::npos) node.Member("name").Fail("a name is non-empty and has no '/'");
    if (auto n = node.Member("tag"); n.Exists()) o.tag = n.AsString();
    if (auto n = node.Member("layer"); n.Exists()) {
        o.layer = n.AsInt();
        if (o.layer < 0 || o.layer > 31) n.Fail("a layer is 0 to 31");
    }
    if (auto n = node.Member("active"); n.Exists()) o.SetActive(n.AsBool());
    ApplyTransform(node, o);

    SceneObject* previous = ctx.current;
    if (auto comps = node.Member("components"); comps.Exists()) {
        for (std::size_t i = 0; i < comps.Size(); ++i) {
            ctx.current = &o;
            o.AttachComponent(Registry::CreateComponent(comps.At(i), ctx));
        }
    }
    if (auto kids = node.Member("children"); kids.Exists()) {
        for (std::size_t i = 0; i < kids.Size(); ++i) {
            auto child = BuildObject(kids.At(i), ctx);
            for (auto& existing : o.Children())
                if (existing->name == child->name)
                    kids.At(i).Member("name").Fail("two children of '" + o.name + "' are named '" + child->name + "'");
            o.AddChild(std::move(child));
        }
    }
    ctx.current = previous;
    return object;
}

SceneBuildResult SceneBuilder::BuildFromText(const std::string& text, const std::string& sceneName,
                                             const std::string& file) {
    SceneBuildResult result;
    Json json;
    try {
        json = Json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // also numbers out of range
        result.error = file + ": not valid JSON: " + e.what();
        return result;
    }
    auto scene = std::make_unique<Scene>(sceneName);
    try {
        const DataNode root(&json, "");
        if (!root.IsObject()) root.Fail("a scene file is an object with \"objects\"");
        for (const auto& key : root.Keys())
            if (key != "objects" && key != "comment") root.Member(key).Fail("unknown key '" + key + "' of a scene");
        LoadContext ctx;
        const DataNode objects = root.Member("objects");
        for (std::size_t i = 0; i < objects.Size(); ++i) {
            auto o = BuildObject(objects.At(i), ctx);
            for (auto& existing : scene->Roots())
                if (existing->name == o->name)
                    objects.At(i).Member("name").Fail("two root objects are named '" + o->name + "'");
            ctx.roots.push_back(&scene->AddRoot(std::move(o)));
        }
        ctx.RunFixups();
    } catch (const DataError& e) {
        result.error = file + ": " + e.what();
        return result;
    }
    result.scene = std::move(scene);
    return result;
}

SceneBuildResult SceneBuilder::BuildFromFile(const std::string& file, const std::string& sceneName) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SceneBuildResult r;
        r.error = file + ": cannot be read";
        return r;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return BuildFromText(ss.str(), sceneName, file);
}

}  // namespace Platform
