/*
 * Finds the asset folder, parses JSON templates from it on first use, and builds them into live
 * scene objects. One shared state holds the root folder and the parsed templates, so a path is
 * read from disk once until the cache is cleared. FindRoot only searches; its answer takes effect
 * when it is passed to SetRoot. LoadTemplate throws on a bad file, while LoadAllTemplates and
 * Instantiate log the fault and carry on.
 */
#include "platform/data/resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <vector>

#include "platform/app/log.h"
#include "platform/data/data_node.h"
#include "platform/data/json_text.h"
#include "platform/data/load_context.h"
#include "platform/data/scene_builder.h"
#include "platform/engine/engine.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {

using Json = nlohmann::ordered_json;

struct ResourceState {
    std::mutex mutex;
    std::string root = "assets";
    // Owns the templates that LoadTemplate hands out by reference. Such a reference dies when
    // SetRoot or ClearCache empties this map.
    std::map<std::string, std::unique_ptr<ObjectTemplate>> templates;
};

ResourceState& S() {
    static ResourceState s;
    return s;
}

bool SafeRelative(const std::string& path) {
    // Asset paths stay inside the asset root.
    const fs::path p(path);
    // Joining an absolute path to the root would replace the root, so it is refused here.
    if (p.is_absolute()) return false;
    // Compares whole path parts: "Cars/../x" is refused, but a name such as "a..b" passes.
    for (const auto& part : p)
        if (part == "..") return false;
    return true;
}

}  // namespace

ObjectTemplate::ObjectTemplate(std::string path, std::string file, std::shared_ptr<const void> json)
    : _path(std::move(path)), _file(std::move(file)), _json(std::move(json)) {
    _name = fs::path(_path).filename().string();
}

void Resources::SetRoot(const std::string& dir) {
    std::lock_guard lock(S().mutex);
    S().root = dir;
    // Cached paths are relative to the root, so entries loaded under the old one would answer for
    // the wrong files.
    S().templates.clear();
}

const std::string& Resources::Root() { return S().root; }

// Set by the build for this file: its build folder, the source tree's assets
// and the installed data folder relative to the installed executable.
#ifndef TORVIK_BUILD_DIR
#define TORVIK_BUILD_DIR ""
#endif
#ifndef TORVIK_SOURCE_ASSETS
#define TORVIK_SOURCE_ASSETS ""
#endif
#ifndef TORVIK_DATA_FROM_BIN
#define TORVIK_DATA_FROM_BIN "../share/torvik-parking"
#endif

Resources::AssetSearch Resources::FindRoot(const std::string& chosen, const std::string& argv0) {
    AssetSearch search;
    std::error_code ec;
    auto tryPlace = [&](const fs::path& dir) {
        // Recorded before the test, so a failed search can still list each place it tried.
        search.looked.push_back(dir.string());
        if (fs::is_regular_file(dir / "settings.json", ec)) search.root = dir.string();
        return !search.root.empty();
    };
    // A folder named outright is final: if it has no settings.json, root stays empty and the later
    // places are not tried. The environment variable below works the same way, though an empty one
    // counts as unset.
    if (!chosen.empty()) {
        tryPlace(chosen);
        return search;
    }
    if (const char* env = std::getenv("TORVIK_ASSETS"); env && *env) {
        tryPlace(env);
        return search;
    }
    // The executable itself, not the name it was started by (a launcher or $PATH).
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    // Where /proc is not available, the start name is taken relative to the current folder.
    if (ec || exe.empty()) exe = fs::absolute(fs::path(argv0), ec);
    // Symbolic links are resolved here and in the build folder below, so that the two can be
    // compared as paths.
    const fs::path exeDir = fs::weakly_canonical(exe, ec).parent_path();
    const std::string buildDir = TORVIK_BUILD_DIR;
    if (!buildDir.empty() && exeDir == fs::weakly_canonical(buildDir, ec) && tryPlace(TORVIK_SOURCE_ASSETS))
        return search;
    // With the default value, an executable in /usr/bin gives /usr/share/torvik-parking.
    if (tryPlace((exeDir / TORVIK_DATA_FROM_BIN).lexically_normal())) return search;
    tryPlace(exeDir / "assets");
    return search;
}

