/*
 * Records 2D shapes, images and text into an ImGui draw list and replays them through ImGui's
 * OpenGL backend. Begin opens a frame and sets list_; drawing calls append to it and do nothing
 * while it is null. End draws the frame to the chosen target, while EndIntoLayer redraws only
 * given rectangles of a layer; both close the frame through FinishFrame and bind the screen again.
 * The painter has its own ImGui context, made current just for the calls that need it. Coordinates
 * are pixels with y pointing down.
 */
#include "platform/render/ui_painter.h"

#include <epoxy/gl.h>
#include <imgui.h>
#include <imgui/backends/imgui_impl_opengl3.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/gl_framebuffer.h"
#include "platform/render/graphics_device.h"
#include "platform/render/graphics_error.h"
#include "platform/render/render_texture.h"
#include "platform/render/texture.h"

namespace Platform {

namespace {

constexpr float Pi = 3.14159265358979f;

ImVec2 V(glm::vec2 v) { return {v.x, v.y}; }
ImU32 C(const glm::vec4& c) { return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a)); }
// The GL name travels inside the ImGui texture id as a plain integer; no reference is held, so the
// texture must live until the frame is drawn.
ImTextureID Tex(const Texture& t) { return reinterpret_cast<ImTextureID>(static_cast<intptr_t>(t.GlName())); }
// Painter uvs start at the image's top; GL textures start at the bottom row.
ImVec2 GlUv(float u, float v) { return {u, 1.0f - v}; }

// Makes `context` current for the scope and restores whatever was current.
class ContextScope {
public:
    explicit ContextScope(ImGuiContext* context) : previous_(ImGui::GetCurrentContext()) {
        ImGui::SetCurrentContext(context);
    }
    ~ContextScope() { ImGui::SetCurrentContext(previous_); }

private:
    ImGuiContext* previous_;
};

}  // namespace

UiPainter::UiPainter(GraphicsDevice& device, std::shared_ptr<UiFonts> fonts)
    : device_(device), fonts_(fonts ? std::move(fonts) : std::make_shared<UiFonts>()) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    // The atlas is shared and not owned by the context, so fonts_ keeps it alive for as long as
    // the painter exists.
    context_ = ImGui::CreateContext(fonts_->Atlas());
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    // Null names keep ImGui from writing its settings and log files.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(device.Width()), static_cast<float>(device.Height()));
    const bool ok = ImGui_ImplOpenGL3_Init("#version 330 core");
    if (!ok) {
        // The destructor does not run when the constructor throws, so the context is destroyed
        // here. That leaves no current context, hence the restore afterwards.
        ImGui::DestroyContext(context_);
        ImGui::SetCurrentContext(previous);
        throw GraphicsError("the UI renderer could not start on this OpenGL context");
    }
    ImGui::SetCurrentContext(previous);
}

UiPainter::~UiPainter() {
    // The backend shuts down against the current context, so ours must be current first and be
    // destroyed last.
    ContextScope scope(context_);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui::DestroyContext(context_);
}

// A frame still open is drawn to its old target first. The target is kept as a plain pointer and
// must stay alive until the frame ends.
void UiPainter::Begin(RenderTexture* target) {
    if (list_) End();
    ContextScope scope(context_);
    target_ = target;
    size_ = target ? glm::vec2(target->Width(), target->Height()) : glm::vec2(device_.Width(), device_.Height());
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(size_.x, size_.y);
    // One painter unit is one framebuffer pixel.
    io.DisplayFramebufferScale = ImVec2(1, 1);
    // ImGui wants a positive time step; nothing drawn here depends on the real one.
    io.DeltaTime = 1.0f / 60.0f;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui::NewFrame();
    // The background list covers the whole display and needs no ImGui window. A non-null list_
    // also marks the frame as open.
    list_ = ImGui::GetBackgroundDrawList();
    clipDepth_ = 0;
}

// Needs context_ to be current. Clips left open are popped before Render, and the returned data
// belongs to ImGui and lasts until its next frame.
ImDrawData* UiPainter::FinishFrame() {
    while (clipDepth_ > 0) PopClip();
    ImGui::Render();
    ImDrawData* data = ImGui::GetDrawData();
    lastCommands_ = 0;
    for (int i = 0; i < data->CmdListsCount; ++i) lastCommands_ += data->CmdLists[i]->CmdBuffer.Size;
    return data;
}

