// The page as an app (linked in as --pre-js after tenthwave.js): the loading screen with the
// bytes loaded of the download, the service worker that keeps the site for offline starts,
// and fullscreen with a landscape lock from the first touch.
//
// index.html defines twSite (the build's version and the sizes of its files, written by
// scripts/web-site) and Module.locateFile, which asks for each file of this build by version.

function twFileSize(name) {
  return (typeof twSite === 'object' && twSite.sizes && twSite.sizes[name]) || 0;
}

// What is loaded of the two large files, as parts of their sizes in bytes.
var twLoading = { wasm: 0, data: 0, done: false };

function twShowLoading() {
  var view = document.getElementById('loading');
  if (!view || twLoading.done) return;
  var total = twFileSize('index.wasm') + twFileSize('index.data');
  var loaded = Math.min(twLoading.wasm, twFileSize('index.wasm')) +
               Math.min(twLoading.data, twFileSize('index.data'));
  var share = total > 0 ? Math.min(1, loaded / total) : 0;
  view.querySelector('.fill').style.width = (share * 100).toFixed(1) + '%';
  var megabytes = function (bytes) { return (bytes / 1048576).toFixed(1); };
  view.querySelector('.bytes').textContent =
      total > 0 ? megabytes(loaded) + ' / ' + megabytes(total) + ' MB' : '';
  view.dataset.loaded = String(loaded);
  view.dataset.total = String(total);
}

// Emscripten reports the data file's download as "Downloading data... (loaded/total)", in
// the bytes the browser counts (compressed or not); the part loaded is what the bar shows.
// An empty status comes just before main(): the game draws its first frame next.
Module.setStatus = function (text) {
  var match = /\((\d+)\/(\d+)\)/.exec(text || '');
  if (match && Number(match[2]) > 0) {
    twLoading.data = twFileSize('index.data') * Math.min(1, Number(match[1]) / Number(match[2]));
  }
  if (text === '') {
    twLoading.done = true;
    var view = document.getElementById('loading');
    if (view) view.remove();
    twRegisterServiceWorker();
  } else {
    twShowLoading();
  }
};

// The code is compiled as it arrives; the bytes are counted on the way for the bar.
Module.instantiateWasm = function (imports, receive) {
  var url = Module.locateFile ? Module.locateFile('index.wasm', '') : 'index.wasm';
  fetch(url, { credentials: 'same-origin' }).then(function (response) {
    if (!response.ok) throw new Error('index.wasm: ' + response.status);
    var reader = response.body.getReader();
    var counted = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) { controller.close(); return; }
          twLoading.wasm += part.value.byteLength;
          twShowLoading();
          controller.enqueue(part.value);
        });
      }
    });
    var wasm = new Response(counted, { headers: { 'Content-Type': 'application/wasm' } });
    if (WebAssembly.instantiateStreaming) return WebAssembly.instantiateStreaming(wasm, imports);
    return wasm.arrayBuffer().then(function (bytes) {
      return WebAssembly.instantiate(bytes, imports);
    });
  }).then(function (result) {
    receive(result.instance, result.module);
  }).catch(function (error) {
    Module.printErr('tenthwave: the game could not be loaded: ' + error);
  });
  return {};
};

// Once the game runs: the worker caches this build (from the browser's cache, which the first
// load has just filled) so that the next start needs no network.
function twRegisterServiceWorker() {
  if (!('serviceWorker' in navigator) || !/^https?:$/.test(location.protocol)) return;
  navigator.serviceWorker.register('sw.js').catch(function (error) {
    console.warn('tenthwave: no offline copy: ' + error);
  });
}

// The first touch asks for the whole screen and a landscape lock, where the browser allows
// them (an app started from the home screen is fullscreen already; a desktop browser's
// clicks are no touches). A refusal leaves the page as it is.
function twFullscreenOnFirstTouch() {
  window.removeEventListener('touchend', twFullscreenOnFirstTouch, true);
  var root = document.documentElement;
  var installed = window.matchMedia && window.matchMedia('(display-mode: fullscreen)').matches;
  var full = !installed && !document.fullscreenElement && root.requestFullscreen
      ? root.requestFullscreen({ navigationUI: 'hide' }) : Promise.resolve();
  full.catch(function () {}).then(function () {
    if (screen.orientation && screen.orientation.lock) return screen.orientation.lock('landscape');
  }).catch(function () {});
}
window.addEventListener('touchend', twFullscreenOnFirstTouch, true);
