// Rich-text labels parse into styled runs.
#include <gtest/gtest.h>

#include "platform/ui/rich_text.h"

namespace {

using namespace Platform;

// Each expected style starts as a copy of the base and changes one property, so a run also fails
// if its tag disturbs another property.
TEST(RichText, ParsesTagsIntoRuns) {
    const TextStyle base{Color{1, 1, 1, 1}, 20, false, false};
    TextStyle bold = base;
    bold.bold = true;
    TextStyle red = base;
    red.color = {1, 0, 0, 1};
    TextStyle big = base;
    big.size = 40;
    // Nested tags add up: the inner size tag keeps the outer colour.
    TextStyle redBig = red;
    redBig.size = 40;
    TextStyle half = base;
    // The last two hex digits are alpha: 80 is 128 of 255.
    half.color = {0, 1, 0, 128 / 255.0f};
    TextStyle yellow = base;
    yellow.color = {1, 1, 0, 1};

    struct Case {
        const char* text;
        std::vector<TextRun> runs;
    };
    // Empty text gives no run at all, not one empty run. A tag left open lasts to the end of the
    // text. A tag with an unknown name or a refused value stays as text, and so does its closer,
    // merged with the text around it into one run.
    const Case cases[] = {
        {"", {}},
        {"plain", {{"plain", base}}},
        {"a <b>b</b> c", {{"a ", base}, {"b", bold}, {" c", base}}},
        {"<color=#ff0000>R</color>", {{"R", red}}},
        {"<color=red>R<size=40>S</size></color>!", {{"R", red}, {"S", redBig}, {"!", base}}},
        {"<size=40>3</size>/10", {{"3", big}, {"/10", base}}},
        {"<color=#00ff0080>g</color>", {{"g", half}}},
        {"<color=yellow>left open", {{"left open", yellow}}},
        {"1 < 2 > 0", {{"1 < 2 > 0", base}}},                        // not a tag
        {"<u>x</u>", {{"<u>x</u>", base}}},                           // unknown tags stay
        {"<b>x</i></b>", {{"x</i>", bold}}},                          // a stray closer stays
        {"<color=nocolour>x</color>", {{"<color=nocolour>x</color>", base}}},
        {"<size=0>x</size>", {{"<size=0>x</size>", base}}},
        {"line1\n<b>line2</b>", {{"line1\n", base}, {"line2", bold}}},
    };
    for (const Case& c : cases) EXPECT_EQ(ParseRichText(c.text, base), c.runs) << c.text;
}

// Named green is the half-bright one, 128 of 255. Hex digits may be upper case, but a three-digit
// form is refused.
TEST(RichText, ColourNames) {
    Color c;
    EXPECT_TRUE(ParseUiColor("green", c));
    EXPECT_EQ(c, (Color{0, 128 / 255.0f, 0, 1}));
    EXPECT_TRUE(ParseUiColor("#FFFFFF", c));
    EXPECT_EQ(c, (Color{1, 1, 1, 1}));
    EXPECT_FALSE(ParseUiColor("#fff", c));
    EXPECT_FALSE(ParseUiColor("#gg0000", c));
}

}  // namespace