void UiPainter::End() {
    if (!list_) return;
    ContextScope scope(context_);
    ImDrawData* data = FinishFrame();
    if (target_) {
        glBindFramebuffer(GL_FRAMEBUFFER, target_->Framebuffer().Fbo());
    } else {
        device_.BindScreen();
    }
    ImGui_ImplOpenGL3_RenderDrawData(data);
    // The screen is bound again even after drawing to a texture, so later drawing does not land in
    // the target.
    device_.BindScreen();
    list_ = nullptr;
    target_ = nullptr;
}

// With no rectangles the frame is closed and its recording dropped, leaving the layer as it was.
// The layer should have the size used in Begin, since the clear flips y by the layer's height but
// ImGui projects by its display size.
void UiPainter::EndIntoLayer(const GlFramebuffer& layer, const std::vector<PixelRect>& redraw) {
    if (!list_) return;
    ContextScope scope(context_);
    ImDrawData* data = FinishFrame();
    glBindFramebuffer(GL_FRAMEBUFFER, layer.Fbo());
    glViewport(0, 0, layer.Width(), layer.Height());
    // Each pass below overwrites the clip rectangles in the draw data, so the originals are copied
    // first. Otherwise the second pass would be limited to its overlap with the first, often
    // nothing.
    clips_.clear();
    if (!redraw.empty())
        for (int i = 0; i < data->CmdListsCount; ++i)
            for (const ImDrawCmd& c : data->CmdLists[i]->CmdBuffer)
                clips_.emplace_back(c.ClipRect.x, c.ClipRect.y, c.ClipRect.z, c.ClipRect.w);
    for (const PixelRect& r : redraw) {
        // The rect's pixels go back to nothing, then everything recorded is drawn clipped to it.
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom: in a layer 600 high, a rect from y = 100 to 150 gets a
        // scissor starting at 450. Fractions are cut off, so the rects should lie on whole pixels.
        glScissor(static_cast<int>(r.min.x), static_cast<int>(static_cast<float>(layer.Height()) - r.max.y),
                  static_cast<int>(r.Width()), static_cast<int>(r.Height()));
        glClearColor(0, 0, 0, 0);
        // Clearing obeys the scissor box, so the pixels outside this rect survive.
        glClear(GL_COLOR_BUFFER_BIT);
        size_t k = 0;
        for (int i = 0; i < data->CmdListsCount; ++i)
            for (ImDrawCmd& c : data->CmdLists[i]->CmdBuffer) {
                // k must visit the commands in the same order as the loop that filled clips_.
                const glm::vec4& o = clips_[k++];
                // Where the command and the rect do not overlap, the result has its minimum at or
                // past its maximum, and the backend skips it.
                c.ClipRect = ImVec4(std::max(o.x, r.min.x), std::max(o.y, r.min.y), std::min(o.z, r.max.x),
                                    std::min(o.w, r.max.y));
            }
        ImGui_ImplOpenGL3_RenderDrawData(data);
    }
    glDisable(GL_SCISSOR_TEST);
    device_.BindScreen();
    list_ = nullptr;
    target_ = nullptr;
}

// Read before drawing, the count serves as a mark: passing it to VertexBounds later gives the box
// around whatever was recorded since.
int UiPainter::VertexCount() const { return list_ ? list_->VtxBuffer.Size : 0; }

// A result with min above max means nothing was recorded from first on. first must not be
// negative.
PixelRect UiPainter::VertexBounds(int first) const {
    PixelRect box{{1.0f, 1.0f}, {0.0f, 0.0f}};  // empty
    if (!list_ || first >= list_->VtxBuffer.Size) return box;
    box.min = box.max = glm::vec2(list_->VtxBuffer[first].pos.x, list_->VtxBuffer[first].pos.y);
    for (int i = first + 1; i < list_->VtxBuffer.Size; ++i) {
        const glm::vec2 p(list_->VtxBuffer[i].pos.x, list_->VtxBuffer[i].pos.y);
        box.min = glm::min(box.min, p);
        box.max = glm::max(box.max, p);
    }
    return box;
}

void UiPainter::Rect(const PixelRect& r, const glm::vec4& color, float rounding) {
    if (!list_) return;
    list_->AddRectFilled(V(r.min), V(r.max), C(color), rounding);
}

void UiPainter::RectOutline(const PixelRect& r, const glm::vec4& color, float thickness, float rounding) {
    if (!list_) return;
    list_->AddRect(V(r.min), V(r.max), C(color), rounding, 0, thickness);
}

