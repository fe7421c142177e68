#include "ProgramRun.h"

#include "ProgramEmulator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace morvek_e2e {

namespace {
std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

std::vector<std::string> ProgramResult::errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

ProgramResult runMorvek(const std::vector<std::string>& args,
                        const std::vector<std::string>& extraEnv) {
    // Output goes to files: a long run may print more than a pipe holds while we wait.
    char outTemplate[] = "/tmp/morvek-e2e-out-XXXXXX";
    char errTemplate[] = "/tmp/morvek-e2e-err-XXXXXX";
    const int outFd = mkstemp(outTemplate);
    const int errFd = mkstemp(errTemplate);
    ProgramResult result;
    if (outFd < 0 || errFd < 0) {
        return result;
    }
    std::vector<std::string> argStore;
    for (const char* const* emulator = programEmulator; *emulator != nullptr; ++emulator) {
        argStore.push_back(*emulator);
    }
    argStore.push_back(MORVEK_PROGRAM);
    argStore.insert(argStore.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // The variables given replace those of the same name.
    auto overridden = [&extraEnv](const char* entry) {
        for (const std::string& extra : extraEnv) {
            const std::size_t name = extra.find('=') + 1;
            if (std::strncmp(entry, extra.c_str(), name) == 0) {
                return true;
            }
        }
        return false;
    };
    std::vector<std::string> envStore;
    for (char** e = environ; *e != nullptr; ++e) {
        // The sound driver is left unset: a headless run must need none.
        if (std::strncmp(*e, "SDL_AUDIODRIVER=", 16) != 0 && !overridden(*e)) {
            envStore.emplace_back(*e);
        }
    }
    envStore.emplace_back("SDL_VIDEODRIVER=offscreen");
    envStore.insert(envStore.end(), extraEnv.begin(), extraEnv.end());
    std::vector<char*> envp;
    for (std::string& e : envStore) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    if (spawned == 0) {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    result.out = readAll(outTemplate);
    result.err = readAll(errTemplate);
    unlink(outTemplate);
    unlink(errTemplate);
    return result;
}

}  // namespace morvek_e2e
