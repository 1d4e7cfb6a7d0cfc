#pragma once
// Asset files on disk: the asset root, object templates by path and by folder,
// and instantiating a template into the running scene.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/math.h"

namespace Platform {

class SceneObject;

// A stored scene object with its components, built anew at each instantiation.
class ObjectTemplate {
public:
    ObjectTemplate(std::string path, std::string file, std::shared_ptr<const void> json);
    const std::string& Path() const { return _path; }  // "Prefabs/Cars/Car0"
    const std::string& File() const { return _file; }
    const std::string& Name() const { return _name; }
    const void* Json() const { return _json.get(); }

private:
    std::string _path, _file, _name;
    std::shared_ptr<const void> _json;
};

class Resources {
public:
    static void SetRoot(const std::string& assetsDir);
    static const std::string& Root();
    // Where the game's assets are: the folder named (--assets), else $TORVIK_ASSETS,
    // else found from the executable's own location: the source tree's assets/
    // for an executable in its build folder, the installed data folder
    // (share/torvik-parking beside bin/), or an assets/ folder beside it. An
    // asset folder is one that holds settings.json. root is empty when none
    // does; looked lists every place tried, in order.
    struct AssetSearch {
        std::string root;
        std::vector<std::string> looked;
    };
    static AssetSearch FindRoot(const std::string& chosen, const std::string& argv0);

    // "Prefabs/Cars/Car0" (file Prefabs/Cars/Car0.json). Throws DataError with the
    // file name when it is missing or broken. Thread-safe; cached.
    static const ObjectTemplate& LoadTemplate(const std::string& path);
    // Every template of a folder, in file-name order.
    static std::vector<const ObjectTemplate*> LoadAllTemplates(const std::string& folder);
    static void ClearCache();

    // Builds the template in the running scene (under parent, or as a root) at a
    // world position and rotation; its hooks run at once. On a data fault logs
    // the error and returns nullptr.
    static SceneObject* Instantiate(const ObjectTemplate& t, const Vec3& position, const Quat& rotation,
                                    SceneObject* parent = nullptr);
};

}  // namespace Platform
