#pragma once
// Internal: the image-effect passes (sun shafts, bloom, colour grading) and the
// full-screen copy, run on a camera's resolved colour and depth.
#include <optional>

#include <glm/glm.hpp>

#include "platform/render/gl_program.h"
#include "platform/render/image_effects.h"
#include "platform/render/render_stats.h"
#include "platform/render/render_target_cache.h"

namespace Platform {

struct PostInput {
    unsigned color = 0;  // texture
    unsigned depth = 0;  // texture, 0 when absent (no sun shafts then)
    int width = 0, height = 0;
    std::optional<glm::vec2> sunUv;  // sun position in the camera's 0..1 screen space
};

struct PostOutput {
    unsigned fbo = 0;
    glm::ivec4 viewport{0};  // x, y, width, height
};

class PostProcessor {
public:
    PostProcessor();
    ~PostProcessor();
    PostProcessor(const PostProcessor&) = delete;
    PostProcessor& operator=(const PostProcessor&) = delete;

    void Run(const ImageEffects& effects, const PostInput& in, const PostOutput& out, RenderTargetCache& cache,
             RenderStats& stats);
    // Draws texture region uvRect (offset xy, scale zw) over the bound framebuffer's viewport.
    void Copy(unsigned texture, const glm::vec4& uvRect, RenderStats& stats);

private:
    void Draw(RenderStats& stats);
    void Bind(const PostOutput& out);
    void SunShafts(const SunShaftsEffect& e, const PostInput& in, unsigned src, const PostOutput& out,
                   RenderTargetCache& cache, RenderStats& stats);
    void Bloom(const BloomEffect& e, const PostInput& in, unsigned src, const PostOutput& out,
               RenderTargetCache& cache, RenderStats& stats);
    void Grade(const ColorGradingEffect& e, unsigned src, const PostOutput& out, RenderStats& stats);

    unsigned vao_ = 0;
    unsigned gen_ = 0;
    GlProgram copy_, bright_, blur_, bloomComposite_, grade_, shaftMask_, shaftBlur_, shaftComposite_;
};

}  // namespace Platform
