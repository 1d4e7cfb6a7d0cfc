/*
 * Turns a line-based script into checked commands and runs them in order against the active scene,
 * the injected input and the preference store. ParseScript splits each line into words, joins
 * two-word verbs and checks the arguments, which lets the running half index them without testing
 * their number. RunScript handles time and screenshots itself and offers other commands to
 * RunAction, RunInput and RunExpectation in turn, then to the added commands. Objects are looked
 * up only when a command runs, since scenes change meanwhile. Commands added through
 * AddScriptCommand must be registered before parsing, or their verbs are refused as unknown.
 */
#include "platform/runtime/script.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/app/debug_counts.h"
#include "platform/app/log.h"
#include "platform/app/stop_signals.h"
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

// Splits one line into words, with one entry in quoted for each word in out. A quote or a # has
// its special meaning only at the start of a word, so a#b stays one word while a #b ends after a.
// On an unclosed quote it returns false and the two lists no longer match in length, so the caller
// must drop them.
bool Tokenize(const std::string& line, std::vector<std::string>& out, std::vector<bool>& quoted,
              std::string& error) {
    std::size_t i = 0;
    while (i < line.size()) {
        // The carriage return counts as a blank because getline leaves it at the end of a line
        // from a file with CRLF endings.
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
            ++i;
            continue;
        }
        if (line[i] == '#') break;
        std::string tok;
        // Noted before the word is read, because the quotes themselves are dropped from it. An
        // empty pair of quotes still gives a word, the empty text.
        quoted.push_back(line[i] == '"');
        if (line[i] == '"') {
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash takes the next character as it stands, so \" puts a quote into the
                // text and \n gives a plain n. This test must come before the one for the closing
                // quote.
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
    // The character filter keeps out what strtod would accept beyond decimals. It still lets "1-2"
    // and "1e999" through: the first fails because strtod stops before the end, the second because
    // it overflows to infinity.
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
    // Eighteen digits always fit a long long, so the length test keeps stoll from throwing on a
    // long run of digits.
    if (s.empty() || s.size() > 18 || s.find_first_not_of("0123456789") != std::string::npos) return false;
    return std::stoll(s) <= max;
}

// The refusal in ParseScript spells this limit out as text, so the two have to change together.
constexpr double kMaxWaitSeconds = 86400;
// Well inside the range of int, which matters because RunScript reads the frame count with atoi.
constexpr long long kMaxFrames = 10'000'000;

// How many arguments a verb takes, not counting the words of the verb itself.
struct Shape {
    const char* verb;
    std::size_t minArgs, maxArgs;
};
// The built-in verbs. A two-word verb is written with a single space, just as ParseScript joins
// it, and its first word must be in the list of joining words there. Each verb also needs a branch
// in RunScript or in one of the three Run functions it calls, and those branches index the
// arguments on the strength of the minimum given here.
const Shape kShapes[] = {
    {"wait", 1, 1},          {"frames", 1, 1},          {"click", 1, 1},         {"call", 3, 4},
    {"send", 1, 2},          {"key down", 1, 2},        {"key up", 1, 2},        {"axis", 2, 2},
    {"expect scene", 1, 1},  {"expect active", 1, 1},   {"expect inactive", 1, 1}, {"expect text", 2, 2},
    {"expect pref", 2, 2},   {"expect nopref", 1, 1},   {"expect log", 1, 1},    {"screenshot", 1, 1},
    {"mouse down", 1, 1},    {"mouse up", 1, 1},        {"mouse move", 2, 2},    {"scroll", 1, 1},
    {"touch began", 3, 3},   {"touch moved", 3, 3},     {"touch ended", 3, 3},   {"touch canceled", 3, 3},
    {"stick", 2, 2},         {"triggers", 2, 2},        {"pref set", 2, 2},      {"pref delete", 1, 1},
    {"expect field", 5, 5},    {"expect subscribers", 2, 2}, {"print field", 3, 3},
};

// A command registered from outside. It takes exactly one argument, which must be one of words;
// run receives that word and fills its second parameter with the reason when it returns false.
struct AddedCommand {
    std::string verb;
    std::vector<std::string> words;
    std::function<bool(const std::string&, std::string&)> run;
};
// The list is built on first use, so a registration made while other static objects are being
// constructed still finds a live list.
std::vector<AddedCommand>& AddedCommands() {
    static std::vector<AddedCommand> list;
    return list;
}
// The pointer leads into the vector, so it holds only until another command is added.
const AddedCommand* FindAdded(const std::string& verb) {
    for (const auto& c : AddedCommands())
        if (c.verb == verb) return &c;
    return nullptr;
}

// The verbs that take an object path first, and whether they name a component.
struct PathVerb {
    const char* verb;
    bool namesComponent;
};
const PathVerb kPathVerbs[] = {{"click", false},         {"call", true},         {"expect active", false},
                               {"expect inactive", false}, {"expect text", false}, {"expect field", true},
                               {"print field", true}};

// The transform's readable state, "position.x" ... "euler.z".
int TransformReading(const std::string& field) {
    // The order carries meaning: ReadField takes an index below 3 as a position and the rest as
    // angles, and uses the remainder by 3 as the axis.
    static const char* const names[] = {"position.x", "position.y", "position.z", "euler.x", "euler.y", "euler.z"};
    for (int i = 0; i < 6; ++i)
        if (field == names[i]) return i;
    return -1;
}

// Empty when the component type can show this field, else why not.
std::string CheckReadable(const std::string& component, const std::string& field) {
    // Transform is answered before the registry is asked, because ReadField takes its values from
    // the object itself rather than from a registered component.
    if (component == "Transform")
        return TransformReading(field) >= 0 ? "" : "Transform has position.x|y|z and euler.x|y|z, not '" + field + "'";
    const TypeInfo* type = Registry::Find(component);
    if (!type) return "unknown component type '" + component + "'";
    if (type->FindReadable(field)) return "";
    // A registered field serves as well, provided it has a value reader; one without it gets its
    // own message, so that it isn't mistaken for a misspelt name.
    const FieldInfo* f = type->FindField(field);
    if (f && f->value) return "";
    if (f) return type->name + "." + field + " has no plain value to compare";
    return type->name + " has no readable field '" + field + "'";
}

// Empty when HUB.OPERATION names a hub's send operation and ARG fits it.
std::string CheckSend(const std::string& target, const std::string* arg) {
    // The last dot divides hub from operation, so "A.B.Go" means operation Go of hub A.B.
    // ParseScript makes sure there is a dot before it calls this.
    const auto dot = target.rfind('.');
    const TypeInfo* type = Registry::Find(target.substr(0, dot));
    if (!type) return "unknown hub '" + target.substr(0, dot) + "'";
    const OperationInfo* op = type->FindOperation(target.substr(dot + 1));
    // Only a static operation will do, since RunAction invokes it with no target component.
    if (!op || !op->isStatic) return type->name + " has no send operation '" + target.substr(dot + 1) + "'";
    // A missing argument is tried as the empty text, the same way Invoke does it later, so a send
    // that lacks a needed argument already fails at parsing.
    if (!Registry::ParseArgText(*op, arg ? *arg : ""))
        return "'" + op->name + "' takes " + ArgKindName(op->arg) + ", got '" + (arg ? *arg : "") + "'";
    return "";
}

// Commands whose arguments are all numbers (any sign).
const char* const kNumericVerbs[] = {"mouse move", "scroll", "touch began", "touch moved", "touch ended",
                                     "touch canceled", "stick", "triggers"};

// The values each command can mean: an axis or a stick is -1 to 1, a trigger 0 to 1,
// a screen point within any window's reach.
struct ValueRange {
    const char* verb;
    // Arguments before this one are names or finger ids with checks of their own. In "touch moved
    // 2 100 50" the range applies to 100 and 50, while 2 is tested as a count.
    std::size_t first;  // the first argument checked
    double low, high;
    const char* what;
};
constexpr double kMaxScreen = 16384;
const ValueRange kValueRanges[] = {
    {"axis", 1, -1, 1, "a value"},
    {"stick", 0, -1, 1, "values"},
    {"triggers", 0, 0, 1, "values"},
    {"scroll", 0, -1000, 1000, "notches"},
    {"mouse move", 0, -kMaxScreen, kMaxScreen, "screen pixels"},
    {"touch began", 1, -kMaxScreen, kMaxScreen, "screen pixels"},
    {"touch moved", 1, -kMaxScreen, kMaxScreen, "screen pixels"},
    {"touch ended", 1, -kMaxScreen, kMaxScreen, "screen pixels"},
    {"touch canceled", 1, -kMaxScreen, kMaxScreen, "screen pixels"},
};

// Six significant digits, the default of %g, print the limits above in full: 16384 comes out as
// "16384" and -1 as "-1".
std::string RangeText(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

bool IsSignedNumber(const std::string& s) {
    double v = 0;
    return PlainNumber(s, v);
}

// Returns -1 for anything else. ParseScript refuses that result, so RunInput can pass the number
// straight on.
int MouseButtonNumber(const std::string& s) {
    if (s == "left" || s == "0") return 0;
    if (s == "right" || s == "1") return 1;
    if (s == "middle" || s == "2") return 2;
    return -1;
}

}  // namespace

// Registering a verb again replaces its words and its function in place, so there is one entry per
// verb. Built-in verbs are looked up first, so an entry under one of their names isn't reached.
void AddScriptCommand(const std::string& verb, std::vector<std::string> words,
                      std::function<bool(const std::string&, std::string&)> run) {
    auto& list = AddedCommands();
    for (auto& c : list)
        if (c.verb == verb) {
            c.words = std::move(words), c.run = std::move(run);
            return;
        }
    list.push_back({verb, std::move(words), std::move(run)});
}

// Parsing is all or nothing: the first bad line ends it with an error and no commands, and an
// empty error means success. Type, operation, axis and key names are checked here, so the registry
// must be filled beforehand. A text with nothing but blanks and comments gives an empty list and
// no error.
ScriptParseResult ParseScript(const std::string& text, const std::string& name) {
    ScriptParseResult result;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    auto fail = [&](const std::string& why) {
        // The commands read so far are dropped so that a caller can't run the first half of a
        // broken script. The number counts blank and comment lines too, so it matches what an
        // editor shows.
        result.commands.clear();
        result.error = name + ":" + std::to_string(number) + ": " + why;
        return result;
    };
    while (std::getline(in, line)) {
        ++number;
        std::vector<std::string> tokens;
        std::vector<bool> quoted;
        std::string error;
        if (!Tokenize(line, tokens, quoted, error)) return fail(error);
        if (tokens.empty()) continue;
        ScriptCommand cmd;
        cmd.line = number;
        std::size_t first = 1;
        cmd.verb = tokens[0];
        // For "key down space" the verb becomes "key down" and the arguments start at word 2. A
        // lone "key" isn't joined and is refused further down as an unknown command.
        if ((cmd.verb == "key" || cmd.verb == "expect" || cmd.verb == "mouse" || cmd.verb == "touch" ||
             cmd.verb == "pref" || cmd.verb == "print") &&
            tokens.size() > 1) {
            cmd.verb += " " + tokens[1];
            first = 2;
        }
        const Shape* shape = nullptr;
        for (const auto& s : kShapes)
            if (cmd.verb == s.verb) shape = &s;
        // Added commands are looked up only when no built-in verb fits, and they skip the built-in
        // checks below. Their single word is compared exactly, with upper and lower case distinct.
        if (const AddedCommand* added = shape ? nullptr : FindAdded(cmd.verb)) {
            cmd.args.assign(tokens.begin() + 1, tokens.end());
            cmd.quoted.assign(quoted.begin() + 1, quoted.end());
            std::string words;
            for (const auto& w : added->words) words += (words.empty() ? "" : "|") + w;
            if (cmd.args.size() != 1 || std::find(added->words.begin(), added->words.end(), cmd.args[0]) == added->words.end())
                return fail("'" + cmd.verb + "' takes one of " + words);
            result.commands.push_back(cmd);
            continue;
        }
        if (!shape) return fail("unknown command '" + cmd.verb + "'");
        // Words and quote flags are cut at the same place, so quoted[i] still belongs to args[i];
        // "pref set" depends on this to tell 3 from "3".
        cmd.args.assign(tokens.begin() + static_cast<long>(first), tokens.end());
        cmd.quoted.assign(quoted.begin() + static_cast<long>(first), quoted.end());
        if (cmd.args.size() < shape->minArgs || cmd.args.size() > shape->maxArgs)
            return fail("'" + cmd.verb + "' takes " + std::to_string(shape->minArgs) +
                        (shape->maxArgs != shape->minArgs ? " to " + std::to_string(shape->maxArgs) : "") +
                        " argument(s), found " + std::to_string(cmd.args.size()));
        if (cmd.verb == "wait") {
            if (!IsNumber(cmd.args[0])) return fail("wait needs seconds, got '" + cmd.args[0] + "'");
            if (std::strtod(cmd.args[0].c_str(), nullptr) > kMaxWaitSeconds)
                return fail("wait needs seconds up to 86400, got '" + cmd.args[0] + "'");
        }
        // Two tests for the sake of two messages: "frames 2.5" isn't a whole number, while "frames
        // 20000000" passes here and is told the limit by the next test.
        if (cmd.verb == "frames" && !IsCount(cmd.args[0], LLONG_MAX))
            return fail("frames needs a whole number, got '" + cmd.args[0] + "'");
        if (cmd.verb == "frames" && !IsCount(cmd.args[0], kMaxFrames))
            return fail("frames needs a whole number up to " + std::to_string(kMaxFrames) + ", got '" + cmd.args[0] + "'");
        if (cmd.verb == "expect subscribers" && !IsCount(cmd.args[1], INT_MAX))
            return fail("expect subscribers needs a whole number, got '" + cmd.args[1] + "'");
        if (cmd.verb == "axis") {
            if (cmd.args[1] != "release" && !IsSignedNumber(cmd.args[1]))
                return fail("axis needs a number or release, got '" + cmd.args[1] + "'");
            if (!Input::IsAxis(cmd.args[0])) return fail("no axis named '" + cmd.args[0] + "'");
        }
        // The flags are cut to one along with the words, so the two lists stay the same length.
        // Joining has to come before the key name is looked up, because "left" and "shift" are one
        // name only when put together.
        if ((cmd.verb == "key down" || cmd.verb == "key up") && cmd.args.size() == 2) {
            cmd.args = {cmd.args[0] + " " + cmd.args[1]};  // key down left shift, key up pad start
            cmd.quoted = {false};
        }
        if ((cmd.verb == "key down" || cmd.verb == "key up") && CanonicalKeyName(cmd.args[0]).empty())
            return fail("no key named '" + cmd.args[0] + "'");
        // Runs before the range check, which passes over anything that isn't a number and would
        // let a misspelt value by.
        for (const char* numeric : kNumericVerbs)
            if (cmd.verb == numeric)
                for (const auto& arg : cmd.args)
                    if (!IsSignedNumber(arg)) return fail("'" + cmd.verb + "' takes numbers, got '" + arg + "'");
        for (const ValueRange& range : kValueRanges) {
            if (cmd.verb != range.verb) continue;
            for (std::size_t i = range.first; i < cmd.args.size(); ++i) {
                double value = 0;
                // After the checks above, the one word that still gets here without being a number
                // is "release" for an axis.
                if (cmd.args[i] == "release" || !PlainNumber(cmd.args[i], value)) continue;
                if (value < range.low || value > range.high)
                    return fail("'" + cmd.verb + "' takes " + range.what + " from " + RangeText(range.low) + " to " +
                                RangeText(range.high) + ", got '" + cmd.args[i] + "'");
            }
        }
        // The numeric check above would accept 1.5 or -1 as a finger. The limit of INT_MAX keeps
        // the later atoi in range.
        if (cmd.verb.rfind("touch ", 0) == 0 && !IsCount(cmd.args[0], INT_MAX))
            return fail("a finger is a whole number from 0, got '" + cmd.args[0] + "'");
        if ((cmd.verb == "mouse down" || cmd.verb == "mouse up") && MouseButtonNumber(cmd.args[0]) < 0)
            return fail("a mouse button is left, right, middle or 0 to 2, got '" + cmd.args[0] + "'");
        // Must come before CheckSend, which splits the name at its dot.
        if (cmd.verb == "send" && cmd.args[0].find('.') == std::string::npos)
            return fail("send needs HUB.OPERATION, got '" + cmd.args[0] + "'");
        if (cmd.verb == "send") {
            const std::string why = CheckSend(cmd.args[0], cmd.args.size() > 1 ? &cmd.args[1] : nullptr);
            if (!why.empty()) return fail(why);
        }
        // Only the form of the path is checked here; whether the object exists is known when the
        // command runs. "*" picks an object by its component, so it needs a verb that names one.
        for (const auto& pv : kPathVerbs) {
            if (cmd.verb != pv.verb) continue;
            const std::string& path = cmd.args[0];
            if (path == "*" && !pv.namesComponent)
                return fail("'" + cmd.verb + "' names no component, so it cannot take '*'");
            if (path == "tag:") return fail("tag: needs a tag name");
        }
        if (cmd.verb == "call") {
            // The type and the operation are settled here, but the argument text of a call is
            // matched to the operation only when it runs, in Invoke.
            const TypeInfo* type = Registry::Find(cmd.args[1]);
            if (!type) return fail("unknown component type '" + cmd.args[1] + "'");
            const OperationInfo* op = type->FindOperation(cmd.args[2]);
            if (!op) return fail(type->name + " has no operation '" + cmd.args[2] + "'");
        }
        if (cmd.verb == "print field") {
            const std::string why = CheckReadable(cmd.args[1], cmd.args[2]);
            if (!why.empty()) return fail(why);
        }
        if (cmd.verb == "expect field") {
            const std::string why = CheckReadable(cmd.args[1], cmd.args[2]);
            if (!why.empty()) return fail(why);
            // Ordering needs a number on the right. With "=" any text is accepted, because whether
            // the field holds a text or a number is known only once it has been read.
            const std::string& op = cmd.args[3];
            if (op != "=" && op != "<" && op != ">") return fail("expect field compares with =, < or >, got '" + op + "'");
            if (op != "=" && !IsSignedNumber(cmd.args[4]))
                return fail("'" + op + "' compares numbers, got '" + cmd.args[4] + "'");
        }
        if (cmd.verb == "pref set" || cmd.verb == "pref delete") {
            if (cmd.args[0].empty()) return fail("a pref needs a key");
        }
        result.commands.push_back(std::move(cmd));
    }
    return result;
}

// Counts the "pref set" and "pref delete" commands before the first command of another kind. For
// pref set, pref delete, wait, pref set the answer is 2. "expect pref" ends the run as well, since
// its verb doesn't begin with "pref ".
std::size_t LeadingPrefCommands(const std::vector<ScriptCommand>& commands) {
    std::size_t n = 0;
    while (n < commands.size() && commands[n].verb.rfind("pref ", 0) == 0) ++n;
    return n;
}

namespace {

bool IsWholeNumber(const std::string& s) {
    // Eleven characters hold the longest int, "-2147483648", and keep stoll from overflowing. The
    // range is then checked on the wider type, so stoi in SetPref can't throw.
    if (s.empty() || s.size() > 11) return false;
    const std::size_t start = s[0] == '-' ? 1 : 0;
    if (start == s.size() || s.find_first_not_of("0123456789", start) != std::string::npos) return false;
    const long long v = std::stoll(s);
    return v >= INT_MIN && v <= INT_MAX;
}

// A whole number is saved as an integer, another number as a float, anything
// else (or anything in quotes) as a text.
void SetPref(const std::string& key, const std::string& value, bool quoted) {
    // The whole-number test goes first because PlainNumber accepts whole numbers too. Thus 3 is
    // saved as an integer, 0.5 as a float and "3" in quotes as a text; 3000000000 doesn't fit an
    // int and becomes a float.
    double number = 0;
    if (!quoted && IsWholeNumber(value)) PlayerPrefs::SetInt(key, std::stoi(value));
    else if (!quoted && PlainNumber(value, number)) PlayerPrefs::SetFloat(key, static_cast<float>(number));
    else PlayerPrefs::SetString(key, value);
}

// Climbs from each component's own type through its bases, so naming a base type also finds a
// component of a derived one. The first match in component order wins, and the object keeps
// ownership of it.
Component* ComponentOf(const SceneObject& o, const TypeInfo& type) {
    for (auto& c : o.Components())
        for (const TypeInfo* t = Registry::Of(*c); t; t = t->base)
            if (t == &type) return c.get();
    return nullptr;
}

// PATH, "*" (first active object with the component; Transform: any object)
// or "tag:NAME" (first active object with the tag, else the first one at all).
SceneObject* ResolveObject(const Scene* scene, const std::string& path, const std::string& component,
                           std::string& why) {
    if (!scene) {
        why = "no scene is running";
        return nullptr;
    }
    SceneObject* found = nullptr;
    if (path == "*") {
        // With no type, any active object matches, which is what Transform needs. Unknown
        // component names don't get this far, because ParseScript refuses them.
        const TypeInfo* type = component == "Transform" ? nullptr : Registry::Find(component);
        // The walk can't be stopped from inside, so the test of found is what keeps the first
        // match from being replaced by later ones.
        scene->ForEachObject([&](SceneObject& o) {
            if (!found && o.activeInHierarchy() && (!type || ComponentOf(o, *type))) found = &o;
        });
        if (!found) why = "no active object carries " + (type ? type->name : component);
        return found;
    }
    if (path.rfind("tag:", 0) == 0) {
        const std::string tag = path.substr(4);
        // The first inactive match is kept as a fallback. Without it "expect inactive tag:NAME"
        // could not see an object that has been switched off.
        SceneObject* inactive = nullptr;
        scene->ForEachObject([&](SceneObject& o) {
            if (found || !o.CompareTag(tag)) return;
            if (o.activeInHierarchy()) found = &o;
            else if (!inactive) inactive = &o;
        });
        if (!found) found = inactive;
        if (!found) why = "no object is tagged " + tag;
        return found;
    }
    found = scene->Find(path);
    if (!found) why = "no object at " + path;
    return found;
}

// Six significant digits, for failure messages; "print field" uses its own longer form.
std::string NumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", v);
    return buf;
}

bool ReadField(SceneObject& o, const std::string& component, const std::string& field, Reading& out,
               std::string& why) {
    if (component == "Transform") {
        const int i = TransformReading(field);
        const Transform& t = o.GetTransform();
        const Vec3 v = i < 3 ? t.Position() : t.EulerAngles();
        // For "euler.y" the index is 4: not below 3, so the angles are taken, and 4 % 3 = 1 picks
        // y.
        out = Reading{false, static_cast<double>(v[i % 3]), {}};
        return true;
    }
    const TypeInfo* type = Registry::Find(component);
    Component* c = type ? ComponentOf(o, *type) : nullptr;
    if (!c) {
        // Reached when the object was found by path or tag, which says nothing about the
        // components it carries.
        why = o.Path() + " has no " + (type ? type->name : component);
        return false;
    }
    if (!type->Read(*c, field, out)) {
        why = type->name + " has no readable field '" + field + "'";
        return false;
    }
    return true;
}

// "=" takes the text of a text field, a number (true/false for 0/1) otherwise.
bool Compare(const Reading& r, const std::string& op, const std::string& want, std::string& why) {
    // A false result has two meanings: with why left empty the values simply differ, with why
    // filled they could not be compared. RunExpectation builds its message from that difference.
    if (r.isText) {
        if (op != "=") {
            why = "it is a text, found \"" + r.text + "\"";
            return false;
        }
        return r.text == want;
    }
    double w = 0;
    // Lets a script write a flag as a word, since readings that aren't texts arrive as numbers.
    if (want == "true" || want == "True") w = 1;
    else if (want == "false" || want == "False") w = 0;
    else if (!PlainNumber(want, w)) {
        why = "it is a number, found " + NumberText(r.number);
        return false;
    }
    if (op == "<") return r.number < w;
    if (op == ">") return r.number > w;
    // The tolerance grows with the wanted value but doesn't shrink below 1e-4: around 500 it is
    // 0.05, around 0 it is 0.0001. The < and > tests above are strict and have no tolerance.
    return std::fabs(r.number - w) <= 1e-4 * std::max(1.0, std::fabs(w));
}

// Returns the stored form with its type letter and colon, such as "i:3", or an empty text when
// there is no such key. Callers that must tell a missing key apart ask HasKey first.
std::string PrefText(const std::string& key) {
    for (const auto& [k, v] : PlayerPrefs::Snapshot())
        if (k == key) return v;
    return "";
}

// "i:3" matches "3", "f:0.5" matches "0.5" (numerically), "s:City" matches "City".
bool PrefMatches(const std::string& stored, const std::string& expected) {
    if (stored.size() < 2) return false;
    // Drops the type letter and the colon. Only a text is then compared exactly; an integer and a
    // float are both compared as numbers, so "i:3" also matches "3.0".
    const std::string value = stored.substr(2);
    if (stored[0] == 's') return value == expected;
    char* end = nullptr;
    const double want = std::strtod(expected.c_str(), &end);
    // The empty text needs its own test, because strtod leaves end at the terminator there and it
    // would pass as 0.
    if (*end || expected.empty()) return false;
    return std::fabs(std::strtod(value.c_str(), nullptr) - want) < 1e-4;
}

// Scripts give screen points as a screenshot shows them: from the top-left corner.
Vec2 ScreenPoint(const std::string& x, const std::string& y) {
    // A point names a pixel, as a screenshot shows it; its centre is the point.
    return Vec2(std::strtof(x.c_str(), nullptr) + 0.5f,
                static_cast<float>(Canvas::ScreenHeight()) - std::strtof(y.c_str(), nullptr) - 0.5f);
}

// Turns the text into the operation's argument and calls it. A null argText means the script gave
// none and is read as the empty text; a null target is for static operations. If the text doesn't
// fit, nothing is called.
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

// Runs frames until the clock has moved by seconds, the last one shortened to what is left, and
// returns how many ran. From clock 0, 0.05 seconds at 0.02 a frame gives steps of 0.02, 0.02 and
// 0.01, so 3 frames. frameTime must be above zero, or the loop would make no progress.
int RunForSeconds(double& clock, double seconds, double frameTime, const std::function<void(double)>& runFrame) {
    const double target = clock + seconds;
    int frames = 0;
    // Rounding of the summed frames is far below a microsecond; a hair left over is no frame.
    constexpr double kHair = 1e-9;
    for (double left = target - clock; left > kHair; left = target - clock) {
        // The hair also counts here: when the rest is longer than a frame by less than that, it is
        // run as one frame instead of leaving a sliver.
        const double dt = left < frameTime + kHair ? left : frameTime;
        runFrame(dt);
        clock += dt;
        ++frames;
    }
    // Setting the exact target drops the rounding left by the summed steps, so it doesn't pile up
    // over many waits.
    clock = target;
    return frames;
}

namespace {

// A command's result: not one of this family's verbs, done, or failed with why.
struct Step {
    // The defaults mean done, so a branch that succeeds can return {}.
    bool handled = true;
    bool failed = false;
    std::string why;
};
// Tells RunScript to offer the command to the next family.
const Step kNotMine{false, false, ""};
// A failure still counts as handled, so no later family tries the command again.
Step Failed(std::string why) { return {true, true, std::move(why)}; }

// click, call, send, pref set, pref delete: what a player or a wired event does.
Step RunAction(const ScriptCommand& cmd, Scene* scene) {
    const auto& a = cmd.args;
    const std::string& v = cmd.verb;
    if (v == "click") {
        std::string why, path = a[0];
        // ClickPath works on a path, so a tag is first resolved to an object and that object's
        // path is clicked.
        if (path.rfind("tag:", 0) == 0) {
            SceneObject* o = ResolveObject(scene, path, "", why);
            if (!o) return Failed("cannot click " + a[0] + ": " + why);
            path = o->Path();
        }
        if (!scene || !EventSystem::ClickPath(*scene, path, why)) return Failed("cannot click " + a[0] + ": " + why);
    } else if (v == "call") {
        std::string why;
        // Parsing proved that the type and the operation exist, but only now can the object and
        // its component be found, and either may be missing from the current scene.
        SceneObject* o = ResolveObject(scene, a[0], a[1], why);
        if (!o) return Failed(why);
        const TypeInfo* type = Registry::Find(a[1]);
        if (!type) return Failed("unknown component type " + a[1]);
        Component* target = ComponentOf(*o, *type);
        if (!target) return Failed(a[0] + " has no " + type->name);
        const OperationInfo* op = type->FindOperation(a[2]);
        if (!op) return Failed(type->name + " has no operation " + a[2]);
        if (!Invoke(*op, target, a.size() > 3 ? &a[3] : nullptr, why)) return Failed(why);
    } else if (v == "pref set") {
        // The flag of the second word decides whether a number is kept as text. The size test
        // treats a command that carries no flags as unquoted.
        SetPref(a[0], a[1], cmd.quoted.size() > 1 && cmd.quoted[1]);
    } else if (v == "pref delete") {
        PlayerPrefs::DeleteKey(a[0]);
    } else if (v == "send") {
        const auto dot = a[0].rfind('.');
        const TypeInfo* type = Registry::Find(a[0].substr(0, dot));
        if (!type) return Failed("unknown hub " + a[0].substr(0, dot));
        const OperationInfo* op = type->FindOperation(a[0].substr(dot + 1));
        if (!op || !op->isStatic) return Failed(type->name + " has no send operation " + a[0].substr(dot + 1));
        std::string why;
        // No target is passed, which is why the operation has to be static.
        if (!Invoke(*op, nullptr, a.size() > 1 ? &a[1] : nullptr, why)) return Failed(why);
    } else {
        return kNotMine;
    }
    return {};
}

// Keys, axes, the mouse, touches and the controller, held until changed.
Step RunInput(const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const std::string& v = cmd.verb;
    if (v == "key down" || v == "key up") {
        if (!Input::InjectKey(a[0], v == "key down")) return Failed("unknown key " + a[0]);
    } else if (v == "axis" && a[1] == "release") {
        // This branch must stand before the plain axis one, where strtof would read "release" as 0
        // and hold the axis there.
        Input::ResetAxis(a[0]);  // back to the keys and the controller
    } else if (v == "axis") {
        if (!Input::InjectAxis(a[0], std::strtof(a[1].c_str(), nullptr))) return Failed("unknown axis " + a[0]);
    } else if (v == "mouse down" || v == "mouse up") {
        Input::InjectMouseButton(MouseButtonNumber(a[0]), v == "mouse down");
    } else if (v == "mouse move") {
        // The script counts y down from the top, the input counts it up from the bottom. On a
        // screen 1080 high, "mouse move 10 20" becomes 10.5, 1059.5.
        Input::InjectMousePosition(ScreenPoint(a[0], a[1]));
    } else if (v == "scroll") {
        Input::InjectScroll(Vec2(0, std::strtof(a[0].c_str(), nullptr)));
    } else if (v.rfind("touch ", 0) == 0) {
        // Canceled needs no test of its own, since parsing admits only these four touch verbs.
        const TouchPhase phase = v == "touch began"   ? TouchPhase::Began
                                 : v == "touch moved" ? TouchPhase::Moved
                                 : v == "touch ended" ? TouchPhase::Ended
                                                      : TouchPhase::Canceled;
        Input::InjectTouch(std::atoi(a[0].c_str()), phase, ScreenPoint(a[1], a[2]));
    } else if (v == "stick") {
        Input::SetControllerStick(std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr));
    } else if (v == "triggers") {
        Input::SetControllerTriggers(std::strtof(a[0].c_str(), nullptr), std::strtof(a[1].c_str(), nullptr));
    } else {
        return kNotMine;
    }
    return {};
}

// The expectations (and print field, which shows what one would read).
Step RunExpectation(const ScriptCommand& cmd, Scene* scene) {
    const auto& a = cmd.args;
    const std::string& v = cmd.verb;
    if (v == "expect field") {
        std::string why;
        SceneObject* o = ResolveObject(scene, a[0], a[1], why);
        if (!o) return Failed(why);
        Reading r;
        if (!ReadField(*o, a[1], a[2], r, why)) return Failed(why);
        const std::string expectation = "expected " + a[0] + " " + a[1] + " " + a[2] + " " + a[3] + " " + a[4];
        // An empty why means the values differ, so the reading itself is shown, with quotes round
        // a text; otherwise why already says what was found.
        if (!Compare(r, a[3], a[4], why))
            return Failed(expectation + ", found " + (why.empty() ? (r.isText ? "\"" + r.text + "\"" : NumberText(r.number)) : why));
    } else if (v == "print field") {
        std::string why;
        SceneObject* o = ResolveObject(scene, a[0], a[1], why);
        if (!o) return Failed(why);
        Reading r;
        if (!ReadField(*o, a[1], a[2], r, why)) return Failed(why);
        char number[40];
        // Nine significant digits are enough to tell any two float values apart, so a printed
        // reading can be copied into a script.
        std::snprintf(number, sizeof number, "%.9g", r.number);
        std::printf("%s %s %s = %s\n", a[0].c_str(), a[1].c_str(), a[2].c_str(), r.isText ? r.text.c_str() : number);
        // Flushed at once so the line isn't held back in the buffer when the output goes to a file
        // or a pipe.
        std::fflush(stdout);
    } else if (v == "expect scene") {
        const std::string now = SceneManager::ActiveSceneName();
        if (now != a[0]) return Failed("expected scene " + a[0] + ", found " + (now.empty() ? "none" : now));
    } else if (v == "expect active" || v == "expect inactive") {
        std::string why;
        SceneObject* o = ResolveObject(scene, a[0], "", why);
        // Only a tag gets this leniency; a plain path that leads to no object still fails, which
        // catches a misspelt path.
        if (!o && v == "expect inactive" && a[0].rfind("tag:", 0) == 0) return {};  // nothing tagged is active
        if (!o) return Failed(why);
        const bool want = v == "expect active";
        if (o->activeInHierarchy() != want)
            return Failed("expected " + a[0] + (want ? " active" : " inactive") + ", found it " +
                          (o->activeInHierarchy() ? "active" : "inactive"));
    } else if (v == "expect text") {
        std::string why;
        SceneObject* o = ResolveObject(scene, a[0], "", why);
        if (!o) return Failed(why);
        Text* t = o->GetComponent<Text>();
        if (!t) return Failed(a[0] + " has no text label");
        if (t->text != a[1]) return Failed("expected text \"" + a[1] + "\" at " + a[0] + ", found \"" + t->text + "\"");
    } else if (v == "expect pref") {
        // Asked first so that a missing key is reported as such and not as an empty value.
        if (!PlayerPrefs::HasKey(a[0])) return Failed("expected pref " + a[0] + " = " + a[1] + ", found no such key");
        const std::string stored = PrefText(a[0]);
        if (!PrefMatches(stored, a[1]))
            return Failed("expected pref " + a[0] + " = " + a[1] + ", found " + stored.substr(stored.size() >= 2 ? 2 : 0));
    } else if (v == "expect nopref") {
        if (PlayerPrefs::HasKey(a[0])) return Failed("expected no pref " + a[0] + ", found " + PrefText(a[0]).substr(2));
    } else if (v == "expect log") {
        bool found = false;
        // Searches the lines the log holds at this moment for the words anywhere in them, so a
        // message written several commands earlier also counts.
        for (const auto& l : Log::Lines()) found = found || l.text.find(a[0]) != std::string::npos;
        if (!found) return Failed("expected a log line \"" + a[0] + "\", found none");
    } else if (v == "expect subscribers") {
        const std::optional<std::size_t> count = DebugCounts::Read(a[0]);
        // No value means the channel is unknown, which is different from a channel with 0
        // subscribers.
        if (!count) return Failed("no event channel " + a[0]);
        if (std::to_string(*count) != a[1])
            return Failed("expected " + a[1] + " subscribers of " + a[0] + ", found " + std::to_string(*count));
    } else {
        return kNotMine;
    }
    return {};
}

}  // namespace

