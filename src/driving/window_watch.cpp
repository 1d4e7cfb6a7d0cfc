/*
 * Keeps a file-wide pointer to the watch enabled last, which AnyOpen() asks about its windows.
 */
#include "driving/window_watch.h"

namespace {
WindowWatch* g_watch = nullptr;
}

bool WindowWatch::AnyOpen() { return g_watch && g_watch->Open(); }

void WindowWatch::OnEnable() { g_watch = this; }

void WindowWatch::OnDisable() {
    // A watch enabled later may have taken over; its registration must survive this one's end.
    if (g_watch == this) g_watch = nullptr;
}

bool WindowWatch::Open() const {
    for (const Platform::SceneObject* w : windows)
        if (w && w->activeInHierarchy()) return true;
    return false;
}
