/*
 * Each sender forwards to its own static channel, so requesters need no reference to the
 * listeners.
 */
#include "core/scene_events.h"

// constinit has the channels ready before any dynamic initialiser in another source file could
// subscribe.
constinit SceneEvents::Channel SceneEvents::OnLoadLevels;
constinit SceneEvents::Channel SceneEvents::OnLoadGarage;
constinit SceneEvents::Channel SceneEvents::OnLoadCity;
constinit SceneEvents::Channel SceneEvents::OnAllowSceneActivation;

void SceneEvents::SendLoadLevels() { OnLoadLevels.Send(); }
void SceneEvents::SendLoadGarage() { OnLoadGarage.Send(); }
void SceneEvents::SendLoadCity() { OnLoadCity.Send(); }
void SceneEvents::SendAllowSceneActivation() { OnAllowSceneActivation.Send(); }
