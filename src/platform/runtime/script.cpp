#include "platform/runtime/script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/app/log.h"
#include "platform/data/registry.h"
#include "platform/data/scene_manager.h"
#include "platform/input/input.h"
#include "platform/input/key_names.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"

namespace Platform {
namespace {

bool Tokenize(const std::string& line, std::vector<std::string>& out, std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string tok;
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    tok += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    ++i;
                    break;
                }
                tok += line[i++];
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tok += line[i++];
        }
        out.push_back(tok);
    }
    return true;
}

// A decimal number as a person writes it: no hex, no "inf" or "nan".
bool PlainNumber(const std::string& s, double& v) {
    if (s.empty() || s.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return !*end && std::isfinite(v);
}

bool IsNumber(const std::string& s) {
    double v = 0;
    return PlainNumber(s, v) && v >= 0;
}

// Counts (frames, finger ids): digits only, so what is checked is what runs.
bool IsCount(const std::string& s, long long max) {
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoll(s) <= max;
}

constexpr double kMaxWaitSeconds = 86400;
constexpr long long kMaxFrames = 10'000'000;

struct Shape {
    const char* verb;
    std::size_t minArgs, maxArgs;
};
const Shape kShapes[] = {
    {"wait", 1, 1},          {"frames", 1, 1},          {"click", 1, 1},         {"call", 3, 4},
    {"send", 1, 2},          {"key down", 1, 1},        {"key up", 1, 1},        {"axis", 2, 2},
    {"expect scene", 1, 1},  {"expect active", 1, 1},   {"expect inactive", 1, 1}, {"expect text", 2, 2},
    {"expect pref", 2, 2},   {"expect nopref", 1, 1},   {"expect log", 1, 1},    {"screenshot", 1, 1},
    {"mouse down", 1, 1},    {"mouse up", 1, 1},        {"mouse move", 2, 2},    {"scroll", 1, 1},
    {"touch began", 3, 3},   {"touch moved", 3, 3},     {"touch ended", 3, 3},   {"touch canceled", 3, 3},
    {"stick", 2, 2},         {"triggers", 2, 2},
};

// Commands whose arguments are all numbers (any sign).
const char* const kNumericVerbs[] = {"mouse move", "scroll", "touch began", "touch moved", "touch ended",
                                     "touch canceled", "stick", "triggers"};

bool IsSignedNumber(const std::string& s) {
    double v = 0;
    return PlainNumber(s, v);
}

int MouseButtonNumber(const std::string& s) {
    if (s == "left" || s == "0") return 0;
    if (s == "right" || s == "1") return 1;
    if (s == "middle" || s == "2") return 2;
    return -1;
}

}  // namespace

