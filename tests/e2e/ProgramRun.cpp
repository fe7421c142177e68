/*
 * Starts programs with posix_spawn and gathers what they leave: exit status, output and, for some
 * runs, a JSON state file. startProgram builds the argument list and environment, sends stdout and
 * stderr to temporary files and returns at once; waitFor reaps the process, reads those files and
 * deletes them. The StartedProgram passed between them owns the process and the files, so a start
 * needs a matching waitFor. The remaining run functions are built on this pair, including those
 * that put strace in front of the program.
 */
#include "ProgramRun.h"

#include "ProgramEmulator.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

extern char** environ;

namespace morvek_e2e {

namespace {
// A file that cannot be opened gives an empty string, the same as an empty file.
std::string readAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
}  // namespace

// "a\nb\n" gives two lines, and so does "a\nb"; blank lines in between are kept and count towards
// the size.
std::vector<std::string> ProgramResult::errLines() const {
    std::vector<std::string> lines;
    std::istringstream in(err);
    std::string line;
    while (std::getline(in, line)) {
        lines.push_back(line);
    }
    return lines;
}

StartedProgram startProgram(const std::string& program, const std::vector<std::string>& args,
                            const std::vector<std::string>& extraEnv) {
    StartedProgram started;
    // Output goes to files: a long run may print more than a pipe holds while we wait.
    char outTemplate[] = "/tmp/morvek-e2e-out-XXXXXX";
    char errTemplate[] = "/tmp/morvek-e2e-err-XXXXXX";
    const int outFd = mkstemp(outTemplate);
    const int errFd = mkstemp(errTemplate);
    // The result still has pid -1 and empty paths, which waitFor takes as nothing to reap and
    // nothing to read.
    if (outFd < 0 || errFd < 0) {
        return started;
    }
    started.outPath = outTemplate;
    started.errPath = errTemplate;
    std::vector<std::string> argStore;
    // Only the game itself gets the emulator prefix; strace, started through this same function,
    // runs directly.
    if (program == MORVEK_PROGRAM) {
        // A cross build's program runs through the emulator the tests run under.
        for (const char* const* emulator = programEmulator; *emulator != nullptr; ++emulator) {
            argStore.push_back(*emulator);
        }
    }
    argStore.push_back(program);
    argStore.insert(argStore.end(), args.begin(), args.end());
    // The pointers refer into argStore's strings, so they are taken only once it is complete: a
    // later push_back could reallocate and leave them dangling. envStore and envp below follow the
    // same order.
    std::vector<char*> argv;
    for (std::string& a : argStore) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    // The variables given replace those of the same name.
    auto overridden = [&extraEnv](const char* entry) {
        for (const std::string& extra : extraEnv) {
            // The length includes the '=', so "AUDIODEV=/dev/x" compares 9 characters and does not
            // match a variable whose name merely begins with AUDIODEV. Entries must therefore
            // contain an '='.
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
    // posix_spawn does not search PATH, so the first argument must be a path to the executable. It
    // returns an error number rather than setting errno, and zero means success.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The child has its own copies by now; the parent later reads the files by path.
    close(outFd);
    close(errFd);
    if (spawned == 0) {
        started.pid = pid;
    }
    return started;
}

// Clears the pid and paths as it uses them, so a second call on the same object neither waits nor
// reads again and returns a default result with status -1. A program that could not be spawned
// also gives -1, with empty output.
ProgramResult waitFor(StartedProgram& started) {
    ProgramResult result;
    if (started.pid > 0) {
        int status = 0;
        // A signal handled by the test process can interrupt the wait; without the retry, status
        // would be read before the child had ended.
        while (waitpid(started.pid, &status, 0) < 0 && errno == EINTR) {
        }
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        started.pid = -1;
    }
    if (!started.outPath.empty()) {
        result.out = readAll(started.outPath);
        result.err = readAll(started.errPath);
        unlink(started.outPath.c_str());
        unlink(started.errPath.c_str());
        started.outPath.clear();
        started.errPath.clear();
    }
    return result;
}

ProgramResult runMorvek(const std::vector<std::string>& args,
                        const std::vector<std::string>& extraEnv) {
    StartedProgram started = startProgram(MORVEK_PROGRAM, args, extraEnv);
    return waitFor(started);
}

namespace {
const char* const STRACE = "/usr/bin/strace";
}  // namespace

StateRun runMorvekForState(const std::vector<std::string>& args, const std::string& stateFile) {
    const ProgramResult result = runMorvek(args);
    StateRun run;
    run.status = result.status;
    run.err = result.err;
    std::ifstream file(stateFile);
    if (file) {
        // With exceptions turned off, malformed JSON becomes a discarded value, so the test can
        // still report the exit status and stderr.
        run.state = nlohmann::json::parse(file, nullptr, false);
    }
    file.close();
    std::remove(stateFile.c_str());
    return run;
}

ProgramResult runMorvekUnderStrace(const std::vector<std::string>& straceOptions,
                                   const std::vector<std::string>& args) {
    std::vector<std::string> all = {"-qq"};
    if (std::find(straceOptions.begin(), straceOptions.end(), "-o") == straceOptions.end()) {
        all.insert(all.end(), {"-o", "/dev/null"});
    }
    all.insert(all.end(), straceOptions.begin(), straceOptions.end());
    // Ends strace's own options, so that the program path and its flags are not parsed as
    // strace's.
    all.push_back("--");
    all.push_back(MORVEK_PROGRAM);
    all.insert(all.end(), args.begin(), args.end());
    const char* asan = std::getenv("ASAN_OPTIONS");
    std::string options = std::string("ASAN_OPTIONS=") + (asan != nullptr ? asan : "");
    // Inherited options are kept: "abort_on_error=1" becomes "abort_on_error=1:detect_leaks=0".
    // Unset or empty, the string still ends in '=' and needs no separator.
    options += options.back() == '=' ? "detect_leaks=0" : ":detect_leaks=0";
    StartedProgram started = startProgram(STRACE, all, {options});
    return waitFor(started);
}

std::string straceUnavailable() {
    if (programEmulator[0] != nullptr) {
        return "the program runs under an emulator, whose own system calls strace would see";
    }
    if (access(STRACE, X_OK) != 0) {
        return "strace is not installed (scripts/setup.sh installs it)";
    }
    // An installed strace may still be refused ptrace, as in some containers, so a trivial program
    // is traced for real. strace passes on the exit status of what it traces, hence zero from
    // /bin/true means tracing works.
    StartedProgram started = startProgram(STRACE, {"-qq", "-o", "/dev/null", "/bin/true"});
    const ProgramResult result = waitFor(started);
    if (result.status != 0) {
        return "strace cannot trace here: " + result.err;
    }
    return std::string();
}

}  // namespace morvek_e2e
