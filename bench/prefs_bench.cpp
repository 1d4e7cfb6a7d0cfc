// The preference store against the obvious alternative: a small key=value text
// file rewritten whole, with fsync, on every change. Reads come from memory;
// writes go through SQLite's WAL. Set TORVIK_BENCH_DIR to measure on another disk.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/prefs/player_prefs.h"

namespace {

namespace fs = std::filesystem;
using Platform::PlayerPrefs;

constexpr int KeyCount = 100;  // about the size of the game's key catalogue
constexpr double MinSeconds = 0.1;

fs::path BenchDir() {
    const char* chosen = std::getenv("TORVIK_BENCH_DIR");
    fs::path dir = (chosen && *chosen ? fs::path(chosen) : fs::temp_directory_path()) /
                   ("torvik-prefs-bench-" + std::to_string(getpid()));
    fs::create_directories(dir);
    return dir;
}

std::vector<std::string> Keys() {
    std::vector<std::string> keys;
    for (int i = 0; i < KeyCount; ++i) keys.push_back("BoughtCar" + std::to_string(i));
    return keys;
}

// A fresh store file filled with the keys, removed again when the benchmark ends.
class ScratchStore {
public:
    ScratchStore() : _dir(BenchDir()) {
        PlayerPrefs::Open((_dir / "prefs.db").string());
        for (const auto& key : Keys()) PlayerPrefs::SetInt(key, 1);
    }
    ~ScratchStore() {
        PlayerPrefs::Close();
        fs::remove_all(_dir);
    }

private:
    fs::path _dir;
};

void StoreGetInt(benchmark::State& state) {
    ScratchStore store;
    const auto keys = Keys();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PlayerPrefs::GetInt(keys[i], 0));
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}

void StoreSetInt(benchmark::State& state) {
    ScratchStore store;
    const auto keys = Keys();
    std::size_t i = 0;
    int value = 0;
    for (auto _ : state) {
        PlayerPrefs::SetInt(keys[i], ++value);
        i = i + 1 == keys.size() ? 0 : i + 1;
    }
}

// The peer: the whole table as text, truncated and rewritten, then fsync.
void TextFileRewriteWithFsync(benchmark::State& state) {
    const fs::path dir = BenchDir();
    const std::string file = (dir / "prefs.txt").string();
    std::map<std::string, int> table;
    for (const auto& key : Keys()) table[key] = 1;
    const auto keys = Keys();
    std::size_t i = 0;
    int value = 0;
    std::string text;
    for (auto _ : state) {
        table[keys[i]] = ++value;
        i = i + 1 == keys.size() ? 0 : i + 1;
        text.clear();
        for (const auto& [key, v] : table) text += key + "=i:" + std::to_string(v) + "\n";
        const int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0 || write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size()) || fsync(fd) != 0) {
            state.SkipWithError("could not write the text file");
            if (fd >= 0) close(fd);
            break;
        }
        close(fd);
    }
    fs::remove_all(dir);
}

BENCHMARK(StoreGetInt)->MinTime(MinSeconds)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(StoreSetInt)->MinTime(MinSeconds)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(TextFileRewriteWithFsync)->MinTime(MinSeconds)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
