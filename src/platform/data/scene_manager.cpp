/*
 * Queues scene loads by name and hands their results to the engine in the order they were asked
 * for. LoadSceneAsync builds on a worker thread and LoadScene on the calling thread, but both
 * append to the same pending list. ActivatePending takes from its front, so a held load delays
 * those behind it. The lists have no lock; a worker's lambda writes only to its own operation.
 */
#include "platform/data/scene_manager.h"

#include <algorithm>
#include <filesystem>

#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"

namespace Platform {
namespace {
struct ManagerState {
    std::vector<std::string> buildList;
    std::vector<std::shared_ptr<AsyncOperation>> pending;
};
ManagerState& S() {
    static ManagerState s;
    return s;
}
}  // namespace

// Waits for a build still in progress: the worker writes into this object through a raw pointer,
// and destroying a joinable std::thread would terminate the program.
AsyncOperation::~AsyncOperation() { Join(); }

void AsyncOperation::Join() {
    if (_worker.joinable()) _worker.join();
}

float AsyncOperation::progress() const {
    if (_activated) return 1.0f;
    if (_built.load()) return 0.9f;
    // Capped so that 0.9 shows only once the build is over: a build progress of 1 gives 0.891, and
    // 0.5 gives 0.45.
    return 0.9f * std::min(_buildProgress.load(), 0.99f);
}

void SceneManager::SetBuildList(std::vector<std::string> names) { S().buildList = std::move(names); }
const std::vector<std::string>& SceneManager::BuildList() { return S().buildList; }

std::string SceneManager::SceneFile(const std::string& name) {
    return (std::filesystem::path(Resources::Root()) / "scenes" / (name + ".json")).string();
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    const auto& list = S().buildList;
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        // The failed operation is queued too, with no worker and no scene; ActivatePending drops
        // it in its turn.
        op->_error = "scene '" + name + "' is not in the build list";
        op->_built = true;
        Log::Error("Scene '" + name + "' cannot be loaded: " + op->_error);
    } else {
        const std::string file = SceneFile(name);
        AsyncOperation* raw = op.get();
        op->_worker = std::thread([raw, file, name] {
            SceneBuildResult r = SceneBuilder::BuildFromFile(file, name, &raw->_buildProgress);
            raw->_scene = std::move(r.scene);
            raw->_error = std::move(r.error);
            // Set last: readers trust the scene and the error once they see this flag, so both
            // must be complete by then.
            raw->_built = true;
        });
    }
    S().pending.push_back(op);
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    const auto& list = S().buildList;
    if (std::find(list.begin(), list.end(), name) == list.end()) {
        Log::Error("Scene '" + name + "' cannot be loaded: scene '" + name + "' is not in the build list");
        return false;
    }
    SceneBuildResult r = SceneBuilder::BuildFromFile(SceneFile(name), name);
    if (!r.scene) {
        Log::Error("Scene '" + name + "' failed to load: " + r.error);
        return false;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->_sceneName = name;
    op->_scene = std::move(r.scene);
    op->_built = true;
    // Built but not running yet: a load held ahead of it delays it.
    S().pending.push_back(op);
    return true;
}

std::string SceneManager::ActiveSceneName() {
    Scene* s = Engine::ActiveScene();
    return s ? s->Name() : std::string();
}

bool SceneManager::HasPendingLoad() { return !S().pending.empty(); }

SceneManager& SceneManager::Instance() {
    static SceneManager m;
    return m;
}

void SceneManager::ActivatePending() {
    auto& pending = S().pending;
    while (!pending.empty()) {
        auto op = pending.front();
        if (!op->allowSceneActivation) return;  // held: later loads wait behind it
        // Headless runs wait for the build so the frame of the switch repeats.
        if (!op->_built.load()) {
            if (!Clock::IsSimulated()) return;
            op->Join();
        }
        op->Join();
        // Off the queue before the switch, so scene hooks that ask for another load see a list
        // without this one; op keeps the operation alive.
        pending.erase(pending.begin());
        if (!op->_scene) {
            Log::Error("Scene '" + op->_sceneName + "' failed to load: " + op->_error);
            continue;  // the running scene stays
        }
        op->_activated = true;
        Engine::SetActiveScene(std::move(op->_scene));
        return;  // one switch per frame
    }
}

void SceneManager::Reset() {
    // Blocks until each worker has finished; the build list stays.
    for (auto& op : S().pending) op->Join();
    S().pending.clear();
}

}  // namespace Platform
