/*
 * Hands out scratch framebuffers by spec and slot, making one only when no kept entry matches, and
 * frees those that stay unused.
 */
#include "platform/render/render_target_cache.h"

#include <algorithm>

namespace Platform {

GlFramebuffer& RenderTargetCache::Get(const FramebufferSpec& spec, int slot) {
    for (auto& e : entries_)
        if (e.slot == slot && e.fb->Matches(spec)) {
            e.lastUsed = frame_;
            return *e.fb;
        }
    Entry e;
    e.slot = slot;
    e.lastUsed = frame_;
    e.fb = std::make_unique<GlFramebuffer>();
    e.fb->Create(spec);
    entries_.push_back(std::move(e));
    return *entries_.back().fb;
}

void RenderTargetCache::NextFrame(int maxAge) {
    ++frame_;
    // With maxAge 120, a target last used in frame 10 goes at frame 131.
    std::erase_if(entries_, [&](const Entry& e) { return frame_ - e.lastUsed > maxAge; });
}

}  // namespace Platform
