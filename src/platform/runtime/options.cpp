/*
 * Turns the command line into an Options value, or into a one-line error that RunGame prints
 * before it exits with code 2. ParseOptions walks the arguments once, left to right, and hands
 * numeric text to the small parsers, which accept a value only when the whole text is used up. The
 * first bad argument ends the walk without any Options, so a caller never gets a half-filled one.
 * Conflicts between options, such as --replay with --script, are left to RunGame's later steps.
 */
#include "platform/runtime/options.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace Platform {
namespace {

// `out` may be overwritten even when the text is refused, so callers must go by the result.
bool ParseDouble(std::string_view text, double& out) {
    // On an empty text strtod leaves `end` at the terminator, which the last check would take for
    // a complete 0.
    if (text.empty()) return false;
    const std::string s(text);
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    // "1.5s" stops at the 's' and is refused; isfinite turns away "inf", "nan" and overflow such
    // as "1e999".
    return *end == '\0' && std::isfinite(out);
}

bool ParseU64(std::string_view text, std::uint64_t& out) {
    // For an unsigned type from_chars takes no sign or leading space, so "-1" fails instead of
    // wrapping round, and a number past 64 bits is an error.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

bool ParseSize(std::string_view text, int& w, int& h) {
    const auto x = text.find('x');
    if (x == std::string_view::npos) return false;
    std::uint64_t a = 0, b = 0;
    // "1280x720" splits into 1280 and 720; "1x2x3" leaves "2x3" for the height, which ParseU64
    // refuses.
    if (!ParseU64(text.substr(0, x), a) || !ParseU64(text.substr(x + 1), b)) return false;
    // Tested while still 64 bits wide, so the casts below lose nothing.
    if (a < 320 || b < 240 || a > 7680 || b > 4320) return false;
    w = static_cast<int>(a);
    h = static_cast<int>(b);
    return true;
}

}  // namespace

// Kept by hand: a new option or a changed limit in ParseOptions has to be repeated here.
const char* UsageText() {
    return "Usage: torvik-parking [options]\n"
           "  --headless            run without a window at a fixed frame time (the demo, or --script)\n"
           "  --script PATH         run a scripted session (implies --headless unless a window is wanted)\n"
           "  --prefs PATH          preference store file (default: the user's data folder)\n"
           "  --seed N              seed for everything random (default 1)\n"
           "  --check-data          validate every scene and template file, then exit\n"
           "  --screenshot PATH     write a PNG of the frame at --at SECONDS\n"
           "  --at SECONDS          time of the screenshot (default 0)\n"
           "  --seconds SECONDS     headless: stop after this long\n"
           "  --frame-rate HZ       headless: frames a second, 10 to 1000 (default 60)\n"
           "  --assets DIR          the game's asset folder\n"
           "  --ads SETTINGS        simulated ad network, e.g. fill=0.5,latency=1\n"
           "  --log PATH            log file\n"
           "  --audio-out FILE.wav  write the game's sound to a WAV file (48 kHz float stereo, paced by the\n"
           "                        frame clock) instead of playing it\n"
           "  --record FILE         write the input log of the career attempt played to FILE and print\n"
           "                        'attempt hash: HEX' when it ends\n"
           "  --replay FILE         play an input log headless, print its outcome and attempt hash\n"
           "  --size WxH            window size\n"
           "  --fullscreen          open full screen\n"
           "  --help                this text\n";
}

OptionsResult ParseOptions(int argc, const char* const* argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // Moves `i` onto the value, so the loop does not read it as an option. A leading dash is
        // allowed: "--at -1" gets as far as its range check.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless") o.headless = true;
        else if (arg == "--help" || arg == "-h") o.help = true;
        else if (arg == "--check-data") o.checkData = true;
        else if (arg == "--fullscreen") o.fullscreen = true;
        else if (arg == "--prefs" || arg == "--script" || arg == "--screenshot" || arg == "--assets" ||
                 arg == "--ads" || arg == "--log" || arg == "--seed" || arg == "--at" || arg == "--seconds" ||
                 arg == "--size" || arg == "--audio-out" || arg == "--frame-rate" || arg == "--record" ||
                 arg == "--replay") {
            // Since empty values are refused, an empty string in Options means the option was not
            // given.
            if (!value(v) || v.empty()) return {std::nullopt, std::string(arg) + " needs a value"};
            if (arg == "--prefs") o.prefsPath = v;
            else if (arg == "--script") o.scriptPath = v;
            else if (arg == "--screenshot") o.screenshotPath = v;
            else if (arg == "--assets") o.assetsDir = v;
            else if (arg == "--ads") o.adSimulation = v;
            else if (arg == "--log") o.logFile = v;
            else if (arg == "--audio-out") o.audioOut = v;
            else if (arg == "--record") o.recordPath = v;
            else if (arg == "--replay") o.replayPath = v;
            else if (arg == "--seed") {
                if (!ParseU64(v, o.seed)) return {std::nullopt, "--seed needs a whole number, got '" + std::string(v) + "'"};
            } else if (arg == "--at") {
                if (!ParseDouble(v, o.screenshotAt) || o.screenshotAt < 0)
                    return {std::nullopt, "--at needs seconds (0 or more), got '" + std::string(v) + "'"};
            } else if (arg == "--seconds") {
                // One day at 1000 frames a second is 86,400,000 frames, which still fits the int
                // RunHeadless counts with.
                if (!ParseDouble(v, o.seconds) || o.seconds <= 0 || o.seconds > 86400)
                    return {std::nullopt, "--seconds needs seconds (more than 0), got '" + std::string(v) + "'"};
            } else if (arg == "--frame-rate") {
                std::uint64_t hz = 0;
                // The lower limit also keeps a given rate apart from 0, which stands for the
                // settings file's rate.
                if (!ParseU64(v, hz) || hz < 10 || hz > 1000)
                    return {std::nullopt, "--frame-rate needs whole frames a second (10 to 1000), got '" + std::string(v) + "'"};
                o.frameRate = static_cast<int>(hz);
            } else if (arg == "--size") {
                if (!ParseSize(v, o.width, o.height))
                    return {std::nullopt, "--size needs WIDTHxHEIGHT (320x240 to 7680x4320), got '" + std::string(v) + "'"};
            }
        } else {
            // Bare words and the "--seed=5" form end here too.
            return {std::nullopt, "unknown option '" + std::string(arg) + "' (see --help)"};
        }
    }
    return {o, ""};
}

}  // namespace Platform
