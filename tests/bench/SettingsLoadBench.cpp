// Loading the settings file at 1 000, 10 000 and 100 000 keys: the manager's whole load (read,
// index, apply the managed values and the item states) against reading the same file's bytes,
// the least any load must cost. Time per key stays flat when the load is linear; the ratio to
// the raw read says what the parsing costs on top.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "engine/assets/FileUtils.h"
#include "engine/base/AutoreleasePool.h"
#include "game/ItemManager.h"
#include "game/SettingsManager.h"

namespace {

// A settings file as the game writes it, with `keys` extra entries spread over categories of a
// thousand keys each (the player's own categories are kept and written back).
std::string made[3];

const std::string& settingsDirectory(int keys) {
    const int slot = keys >= 100000 ? 2 : (keys >= 10000 ? 1 : 0);
    if (!made[slot].empty()) {
        return made[slot];
    }
    std::string pattern = "/tmp/morvek-bench-settings-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        return made[slot];
    }
    std::string text =
        "[Options]\nSound Enabled: false\nMusic Enabled: true\n\n[User Data]\n"
        "Equipped Weapon: Ice Blade\nHigh Score: 4321\n\n[Obtained Items]\n"
        "Highest Wave Unlocked: 12\nBattle Axe: true\n";
    for (int i = 0; i < keys; ++i) {
        if (i % 1000 == 0) {
            text += "\n[Notes " + std::to_string(i / 1000) + "]\n";
        }
        text += "Note " + std::to_string(i) + ": " + std::to_string(i * 7) + "\n";
    }
    if (std::all_of(made, made + 3, [](const std::string& d) { return d.empty(); })) {
        std::atexit([] {
            for (const std::string& d : made) {
                std::error_code ignored;
                std::filesystem::remove_all(d, ignored);
            }
        });
    }
    const std::string path = pattern + "/" + Morvek::SettingsManager::defaultSettingsFileName;
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        made[slot] = pattern + "/";
    }
    return made[slot];
}

void BM_SettingsLoad_Load(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string& directory = settingsDirectory(keys);
    if (directory.empty()) {
        state.SkipWithError("cannot write the settings file");
        return;
    }
    engine::FileUtils::getInstance()->setWritablePath(directory);
    Morvek::ItemManager* items = Morvek::ItemManager::create();
    items->retain();
    items->updateInstance();
    for (auto _ : state) {
        Morvek::SettingsManager manager;
        manager.updateInstance();
        if (!manager.load() || manager.highScore != 4321) {
            state.SkipWithError("the settings did not load");
            break;
        }
    }
    items->release();
    engine::AutoreleasePool::getInstance()->clear();
    state.counters["keys"] = keys;
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keys),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_SettingsLoad_Raw(benchmark::State& state) {
    const int keys = static_cast<int>(state.range(0));
    const std::string& directory = settingsDirectory(keys);
    const std::string path = directory + Morvek::SettingsManager::defaultSettingsFileName;
    std::string bytes;
    char buffer[65536];
    for (auto _ : state) {
        bytes.clear();
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (file == nullptr) {
            state.SkipWithError("cannot read the settings file");
            break;
        }
        std::size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0) {
            bytes.append(buffer, got);
        }
        std::fclose(file);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["keys"] = keys;
}

}  // namespace

BENCHMARK(BM_SettingsLoad_Load)
    ->Name("SettingsLoad/Load")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SettingsLoad_Raw)
    ->Name("SettingsLoad/Raw")
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);
