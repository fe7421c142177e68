// Runs the benchmarks, then prints each pair's ratio against its baseline measured in the same
// run: "<Group>/<Case>/N" against "<Group>/Raw/N".
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            // With repetitions the median stands for the case (and is all that is reported with
            // --benchmark_report_aggregates_only): one slow repetition on a busy machine does not
            // move it. A single run stands for itself.
            std::string name = run.run_name.str();
            // Benchmarks timed by hand carry a suffix that is no part of the case's name.
            for (const char* suffix : {"/manual_time", "/real_time"}) {
                const std::string tail(suffix);
                if (name.size() > tail.size() &&
                    name.compare(name.size() - tail.size(), tail.size(), tail) == 0) {
                    name.erase(name.size() - tail.size());
                }
            }
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                times_[name] = run.GetAdjustedRealTime();
                fromAggregate_.insert(name);
            } else if (run.run_type == Run::RT_Iteration && fromAggregate_.count(name) == 0) {
                times_[name] = run.GetAdjustedRealTime();
            }
        }
    }

    void printRatios() const {
        // "Scale/<Case>/k": k times the load of "Scale/<Case>/1"; per unit of load against it.
        for (const auto& [name, time] : times_) {
            if (name.rfind("Scale/", 0) != 0) {
                continue;
            }
            const auto last = name.rfind('/');
            const int k = std::atoi(name.c_str() + last + 1);
            const auto unit = times_.find(name.substr(0, last) + "/1");
            if (k <= 1 || unit == times_.end() || unit->second <= 0.0) {
                continue;
            }
            std::printf("per unit %s : %s/1 = %.3f\n", name.c_str(), name.substr(0, last).c_str(),
                        time / k / unit->second);
        }
        for (const auto& [name, time] : times_) {
            // name: Group/Case/N
            const auto first = name.find('/');
            const auto last = name.rfind('/');
            if (first == std::string::npos || last == first) {
                continue;
            }
            const std::string group = name.substr(0, first);
            const std::string caseName = name.substr(first + 1, last - first - 1);
            const std::string arg = name.substr(last + 1);
            if (caseName == "Raw") {
                continue;
            }
            const auto baseline = times_.find(group + "/Raw/" + arg);
            if (baseline == times_.end() || baseline->second <= 0.0) {
                continue;
            }
            std::printf("ratio %s/%s/%s : Raw = %.3f\n", group.c_str(), caseName.c_str(),
                        arg.c_str(), time / baseline->second);
        }
    }

private:
    std::map<std::string, double> times_;
    std::set<std::string> fromAggregate_;
};

}  // namespace

int main(int argc, char** argv) {
    if (SDL_getenv("SDL_VIDEODRIVER") == nullptr) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    }
    // Unless told otherwise, every case runs five times, its repetitions shuffled among the
    // other cases', so that a burst of load on a shared machine hits all cases alike; ratios then
    // come from the medians.
    std::vector<char*> args(argv, argv + argc);
    auto given = [&](const char* flag) {
        for (int i = 1; i < argc; ++i) {
            if (std::strncmp(argv[i], flag, std::strlen(flag)) == 0) {
                return true;
            }
        }
        return false;
    };
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleaving[] = "--benchmark_enable_random_interleaving=true";
    if (!given("--benchmark_repetitions")) {
        args.push_back(repetitions);
    }
    if (!given("--benchmark_enable_random_interleaving")) {
        args.push_back(interleaving);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    argc = count;
    argv = args.data();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.printRatios();
    benchmark::Shutdown();
    return 0;
}
