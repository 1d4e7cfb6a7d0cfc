/*
 * RunGameExe sends the child's two output streams to files, waits for it to end, then reads both
 * files back and deletes them. Files rather than pipes mean that a child that prints a lot never
 * blocks on a full buffer. WriteTemp leaves its file in the same directory and returns the path,
 * which can serve as an argument. TORVIK_BINARY_DIR must be a string defined by the build.
 */
#pragma once
// Runs the built game executable with arguments and collects what it printed.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace TestSupport {

struct GameRun {
    // Stays -1 when the executable could not be started.
    int exitCode = -1;
    std::string out, err;
};

inline std::string Slurp(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

inline GameRun RunGameExe(const std::vector<std::string>& args) {
    static int counter = 0;
    // The process id keeps parallel test processes apart, the counter the calls within one.
    const std::string base = std::string(TORVIK_BINARY_DIR) + "/test-run-" + std::to_string(getpid()) + "-" +
                             std::to_string(++counter);
    const std::string outFile = base + ".out", errFile = base + ".err";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string exe = std::string(TORVIK_BINARY_DIR) + "/torvik-parking";
    std::vector<std::string> all{exe};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // These pointers reach into the strings of `all`, which must stay unchanged until the spawn.
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    GameRun run;
    pid_t pid = 0;
    if (posix_spawn(&pid, exe.c_str(), &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        // Death by a signal follows the shell's convention: signal 11 gives 139.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    posix_spawn_file_actions_destroy(&actions);
    run.out = Slurp(outFile);
    run.err = Slurp(errFile);
    std::remove(outFile.c_str());
    std::remove(errFile.c_str());
    return run;
}

inline std::string WriteTemp(const std::string& name, const std::string& text) {
    const std::string path = std::string(TORVIK_BINARY_DIR) + "/" + name;
    std::ofstream(path) << text;
    return path;
}

}  // namespace TestSupport
