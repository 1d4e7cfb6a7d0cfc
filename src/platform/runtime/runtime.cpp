#include "platform/runtime/runtime.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/ads/ad_mediation.h"
#include "platform/ads/ad_sim_config.h"
#include "platform/ads/simulated_ad_network.h"
#include "platform/anim/animator.h"
#include "platform/app/application.h"
#include "platform/app/clock.h"
#include "platform/app/log.h"
#include "platform/app/main_thread.h"
#include "platform/app/output_file.h"
#include "platform/app/random.h"
#include "platform/app/realtime_timer.h"
#include "platform/app/stop_signals.h"
#include "platform/data/app_settings.h"
#include "platform/data/data_node.h"
#include "platform/data/load_context.h"
#include "platform/data/resources.h"
#include "platform/data/scene_builder.h"
#include "platform/data/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/host_session.h"
#include "platform/runtime/host_systems.h"
#include "platform/runtime/input_log.h"
#include "platform/runtime/options.h"
#include "platform/runtime/script.h"
#include "platform/runtime/state_hash.h"

namespace fs = std::filesystem;

namespace Platform {
namespace {

constexpr double kDemoSeconds = 12.0;

std::string ReadFile(const std::string& path, bool& ok) {
    std::ifstream in(path, std::ios::binary);
    ok = static_cast<bool>(in);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool HaveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (w && *w);
}

void CollectTemplates(const fs::path& dir, const fs::path& root, std::vector<std::string>& out) {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
        if (it->is_regular_file() && it->path().extension() == ".json") {
            fs::path rel = fs::relative(it->path(), root, ec);
            rel.replace_extension();
            out.push_back(rel.generic_string());
        }
    std::sort(out.begin(), out.end());
}

}  // namespace

std::vector<std::string> CheckData(const GameHooks& hooks, int& scenes, int& templates) {
    std::vector<std::string> errors;
    scenes = templates = 0;
    const fs::path root = Resources::Root();
    std::error_code ec;
    std::vector<fs::path> sceneFiles;
    for (const auto& e : fs::directory_iterator(root / "scenes", ec)) {
        if (e.path().extension() != ".json") continue;
        // The game would try to load it by name and fail: say so here.
        if (!e.is_regular_file(ec)) errors.push_back(e.path().string() + ": is a folder or device, not a scene file");
        else sceneFiles.push_back(e.path());
    }
    std::sort(sceneFiles.begin(), sceneFiles.end());
    for (const auto& name : SceneManager::BuildList())
        if (!fs::is_regular_file(root / "scenes" / (name + ".json"), ec))
            errors.push_back((root / "settings.json").string() + ": scene '" + name + "' of the build list has no file");
    for (const auto& file : sceneFiles) {
        ++scenes;
        SceneBuildResult r = SceneBuilder::BuildFromFile(file.string(), file.stem().string());
        if (!r.scene) {
            errors.push_back(r.error);
            continue;
        }
        if (hooks.checkScene) hooks.checkScene(*r.scene, file.string(), errors);
    }
    if (hooks.checkAssets) hooks.checkAssets(root.string(), errors);
    std::vector<std::string> tmpl;
    CollectTemplates(root / "Prefabs", root, tmpl);
    for (const auto& path : tmpl) {
        ++templates;
        try {
            const ObjectTemplate& t = Resources::LoadTemplate(path);
            auto scene = std::make_unique<Scene>("check");
            LoadContext ctx;
            ctx.lenientScenePaths = true;  // "/" paths name the scene the template is placed in
            auto object = SceneBuilder::BuildObject(DataNode(t.Json(), ""), ctx);
            ctx.roots = {object.get()};
            ctx.RunFixups();
            scene->AddRoot(std::move(object));
            if (hooks.checkScene) hooks.checkScene(*scene, t.File(), errors);
        } catch (const DataError& e) {
            errors.push_back((root / (path + ".json")).string() + ": " + e.what());
        }
    }
    return errors;
}

namespace {

// What one run plays, decided from the options before anything starts.
struct RunPlan {
    Options opt;
    InputLog replayLog;
    bool replaying = false;
    bool headless = false;
    bool demo = false;       // headless without a script
    bool runScript = false;  // a script with no commands runs none, not the demo
    std::vector<ScriptCommand> script;
    std::string scriptName;
    Ads::AdSimConfig adConfig;
};

constexpr int kGoOn = -1;  // a step's "no exit code yet"

// A replay plays its log headless on a store of its own, at the log's seed and frame rate
// (the level's rules judge once a frame, so the frame rate is part of what shaped the attempt).
// Pictures of a replay draw only the frames they show: a slow renderer cannot stall it.
int ReadReplay(RunPlan& plan) {
    Options& opt = plan.opt;
    plan.replaying = !opt.replayPath.empty();
    if (!plan.replaying) return kGoOn;
    if (!opt.scriptPath.empty() || !opt.recordPath.empty()) {
        std::fprintf(stderr, "torvik-parking: --replay plays a log on its own, without --script or --record\n");
        return 2;
    }
    const std::string why = ReadInputLog(opt.replayPath, plan.replayLog);
    if (!why.empty()) {
        std::fprintf(stderr, "torvik-parking: %s\n", why.c_str());
        return 1;
    }
    opt.headless = true;
    opt.seed = plan.replayLog.seed;
    if (opt.frameRate > 0 && opt.frameRate != plan.replayLog.frameRate)
        std::fprintf(stderr, "torvik-parking: --replay plays at the log's %d frames a second, not --frame-rate %d\n",
                     plan.replayLog.frameRate, opt.frameRate);
    opt.frameRate = plan.replayLog.frameRate;
    opt.prefsPath = ":memory:";
    opt.drawOnlyPictures = true;
    return kGoOn;
}

int RunCheckData(const GameHooks& hooks, const AppSettings& settings) {
    Log::SetEcho(false);
    int scenes = 0, templates = 0;
    auto errors = CheckData(hooks, scenes, templates);
    // The settings' ad network is parsed at every start: a bad one would stop the game.
    if (!settings.adSimulation.empty())
        if (auto r = Ads::ParseAdSimConfig(settings.adSimulation); !r.config)
            errors.push_back((fs::path(Resources::Root()) / "settings.json").string() + ": adSimulation: " + r.error);
    for (const auto& e : errors) std::fprintf(stderr, "%s\n", e.c_str());
    if (!errors.empty()) {
        std::fprintf(stderr, "data check: %zu error(s)\n", errors.size());
        return 1;
    }
    std::printf("data check: %d scenes and %d templates are sound\n", scenes, templates);
    return 0;
}

// Every file the run writes is a regular file or nothing yet: a device, folder or FIFO is refused.
int CheckOutputs(const Options& opt) {
    for (const auto& [option, path] : {std::pair<const char*, const std::string&>{"--prefs", opt.prefsPath},
                                       {"--log", opt.logFile}, {"--screenshot", opt.screenshotPath},
                                       {"--audio-out", opt.audioOut},
                                       {"--record", opt.recordPath}}) {
        const bool none = path.empty() || path == ":memory:" || (std::string_view(option) == "--log" && path == "/dev/null");
        const std::string problem = none ? "" : OutputPathProblem(path);
        if (!problem.empty()) {
            std::fprintf(stderr, "torvik-parking: %s '%s': %s\n", option, path.c_str(), problem.c_str());
            return 2;
        }
    }
    // A log file asked for by name must be writable; the default one only warns (later).
    std::string logProblem;
    if (!opt.logFile.empty() && !Log::OpenFile(opt.logFile, &logProblem)) {
        std::fprintf(stderr, "torvik-parking: --log cannot write '%s': %s\n", opt.logFile.c_str(), logProblem.c_str());
        return 2;
    }
    Log::OpenFile("");
    InstallStopSignals();
    return kGoOn;
}

// The ad network: settings file, then the command line.
int ReadAdConfig(RunPlan& plan, const AppSettings& settings) {
    const Options& opt = plan.opt;
    const std::string adText = opt.adSimulation.empty() ? settings.adSimulation : opt.adSimulation;
    if (!adText.empty()) {
        auto r = Ads::ParseAdSimConfig(adText);
        if (!r.config) {
            std::fprintf(stderr, "torvik-parking: %s\n", r.error.c_str());
            return 2;
        }
        plan.adConfig = *r.config;
    }
    // --seed moves the network too, unless --ads names its own seed.
    if (opt.adSimulation.find("seed=") == std::string::npos)
        plan.adConfig.seed = plan.adConfig.seed * 1000003u + opt.seed;
    return kGoOn;
}

int ParseScriptText(const std::string& text, const std::string& name, std::vector<ScriptCommand>& out) {
    ScriptParseResult r = ParseScript(text, name);
    if (!r.error.empty()) {
        std::fprintf(stderr, "%s\n", r.error.c_str());
        return 2;
    }
    out = std::move(r.commands);
    return kGoOn;
}

// The commands the run plays: the script named, the replay's way into its level, or the demo's.
int ReadScript(RunPlan& plan, const GameHooks& hooks) {
    const Options& opt = plan.opt;
    plan.headless = opt.headless || !opt.scriptPath.empty() || !HaveDisplay();
    // Headless without a script is the demo: the built-in script, or a stretch of frames.
    plan.demo = plan.headless && opt.scriptPath.empty();
    plan.scriptName = opt.scriptPath;
    plan.runScript = !opt.scriptPath.empty();
    if (!opt.scriptPath.empty()) {
        bool ok = false;
        const std::string text = ReadFile(opt.scriptPath, ok);
        if (!ok || fs::is_directory(opt.scriptPath)) {
            std::fprintf(stderr, "torvik-parking: cannot read script '%s'\n", opt.scriptPath.c_str());
            return 2;
        }
        return ParseScriptText(text, opt.scriptPath, plan.script);
    }
    if (plan.replaying) {
        plan.runScript = true;
        return ParseScriptText(hooks.replayPrelude, "replay", plan.script);
    }
    if (plan.demo && opt.seconds <= 0) {
        bool ok = false;
        plan.scriptName = (fs::path(Resources::Root()) / "scripts" / "demo.txt").string();
        const std::string text = ReadFile(plan.scriptName, ok);
        plan.runScript = ok;
        if (ok) return ParseScriptText(text, plan.scriptName, plan.script);
    }
    return kGoOn;
}

// The store, the log file beside it, and the input recorder (or the replay's store and input).
void OpenStoreAndLog(HostSession& host, const RunPlan& plan, const AppSettings& settings) {
    const Options& opt = plan.opt;
    // The demo plays on a store of its own: the player's saves are never touched.
    const std::string prefsPath = !opt.prefsPath.empty() ? opt.prefsPath
                                  : plan.demo            ? std::string(":memory:")
                                                         : PlayerPrefs::DefaultPath();
    host.OpenStore(prefsPath);
    const std::string logPath =
        !opt.logFile.empty() ? opt.logFile
        : prefsPath == ":memory:" ? std::string()
                                  : (fs::path(prefsPath).parent_path() / "torvik-parking.log").string();
    std::string logProblem;
    if (!Log::OpenFile(logPath, &logProblem))
        Log::Warning("Cannot write the log file " + logPath + " (" + logProblem + "); logging to standard error only");
    Application::SetOpenLinks(!plan.headless);
    if (plan.replaying) {
        for (const auto& [key, value] : plan.replayLog.prefs) {
            if (value.size() < 2 || value[1] != ':') continue;
            const std::string v = value.substr(2);
            if (value[0] == 'i') PlayerPrefs::SetInt(key, static_cast<int>(std::strtol(v.c_str(), nullptr, 10)));
            else if (value[0] == 'f') PlayerPrefs::SetFloat(key, std::strtof(v.c_str(), nullptr));
            else if (value[0] == 's') PlayerPrefs::SetString(key, v);
        }
        InputRecorder::StartPlayback(plan.replayLog);
    } else {
        // Every career attempt is recorded; the game keeps the best of each level.
        InputRecorder::StartRecording(opt.recordPath, opt.seed,
                                      opt.frameRate > 0 ? opt.frameRate : settings.headlessFrameRate);
    }
}

// A window, or an offscreen surface when a headless run takes pictures; none otherwise.
std::unique_ptr<Presenter> OpenPresenter(const RunPlan& plan, const AppSettings& settings, const GameHooks& hooks) {
    const Options& opt = plan.opt;
    bool scriptTakesPictures = false;
    for (const auto& cmd : plan.script) scriptTakesPictures = scriptTakesPictures || cmd.verb == "screenshot";
    const bool wantPresenter = !plan.headless || !opt.screenshotPath.empty() || scriptTakesPictures;
    if (!wantPresenter || !hooks.presenter) return nullptr;
    std::unique_ptr<Presenter> presenter = hooks.presenter();
    std::string error;
    if (presenter && !presenter->Open(opt, settings, plan.headless, error)) {
        if (!plan.headless) {
            Log::Warning("No window (" + error + "): running headless");
            // The demo that runs instead keeps off the player's saves too.
            if (opt.prefsPath.empty() && opt.scriptPath.empty()) {
                PlayerPrefs::OpenInMemory();
                Log::OpenFile("");
            }
        }
        presenter.reset();
    }
    return presenter;
}

// The frames of a run with a window: real time, until the player closes it or quits.
void RunWindowed(HostSession& host) {
    double last = Clock::Now();
    while (!Application::QuitRequested()) {
        const double now = Clock::Now();
        double dt = now - last;
        last = now;
        if (dt > 0.1) dt = 0.1;  // a stall (window drag) is not a leap in game time
        if (!host.Frame(dt)) break;
    }
}

// The frames of a headless run at a fixed frame length: the script (or the replay's
// prelude and then its logged steps), or the demo's stretch; then the state hash.
int RunHeadless(HostSession& host, RunPlan& plan, Presenter* presenter, double frameTime) {
    const Options& opt = plan.opt;
    int exitCode = 0;
    auto runFrames = [&](int n) {
        for (int i = 0; i < n && !Application::QuitRequested(); ++i) host.Frame(frameTime);
    };
    auto screenshot = [&](const std::string& path, std::string& why) {
        if (!presenter) {
            why = "no renderer";
            return false;
        }
        return presenter->Screenshot(path, why);
    };
    if (plan.runScript) {
        auto runFrame = [&](double dt) {
            if (!Application::QuitRequested()) host.Frame(dt);
        };
        ScriptOutcome outcome = RunScript(plan.script, plan.scriptName, frameTime, runFrames, screenshot, runFrame);
        if (outcome.exitCode != 0) {
            std::fprintf(stderr, "%s\n", outcome.message.c_str());
            exitCode = outcome.exitCode;
        }
        if (opt.seconds > 0) runFrames(static_cast<int>(opt.seconds / frameTime));
        if (plan.replaying) {
            // The level from the prelude, then the logged steps until the attempt ends.
            const long cap = static_cast<long>(plan.replayLog.steps.size()) * 2 + static_cast<long>(60.0 / frameTime);
            for (long i = 0; i < cap && !InputRecorder::PlaybackDone() && !Application::QuitRequested(); ++i)
                runFrames(1);
            if (!InputRecorder::LastOutcome()) {
                // Stopped from outside is not a fault of the log: say which it was.
                if (const int signal = StopSignal())
                    std::fprintf(stderr, "torvik-parking: input log '%s': stopped by %s before the attempt ended\n",
                                 opt.replayPath.c_str(), StopSignalName(signal));
                else if (Application::QuitRequested())
                    std::fprintf(stderr, "torvik-parking: input log '%s': the game quit before the attempt ended\n",
                                 opt.replayPath.c_str());
                else
                    std::fprintf(stderr, "torvik-parking: input log '%s': the attempt did not end\n",
                                 opt.replayPath.c_str());
                if (exitCode == 0) exitCode = 1;
            }
        }
    } else {
        runFrames(static_cast<int>((opt.seconds > 0 ? opt.seconds : kDemoSeconds) / frameTime));
    }
    return exitCode;
}

}  // namespace

int RunGame(int argc, const char* const* argv, const GameHooks& hooks) {
    OptionsResult parsed = ParseOptions(argc, argv);
    if (!parsed.options) {
        std::fprintf(stderr, "torvik-parking: %s\n", parsed.error.c_str());
        return 2;
    }
    RunPlan plan;
    plan.opt = *parsed.options;
    const Options& opt = plan.opt;
    if (opt.help) {
        std::fputs(UsageText(), stdout);
        return 0;
    }
    if (const int code = ReadReplay(plan); code != kGoOn) return code;

    const Resources::AssetSearch assets = Resources::FindRoot(opt.assetsDir, argc > 0 ? argv[0] : "");
    if (assets.root.empty()) {
        std::fprintf(stderr, "torvik-parking: no asset folder (one with settings.json) found; looked in:\n");
        for (const auto& place : assets.looked) std::fprintf(stderr, "  %s\n", place.c_str());
        if (opt.assetsDir.empty()) std::fprintf(stderr, "name the folder with --assets DIR\n");
        return 1;
    }
    HostSession host;
    if (!host.Load({assets.root, hooks.registerComponents, hooks.applySettings})) {
        std::fprintf(stderr, "torvik-parking: %s\n", host.Error().c_str());
        return 1;
    }
    const AppSettings& settings = host.Settings();
    if (opt.checkData) return RunCheckData(hooks, settings);

    if (const int code = CheckOutputs(opt); code != kGoOn) return code;
    if (const int code = ReadAdConfig(plan, settings); code != kGoOn) return code;
    // A sound file that cannot be written is refused before anything runs.
    if (!opt.audioOut.empty() && (fs::is_directory(opt.audioOut) || !std::ofstream(opt.audioOut, std::ios::binary))) {
        std::fprintf(stderr, "torvik-parking: --audio-out: cannot write '%s'\n", opt.audioOut.c_str());
        return 2;
    }
    if (const int code = ReadScript(plan, hooks); code != kGoOn) return code;

    host.Begin(opt.seed, plan.headless);
    OpenStoreAndLog(host, plan, settings);
    host.InstallAds(plan.adConfig);
    std::unique_ptr<Presenter> presenter = OpenPresenter(plan, settings, hooks);
    const bool windowed = presenter && !plan.headless;
    if (!windowed) Clock::UseSimulated(true);

    int exitCode = 0;
    if (!host.StartSystems(opt.audioOut)) exitCode = 1;
    host.SetPresenter(presenter.get(), windowed);
    const double frameTime = 1.0 / (opt.frameRate > 0 ? opt.frameRate : settings.headlessFrameRate);
    // Pref commands at the top of a script seed the store before the first scene is built.
    const std::size_t seeds = windowed ? 0 : LeadingPrefCommands(plan.script);
    if (seeds > 0) {
        const std::vector<ScriptCommand> head(plan.script.begin(), plan.script.begin() + static_cast<long>(seeds));
        RunScript(head, plan.scriptName, frameTime, [](int) {}, nullptr);
        plan.script.erase(plan.script.begin(), plan.script.begin() + static_cast<long>(seeds));
    }
    // The start-up scene runs from the first frame on; a script sees it at once.
    if (!SceneManager::LoadScene(settings.scenes.front())) {
        std::fprintf(stderr, "torvik-parking: the start-up scene '%s' cannot be loaded (see the log)\n",
                     settings.scenes.front().c_str());
        exitCode = 1;
    }
    SceneManager::ActivatePending();

    // The picture --screenshot asks for, taken after the first frame at or past --at.
    bool screenshotTaken = opt.screenshotPath.empty();
    auto takeScreenshotIfDue = [&] {
        if (screenshotTaken || Time::unscaledTime() + 1e-9 < opt.screenshotAt) return;
        screenshotTaken = true;
        std::string why;
        if (!presenter || !presenter->Screenshot(opt.screenshotPath, why)) {
            Log::Error("Screenshot " + opt.screenshotPath + " failed: " + (presenter ? why : "no renderer"));
            exitCode = 1;
        } else {
            Log::Info("Screenshot written to " + opt.screenshotPath);
        }
    };
    host.afterFrame = takeScreenshotIfDue;

    if (windowed) {
        RunWindowed(host);
    } else {
        const int code = RunHeadless(host, plan, presenter.get(), frameTime);
        if (code != 0) exitCode = code;
        if (!screenshotTaken) takeScreenshotIfDue();
        std::printf("state hash: %s\n", StateHashText(Engine::ActiveScene()).c_str());
        std::fflush(stdout);
    }

    host.beforeStoreCloses = [&] {
        if (const int signal = StopSignal()) {
            Log::Info(std::string("Stopped by ") + StopSignalName(signal));
            if (exitCode == 0) exitCode = 128 + signal;
        }
    };
    host.End();
    Log::Flush();
    Log::OpenFile("");
    return exitCode;
}

}  // namespace Platform
