#pragma once
// A test that cannot run on this machine (no OpenGL context, a town without its
// career levels) skips with the reason on a developer's machine. Under CI
// (CI=true) the same situation fails, naming what is missing, so a broken set-up
// or a broken scene file cannot turn a red test into a skipped one.
#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string_view>

namespace TestSupport {

inline bool UnderCi() {
    const char* ci = std::getenv("CI");
    if (!ci) return false;
    const std::string_view v(ci);
    return !v.empty() && v != "0" && v != "false" && v != "no";
}

}  // namespace TestSupport

// TORVIK_SKIP_OR_FAIL("no OpenGL context: " << error);  in a test body or SetUp.
#define TORVIK_SKIP_OR_FAIL(why)                                                         \
    do {                                                                                 \
        std::ostringstream torvikWhy_;                                                   \
        torvikWhy_ << why;                                                               \
        if (::TestSupport::UnderCi())                                                    \
            GTEST_FAIL() << "CI=true, so this fails instead of skipping: " << torvikWhy_.str(); \
        else                                                                             \
            GTEST_SKIP() << torvikWhy_.str();                                            \
    } while (0)
