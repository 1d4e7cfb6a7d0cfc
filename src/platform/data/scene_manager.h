#pragma once
// Loading scenes by name from the build list. An asynchronous load builds the
// scene on a worker thread; the scene replaces the running one at the start of
// a frame once it is built and its activation is allowed.
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/engine.h"

namespace Platform {

class AsyncOperation {
public:
    ~AsyncOperation();
    bool allowSceneActivation = true;
    bool isDone() const { return _activated; }          // the scene is running
    float progress() const;                             // 0..0.9 loading, 0.9 built (held), 1 running
    const std::string& SceneName() const { return _sceneName; }
    // The worker writes the error: it is read only once the build is over.
    bool Failed() const { return _built.load() && !_error.empty(); }
    const std::string& Error() const { return _built.load() ? _error : NoError(); }

private:
    friend class SceneManager;
    std::string _sceneName;
    std::atomic<bool> _built{false};
    std::atomic<float> _buildProgress{0.0f};  // 0..1 of the build, written by the worker
    bool _activated = false;
    std::string _error;
    std::unique_ptr<Scene> _scene;
    std::thread _worker;
    void Join();
    static const std::string& NoError() {
        static const std::string none;
        return none;
    }
};

class SceneManager : public EngineSystem {
public:
    // The build list: index 0 is the start-up scene. Files are <root>/scenes/<name>.json.
    static void SetBuildList(std::vector<std::string> names);
    static const std::vector<std::string>& BuildList();
    static std::string SceneFile(const std::string& name);

    // Starts a load that replaces the running scene. Unknown names fail at once (logged).
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Builds now; the scene replaces the running one at the start of the next frame.
    // Returns false (and logs) when the scene cannot be built.
    static bool LoadScene(const std::string& name);
    static std::string ActiveSceneName();
    static bool HasPendingLoad();

    // Replaces the running scene with the first pending load that may activate (what each frame start does).
    static void ActivatePending();

    static SceneManager& Instance();
    void OnFrameStart() override { ActivatePending(); }
    static void Reset();
};

}  // namespace Platform