const ObjectTemplate& Resources::LoadTemplate(const std::string& path) {
    auto& s = S();
    // Held while the file is read and parsed, so a second thread asking for the same path waits
    // and then finds it cached. The mutex is not recursive: nothing called from here may come back
    // into LoadTemplate.
    std::lock_guard lock(s.mutex);
    if (auto it = s.templates.find(path); it != s.templates.end()) return *it->second;
    if (!SafeRelative(path)) throw DataError("", "template path '" + path + "' leaves the asset folder");
    const std::string file = (fs::path(s.root) / (path + ".json")).string();
    std::ifstream in(file, std::ios::binary);
    if (!in) throw DataError("", "no template '" + path + "' (" + file + ")");
    std::stringstream ss;
    ss << in.rdbuf();
    auto json = std::make_shared<Json>();
    try {
        *json = ParseJsonText(ss.str());
    } catch (const nlohmann::json::exception& e) {  // also numbers out of range
        throw DataError("", file + ": not valid JSON: " + e.what());
    } catch (const DataError& e) {
        throw DataError("", file + ": " + e.what());
    }
    // The pointer to void still shares ownership with the Json pointer, so the value is destroyed
    // as a Json.
    auto t = std::make_unique<ObjectTemplate>(path, file, std::shared_ptr<const void>(json, json.get()));
    const ObjectTemplate& ref = *t;
    // Stored only after a successful parse; a failed load leaves nothing behind, and the next call
    // reads the file again.
    s.templates[path] = std::move(t);
    return ref;
}

std::vector<const ObjectTemplate*> Resources::LoadAllTemplates(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!SafeRelative(folder)) return {};
    const fs::path dir = fs::path(Root()) / folder;
    // Looks at this folder only, not at subfolders. A folder that cannot be opened sets ec and
    // gives an empty list.
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    // Directory order is unspecified. Names sort as text, so "Car10" comes before "Car2".
    std::sort(names.begin(), names.end());
    std::vector<const ObjectTemplate*> out;
    for (const auto& n : names) {
        try {
            // LoadTemplate takes the lock itself, so this loop must not hold it.
            out.push_back(&LoadTemplate(folder + "/" + n));
        } catch (const DataError& e) {
            Log::Error(e.what());
        }
    }
    return out;
}

void Resources::ClearCache() {
    std::lock_guard lock(S().mutex);
    S().templates.clear();
}

SceneObject* Resources::Instantiate(const ObjectTemplate& t, const Vec3& position, const Quat& rotation,
                                    SceneObject* parent) {
    Scene* scene = Engine::ActiveScene();
    if (!scene && !parent) return nullptr;
    std::unique_ptr<SceneObject> object;
    try {
        LoadContext ctx;
        object = SceneBuilder::BuildObject(DataNode(t.Json(), ""), ctx);
        // References are resolved while the object is still detached; a fault here destroys it and
        // leaves the scene untouched.
        ctx.roots = {object.get()};
        ctx.RunFixups();
    } catch (const DataError& e) {
        Log::Error(t.File() + ": " + e.what());
        return nullptr;
    }
    SceneObject* raw = object.get();
    // Placed before it joins the scene, so its hooks see the final pose.
    Transform& tr = raw->GetTransform();
    if (parent) {
        const Transform& pt = parent->GetTransform();
        tr.localPosition = pt.InverseTransformPoint(position);
        // Takes the parent's turn out of the world rotation: with both turned 90 degrees about the
        // same axis, the local rotation is none.
        tr.localRotation = glm::inverse(pt.Rotation()) * rotation;
        parent->AddChild(std::move(object));
    } else {
        tr.localPosition = position;
        tr.localRotation = rotation;
        scene->AddRoot(std::move(object));
    }
    return raw;
}

}  // namespace Platform
