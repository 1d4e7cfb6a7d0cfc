/*
 * Draws text, boxes and images with a UiPainter, reads the picture back and counts the pixels that
 * no longer hold the black background. The painter is shared by the fixture's tests, and the
 * screen is painted black before each one, so a changed pixel comes from that test's own drawing.
 * Draw calls go between Begin and End, and the pixels are read only after End. The font tests
 * stand apart: they measure text or load fonts with no device at all.
 */
#include "gl_fixture.h"
#include "platform/render/texture_2d.h"
#include "platform/render/ui_painter.h"

using namespace Platform;
using RenderTest::GlTest;

namespace {

// Counts pixels that differ from bg in any channel, alpha included. The bounds are cut to whole
// numbers and the max edge is left out, so {42, 22} to {78, 98} looks at 36 x 76 = 2736 pixels.
// Nothing is clamped: r must lie within the picture.
int ChangedPixels(const Image& img, PixelRect r, glm::u8vec4 bg) {
    int n = 0;
    for (int y = static_cast<int>(r.min.y); y < static_cast<int>(r.max.y); ++y)
        for (int x = static_cast<int>(r.min.x); x < static_cast<int>(r.max.x); ++x)
            if (img.At(x, y) != bg) ++n;
    return n;
}

class Painter : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        // A skip in the base SetUp returns only from that function, so this one must stop too
        // before it uses device_.
        if (IsSkipped()) return;
        if (!painter_) painter_ = std::make_unique<UiPainter>(*device_);
        ClearScreen();
    }
    // The painter was built on the base class's device, so it is released before the base's own
    // teardown.
    static void TearDownTestSuite() {
        painter_.reset();
        GlTest::TearDownTestSuite();
    }
    // Covers the picture with opaque black, giving the exact {0, 0, 0, 255} the tests compare
    // with. It has its own Begin and End, so it is called before a test opens its own pair.
    void ClearScreen() {
        painter_->Begin();
        painter_->Rect({{0, 0}, {1000, 1000}}, glm::vec4(0, 0, 0, 1));
        painter_->End();
    }
    static inline std::unique_ptr<UiPainter> painter_;
};

}  // namespace

TEST(UiFonts, MeasuresTextWithoutAGraphicsDevice) {
    UiFonts fonts;
    const glm::vec2 small = fonts.MeasureText("Level 10", 18);
    const glm::vec2 big = fonts.MeasureText("Level 10", 36);
    EXPECT_GT(small.x, 30.0f);
    EXPECT_FLOAT_EQ(small.y, 18.0f);
    // Twice the size need not give exactly twice the width; 15% of the small width is allowed
    // either way.
    EXPECT_NEAR(big.x, small.x * 2.0f, small.x * 0.15f);
    EXPECT_GT(fonts.MeasureText("Level 10", 18, true).x, small.x);  // bold is wider
    EXPECT_FLOAT_EQ(fonts.MeasureText("a\nb", 20).y, 40.0f);
    const glm::vec2 wrapped = fonts.MeasureText("one two three four five six", 18, false, 60.0f);
    EXPECT_LE(wrapped.x, 60.0f);
    // At least three lines of 18 must result from the 60 pixel limit.
    EXPECT_GE(wrapped.y, 18.0f * 3);
    EXPECT_EQ(fonts.MeasureText("", 18).x, 0.0f);
}

TEST(UiFonts, MissingFontFileIsNamed) {
    UiFontOptions o;
    o.boldPath = "/nonexistent/Bold.ttf";
    try {
        UiFonts fonts(o);
        // Reached only if the constructor did not throw, which fails the test.
        ADD_FAILURE();
    } catch (const GraphicsError& e) {
        EXPECT_NE(std::string(e.what()).find("/nonexistent/Bold.ttf"), std::string::npos);
    }
}

TEST_F(Painter, TextChangesPixelsInsideItsRectOnly) {
    const PixelRect rect{{10, 10}, {150, 50}};
    painter_->Begin();
    painter_->Text(rect, "Park here", 24, glm::vec4(1), true, TextAlign::MiddleCenter);
    painter_->End();
    const Image img = device_->ReadPixels();
    img.WritePng(OutPath("painter_text.png"));
    EXPECT_GT(ChangedPixels(img, rect, {0, 0, 0, 255}), 100);
    EXPECT_EQ(ChangedPixels(img, {{0, 60}, {160, 120}}, {0, 0, 0, 255}), 0);
}

