#pragma once
// Registers the UI components ("Platform.UI.Canvas", "Platform.UI.Button", ...)
// with their data fields and the operations that wired events may call.
namespace Platform {

void RegisterUiComponents();

}  // namespace Platform
