/*
 * Appends the curtain, the save notice and the ad screens to a paint list; nothing is drawn here.
 * Items are painted in the order they are appended, so the order of calls, and of lines within
 * each function, decides what covers what. The ads' main rectangles come from LayoutAds, which the
 * event pump also uses for presses, while the decoration is placed as fractions of the panel and
 * the screen height.
 */
#include "platform/window/frame_overlays.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/anim/screen_fade.h"
#include "platform/engine/engine.h"
#include "platform/window/ad_layout.h"
#include "platform/window/paint_list.h"

namespace Platform {
namespace {

// Alignments count row by row through a 3x3 grid, row * 3 + column: 4 is row 1, column 1, and 5 is
// row 1, column 2.
constexpr int kCenter = 4, kMiddleRight = 5;

PaintRect ToPaint(const PixelRect& r) { return {r.min.x, r.min.y, r.max.x, r.max.y}; }

void CloseButton(const AdLayout& l, PaintList& out) {
    const PaintRect r = ToPaint(l.closeButton);
    out.Box(r, {0, 0, 0, 0.55f}, r.Width() * 0.5f);
    // A radius of half the side turns the square into a circle. Box returns a reference into the
    // list's vector, so the outline has to be set before the next item is appended.
    out.Box(r, {1, 1, 1, 0.9f}, r.Width() * 0.5f).outline = std::max(2.0f, r.Width() * 0.06f);
    out.Text(r, "X", r.Height() * 0.55f, {1, 1, 1, 1}, kCenter, true);
}

// The advertiser's page that a click on the banner opens: a browser bar with
// the address and the close button, the advert's page under it.
void AdvertiserPage(const PaintRect& panel, float h, PaintList& out) {
    const float w = panel.Width();
    out.Box(panel, {0.95f, 0.96f, 0.97f, 1});
    PaintRect bar = panel;
    bar.y1 = panel.y0 + h * 0.14f;
    out.Box(bar, {0.17f, 0.18f, 0.21f, 1});
    // The address field stops at 70% of the width, leaving the right end of the bar to the close
    // button. At 720 high that button ends at y 85.7 and the bar at 100.8, so it stays within the
    // bar.
    const PaintRect address{panel.x0 + w * 0.04f, bar.y0 + h * 0.035f, panel.x0 + w * 0.7f, bar.y1 - h * 0.035f};
    out.Box(address, {0.27f, 0.29f, 0.33f, 1}, address.Height() * 0.5f);
    PaintRect addressText = address;
    addressText.x0 += address.Height() * 0.6f;
    out.Text(addressText, "torvik-motors.example/test-drive", std::round(h / 30.0f), {0.85f, 0.87f, 0.9f, 1}, 3);

    const PaintRect hero{panel.x0, bar.y1, panel.x1, panel.y0 + h * 0.6f};
    out.Box(hero, {0.09f, 0.2f, 0.38f, 1});
    PaintRect brand = hero;
    brand.y1 = hero.y0 + hero.Height() * 0.62f;
    out.Text(brand, "Torvik Motors", std::round(h / 8.5f), {1, 1, 1, 1}, kCenter, true);
    PaintRect line = hero;
    line.y0 = hero.y0 + hero.Height() * 0.55f;
    line.y1 = hero.y0 + hero.Height() * 0.85f;
    out.Text(line, "The new Hatch: small outside, roomy inside", std::round(h / 24.0f), {0.8f, 0.88f, 1, 1}, kCenter);

    const char* const points[] = {"Turns on a dime", "Parking sensors all round", "Five years' warranty"};
    // The cards take 78% of the width and the rest is split into four equal gaps. At 1280 wide a
    // card is 332.8 and a gap 70.4, so the cards start at 70.4, 473.6 and 876.8.
    const float cardW = w * 0.26f, gap = (w - 3 * cardW) / 4, top = hero.y1 + h * 0.05f, cardH = h * 0.14f;
    for (int i = 0; i < 3; ++i) {
        const float x = panel.x0 + gap + i * (cardW + gap);
        const PaintRect card{x, top, x + cardW, top + cardH};
        out.Box(card, {1, 1, 1, 1}, h * 0.02f);
        out.Box(card, {0.8f, 0.82f, 0.86f, 1}, h * 0.02f).outline = 1.5f;
        out.Text(card, points[i], std::round(h / 30.0f), {0.15f, 0.18f, 0.25f, 1}, kCenter, true);
    }
    // Going down the page, the hero ends at 0.6 of the height, the cards span 0.65 to 0.79, this
    // button 0.84 to 0.93, and the note starts at 0.94. Changing one share means checking those
    // below it.
    const PaintRect book{panel.x0 + w * 0.34f, top + cardH + h * 0.05f, panel.x1 - w * 0.34f, top + cardH + h * 0.14f};
    out.Box(book, {0.95f, 0.6f, 0.1f, 1}, book.Height() * 0.5f);
    out.Text(book, "Book a test drive", std::round(h / 26.0f), {0.1f, 0.1f, 0.1f, 1}, kCenter, true);
    PaintRect note = panel;
    note.y0 = panel.y1 - h * 0.06f;
    out.Text(note, "The advertiser's page (simulated network) - close it to go back to the game", std::round(h / 40.0f),
             {0.45f, 0.48f, 0.55f, 1}, kCenter);
}

}  // namespace

void AppendScreenFade(int screenWidth, int screenHeight, PaintList& out) {
    Scene* scene = Engine::ActiveScene();
    if (!scene) return;
    const ScreenFade* top = nullptr;
    float opacity = 0;
    for (const ScreenFade* f : scene->FindObjectsOfType<ScreenFade>()) {
        const float a = f->alpha * f->color.a;
        // Only the strongest fade is drawn; they are not blended. An alpha of 0.5 with a colour
        // alpha of 0.8 counts as 0.4 and loses to a plain 0.5. On a tie the first one found stays.
        if (f->enabled() && a > opacity) {
            opacity = a;
            top = f;
        }
    }
    if (!top || opacity <= 0.0f) return;
    const PaintRect full{0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight)};
    out.Box(full, {top->color.r, top->color.g, top->color.b, opacity});
    // The caption uses the curtain's opacity, so both fade together.
    if (!top->caption.empty())
        out.Text(full, top->caption, std::round(screenHeight / 12.0f), {0.95f, 0.95f, 0.97f, opacity}, kCenter, true);
}

