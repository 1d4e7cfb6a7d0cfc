// The UI's own layer (Very Low and Low lay it over the 3D picture as they stretch that over the
// screen): brought up to a new list by drawing again only where items changed, it holds the very
// pixels a layer painted afresh from that list holds.
#include <epoxy/gl.h>

#include <vector>

#include "gl_fixture.h"
#include "platform/window/paint_list.h"
#include "platform/window/paint_list_painter.h"

using namespace Platform;
using RenderTest::GlTest;

namespace {

std::vector<unsigned char> LayerPixels(unsigned texture) {
    std::vector<unsigned char> px(static_cast<size_t>(RenderTest::Width) * RenderTest::Height * 4);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
    glBindTexture(GL_TEXTURE_2D, 0);
    return px;
}

// A small HUD: a panel, a speed readout on it, a rounded button and a label that moves.
PaintList Hud(const std::string& speed, float labelX) {
    PaintList list;
    list.Box({10, 70, 90, 110}, {0.1f, 0.12f, 0.15f, 0.8f}, 8);
    list.Text({14, 74, 86, 106}, speed, 18, {1, 1, 1, 1}, 4, true);
    list.Box({110, 10, 150, 40}, {0.8f, 0.2f, 0.2f, 0.9f}, 6);
    list.Text({labelX, 50, labelX + 60, 66}, "14 m", 12, {1, 0.9f, 0.2f, 1}, 4);
    return list;
}

class UiLayer : public GlTest {};

}  // namespace

TEST_F(UiLayer, DrawnAgainWhereItChangedItHoldsWhatAFreshLayerHolds) {
    PaintListPainter kept(*device_, "");
    kept.PaintLayer(Hud("12", 40));
    EXPECT_EQ(kept.LastLayerPixels(), static_cast<double>(RenderTest::Width * RenderTest::Height));  // a new layer: all of it

    kept.PaintLayer(Hud("12", 40));
    EXPECT_EQ(kept.LastLayerPixels(), 0.0);  // nothing changed, nothing drawn

    const unsigned texture = kept.PaintLayer(Hud("13", 52));
    EXPECT_GT(kept.LastLayerPixels(), 0.0);
    EXPECT_LT(kept.LastLayerPixels(), 0.5 * RenderTest::Width * RenderTest::Height);  // the readout and the label only
    const std::vector<unsigned char> changed = LayerPixels(texture);

    PaintListPainter fresh(*device_, "");
    const std::vector<unsigned char> expected = LayerPixels(fresh.PaintLayer(Hud("13", 52)));
    ASSERT_EQ(changed.size(), expected.size());
    int differing = 0;
    for (size_t i = 0; i < changed.size(); ++i) differing += changed[i] != expected[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);

    // Items gone from the end of the list leave nothing behind.
    PaintList fewer = Hud("13", 52);
    fewer.items.resize(2);
    const std::vector<unsigned char> after = LayerPixels(kept.PaintLayer(fewer));
    PaintListPainter another(*device_, "");
    const std::vector<unsigned char> alone = LayerPixels(another.PaintLayer(fewer));
    differing = 0;
    for (size_t i = 0; i < after.size(); ++i) differing += after[i] != alone[i] ? 1 : 0;
    EXPECT_EQ(differing, 0);
}
