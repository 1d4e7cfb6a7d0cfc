#pragma once
// Internal: scratch framebuffers for camera and post passes, reused across
// frames by size and purpose and dropped when unused for a while.
#include <memory>
#include <vector>

#include "platform/render/gl_framebuffer.h"

namespace Platform {

class RenderTargetCache {
public:
    // slot tells apart buffers of equal spec used together in one pass (ping and pong).
    GlFramebuffer& Get(const FramebufferSpec& spec, int slot);
    // Drops targets not used in the last `maxAge` frames.
    void NextFrame(int maxAge = 120);
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        int slot = 0;
        long lastUsed = 0;
        std::unique_ptr<GlFramebuffer> fb;
    };
    std::vector<Entry> entries_;
    long frame_ = 0;
};

}  // namespace Platform