// Runs the commands in order and stops at the first failure. The result is 0 with an empty text on
// success, 1 with "name:line: reason" on a failure, and 128 plus the signal number when a stop was
// asked for, as shells report it: signal 2 gives 130. runFrame and screenshot may be empty;
// runFrames is needed for "frames", and for "wait" when there is no runFrame.
ScriptOutcome RunScript(const std::vector<ScriptCommand>& commands, const std::string& name, double frameTime,
                        const std::function<void(int)>& runFrames,
                        const std::function<bool(const std::string&, std::string&)>& screenshot,
                        const std::function<void(double)>& runFrame) {
    // The script's own clock: waits add up exactly, whatever the frame length.
    double clock = 0;
    for (const auto& cmd : commands) {
        const std::string where = name + ":" + std::to_string(cmd.line) + ": ";
        // Looked at before each command, so a stop that comes in during a command is acted on here
        // only once that command has returned.
        if (const int signal = StopSignal()) return {128 + signal, where + "stopped by " + StopSignalName(signal)};
        // Fetched anew for each command, because the one before may have changed the scene and an
        // older pointer could be stale.
        Scene* scene = Engine::ActiveScene();
        const auto& a = cmd.args;
        const std::string& v = cmd.verb;
        Step step;
        if (v == "wait" && runFrame) {
            RunForSeconds(clock, std::strtod(a[0].c_str(), nullptr), frameTime, runFrame);
        } else if (v == "wait") {
            // Without a runner for single frames of any length, the wait is rounded to whole
            // frames: 0.05 seconds at 0.03 a frame is 1.67 and runs 2. The limit below guards the
            // conversion to int when frames are very short.
            const long long n = std::llround(std::strtod(a[0].c_str(), nullptr) / frameTime);
            runFrames(static_cast<int>(std::min<long long>(n, INT_MAX)));
        } else if (v == "frames") {
            const int n = std::atoi(a[0].c_str());
            runFrames(n);
            clock += n * frameTime;
        } else if (v == "screenshot") {
            std::string why;
            // Without a screenshot function the command fails rather than being skipped, so a
            // script can't pass while its pictures are missing.
            if (!screenshot || !screenshot(a[0], why)) step = Failed("screenshot " + a[0] + " failed: " + why);
        } else {
            step = RunAction(cmd, scene);
            if (!step.handled) step = RunInput(cmd);
            if (!step.handled) step = RunExpectation(cmd, scene);
            // Added commands come last, matching the order in ParseScript. a[0] is there because
            // parsing demands exactly one word for them.
            const AddedCommand* added = step.handled ? nullptr : FindAdded(v);
            std::string why;
            if (added && !added->run(a[0], why)) step = Failed(v + " " + a[0] + ": " + why);
        }
        if (step.failed) return {1, where + step.why};
    }
    return {0, ""};
}

}  // namespace Platform
