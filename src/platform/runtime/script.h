#pragma once
// Scripted sessions: one command a line, '#' starts a comment.
//   wait SECONDS | frames N | click PATH | call PATH COMPONENT OPERATION [ARG]
//   send HUB.OPERATION [ARG] | key down|up NAME | axis NAME VALUE|release
//   expect scene NAME | expect active PATH | expect inactive PATH
//   expect text PATH "TEXT" | expect pref KEY VALUE | expect nopref KEY | expect log "TEXT"
//   mouse down|up BUTTON | mouse move X Y | scroll NOTCHES
//   touch began|moved|ended|canceled FINGER X Y | stick X Y | triggers LEFT RIGHT
//   screenshot PATH | pref set KEY VALUE | pref delete KEY
//   expect field PATH COMPONENT FIELD =|<|> VALUE | print field PATH COMPONENT FIELD
// A wait runs whole frames and, when the seconds do not fill the last one, a
// shorter last frame: the script's clock lands on the second it names, so a
// wait of whole physics steps meets the same step at every frame rate.
// print field writes "PATH COMPONENT FIELD = VALUE" to standard output.
// A PATH is an object path from the scene root, "*" (the first active object
// carrying COMPONENT, for verbs that name one) or "tag:NAME" (the first active
// object with that tag). Pref commands ahead of every other command seed the
// store before the start-up scene is built.
// Screen points count pixels from the top-left corner, as a screenshot shows them.
#include <functional>
#include <string>
#include <vector>

namespace Platform {

struct ScriptCommand {
    int line = 0;
    std::string verb;               // "wait", "expect scene", "key down", ...
    std::vector<std::string> args;
    std::vector<bool> quoted;       // per argument: it was written in quotes
};

struct ScriptParseResult {
    std::vector<ScriptCommand> commands;
    std::string error;  // "script.txt:4: reason"
};

// A command the game adds, "VERB WORD" with WORD one of `words`; run(word, why)
// does it and returns false (with the reason) when it cannot. Add before parsing.
void AddScriptCommand(const std::string& verb, std::vector<std::string> words,
                      std::function<bool(const std::string& word, std::string& why)> run);

// Component types, hubs and fields are checked against the registry, so
// register the components first.
ScriptParseResult ParseScript(const std::string& text, const std::string& nameForMessages);

// How many commands at the start are pref commands (they seed the store).
std::size_t LeadingPrefCommands(const std::vector<ScriptCommand>& commands);

struct ScriptOutcome {
    int exitCode = 0;      // 0 all held, 1 an expectation failed
    std::string message;   // "script.txt:12: expected scene Garage, found Startup"
};

// Runs the commands. runFrames(n) advances n frames; frameTime is one frame's
// length; screenshot(path) writes the current frame (may be empty); runFrame(dt)
// runs one frame of dt seconds (empty: a wait runs whole frames of frameTime).
ScriptOutcome RunScript(const std::vector<ScriptCommand>& commands, const std::string& nameForMessages,
                        double frameTime, const std::function<void(int)>& runFrames,
                        const std::function<bool(const std::string&, std::string&)>& screenshot,
                        const std::function<void(double)>& runFrame = nullptr);

// Runs frames of frameTime from the clock's time until `seconds` more have passed,
// the last one shorter when they do not fill it; the clock ends on the second named.
// Returns the frames run.
int RunForSeconds(double& clock, double seconds, double frameTime, const std::function<void(double)>& runFrame);

}  // namespace Platform