ScriptParseResult ParseScript(const std::string& text, const std::string& name) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        result.commands.clear();
        result.error = name + ":" + std::to_string(number) + ": " + why;
        return result;
    };
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> tokens;
        std::string error;
        if (!Tokenize(line, tokens, error)) return fail(error);
        if (tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        std::size_t first = 1;
        cmd.verb = tokens[0];
        if ((cmd.verb == "key" || cmd.verb == "expect" || cmd.verb == "mouse" || cmd.verb == "touch") &&
            tokens.size() > 1) {
            cmd.verb += " " + tokens[1];
            first = 2;
        }
        const Shape* shape = nullptr;
        for (const auto& s : kShapes)
            if (cmd.verb == s.verb) shape = &s;
        if (!shape) return fail("unknown command '" + cmd.verb + "'");
        cmd.args.assign(tokens.begin() + static_cast<long>(first), tokens.end());
        if (cmd.args.size() < shape->minArgs || cmd.args.size() > shape->maxArgs)
            return fail("'" + cmd.verb + "' takes " + std::to_string(shape->minArgs) +
                        (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : "") +
                        " argument(s), found " + std::to_string(cmd.args.size()));
        if (cmd.verb == "wait") {
            if (!IsNumber(cmd.args[0])) return fail("wait needs seconds, got '" + cmd.args[0] + "'");
            if (std::strtod(cmd.args[0].c_str(), nullptr) > kMaxWaitSeconds)
                return fail("wait needs seconds up to 86400, got '" + cmd.args[0] + "'");
        }
        if (cmd.verb == "frames" && !IsCount(cmd.args[0], LLONG_MAX))
            return fail("frames needs a whole number, got '" + cmd.args[0] + "'");
        if (cmd.verb == "frames" && !IsCount(cmd.args[0], kMaxFrames))
            return fail("frames needs a whole number up to " + std::to_string(kMaxFrames) + ", got '" + cmd.args[0] + "'");
        if (cmd.verb == "axis") {
            if (cmd.args[1] != "release" && !IsSignedNumber(cmd.args[1]))
                return fail("axis needs a number or release, got '" + cmd.args[1] + "'");
            if (!Input::IsAxis(cmd.args[0])) return fail("no axis named '" + cmd.args[0] + "'");
        }
        if ((cmd.verb == "key down" || cmd.verb == "key up") && CanonicalKeyName(cmd.args[0]).empty())
            return fail("no key named '" + cmd.args[0] + "'");
        for (const char* numeric : kNumericVerbs)
            if (cmd.verb == numeric)
                for (const auto& arg : cmd.args)
                    if (!IsSignedNumber(arg)) return fail("'" + cmd.verb + "' takes numbers, got '" + arg + "'");
        if (cmd.verb.rfind("touch ", 0) == 0 && !IsCount(cmd.args[0], INT_MAX))
            return fail("a finger is a whole number from 0, got '" + cmd.args[0] + "'");
        if ((cmd.verb == "mouse down" || cmd.verb == "mouse up") && MouseButtonNumber(cmd.args[0]) < 0)
            return fail("a mouse button is left, right, middle or 0 to 2, got '" + cmd.args[0] + "'");
        if (cmd.verb == "send" && cmd.args[0].find('.') == std::string::npos)
            return fail("send needs HUB.OPERATION, got '" + cmd.args[0] + "'");
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

namespace {

std::string PrefText(const std::string& key) {
    for (const auto& [k, v] : PlayerPrefs::Snapshot())
        if (k == key) return v;
    return "";
}

// "i:3" matches "3", "f:0.5" matches "0.5" (numerically), "s:City" matches "City".
bool PrefMatches(const std::string& stored, const std::string& expected) {
    if (stored.size() < 2) return false;
    const std::string value = stored.substr(2);
    if (stored[0] == 's') return value == expected;
    char* end = nullptr;
    const double want = std::strtod(expected.c_str(), &end);
    if (*end || expected.empty()) return false;
    return std::fabs(std::strtod(value.c_str(), nullptr) - want) < 1e-4;
}

// Scripts give screen points as a screenshot shows them: from the top-left corner.
Vec2 ScreenPoint(const std::string& x, const std::string& y) {
    // A point names a pixel, as a screenshot shows it; its centre is the point.
    return Vec2(std::strtof(x.c_str(), nullptr) + 0.5f,
                static_cast<float>(Canvas::ScreenHeight()) - std::strtof(y.c_str(), nullptr) - 0.5f);
}

bool Invoke(const OperationInfo& op, Component* target, const std::string* argText, std::string& why) {
    const std::string text = argText ? *argText : "";
    auto arg = Registry::ParseArgText(op, text);
    if (!arg) {
        why = "'" + op.name + "' takes " + ArgKindName(op.arg) + ", got '" + text + "'";
        return false;
    }
    op.invoke(target, *arg);
    return true;
}

}  // namespace

ScriptOutcome RunScript(const std::vector<ScriptCommand>& commands, const std::string& name, double frameTime,
                        const std::function<void(int)>& runFrames,
                        const std::function<bool(const std::string&, std::string&)>& screenshot) {
    for (const auto& cmd : commands) {
        auto fail = [&](const std::string& what) {
            return ScriptOutcome{1, name + ":" + std::to_string(cmd.line) + ": " + what};
        };
        Scene* scene = Engine::ActiveScene();
        const auto& a = cmd.args;
        const std::string& v = cmd.verb;
        if (v == "wait") {
            const long long n = std::llround(std::strtod(a[0].c_str(), nullptr) / frameTime);
            runFrames(static_cast<int>(std::min<long long>(n, INT_MAX)));
        } else if (v == "frames") {
            runFrames(std::atoi(a[0].c_str()));
        } else if (v == "click") {
            std::string why;
            if (!scene || !EventSystem::ClickPath(*scene, a[0], why)) return fail("cannot click " + a[0] + ": " + why);
        } else if (v == "call") {
            SceneObject* o = scene ? scene->Find(a[0]) : nullptr;
            if (!o) return fail("no object at " + a[0]);
            const TypeInfo* type = Registry::Find(a[1]);
            if (!type) return fail("unknown component type " + a[1]);
            Component* target = nullptr;
            for (auto& c : o->Components())
                for (const TypeInfo* t = Registry::Of(*c); t && !target; t = t->base)
                    if (t == type) target = c.get();
            if (!target) return fail(a[0] + " has no " + type->name);
            const OperationInfo* op = type->FindOperation(a[2]);
            if (!op) return fail(type->name + " has no operation " + a[2]);
            std::string why;
            if (!Invoke(*op, target, a.size() > 3 ? &a[3] : nullptr, why)) return fail(why);
        } else if (v == "send") {
            const auto dot = a[0].rfind('.');
            const TypeInfo* type = Registry::Find(a[0].substr(0, dot));
            if (!type) return fail("unknown hub " + a[0].substr(0, dot));
            const OperationInfo* op = type->FindOperation(a[0].substr(dot + 1));
            if (!op || !op->isStatic) return fail(type->name + " has no send operation " + a[0].substr(dot + 1));
            std::string why;
            if (!Invoke(*op, nullptr, a.size() > 1 ? &a[1] : nullptr, why)) return fail(why);
        } else if (v == "key down" || v == "key up") {
            if (!Input::InjectKey(a[0], v == "key down")) return fail("unknown key " + a[0]);
        } else if (v == "axis" && a[1] == "release") {
            Input::ResetAxis(a[0]);  // back to the keys and the controller
        } else if (v == "axis") {
            if (!Input::InjectAxis(a[0], std::strtof(a[1].c_str(), nullptr))) return fail("unknown axis " + a[0]);
        } else if (v == "mouse down" || v == "mouse up") {
            Input::InjectMouseButton(MouseButtonNumber(a[0]), v == "mouse down");
        } else if (v == "mouse move") {
            Input::InjectMousePosition(ScreenPoint(a[0], a[1]));
        } else if (v == "scroll") {
            Input::InjectScroll(Vec2(0, std::strtof(a[0].c_str(), nullptr)));
        } else if (v.rfind("touch ", 0) == 0) {
            const TouchPhase phase = v == "touch began"   ? TouchPhase::Began
                                     : v == "touch moved" ? TouchPhase::Moved
                                     : v == "touch ended" ? TouchPhase::Ended
                                                          : TouchPhase::Canceled;
            Input::InjectTouch(std::atoi(a[0].c_str()), phase, ScreenPoint(a[1], a[2]));
        } else if (v == "stick") {
            Input::SetControllerStick(std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr));
        } else if (v == "triggers") {
            Input::SetControllerTriggers(std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr));
        } else if (v == "expect scene") {
            const std::string now = SceneManager::ActiveSceneName();
            if (now != a[0]) return fail("expected scene " + a[0] + ", found " + (now.empty() ? "none" : now));
        } else if (v == "expect active" || v == "expect inactive") {
            SceneObject* o = scene ? scene->Find(a[0]) : nullptr;
            if (!o) return fail("no object at " + a[0]);
            const bool want = v == "expect active";
            if (o->activeInHierarchy() != want)
                return fail("expected " + a[0] + (want ? " active" : " inactive") + ", found it " +
                            (o->activeInHierarchy() ? "active" : "inactive"));
        } else if (v == "expect text") {
            SceneObject* o = scene ? scene->Find(a[0]) : nullptr;
            if (!o) return fail("no object at " + a[0]);
            Text* t = o->GetComponent<Text>();
            if (!t) return fail(a[0] + " has no text label");
            if (t->text != a[1]) return fail("expected text \"" + a[1] + "\" at " + a[0] + ", found \"" + t->text + "\"");
        } else if (v == "expect pref") {
            if (!PlayerPrefs::HasKey(a[0])) return fail("expected pref " + a[0] + " = " + a[1] + ", found no such key");
            const std::string stored = PrefText(a[0]);
            if (!PrefMatches(stored, a[1]))
                return fail("expected pref " + a[0] + " = " + a[1] + ", found " + stored.substr(stored.size() >= 2 ? 2 : 0));
        } else if (v == "expect nopref") {
            if (PlayerPrefs::HasKey(a[0])) return fail("expected no pref " + a[0] + ", found " + PrefText(a[0]).substr(2));
        } else if (v == "expect log") {
            bool found = false;
            for (const auto& l : Log::Lines()) found = found || l.text.find(a[0]) != std::string::npos;
            if (!found) return fail("expected a log line \"" + a[0] + "\", found none");
        } else if (v == "screenshot") {
            std::string why;
            if (!screenshot || !screenshot(a[0], why)) return fail("screenshot " + a[0] + " failed: " + why);
        }
    }
    return {0, ""};
}

}  // namespace Platform