TEST_F(Painter, AlignmentPlacesTextInTheRightThird) {
    struct Case {
        TextAlign align;
        int column;  // 0 left third, 2 right third
    };
    for (Case c : {Case{TextAlign::UpperLeft, 0}, Case{TextAlign::LowerRight, 2}, Case{TextAlign::MiddleRight, 2}}) {
        ClearScreen();
        painter_->Begin();
        painter_->Text(PixelRect{{0, 0}, {160, 120}}, "OK", 18, glm::vec4(1), false, c.align);
        painter_->End();
        const Image img = device_->ReadPixels();
        for (int col = 0; col < 3; ++col) {
            // The thirds meet at 53.33 and 106.67, which ChangedPixels cuts to columns 0-52,
            // 53-105 and 106-159. The middle one is not checked, so text may reach into it.
            const PixelRect third{{col * 160 / 3.0f, 0}, {(col + 1) * 160 / 3.0f, 120}};
            const int changed = ChangedPixels(img, third, {0, 0, 0, 255});
            if (col == c.column) {
                EXPECT_GT(changed, 20) << static_cast<int>(c.align);
            } else if (col != 1) {
                EXPECT_EQ(changed, 0) << static_cast<int>(c.align) << " column " << col;
            }
        }
    }
}

TEST_F(Painter, RectsImagesAndFills) {
    auto white = Texture2D::Solid(255, 255, 255, 255);
    const PixelRect box{{40, 20}, {120, 100}};  // 80 x 80
    struct Case {
        const char* name;
        ImageFill fill;
        PixelRect filled;  // region that must be covered
        PixelRect empty;   // region that must stay clear
    };
    // Checked regions stay at least 2 pixels off the box's edges and the fill's boundary, so
    // blended edge pixels cannot decide the result. With y growing downwards, the bottom quarter
    // starts at 100 - 0.25 x 80 = 80: rows 82 to 97 must be filled and rows 22 to 77 clear.
    const Case cases[] = {
        {"left half", {ImageFillMethod::Horizontal, FillOrigin::Left, 0.5f}, {{42, 22}, {78, 98}}, {{82, 22}, {118, 98}}},
        {"right half", {ImageFillMethod::Horizontal, FillOrigin::Right, 0.5f}, {{82, 22}, {118, 98}}, {{42, 22}, {78, 98}}},
        {"bottom quarter", {ImageFillMethod::Vertical, FillOrigin::Bottom, 0.25f}, {{42, 82}, {118, 98}}, {{42, 22}, {118, 78}}},
        // A clockwise quarter sweep from the top covers the upper-right quadrant.
        {"radial quarter", {ImageFillMethod::Radial360, FillOrigin::Top, 0.25f, true}, {{84, 24}, {116, 56}}, {{44, 24}, {76, 96}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearScreen();
        painter_->Begin();
        painter_->ImageFilled(box, *white, c.fill, glm::vec4(1, 1, 0, 1));
        painter_->End();
        const Image img = device_->ReadPixels();
        const PixelRect f = c.filled;
        // The count must equal the region's whole area, so a single gap in the fill fails.
        EXPECT_EQ(ChangedPixels(img, f, {0, 0, 0, 255}), static_cast<int>(f.Width() * f.Height()));
        EXPECT_EQ(ChangedPixels(img, c.empty, {0, 0, 0, 255}), 0);
    }
    ClearScreen();
    painter_->Begin();
    painter_->Rect({{0, 0}, {20, 20}}, glm::vec4(1, 0, 0, 1), 4.0f);
    painter_->Image({{100, 100}, {110, 110}}, *white, glm::vec4(0, 0, 1, 1));
    painter_->End();
    const Image img = device_->ReadPixels();
    EXPECT_EQ(img.At(10, 10), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(img.At(0, 0), glm::u8vec4(0, 0, 0, 255));  // the rounded corner is cut
    EXPECT_EQ(img.At(105, 105), glm::u8vec4(0, 0, 255, 255));
}

TEST_F(Painter, ImageUvsStartAtTheTopOfThePicture) {
    Image pic;
    pic.width = 1;
    pic.height = 2;
    pic.rgba = {255, 0, 0, 255, 0, 255, 0, 255};  // top red, bottom green
    TextureOptions o;
    // Without mipmaps or blending between the two texels, each half keeps its pure colour and can
    // be compared exactly.
    o.mipmaps = false;
    o.filter = TextureFilter::Nearest;
    Texture2D tex(pic, o);
    painter_->Begin();
    painter_->Image({{0, 0}, {40, 40}}, tex);
    painter_->End();
    const Image img = device_->ReadPixels();
    EXPECT_EQ(img.At(20, 5), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(img.At(20, 35), glm::u8vec4(0, 255, 0, 255));
}
