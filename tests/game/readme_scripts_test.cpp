// The README's script examples are real sessions: each ```script block is run
// as it stands, so the README cannot promise what the game does not do.
#include <gtest/gtest.h>

#include <sstream>

#include "support/run_game.h"

using TestSupport::RunGameExe;
using TestSupport::Slurp;
using TestSupport::WriteTemp;

namespace {

struct Example {
    int line = 0;  // where the block starts in the README
    std::string text;
};

std::vector<Example> ScriptBlocks(const std::string& markdown) {
    std::vector<Example> out;
    std::istringstream in(markdown);
    std::string line;
    int number = 0;
    Example* open = nullptr;
    while (std::getline(in, line)) {
        ++number;
        if (!open && line == "```script") {
            out.push_back({number, ""});
            open = &out.back();
        } else if (open && line.rfind("```", 0) == 0) {
            open = nullptr;
        } else if (open) {
            open->text += line + "\n";
        }
    }
    EXPECT_EQ(open, nullptr) << "an unclosed script block";
    return out;
}

}  // namespace

TEST(ReadmeScripts, EveryExampleRunsAndHolds) {
    const std::string readme = Slurp(std::string(TORVIK_SOURCE_DIR) + "/README.md");
    const auto examples = ScriptBlocks(readme);
    ASSERT_GE(examples.size(), 3u);
    for (const auto& e : examples) {
        const std::string file = WriteTemp("readme-example-" + std::to_string(e.line) + ".txt", e.text);
        auto run = RunGameExe({"--script", file, "--prefs", ":memory:", "--log", "/dev/null", "--assets",
                               std::string(TORVIK_SOURCE_DIR) + "/assets"});
        EXPECT_EQ(run.exitCode, 0) << "README.md:" << e.line << ": " << run.err;
        std::remove(file.c_str());
    }
}