void UiPainter::Image(const PixelRect& r, const Texture& texture, const glm::vec4& tint, const PixelRect& uv,
                      float rounding) {
    if (!list_) return;
    const ImVec2 uv0 = GlUv(uv.min.x, uv.min.y), uv1 = GlUv(uv.max.x, uv.max.y);
    if (rounding > 0.0f)
        list_->AddImageRounded(Tex(texture), V(r.min), V(r.max), uv0, uv1, C(tint), rounding);
    else
        list_->AddImage(Tex(texture), V(r.min), V(r.max), uv0, uv1, C(tint));
}

void UiPainter::ImageRotated(const PixelRect& r, const Texture& texture, const glm::vec4& tint, float degrees) {
    if (!list_) return;
    // The corners turn about the rect's centre at full size, so the turned image can reach outside
    // r. At 90 degrees the upper left corner moves to the upper right side.
    const glm::vec2 c = (r.min + r.max) * 0.5f, h = (r.max - r.min) * 0.5f;
    const float a = degrees * Pi / 180.0f, cs = std::cos(a), sn = std::sin(a);
    // y points down on screen, so this turn is clockwise as seen.
    auto corner = [&](float x, float y) { return ImVec2(c.x + x * cs - y * sn, c.y + x * sn + y * cs); };
    list_->AddImageQuad(Tex(texture), corner(-h.x, -h.y), corner(h.x, -h.y), corner(h.x, h.y), corner(-h.x, h.y),
                        GlUv(0, 0), GlUv(1, 0), GlUv(1, 1), GlUv(0, 1), C(tint));
}

void UiPainter::ImageFilled(const PixelRect& r, const Texture& texture, const ImageFill& fill, const glm::vec4& tint,
                            const PixelRect& uv) {
    if (!list_) return;
    // An amount of zero draws nothing and a full one is an ordinary image, so the code below
    // handles only real fractions.
    const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
    if (amount <= 0.0f) return;
    if (amount >= 1.0f) {
        Image(r, texture, tint, uv);
        return;
    }
    if (fill.method != ImageFillMethod::Radial360) {
        // The rect and its uvs are cut by the same share, so the image is uncovered rather than
        // squeezed. With x from 10 to 110 and amount 0.25, filling from the left ends at 35 and
        // filling from the right starts at 85.
        PixelRect pr = r, pu = uv;
        const bool horizontal = fill.method == ImageFillMethod::Horizontal;
        // An origin that does not fit the direction falls back to left here, and to bottom for
        // vertical fills.
        if (horizontal && fill.origin != FillOrigin::Right) {
            pr.max.x = r.min.x + r.Width() * amount;
            pu.max.x = uv.min.x + (uv.max.x - uv.min.x) * amount;
        } else if (horizontal) {
            pr.min.x = r.max.x - r.Width() * amount;
            pu.min.x = uv.max.x - (uv.max.x - uv.min.x) * amount;
        } else if (fill.origin != FillOrigin::Top) {  // from the bottom up
            pr.min.y = r.max.y - r.Height() * amount;
            pu.min.y = uv.max.y - (uv.max.y - uv.min.y) * amount;
        } else {
            pr.max.y = r.min.y + r.Height() * amount;
            pu.max.y = uv.min.y + (uv.max.y - uv.min.y) * amount;
        }
        Image(pr, texture, tint, pu);
        return;
    }
    // Radial: a fan from the centre, in a square space [-1, 1]^2 with y up.
    float start = -Pi / 2;  // Bottom
    if (fill.origin == FillOrigin::Right) start = 0.0f;
    if (fill.origin == FillOrigin::Top) start = Pi / 2;
    if (fill.origin == FillOrigin::Left) start = Pi;
    // With y up, angles grow counter-clockwise, so a clockwise fill runs through them backwards.
    const float dir = fill.clockwise ? -1.0f : 1.0f;
    // Rim points as fractions of a full turn. The square's corners passed on the way are added,
    // since a triangle spanning one would cut it off. From the bottom, clockwise, with amount 0.5
    // the list becomes 0, 0.125, 0.375, 0.5.
    std::vector<float> ts = {0.0f, amount};
    for (float corner : {Pi / 4, 3 * Pi / 4, 5 * Pi / 4, 7 * Pi / 4}) {
        // fmod keeps the sign of its input, so negative results are moved up by a full turn to
        // land in 0..1 after the division.
        float t = std::fmod((corner - start) * dir, 2 * Pi);
        if (t < 0) t += 2 * Pi;
        t /= 2 * Pi;
        if (t > 0.0f && t < amount) ts.push_back(t);
    }
    // The triangles join neighbouring points, so the corners must be sorted in between the two
    // ends.
    std::sort(ts.begin(), ts.end());
    const ImU32 col = C(tint);
    auto place = [&](glm::vec2 p, ImVec2& pos, ImVec2& tuv) {
        const float fx = (p.x + 1) * 0.5f, fy = (p.y + 1) * 0.5f;  // fy: 0 bottom, 1 top
        // Turns the y-up square into the rect's y-down pixels; the uvs are flipped in the same
        // way.
        pos = ImVec2(r.min.x + fx * r.Width(), r.max.y - fy * r.Height());
        tuv = GlUv(uv.min.x + fx * (uv.max.x - uv.min.x), uv.min.y + (1 - fy) * (uv.max.y - uv.min.y));
    };
    list_->PushTextureID(Tex(texture));
    const int points = static_cast<int>(ts.size());
    // The reserved counts must match the writes below exactly: four rim points need 9 indices and
    // 5 vertices, the centre included.
    list_->PrimReserve((points - 1) * 3, points + 1);
    // Read after PrimReserve, which may restart the index numbering, and before the vertex writes,
    // which advance it.
    const auto base = static_cast<ImDrawIdx>(list_->_VtxCurrentIdx);
    ImVec2 pos, tuv;
    place({0, 0}, pos, tuv);
    list_->PrimWriteVtx(pos, tuv, col);
    for (float t : ts) {
        const float a = start + dir * t * 2 * Pi;
        glm::vec2 d(std::cos(a), std::sin(a));
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: (0.71, 0.71) becomes (1, 1). The divisor is at least about 0.71, so never zero.
        d /= std::max(std::abs(d.x), std::abs(d.y));
        place(d, pos, tuv);
        list_->PrimWriteVtx(pos, tuv, col);
    }
    // Each triangle joins the centre at base with two neighbouring rim points, which start at base
    // + 1.
    for (int i = 0; i + 1 < points; ++i) {
        list_->PrimWriteIdx(base);
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 1 + i));
        list_->PrimWriteIdx(static_cast<ImDrawIdx>(base + 2 + i));
    }
    list_->PopTextureID();
}

