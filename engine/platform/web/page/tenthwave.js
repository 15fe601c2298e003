// The page side of the browser build, run before the game starts (linked in as --pre-js).
// It turns the address's query into the game's options, keeps the data directory in the
// browser's persistent storage, unlocks audio on the first touch, silences a hidden tab, tells
// the game when the page goes away or its cover shows, and shows errors (web_app.js shows the
// loading).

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
// write. The copy starts once the code that wrote has run to its end, so that it sees the
// folder as that code left it (the start-up check writes a file and removes it again at once).
// One copy runs at a time; writes during a copy ask for one more after it.
var twPersist = { running: false, wanted: false, asked: 0, stored: 0 };
Module.twPersistData = function () {
  twPersist.asked++;
  if (twPersist.wanted) return;
  twPersist.wanted = true;
  Promise.resolve().then(twPersistNow);
};
function twPersistNow() {
  if (!twPersist.wanted || twPersist.running) return;
  twPersist.wanted = false;
  twPersist.running = true;
  var asked = twPersist.asked;
  FS.syncfs(false, function (error) {
    twPersist.running = false;
    if (error) console.warn('tenthwave: saving to browser storage failed: ' + error);
    else twPersist.stored = asked;
    twPersistNow();
  });
}
// A page that is closing runs no callback after its last event, so a copy that first waits
// for the store's list of files (FS.syncfs) never writes anything. Going away, every file of
// the data directory is put into the store from inside the event, in one transaction the
// browser finishes on its own; what the files were when it began counts as stored once it has.
function twStoreAtOnce() {
  var db = IDBFS.dbs[twDataDir];
  if (!db) return;  // no browser storage to begin with
  var asked = twPersist.asked;
  try {
    var transaction = db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    var store = transaction.objectStore(IDBFS.DB_STORE_NAME);
    transaction.oncomplete = function () { twPersist.stored = Math.max(twPersist.stored, asked); };
    // Both walks answer at once: they read the files in memory.
    IDBFS.getLocalSet({ mountpoint: twDataDir }, function (error, local) {
      if (error) throw error;
      Object.keys(local.entries).forEach(function (path) {
        IDBFS.loadLocalEntry(path, function (error, entry) {
          if (error) throw error;
          store.put(entry, path);
        });
      });
    });
    if (transaction.commit) transaction.commit();
  } catch (error) {
    console.warn('tenthwave: saving to browser storage failed: ' + error);
  }
}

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

// A hidden page may never be shown again (a phone ends background tabs unasked) and a closed
// one runs no more frames: the game keeps what it must from inside the event (a level saves
// its earnings), and its files go to storage before the handler returns. Once per spell away:
// a page hidden and then closed is told once.
var twGoneAway = false;
function twGoingAway(closing) {
  if (twGoneAway || !Module.calledRun) return;
  twGoneAway = true;
  try {
    Module.ccall('tw_page_going_away', null, ['number'], [closing ? 1 : 0]);
  } catch (error) {
    console.warn('tenthwave: ' + error);
  }
  twStoreAtOnce();
}
document.addEventListener('visibilitychange', function () {
  if (document.hidden) twGoingAway(false);
  else twGoneAway = false;
});
window.addEventListener('pagehide', function () { twGoingAway(true); });
window.addEventListener('pageshow', function () { twGoneAway = false; });

// A phone held upright shows the "turn your phone sideways" cover (index.html's CSS), and the
// game stands behind it until the phone is turned back: nothing hits the hero unseen.
var twPortrait = window.matchMedia('(orientation: portrait)');
function twTellCover() {
  if (!Module.calledRun) return;
  Module.ccall('tw_page_covered', null, ['number'], [twPortrait.matches ? 1 : 0]);
}
twPortrait.addEventListener('change', twTellCover);
Module.postRun = Module.postRun || [];
Module.postRun.push(twTellCover);  // a page opened upright starts covered

// The phone's safe area (a notch, rounded corners, the home bar; viewport-fit=cover lets the
// page reach under them), in CSS pixels: the game keeps its buttons and counters out of it.
var twSafeProbe = null;
function twTellSafeArea() {
  if (!Module.calledRun) return;
  if (!twSafeProbe) {
    twSafeProbe = document.createElement('div');
    twSafeProbe.style.cssText = 'position: fixed; visibility: hidden; pointer-events: none; ' +
        'padding: env(safe-area-inset-top, 0px) env(safe-area-inset-right, 0px) ' +
        'env(safe-area-inset-bottom, 0px) env(safe-area-inset-left, 0px)';
    document.body.appendChild(twSafeProbe);
  }
  var style = getComputedStyle(twSafeProbe);
  var inset = function (side) { return parseFloat(style['padding' + side]) || 0; };
  Module.ccall('tw_page_safe_area', null, ['number', 'number', 'number', 'number'],
               [inset('Left'), inset('Top'), inset('Right'), inset('Bottom')]);
}
window.addEventListener('resize', twTellSafeArea);
twPortrait.addEventListener('change', twTellSafeArea);
Module.postRun.push(twTellSafeArea);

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
  return twPersist.asked > 0 && twPersist.stored === twPersist.asked;
};
