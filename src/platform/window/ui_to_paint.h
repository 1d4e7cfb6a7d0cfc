#pragma once
// The UI system's draw list as paint items.
namespace Platform {

struct UiDrawList;
struct PaintList;

void AppendUiDrawList(const UiDrawList& list, PaintList& out);

}  // namespace Platform
