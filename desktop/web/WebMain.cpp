// morvek in a browser page. The page (index.html) downloads the assets into /assets, mounts the
// browser's persistent storage at /data and passes the options of its address (?args=...), the
// same options `morvek --help` lists; here the run starts and then gets one call per frame.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "WebSession.h"
#include "engine/backend/sdl/SdlHost.h"

extern "C" {
// Tells the page that the run is over (runs with a frame count only) or refused to start.
void morvek_page_finished(int status);
// The state of the running game as JSON, for the page's tests; "" before the game runs.
EMSCRIPTEN_KEEPALIVE const char* morvek_page_state();
}

namespace {

constexpr const char* ASSETS_DIR = "/assets";
constexpr const char* DATA_DIR = "/data/";  // the persistent storage, mounted by the page

morvek_web::WebSession* session = nullptr;

void frame(void*) {
    if (!session->frame()) {
        emscripten_cancel_main_loop();
        morvek_page_finished(session->status());
    }
}

std::string lastState;  // kept until the next call: the page reads it as a C string

int refuse(const std::string& message) {
    std::fprintf(stderr, "morvek: %s\n", message.c_str());
    morvek_page_finished(2);
    return 2;
}

}  // namespace

const char* morvek_page_state() {
    lastState = session != nullptr ? session->pageState() : std::string();
    return lastState.c_str();
}

int main(int argc, char** argv) {
    morvek_desktop::MorvekOptions options;
    options.host.title = "Morvek";
    std::string error;
    if (!morvek_desktop::CommandLine::parse(argc, argv, options, error)) {
        return refuse(error + " (the page's ?args= takes morvek's options)");
    }
    if (options.help) {
        std::fputs(morvek_desktop::CommandLine::usage().c_str(), stdout);
        return 0;
    }
    if (options.assetsDir.empty()) {
        options.assetsDir = ASSETS_DIR;
    }
    if (options.dataDir.empty()) {
        options.dataDir = DATA_DIR;
    }
    // The browser paces frames to the display, and a page has no window to fill but its own.
    options.host.headless = false;
    options.host.fullscreen = false;
    options.host.renderer = engine::SdlHost::RendererChoice::Gl;

    // Lives as long as the page: the browser calls frame() after main has returned.
    session = new morvek_web::WebSession(options);
    if (!session->start(error)) {
        return refuse(error);
    }
    emscripten_set_main_loop_arg(frame, nullptr, 0, 0);
    return 0;
}
