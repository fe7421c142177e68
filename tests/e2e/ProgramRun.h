#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace morvek_e2e {

// What a run of the real `morvek` program gave.
struct ProgramResult {
    int status = -1;  // exit status; -1 when it did not exit normally
    std::string out;
    std::string err;
    // stderr split into lines (no empty last line).
    std::vector<std::string> errLines() const;
};

// Runs the built `morvek` with the arguments, headless environment (offscreen video, no sound
// device needed), standard input closed, and waits for it. `extraEnv` entries are NAME=VALUE
// and replace the variables of those names.
ProgramResult runMorvek(const std::vector<std::string>& args,
                        const std::vector<std::string>& extraEnv = {});

// What a run that wrote its state (`--state FILE` among its arguments) gave.
struct StateRun {
    int status = -1;
    std::string err;
    nlohmann::json state;  // null when no state was written; discarded when unreadable
};
// Runs the built `morvek` as runMorvek does and reads the state it wrote to `stateFile`, which
// is then removed (the next run's state cannot be mistaken for this one's).
StateRun runMorvekForState(const std::vector<std::string>& args, const std::string& stateFile);

// A program started and not yet waited for (the same environment and output files as
// runMorvek).
struct StartedProgram {
    int pid = -1;
    std::string outPath;
    std::string errPath;
};
// Starts `program` (a full path) with the arguments; pid -1 when it could not be started.
StartedProgram startProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv = {});
// Waits for it and collects its output; its files are removed.
ProgramResult waitFor(StartedProgram& started);

// The built `morvek` run under strace with the strace options given before it (`-e inject=...`
// for error and signal injection), strace's own output discarded unless they name an `-o` file. The
// ASan build's leak check cannot stop a traced process's threads, so it is off for such runs.
ProgramResult runMorvekUnderStrace(const std::vector<std::string>& straceOptions,
                                   const std::vector<std::string>& args);
// Empty when strace can trace here; otherwise why not (not installed, or tracing refused).
std::string straceUnavailable();

}  // namespace morvek_e2e
