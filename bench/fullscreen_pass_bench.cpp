// What one pass over the whole 1280x720 screen costs on the software renderer, the floor under
// every full-screen step of a frame: a flat colour, the half-size picture stretched over the screen
// by a blit, drawn with filtering (the renderer's stretch), drawn with the UI's layer over it (Very
// Low and Low), and fetched unfiltered. Each iteration is one pass and a wait for the renderer: the
// software renderer drops a pass that a later opaque one covers, so passes in a row would not count.
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <cstdlib>
#include <memory>

#include "platform/render/gl_framebuffer.h"
#include "platform/render/gl_program.h"
#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/render/shader_sources.h"

using namespace Platform;

namespace {

constexpr const char* kFlat = R"(#version 330 core
out vec4 fragColor;
void main() { fragColor = vec4(0.3, 0.4, 0.5, 1.0); }
)";

constexpr const char* kUnfiltered = R"(#version 330 core
out vec4 fragColor;
uniform sampler2D uSrc;
void main() { fragColor = texelFetch(uSrc, ivec2(gl_FragCoord.xy) / 2, 0); }
)";

struct Screen {
    std::unique_ptr<GraphicsDevice> device;
    GlFramebuffer picture, layer;
    GlProgram flat, stretch, underLayer, unfiltered;
    unsigned vao = 0;
};

Screen* Setup() {
    static std::unique_ptr<Screen> s;
    static bool tried = false;
    if (tried) return s.get();
    tried = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    try {
        auto screen = std::make_unique<Screen>();
        DeviceOptions o;
        o.width = 1280;
        o.height = 720;
        o.offscreen = true;
        screen->device = std::make_unique<GraphicsDevice>(o);
        FramebufferSpec half;
        half.width = 640;
        half.height = 360;
        screen->picture.Create(half);
        FramebufferSpec full;
        full.width = 1280;
        full.height = 720;
        full.depth = false;
        screen->layer.Create(full);
        for (GlFramebuffer* fb : {&screen->picture, &screen->layer}) {
            glBindFramebuffer(GL_FRAMEBUFFER, fb->Fbo());
            glClearColor(0.2f, 0.5f, 0.7f, fb == &screen->layer ? 0.0f : 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        }
        screen->flat.Build("flat", ShaderSources::FullscreenVertex, kFlat);
        screen->stretch.Build("stretch", ShaderSources::FullscreenVertex, ShaderSources::Stretch);
        screen->underLayer.Build("stretch under the UI", ShaderSources::FullscreenVertex, ShaderSources::StretchUnderLayer);
        screen->unfiltered.Build("unfiltered", ShaderSources::FullscreenVertex, kUnfiltered);
        glGenVertexArrays(1, &screen->vao);
        s = std::move(screen);
    } catch (const GraphicsError&) {
        s.reset();
    }
    return s.get();
}

void Pass(benchmark::State& state, GlProgram Screen::*program) {
    Screen* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    GlProgram& p = s->*program;
    s->device->BindScreen();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glUseProgram(p.Id());
    p.SetSampler("uSrc", 0);
    p.SetSampler("uLayer", 1);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, s->layer.ColorTexture());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, s->picture.ColorTexture());
    glBindVertexArray(s->vao);
    glFinish();
    for (auto _ : state) {
        glDrawArrays(GL_TRIANGLES, 0, 3);
        glFinish();
    }
    glBindVertexArray(0);
}

void BM_FlatColour(benchmark::State& state) { Pass(state, &Screen::flat); }
void BM_StretchDrawn(benchmark::State& state) { Pass(state, &Screen::stretch); }
void BM_StretchUnderTheUiLayer(benchmark::State& state) { Pass(state, &Screen::underLayer); }
void BM_StretchUnfiltered(benchmark::State& state) { Pass(state, &Screen::unfiltered); }

void BM_StretchBlit(benchmark::State& state) {
    Screen* s = Setup();
    if (!s) {
        state.SkipWithError("no OpenGL context");
        return;
    }
    glFinish();
    for (auto _ : state) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s->picture.Fbo());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s->device->BackBuffer().Fbo());
        glBlitFramebuffer(0, 0, 640, 360, 0, 0, 1280, 720, GL_COLOR_BUFFER_BIT, GL_LINEAR);
        glFinish();
    }
    s->device->BindScreen();
}

BENCHMARK(BM_FlatColour)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchBlit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchDrawn)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchUnderTheUiLayer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StretchUnfiltered)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
