// The page side of the browser build, run before the game starts (linked in as --pre-js).
// It turns the address's query into the game's options, keeps the data directory in the
// browser's persistent storage, unlocks audio on the first touch, silences a hidden tab and
// shows errors (web_app.js shows the loading).

// Where the settings and saves live; mounted on IndexedDB before main() starts.
var twDataDir = '/data';

// Only these options can come from the address, each checked against its own pattern: the
// address is outside input, and nothing else of it reaches the game.
function twArgumentsFrom(search) {
  var args = ['--data-dir', twDataDir];
  var query = new URLSearchParams(search);
  var allowed = { scene: /^[A-Za-z][A-Za-z0-9_]{0,63}$/, seed: /^[0-9]{1,19}$/ };
  Object.keys(allowed).forEach(function (name) {
    var value = query.get(name);
    if (value === null) return;
    if (allowed[name].test(value)) args.push('--' + name, value);
    else console.warn('tenthwave: ignored ?' + name + '=' + value);
  });
  return args;
}

Module.canvas = document.getElementById('canvas');
Module.arguments = twArgumentsFrom(location.search);

Module.print = function (line) { console.log(line); };
Module.printErr = function (line) {
  console.warn(line);
  // The game's own errors ("tenthwave: ...") are for the player to see, as on a terminal.
  if (line.indexOf('tenthwave:') === 0) {
    var status = document.getElementById('status');
    status.dataset.error = '1';
    status.textContent = line;
  }
};

// Persistent storage. The game writes its files to memory and asks for a copy after every
// save; one copy runs at a time, and a save during a copy asks for one more after it.
var twPersist = { running: false, again: false, done: 0 };
Module.twPersistData = function () {
  if (twPersist.running) { twPersist.again = true; return; }
  twPersist.running = true;
  FS.syncfs(false, function (error) {
    twPersist.running = false;
    if (error) console.warn('tenthwave: saving to browser storage failed: ' + error);
    else twPersist.done++;
    if (twPersist.again) { twPersist.again = false; Module.twPersistData(); }
  });
};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir(twDataDir);
  FS.mount(IDBFS, {}, twDataDir);
  addRunDependency('tenthwave-data');
  FS.syncfs(true, function (error) {
    // A storage the browser refuses (private mode, full) leaves the game with no saves, not
    // without a game.
    if (error) console.warn('tenthwave: no saved data from browser storage: ' + error);
    removeRunDependency('tenthwave-data');
  });
});

// Browsers start audio only from a user's gesture; the first touch, click or key opens it.
function twAudioContext() {
  return Module.SDL2 && Module.SDL2.audioContext;
}
var twAudioUnlocked = false;
['touchend', 'pointerup', 'mousedown', 'keydown'].forEach(function (type) {
  window.addEventListener(type, function () {
    var context = twAudioContext();
    if (!context) return;
    twAudioUnlocked = true;
    if (context.state === 'suspended' && !document.hidden) context.resume();
  }, { capture: true, passive: true });
});
// A hidden tab (another tab, the phone's home screen) is a lost focus for the game, whether or
// not the browser also takes the window's focus away: SDL hears it as the window's blur and
// focus. The game pauses itself on its next frame, which a hidden tab does not get until it is
// shown again, so the sound stops here at once.
document.addEventListener('visibilitychange', function () {
  window.dispatchEvent(new FocusEvent(document.hidden ? 'blur' : 'focus'));
  var context = twAudioContext();
  if (!context) return;
  if (document.hidden) context.suspend();
  else if (twAudioUnlocked) context.resume();
});

// No page gestures: no long-press menu, no double-tap or pinch zoom.
['contextmenu', 'gesturestart', 'dblclick'].forEach(function (type) {
  document.addEventListener(type, function (event) { event.preventDefault(); });
});
document.addEventListener('touchmove', function (event) { event.preventDefault(); },
                          { passive: false });

// What the page can ask the game (see engine/platform/web/page_state.hpp): its state as an
// object, and whether every save has reached persistent storage.
window.twState = function (tag, names) {
  if (!Module.calledRun) return { running: false };
  return JSON.parse(Module.ccall('tw_page_state', 'string', ['string', 'string'],
                                 [tag || '', (names || []).join(',')]));
};
window.twSavesStored = function () {
  return twPersist.done > 0 && !twPersist.running && !twPersist.again;
};
