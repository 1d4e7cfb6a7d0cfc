/*
 * Runs a camera's enabled image effects as a chain of full-screen draws, where each step reads the
 * image the step before it left and the last one writes to the caller's output. Run decides the
 * steps and hands each its source and target; sun shafts and bloom also take smaller scratch
 * buffers from the cache for their own intermediate images. A program must be in use before its
 * uniforms are set, and the target bound before Draw.
 */
#include "platform/render/post_processor.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <vector>

#include "platform/render/gl_context.h"
#include "platform/render/shader_sources.h"

namespace Platform {

namespace {

void BindTexture(int unit, unsigned tex) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(GL_TEXTURE_2D, tex);
}

PostOutput TargetOf(const GlFramebuffer& fb) { return {fb.Fbo(), {0, 0, fb.Width(), fb.Height()}}; }

FramebufferSpec ScratchSpec(int w, int h) {
    FramebufferSpec s;
    // Halving or quartering a tiny image can give 0 (a width of 1 does), so both sides are held to
    // at least one pixel.
    s.width = std::max(1, w);
    s.height = std::max(1, h);
    s.depth = false;
    return s;
}

// Slots for the cache: each pass owns its own scratch buffers.
enum Slot { PingSlot = 10, PongSlot, HalfA, HalfB };

}  // namespace

PostProcessor::PostProcessor() {
    using namespace ShaderSources;
    copy_.Build("post copy", FullscreenVertex, ShaderSources::Copy);
    bright_.Build("bloom bright pass", FullscreenVertex, BrightPass);
    blur_.Build("blur", FullscreenVertex, Blur);
    bloomComposite_.Build("bloom composite", FullscreenVertex, BloomComposite);
    grade_.Build("colour grading", FullscreenVertex, ColorGrade);
    shaftMask_.Build("sun shafts mask", FullscreenVertex, ShaftMask);
    shaftBlur_.Build("sun shafts blur", FullscreenVertex, ShaftBlur);
    shaftComposite_.Build("sun shafts composite", FullscreenVertex, ShaftComposite);
    glGenVertexArrays(1, &vao_);
    gen_ = GlContext::Generation();
}

PostProcessor::~PostProcessor() {
    // Object names mean something only in the context that made them. If the recorded generation
    // is no longer owned, the same number could belong to another object, so the delete is
    // skipped.
    if (GlContext::Owns(gen_)) glDeleteVertexArrays(1, &vao_);
}