void UiPainter::Text(glm::vec2 pos, std::string_view text, float size, const glm::vec4& color, bool bold) {
    // The negated test also turns away a NaN size.
    if (!list_ || text.empty() || !(size > 0.0f)) return;
    list_->AddText(fonts_->Pick(size, bold), size, V(pos), C(color), text.data(), text.data() + text.size());
}

void UiPainter::Text(const PixelRect& rect, std::string_view text, float size, const glm::vec4& color, bool bold,
                     TextAlign align, bool wrap) {
    if (!list_ || text.empty() || !(size > 0.0f)) return;
    const auto lines = fonts_->BreakLines(text, size, bold, wrap ? rect.Width() : 0.0f);
    const float lineHeight = fonts_->LineHeight(size);
    const float total = lineHeight * static_cast<float>(lines.size());
    const int a = static_cast<int>(align);
    // Relies on the enum listing three columns for each row: value 5 gives column 2 and row 1, so
    // right and middle.
    const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
    float y = rect.min.y;
    // Text taller than the rect spills out equally above and below; nothing is clipped here.
    if (row == 1) y = rect.min.y + (rect.Height() - total) * 0.5f;
    if (row == 2) y = rect.max.y - total;
    ImFont* font = fonts_->Pick(size, bold);
    for (std::string_view line : lines) {
        // Each line is measured by itself, so centred and right-aligned lines get their own
        // starting x.
        const float w = font->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
        float x = rect.min.x;
        if (column == 1) x = rect.min.x + (rect.Width() - w) * 0.5f;
        if (column == 2) x = rect.max.x - w;
        if (!line.empty())
            list_->AddText(font, size, ImVec2(std::round(x), std::round(y)), C(color), line.data(),
                           line.data() + line.size());
        // Empty lines are not drawn but still move y on, which keeps the block as high as
        // MeasureText reports.
        y += lineHeight;
    }
}

void UiPainter::PushClip(const PixelRect& rect) {
    if (!list_) return;
    // The last argument intersects with the clip already in force, so a nested clip can only
    // narrow it.
    list_->PushClipRect(V(rect.min), V(rect.max), true);
    ++clipDepth_;
}

void UiPainter::PopClip() {
    // The depth counts only clips pushed through PushClip, so an extra pop cannot remove ImGui's
    // own full-screen clip.
    if (!list_ || clipDepth_ == 0) return;
    list_->PopClipRect();
    --clipDepth_;
}

}  // namespace Platform
