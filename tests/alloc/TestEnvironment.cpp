// Every test process runs headless: offscreen video and silent audio unless the caller chose
// otherwise, and the baked assets of this build. Set before main() so SDL sees it at its first use.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef MORVEK_ASSETS_DIR
        setenv("MORVEK_ASSETS_DIR", MORVEK_ASSETS_DIR, 0);
#endif
#ifdef MORVEK_TEST_OUTPUT_DIR
        setenv("MORVEK_TEST_OUTPUT_DIR", MORVEK_TEST_OUTPUT_DIR, 0);
#endif
    }
};
const TestEnvironment environment;
}  // namespace
