#pragma once
// Builds scenes and objects from their files. Building runs no hooks and
// touches no running state, so it may run off the main thread; the result is
// whole or nothing.
#include <atomic>
#include <memory>
#include <string>

namespace Platform {

class Scene;
class SceneObject;
class LoadContext;
class DataNode;

struct SceneBuildResult {
    std::unique_ptr<Scene> scene;
    std::string error;  // "file: /json/path: reason" when the build failed
};

class SceneBuilder {
public:
    // progress, when given, climbs from 0 to 1 as the file is read, parsed and
    // its objects are built (written by the building thread, read by any).
    static SceneBuildResult BuildFromFile(const std::string& file, const std::string& sceneName,
                                          std::atomic<float>* progress = nullptr);
    static SceneBuildResult BuildFromText(const std::string& text, const std::string& sceneName,
                                          const std::string& fileForMessages, std::atomic<float>* progress = nullptr);
    // One object entry and its subtree.
    static std::unique_ptr<SceneObject> BuildObject(const DataNode& node, LoadContext& ctx);
};

}  // namespace Platform
