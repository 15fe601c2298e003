// Emscripten library functions the SDL libraries of build-web/deps call from their browser
// code. Emscripten's own SDL "port" asks for the same; our libraries are built without it.
mergeInto(LibraryManager.library, {
  tw_sdl_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  tw_sdl_support: function () {},
});
