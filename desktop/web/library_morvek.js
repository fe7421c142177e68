// Functions the web host calls in the page, and one emscripten function replaced.
mergeInto(LibraryManager.library, {
  // SDL2 built apart from emscripten's ports calls two functions of emscripten's runtime that
  // nothing then pulls in ($autoResumeAudioContext, $dynCall): they come in as this function's
  // dependencies.
  morvek_page_finished__deps: ['$autoResumeAudioContext', '$dynCall'],
  morvek_page_finished: function(status) {
    if (Module['onMorvekFinished']) Module['onMorvekFinished'](status);
  },
  // SDL sizes the canvas to its CSS size times this ratio. The device's own ratio, but never
  // more than the largest pictures the page ships can fill (see Module.morvekPixelRatio in
  // index.html): past that, more pixels only cost frame time.
  emscripten_get_device_pixel_ratio: function() {
    return Module['morvekPixelRatio'] ? Module['morvekPixelRatio']() : (window.devicePixelRatio || 1);
  },
});
