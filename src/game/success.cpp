/*
 * Carries out the finish window's choices by loading a scene, after putting up the loading text.
 * Going on and trying again both reload the active scene; what differs is the saved level number.
 * The manager is looked up after the start and is needed only by ActiveHelper.
 */
#include "game/success.h"

#include "core/pref_keys.h"
#include "game/parking_manager.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/scene.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace PrefKeys = TorvikGame::PrefKeys;

using Platform::PlayerPrefs;
using Platform::SceneManager;

void Success::OnStart() { StartSequence(FindManager()); }

Platform::Sequence Success::FindManager() {
    co_await Platform::WaitEndOfFrame();
    // Takes the first active object tagged Manager that has the component; tagged objects without
    // it are passed over.
    if (Platform::Scene* scene = gameObject().GetScene())
        for (Platform::SceneObject* o : scene->FindWithTag("Manager"))
            if (o->activeInHierarchy())
                if (auto* m = o->GetComponent<ParkingManager>()) {
                    manager = m;
                    break;
                }
}

void Success::ShowLoading() {
    if (LoadingTXT) LoadingTXT->SetText("Loading...");
}

void Success::Continue() {
    ShowLoading();
    // Raised before the load, so the reloaded scene can find the new number.
    PlayerPrefs::AddInt(PrefKeys::LevelId, 1, 0);
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void Success::Retry() {
    ShowLoading();
    SceneManager::LoadScene(SceneManager::ActiveSceneName());
}

void Success::Exit() {
    ShowLoading();
    SceneManager::LoadScene(garageName);
}

void Success::ActiveHelper() {
    ParkingManager* m = manager.get();
    if (m && m->Helper) m->Helper->SetActive(!m->Helper->activeSelf());
}