void AppendSaveNotice(const std::string& text, int screenWidth, int screenHeight, PaintList& out) {
    if (text.empty()) return;
    const float w = static_cast<float>(screenWidth), h = static_cast<float>(screenHeight);
    // Under the car's name plate in the garage, over the road ahead when driving.
    const PaintRect strip{w * 0.25f, h * 0.265f, w * 0.75f, h * 0.315f};
    out.Box(strip, {0.45f, 0.07f, 0.06f, 0.92f}, strip.Height() * 0.3f);
    out.Box(strip, {1, 0.85f, 0.8f, 0.9f}, strip.Height() * 0.3f).outline = 1.5f;
    out.Text(strip, text, std::round(h / 34.0f), {1, 1, 1, 1}, kCenter, true);
}

void AppendAdScreens(const Ads::AdScreenState& state, int screenWidth, int screenHeight, PaintList& out) {
    const AdLayout l = LayoutAds(state, screenWidth, screenHeight);
    const float h = static_cast<float>(screenHeight);
    if (l.banner) {
        const PaintRect r = ToPaint(l.bannerRect);
        out.Box(r, {0.97f, 0.97f, 0.95f, 1});
        out.Box(r, {0.55f, 0.55f, 0.55f, 1}).outline = 1.5f;
        // The tag scales with the strip: on a banner 80 high this is 25.6, and the tag spans 7.68
        // to 56.32 across and 6.4 to 32 down from the banner's corner.
        const float tag = r.Height() * 0.32f;
        const PaintRect tagRect{r.x0 + tag * 0.3f, r.y0 + tag * 0.25f, r.x0 + tag * 2.2f, r.y0 + tag * 1.25f};
        out.Box(tagRect, {0.95f, 0.7f, 0.1f, 1}, 3);
        out.Text(tagRect, "AD", tag * 0.75f, {0.1f, 0.1f, 0.1f, 1}, kCenter, true);
        PaintRect textRect = r;
        textRect.x0 = tagRect.x1;
        out.Text(textRect, "Torvik Motors - test drive today!", std::round(r.Height() * 0.34f), {0.15f, 0.18f, 0.25f, 1},
                 kCenter, true);
    }
    // LayoutAds never sets the banner and the full-screen ad together, so from here on the panel
    // has the screen to itself.
    if (!l.fullScreen) return;
    const PaintRect panel = ToPaint(l.panel);
    if (state.bannerScreenShowing) {
        AdvertiserPage(panel, h, out);
    } else if (state.rewardedShowing) {
        out.Box(panel, {0.05f, 0.09f, 0.16f, 1});
        PaintRect title = panel;
        title.y1 = panel.y0 + panel.Height() * 0.7f;
        out.Text(title, "Rewarded video", std::round(h / 10.0f), {1, 1, 1, 1}, kCenter, true);
        // Rounded up, so 14.2 seconds reads 15 and 0 appears only when no time is left.
        const int left = static_cast<int>(std::ceil(std::max(state.rewardedSecondsLeft, 0.0)));
        PaintRect note = panel;
        note.y0 = panel.y0 + panel.Height() * 0.6f;
        note.y1 = panel.y0 + panel.Height() * 0.8f;
        out.Text(note, "Reward in " + std::to_string(left) + " s - closing now forfeits it", std::round(h / 28.0f),
                 {0.8f, 0.85f, 0.95f, 1}, kCenter);
        const PaintRect bar = ToPaint(l.progressBar);
        out.Box(bar, {1, 1, 1, 0.25f}, bar.Height() * 0.5f);
        PaintRect done = bar;
        // The clamp keeps the filled part inside the bar. At 1280 wide the bar runs from 128 to
        // 1152, and a progress of 0.25 fills it up to 384.
        done.x1 = bar.x0 + bar.Width() * static_cast<float>(std::clamp(state.rewardedProgress, 0.0, 1.0));
        out.Box(done, {0.3f, 0.85f, 0.4f, 1}, bar.Height() * 0.5f);
    } else {
        out.Box(panel, {0.12f, 0.07f, 0.2f, 1});
        PaintRect title = panel;
        title.y1 = panel.y0 + panel.Height() * 0.8f;
        out.Text(title, "Advertisement", std::round(h / 9.0f), {1, 1, 1, 1}, kCenter, true);
        PaintRect sub = panel;
        sub.y0 = panel.y0 + panel.Height() * 0.55f;
        sub.y1 = panel.y0 + panel.Height() * 0.75f;
        out.Text(sub, "Simulated interstitial", std::round(h / 26.0f), {0.85f, 0.8f, 0.95f, 1}, kCenter);
        // The countdown stands in for the close button while that is not offered. Taking off 1e-9
        // keeps a rounding error just above 3 from showing as 4, and the lower limit of 1 avoids a
        // "Close in 0".
        if (!state.interstitialCanClose) {
            // Counts down to the close button: 3, 2, 1.
            const int left = std::max(1, static_cast<int>(std::ceil(state.interstitialSecondsToClose - 1e-9)));
            const PaintRect r = ToPaint(l.closeButton);
            // Shares the button's right edge and height, and reaches far enough left for the text.
            PaintRect count{panel.x1 - h * 0.6f, r.y0, r.x1, r.y1};
            out.Text(count, "Close in " + std::to_string(left), std::round(h / 28.0f), {1, 1, 1, 0.85f}, kMiddleRight);
        }
    }
    // Appended last so that no part of the ad covers it.
    if (l.closeVisible) CloseButton(l, out);
}

}  // namespace Platform
