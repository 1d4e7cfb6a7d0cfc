// Scripted input reaches the game's input state as a player's would.
#include "platform/input/input.h"
#include "platform/runtime/script.h"
#include "support/game_harness.h"

using namespace Platform;

namespace {

class ScriptInput : public TestSupport::GameHarness {
protected:
    void Run(const std::string& text) {
        auto parsed = ParseScript(text, "t.txt");
        ASSERT_EQ(parsed.error, "");
        auto outcome = RunScript(parsed.commands, "t.txt", TestSupport::kFrame, [](int n) { Frames(n); }, nullptr);
        ASSERT_EQ(outcome.exitCode, 0) << outcome.message;
    }
};

}  // namespace

TEST_F(ScriptInput, AnAxisHeldByAScriptIsReleasedBackToTheKeys) {
    Open("Garage");
    Run("axis Horizontal -1\nframes 1\n");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);
    Run("key down right\nframes 1\n");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);  // the script's value holds
    Run("axis Horizontal release\nframes 1\n");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);  // the held key again
    Run("key up right\nframes 1\n");
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
}
