#pragma once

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

}  // namespace morvek_e2e