void PostProcessor::Draw(RenderStats& stats) {
    // No attributes are ever set on vao_, but core-profile OpenGL still needs a vertex array bound
    // to draw. The three vertices make one triangle.
    glBindVertexArray(vao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.postPasses;
}

void PostProcessor::Bind(const PostOutput& out) {
    glBindFramebuffer(GL_FRAMEBUFFER, out.fbo);
    glViewport(out.viewport.x, out.viewport.y, out.viewport.z, out.viewport.w);
}

// Binds no target and changes no depth or blend state, so the caller prepares both. A uvRect of
// (0, 0, 1, 1) takes the whole texture, (0.5, 0, 0.5, 1) its right half.
void PostProcessor::Copy(unsigned texture, const glm::vec4& uvRect, RenderStats& stats) {
    glUseProgram(copy_.Id());
    copy_.SetSampler("uSrc", 0);
    glUniform4fv(copy_.Uniform("uUvRect"), 1, &uvRect.x);
    BindTexture(0, texture);
    Draw(stats);
}

void PostProcessor::Run(const ImageEffects& effects, const PostInput& in, const PostOutput& out,
                        RenderTargetCache& cache, RenderStats& stats) {
    // State left over from scene drawing could reject, blend or cut the full-screen triangle. Only
    // depth testing and depth writes are turned on again at the end; blending, culling and the
    // scissor test stay off for whoever draws next.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);

    enum class Step { Shafts, Bloom, Grade };
    std::vector<Step> steps;
    // SunShafts dereferences sunUv without checking it, so this test is what guards it. The order
    // of the pushes is the order in which the effects run.
    if (effects.sunShafts.enabled && in.sunUv && in.depth) steps.push_back(Step::Shafts);
    if (effects.bloom.enabled) steps.push_back(Step::Bloom);
    if (effects.colorGrading.enabled) steps.push_back(Step::Grade);

    unsigned src = in.color;
    // With no effect enabled the output must still receive the image, so it is copied unchanged.
    if (steps.empty()) {
        Bind(out);
        Copy(src, {0, 0, 1, 1}, stats);
    }
    for (size_t i = 0; i < steps.size(); ++i) {
        const bool last = i + 1 == steps.size();
        // Alternating two buffers keeps a step from sampling the texture it draws into. With all
        // three effects, shafts read in.color and write Ping, bloom reads Ping and writes Pong,
        // and grading reads Pong and writes out.
        GlFramebuffer* scratch = last ? nullptr : &cache.Get(ScratchSpec(in.width, in.height), i % 2 ? PongSlot : PingSlot);
        const PostOutput stepOut = last ? out : TargetOf(*scratch);
        switch (steps[i]) {
            case Step::Shafts: SunShafts(effects.sunShafts, in, src, stepOut, cache, stats); break;
            case Step::Bloom: Bloom(effects.bloom, in, src, stepOut, cache, stats); break;
            case Step::Grade: Grade(effects.colorGrading, src, stepOut, stats); break;
        }
        if (scratch) src = scratch->ColorTexture();
    }
    // While the depth mask is off, glClear leaves the depth buffer untouched, so the mask has to
    // be restored before the next clear.
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void PostProcessor::SunShafts(const SunShaftsEffect& e, const PostInput& in, unsigned src, const PostOutput& out,
                              RenderTargetCache& cache, RenderStats& stats) {
    const glm::vec2 sun = *in.sunUv;
    // The mask and its blurs run at half size: 960 x 540 for a 1920 x 1080 image.
    GlFramebuffer& a = cache.Get(ScratchSpec(in.width / 2, in.height / 2), HalfA);
    GlFramebuffer& b = cache.Get(ScratchSpec(in.width / 2, in.height / 2), HalfB);
    Bind(TargetOf(a));
    glUseProgram(shaftMask_.Id());
    shaftMask_.SetSampler("uSrc", 0);
    shaftMask_.SetSampler("uDepth", 1);
    glUniform1f(shaftMask_.Uniform("uThreshold"), e.threshold);
    glUniform2f(shaftMask_.Uniform("uSun"), sun.x, sun.y);
    glUniform1f(shaftMask_.Uniform("uAspect"), static_cast<float>(in.width) / std::max(1, in.height));
    BindTexture(0, src);
    BindTexture(1, in.depth);
    Draw(stats);
    // Two radial passes: the second refines the first's streaks.
    glUseProgram(shaftBlur_.Id());
    shaftBlur_.SetSampler("uSrc", 0);
    glUniform2f(shaftBlur_.Uniform("uSun"), sun.x, sun.y);
    // The location is looked up once and serves both draws, because shaftBlur_ stays the program
    // in use between them.
    const int radius = shaftBlur_.Uniform("uRadius");
    Bind(TargetOf(b));
    glUniform1f(radius, e.blurRadius);
    BindTexture(0, a.ColorTexture());
    Draw(stats);
    Bind(TargetOf(a));
    // A blurRadius of 2 gives a second radius of 0.7. This pass ends in a, which the composite
    // reads below.
    glUniform1f(radius, e.blurRadius * 0.35f);
    BindTexture(0, b.ColorTexture());
    Draw(stats);

    Bind(out);
    glUseProgram(shaftComposite_.Id());
    shaftComposite_.SetSampler("uSrc", 0);
    shaftComposite_.SetSampler("uShafts", 1);
    glUniform3f(shaftComposite_.Uniform("uColor"), e.color.r, e.color.g, e.color.b);
    glUniform1f(shaftComposite_.Uniform("uIntensity"), e.intensity);
    // src is still the full-size image this step was given; only the shafts come from a half-size
    // buffer.
    BindTexture(0, src);
    BindTexture(1, a.ColorTexture());
    Draw(stats);
}

void PostProcessor::Bloom(const BloomEffect& e, const PostInput& in, unsigned src, const PostOutput& out,
                          RenderTargetCache& cache, RenderStats& stats) {
    // A 1920 x 1080 image gives 480 x 270, so the two blur steps below are 1/480 across and 1/270
    // down, one texel of the small buffer each.
    const int w = std::max(1, in.width / 4), h = std::max(1, in.height / 4);
    // The offset gives slots 22 and 23, apart from the 12 and 13 that SunShafts uses at another
    // size.
    GlFramebuffer& a = cache.Get(ScratchSpec(w, h), HalfA + 10);
    GlFramebuffer& b = cache.Get(ScratchSpec(w, h), HalfB + 10);
    Bind(TargetOf(a));
    glUseProgram(bright_.Id());
    bright_.SetSampler("uSrc", 0);
    glUniform1f(bright_.Uniform("uThreshold"), e.threshold);
    BindTexture(0, src);
    Draw(stats);
    glUseProgram(blur_.Id());
    blur_.SetSampler("uSrc", 0);
    const int step = blur_.Uniform("uStep");
    // The blur is split by direction, first across from a to b, then down from b back to a, since
    // a texture cannot be read while it is being drawn to.
    Bind(TargetOf(b));
    glUniform2f(step, 1.0f / w, 0.0f);
    BindTexture(0, a.ColorTexture());
    Draw(stats);
    Bind(TargetOf(a));
    glUniform2f(step, 0.0f, 1.0f / h);
    BindTexture(0, b.ColorTexture());
    Draw(stats);

    Bind(out);
    glUseProgram(bloomComposite_.Id());
    bloomComposite_.SetSampler("uSrc", 0);
    bloomComposite_.SetSampler("uBloom", 1);
    glUniform1f(bloomComposite_.Uniform("uIntensity"), e.intensity);
    BindTexture(0, src);
    BindTexture(1, a.ColorTexture());
    Draw(stats);
}

// Needs no buffer of its own: one draw takes src straight to out.
void PostProcessor::Grade(const ColorGradingEffect& e, unsigned src, const PostOutput& out, RenderStats& stats) {
    Bind(out);
    glUseProgram(grade_.Id());
    grade_.SetSampler("uSrc", 0);
    glUniform1f(grade_.Uniform("uExposure"), e.exposure);
    glUniform1f(grade_.Uniform("uContrast"), e.contrast);
    glUniform1f(grade_.Uniform("uSaturation"), e.saturation);
    glUniform3f(grade_.Uniform("uTint"), e.tint.r, e.tint.g, e.tint.b);
    glUniform1f(grade_.Uniform("uToneCurve"), e.toneCurve);
    BindTexture(0, src);
    Draw(stats);
}

}  // namespace Platform
