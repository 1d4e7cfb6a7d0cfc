#pragma once
namespace TorvikGame::Scenes {
// Makes the scene-flow components known to scene data.
void RegisterSceneComponents();
}  // namespace TorvikGame::Scenes
