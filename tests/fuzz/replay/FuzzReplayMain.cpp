// Runs a fuzz harness over every file of the given corpus folders or files (and over one empty
// input), so ordinary builds, the sanitizer build among them, replay the seeds and the crashes
// found so far.
// Exits non-zero when a folder cannot be read; a harness that crashes ends the process itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    LLVMFuzzerTestOneInput(nullptr, 0);
    int inputs = 1;
    for (int i = 1; i < argc; ++i) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        if (!std::filesystem::exists(argv[i], error)) {
            std::printf("replay: no corpus at %s\n", argv[i]);
            continue;
        }
        // One input file (a reproducer) or a folder of them.
        if (std::filesystem::is_regular_file(argv[i], error)) {
            files.emplace_back(argv[i]);
        }
        for (const auto& entry : files.empty() ? std::filesystem::directory_iterator(argv[i], error)
                                               : std::filesystem::directory_iterator()) {
            if (entry.is_regular_file()) {
                files.push_back(entry.path());
            }
        }
        if (error) {
            std::fprintf(stderr, "replay: cannot read %s\n", argv[i]);
            return 1;
        }
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
            ++inputs;
        }
    }
    std::printf("replay: %d inputs ran\n", inputs);
    return 0;
}
