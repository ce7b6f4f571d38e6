// The page around the game: it checks the browser can show it, turns the address's parameters into the
// game's command line, keeps the save in the browser's storage, lets only one tab play a save, and says
// plainly what is wrong when something is. The game itself is the same program as on the desktop
// (tidytown.js and tidytown.wasm, its assets in tidytown.data).
'use strict';

(() => {
  const params = new URLSearchParams(location.search);
  // Where the game keeps its save: its data folder under the page's home ($HOME/.local/share/tidytown).
  const SAVE_DIR = '/home/web_user/.local/share/tidytown';
  // The browser's copy of the save is brought up to date at most this often while playing.
  const PERSIST_EVERY_MS = 1000;

  const $ = (id) => document.getElementById(id);
  const canvas = $('canvas');

  // --- messages ------------------------------------------------------------------------------------
  function notice(text, { retry = false, dismiss = false } = {}) {
    $('notice-text').textContent = text;
    $('notice-retry').hidden = !retry;
    $('notice-close').hidden = !dismiss;
    $('notice').hidden = false;
    document.body.dataset.notice = text;
    console.warn('tidytown page: ' + text);
  }
  $('notice-retry').addEventListener('click', () => location.reload());
  $('notice-close').addEventListener('click', () => { $('notice').hidden = true; });

  function loading(fraction, text) {
    $('loading-fill').style.width = Math.round(Math.max(0, Math.min(1, fraction)) * 100) + '%';
    if (text) $('loading-text').textContent = text;
  }
  const hideLoading = () => { $('loading').hidden = true; };

  // --- can this browser show it? --------------------------------------------------------------------
  if (!document.createElement('canvas').getContext('webgl2')) {
    hideLoading();
    notice('Tidy Town cannot start here: this browser has no WebGL2 (or it is switched off). ' +
           'Try a current Chrome, Firefox, Edge or Safari, with hardware acceleration on.');
    return;
  }

  // --- the command line, from the address --------------------------------------------------------
  // ?autoplay=1&seed=3 -> --autoplay --seed 3. Only the options that make sense in a page; a file the
  // game writes (report, dump) lands in the page's memory, where a test reads it through Module.FS.
  const FLAGS = ['autoplay', 'headless', 'verbose', 'debug-overlay'];
  const VALUES = ['seed', 'clock-offset', 'ads', 'ad-seconds', 'seconds', 'frames', 'dt', 'msaa', 'report',
                  'dump-ui', 'scene'];
  const args = [];
  for (const name of FLAGS) {
    const v = params.get(name);
    if (v !== null && v !== '0' && v !== 'false') args.push('--' + name);
  }
  for (const name of VALUES) {
    const v = params.get(name);
    if (v !== null && v !== '') args.push('--' + name, v);
  }
  // ?safe-area=T,R,B,L: edges a phone would cover, in CSS pixels (the page's own env() insets are read
  // by the game itself); the game counts in the canvas's pixels.
  const safeArea = /^\d+(\.\d+)?(,\d+(\.\d+)?){3}$/.exec(params.get('safe-area') || '');
  if (safeArea) args.push('--safe-area', safeArea[0].split(',').map((v) => Number(v) * devicePixelRatio).join(','));
  // ?size=WxH: the page shows the game at that size instead of filling the window.
  const size = /^(\d+)x(\d+)$/.exec(params.get('size') || '');
  if (size) {
    canvas.style.width = size[1] + 'px';
    canvas.style.height = size[2] + 'px';
    args.push('--size', size[1] + 'x' + size[2]);
  } else {
    args.push('--size', Math.round(innerWidth) + 'x' + Math.round(innerHeight));
  }

  // --- the save: IndexedDB under the game's data folder -------------------------------------------
  let storageOk = true;
  let persisting = false, persistAgain = false, persistTimer = 0;
  function persistNow() {
    clearTimeout(persistTimer);
    persistTimer = 0;
    if (!storageOk || !Module.FS) return;
    if (persisting) { persistAgain = true; return; }
    persisting = true;
    Module.FS.syncfs(false, (err) => {
      persisting = false;
      if (err) {
        storageOk = false;
        notice('Progress cannot be kept in this browser (its storage refused the save). The game goes on, ' +
               'but what you do now is lost when the page closes.', { dismiss: true });
      }
      if (persistAgain) { persistAgain = false; persistNow(); }
      window.tidyLastPersist = Date.now();
    });
  }
  function persistSoon() {
    // A hidden page's timers are slowed down: what the game writes on its way into the background
    // (it saves as it pauses) goes to storage at once.
    if (document.visibilityState === 'hidden') return persistNow();
    if (!persistTimer) persistTimer = setTimeout(persistNow, PERSIST_EVERY_MS);
  }
  document.addEventListener('visibilitychange', () => { if (document.visibilityState === 'hidden') persistNow(); });
  addEventListener('pagehide', persistNow);

  function mountSave() {
    const FS = Module.FS;
    FS.mkdirTree(SAVE_DIR);
    try {
      FS.mount(Module.IDBFS || FS.filesystems.IDBFS, {}, SAVE_DIR);
    } catch (e) {
      storageOk = false;
      return;
    }
    Module.addRunDependency('tidytown-save');
    Module.FS.syncfs(true, (err) => {
      if (err) {
        storageOk = false;
        notice('This browser keeps no saved games here (private browsing?). The game plays, but progress ' +
               'will not be kept when the page closes.', { dismiss: true });
      }
      Module.removeRunDependency('tidytown-save');
    });
  }

  // --- a script, fetched before the game starts ------------------------------------------------------
  const scriptUrl = params.get('script');
  const SCRIPT_PATH = '/tmp/input-script.jsonl';
  function fetchScript() {
    if (!scriptUrl) return;
    Module.addRunDependency('tidytown-script');
    fetch(scriptUrl).then((r) => {
      if (!r.ok) throw new Error('HTTP ' + r.status);
      return r.text();
    }).then((text) => {
      Module.FS.mkdirTree('/tmp');
      Module.FS.writeFile(SCRIPT_PATH, text);
      Module.removeRunDependency('tidytown-script');
    }).catch((e) => {
      notice('The script ' + scriptUrl + ' could not be loaded (' + e.message + ').', { retry: true });
    });
    args.push('--script', SCRIPT_PATH);
  }

  // --- downloads ---------------------------------------------------------------------------------
  // The page fetches the game's code itself, to show its bytes coming and to say so when it cannot.
  // The sizes the build wrote (tidytown-build.json) make the bar's whole; a server that compresses
  // reports only its compressed length.
  const progress = { wasm: 0, data: 0, wasmTotal: 0, dataTotal: 0 };
  function showProgress() {
    const total = progress.wasmTotal + progress.dataTotal;
    const got = progress.wasm + progress.data;
    if (!total) return loading(0.05, 'Loading…');
    loading(got / total, 'Loading… ' + (got / 1048576).toFixed(1) + ' of ' + (total / 1048576).toFixed(1) + ' MB');
  }
  const build = fetch('tidytown-build.json', { cache: 'no-cache' }).then((r) => (r.ok ? r.json() : {}))
    .catch(() => ({}));

  async function fetchWithProgress(url, onBytes) {
    const response = await fetch(url, { credentials: 'same-origin' });
    if (!response.ok) throw new Error(url + ': HTTP ' + response.status);
    if (!response.body || !response.body.getReader) return new Uint8Array(await response.arrayBuffer());
    const reader = response.body.getReader();
    const parts = [];
    let got = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      parts.push(value);
      got += value.length;
      onBytes(got);
    }
    const bytes = new Uint8Array(got);
    let at = 0;
    for (const p of parts) { bytes.set(p, at); at += p.length; }
    return bytes;
  }

  // --- the game's module -----------------------------------------------------------------------------
  let failed = false;
  const Module = window.Module = {
    canvas,
    arguments: args,
    preRun: [mountSave, fetchScript],
    print: (text) => console.log(text),
    printErr: (text) => console.warn(text),
    setStatus: (text) => {
      // "Downloading data... (1234/5678)" while the data file comes, then "" once it is running.
      const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || '');
      if (m) {
        progress.data = Number(m[1]);
        if (!progress.dataTotal) progress.dataTotal = Number(m[2]);
        showProgress();
      }
    },
    instantiateWasm: (imports, ready) => {
      build.then((info) => {
        progress.wasmTotal = info.wasmBytes || 0;
        progress.dataTotal = info.dataBytes || progress.dataTotal;
        return fetchWithProgress('tidytown.wasm', (n) => { progress.wasm = n; showProgress(); });
      }).then((bytes) => WebAssembly.instantiate(bytes, imports))
        .then((result) => ready(result.instance, result.module))
        .catch((e) => Module.onAbort('the game\'s code did not download (' + (e && e.message || e) + ')'));
      return {};  // filled in when ready
    },
    onRuntimeInitialized: () => {
      hideLoading();
      window.tidyStarted = performance.now();
    },
    onAbort: (what) => {
      failed = true;
      hideLoading();
      notice('Tidy Town could not start: ' + (what || 'a download failed') + '. Check the connection and try again.',
             { retry: true });
    },
    // Told by the game after every write to its save.
    tidySaveWritten: persistSoon,
    // The run ended (a script's quit, the end of ?seconds=): its exit code, and the save kept at once.
    tidyFinished: (code) => {
      window.tidyExitCode = code;
      document.body.dataset.exitCode = String(code);
      persistNow();
    },
  };
  window.tidyPersistNow = persistNow;

  // --- this build kept for the next start (a service worker; only where the page is a secure context:
  // https, or this machine) ------------------------------------------------------------------------
  async function keepBuild() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return true;
    try {
      const reg = await navigator.serviceWorker.register('service-worker.js');
      if (reg.waiting && navigator.serviceWorker.controller) {
        // A newer build came down last time: it takes over now, before anything is played.
        await new Promise((done) => {
          navigator.serviceWorker.addEventListener('controllerchange', done, { once: true });
          reg.waiting.postMessage('take-over');
          setTimeout(done, 3000);
        });
        location.reload();
        return false;
      }
      reg.addEventListener('updatefound', () => {
        const next = reg.installing;
        if (!next) return;
        next.addEventListener('statechange', () => {
          if (next.state === 'installed' && navigator.serviceWorker.controller) {
            window.tidyNewVersionReady = true;
            notice('A new version of Tidy Town is ready: it starts the next time you open the game.', { dismiss: true });
          }
        });
      });
      navigator.serviceWorker.ready.then(() => { window.tidyOfflineReady = true; });
    } catch (e) {
      console.warn('tidytown page: the game is not kept for offline play (' + e.message + ')');
    }
    return true;
  }

  async function start() {
    if (await keepBuild()) loadGame();
  }

  function loadGame() {
    const s = document.createElement('script');
    s.src = 'tidytown.js';
    s.async = true;
    s.onerror = () => Module.onAbort('the game\'s script did not download');
    document.body.appendChild(s);
  }

  // --- one game per save ---------------------------------------------------------------------------
  // The first tab holds the lock for as long as it lives; a second tab on the same save says so and
  // never starts, so it cannot write over the first one's progress.
  if (navigator.locks && navigator.locks.request) {
    navigator.locks.request('tidytown-save', { ifAvailable: true }, (lock) => {
      if (!lock) {
        hideLoading();
        window.tidySaveInUse = true;
        notice('Tidy Town is already open in another tab or window with this save. Close that one, ' +
               'then try again here.', { retry: true });
        return undefined;
      }
      start();
      return new Promise(() => {});  // held until the page goes
    });
  } else {
    start();
  }
  // The data file's loader reports a failed download by throwing from its request's handler.
  addEventListener('error', (e) => {
    if (failed) return;
    if (/NetworkError|tidytown\.data/.test(String(e.message || ''))) Module.onAbort('the game\'s data did not download');
  });
})();
