// Emscripten library functions the SDL libraries of build-web/deps call from their browser
// code. Emscripten's own SDL "port" asks for the same; our libraries are built without it.
mergeInto(LibraryManager.library, {
  tw_sdl_support__deps: ['$autoResumeAudioContext', '$dynCall'],
  tw_sdl_support: function () {},
  // SDL hands its audio to Emscripten's helper to resume on the first keydown, mousedown or
  // touchstart; but a touchstart may not start audio, so on a phone the helper only warns on
  // the console. The page's own unlock (tenthwave.js) resumes it on the first touchend, click
  // or key instead.
  $autoResumeAudioContext: function (context, elements) {},
});
