// The browser's side of the web build: HTTP through fetch(), the data folder in IndexedDB, and the page
// hooks. Linked into malltower.js with --js-library; the C++ side declares these in platform/net/WebFetch.h
// and platform/store/WebStorage.h.
mergeInto(LibraryManager.library, {
  // Transfers by id. Each one runs on its own; the game polls it once a frame, so nothing here calls
  // into the game and nothing waits.
  $MtFetch: {next: 1, live: {}},

  mt_fetch_start__deps: ['$MtFetch'],
  mt_fetch_start: function(urlPtr, connectMs, totalMs, cap) {
    var url = UTF8ToString(urlPtr);
    var id = MtFetch.next++;
    var r = {done: false, status: 0, statusText: '', headers: [], chunks: [], received: 0, length: -1,
             error: 0, text: '', controller: new AbortController(), connectTimer: 0, totalTimer: 0};
    MtFetch.live[id] = r;
    // error kinds: 1 connection (also timeouts, a refused redirect, the cross-origin check), 3 too large
    function fail(kind, text) {
      if (r.done) return;
      r.done = true;
      r.error = kind;
      r.text = text;
      r.chunks = [];
      clearTimeout(r.connectTimer);
      clearTimeout(r.totalTimer);
      r.controller.abort();
    }
    r.fail = fail;
    var origin;
    try {
      origin = new URL(url).origin;
    } catch (e) {
      fail(1, 'malformed URL');
      return id;
    }
    // Connecting ends with the response's headers: fetch() tells nothing earlier.
    if (connectMs > 0)
      r.connectTimer = setTimeout(function() { fail(1, 'no answer within ' + connectMs + ' ms'); }, connectMs);
    if (totalMs > 0)
      r.totalTimer = setTimeout(function() { fail(1, 'not finished within ' + totalMs + ' ms'); }, totalMs);
    fetch(url, {signal: r.controller.signal, redirect: 'follow', credentials: 'omit', cache: 'no-store'})
      .then(function(resp) {
        if (r.done) return;
        clearTimeout(r.connectTimer);
        // Redirects stay on the origin that was asked, as on the desktop; the browser has followed
        // them already, so a body from elsewhere is thrown away unread.
        if (resp.redirected && new URL(resp.url).origin !== origin) {
          fail(1, 'refused the redirect to "' + resp.url + '" (only the same scheme, host and port are followed)');
          return;
        }
        r.status = resp.status;
        r.statusText = resp.statusText;
        resp.headers.forEach(function(value, name) { r.headers.push(name, value); });
        var length = resp.headers.get('content-length');
        if (length !== null && /^[0-9]+$/.test(length)) r.length = Number(length);
        if (cap > 0 && r.length > cap) {
          fail(3, 'the body of ' + r.length + ' bytes is over the cap of ' + cap + ' bytes');
          return;
        }
        if (!resp.body) {
          r.done = true;
          clearTimeout(r.totalTimer);
          return;
        }
        var reader = resp.body.getReader();
        function pump() {
          return reader.read().then(function(step) {
            if (r.done) return;
            if (step.done) {
              r.done = true;
              clearTimeout(r.totalTimer);
              return;
            }
            r.received += step.value.length;
            if (cap > 0 && r.received > cap) {
              // A server that sent no length, or a false one: stop at the cap.
              fail(3, 'the body is over the cap of ' + cap + ' bytes');
              return;
            }
            r.chunks.push(step.value);
            return pump();
          });
        }
        return pump();
      })
      .catch(function(e) {
        // The browser tells a refused connection, an unknown host and a failed cross-origin check
        // apart only in its console: all are connection errors here.
        fail(1, 'no response (network error or refused by the cross-origin check): ' + e);
      });
    return id;
  },

  mt_fetch_done__deps: ['$MtFetch'],
  mt_fetch_done: function(id) {
    var r = MtFetch.live[id];
    return !r || r.done ? 1 : 0;
  },

  mt_fetch_received__deps: ['$MtFetch'],
  mt_fetch_received: function(id) {
    var r = MtFetch.live[id];
    return r ? r.received : 0;
  },

  mt_fetch_length__deps: ['$MtFetch'],
  mt_fetch_length: function(id) {
    var r = MtFetch.live[id];
    return r ? r.length : -1;
  },

  mt_fetch_status__deps: ['$MtFetch'],
  mt_fetch_status: function(id) {
    var r = MtFetch.live[id];
    return r ? r.status : 0;
  },

  mt_fetch_error__deps: ['$MtFetch'],
  mt_fetch_error: function(id) {
    var r = MtFetch.live[id];
    return r ? r.error : 1;
  },

  // The error text, the status text or the headers ("name\nvalue\n" pairs), in memory the caller frees.
  mt_fetch_text__deps: ['$MtFetch', 'malloc'],
  mt_fetch_text: function(id, which) {
    var r = MtFetch.live[id];
    var s = !r ? 'no such transfer' : which === 0 ? r.text : which === 1 ? r.statusText
          : r.headers.map(function(part) { return part + '\n'; }).join('');
    var size = lengthBytesUTF8(s) + 1;
    var ptr = _malloc(size);
    if (ptr) stringToUTF8(s, ptr, size);
    return ptr;
  },

  mt_fetch_body_size__deps: ['$MtFetch'],
  mt_fetch_body_size: function(id) {
    var r = MtFetch.live[id];
    return r ? r.received : 0;
  },

  // Copies the body into the game's memory at ptr (mt_fetch_body_size bytes) and lets the chunks go.
  mt_fetch_body_copy__deps: ['$MtFetch'],
  mt_fetch_body_copy: function(id, ptr) {
    var r = MtFetch.live[id];
    if (!r) return;
    var at = ptr;
    for (var i = 0; i < r.chunks.length; i++) {
      HEAPU8.set(r.chunks[i], at);
      at += r.chunks[i].length;
    }
    r.chunks = [];
  },

  // Stops a transfer that is still running and forgets it.
  mt_fetch_close__deps: ['$MtFetch'],
  mt_fetch_close: function(id) {
    var r = MtFetch.live[id];
    if (!r) return;
    if (!r.done) r.fail(1, 'request cancelled');
    delete MtFetch.live[id];
  },

  // The data folder lives in IndexedDB: loaded before the game boots, written back after every frame
  // in which a file under it changed (a commit of the preference store, a ledger, an ad record).
  // One flush is one IndexedDB transaction, so a reload keeps the last flushed state whole.
  $MtStore: {state: 0, root: '', dirty: false, syncing: false, flushes: 0, failures: 0, told: false},

  mt_storage_mount__deps: ['$MtStore', '$FS', '$IDBFS'],
  mt_storage_mount: function(pathPtr) {
    var root = UTF8ToString(pathPtr);
    MtStore.root = root;
    Module['mtStore'] = MtStore;
    FS.mkdirTree(root);
    var inside = function(path) { return typeof path === 'string' && path.indexOf(root) === 0; };
    var mark = function(path) { if (inside(path)) MtStore.dirty = true; };
    var write = FS.write, rename = FS.rename, unlink = FS.unlink, truncate = FS.truncate, ftruncate = FS.ftruncate;
    FS.write = function(stream) { mark(stream.path); return write.apply(FS, arguments); };
    FS.rename = function(from, to) { mark(from); mark(to); return rename.apply(FS, arguments); };
    FS.unlink = function(path) { mark(path); return unlink.apply(FS, arguments); };
    FS.truncate = function(path) { mark(path); return truncate.apply(FS, arguments); };
    FS.ftruncate = function(fd) {
      var stream = FS.getStream(fd);
      if (stream) mark(stream.path);
      return ftruncate.apply(FS, arguments);
    };
    var refuse = function(why) {
      MtStore.state = 2;
      console.error('malltower: the browser refused storage (' + why + '); progress cannot be saved');
    };
    try {
      if (!(window.indexedDB || window.mozIndexedDB || window.webkitIndexedDB)) { refuse('no IndexedDB'); return; }
      FS.mount(IDBFS, {}, root);
    } catch (e) {
      refuse(e);
      return;
    }
    FS.syncfs(true, function(err) {
      if (err) refuse(err);
      else MtStore.state = 1;
    });
    // A tab being hidden or closed may never run another frame: flush what is left now.
    var flushNow = function() { if (MtStore.state === 1 && MtStore.dirty) _mt_storage_flush(); };
    document.addEventListener('visibilitychange', flushNow);
    window.addEventListener('pagehide', flushNow);
  },

  // 0 while loading, 1 ready, 2 refused (the game then runs on a read-only folder and says so).
  mt_storage_state__deps: ['$MtStore'],
  mt_storage_state: function() { return MtStore.state; },

  mt_storage_flush__deps: ['$MtStore', '$FS'],
  mt_storage_flush: function() {
    if (MtStore.state !== 1 || !MtStore.dirty || MtStore.syncing) return;
    MtStore.dirty = false;
    MtStore.syncing = true;
    FS.syncfs(false, function(err) {
      MtStore.syncing = false;
      if (!err) {
        MtStore.flushes++;
        return;
      }
      // Quota or a closed database: the files stay marked, so the next frame tries again.
      MtStore.dirty = true;
      MtStore.failures++;
      if (!MtStore.told) console.error('malltower: could not write the data folder to IndexedDB: ' + err);
      MtStore.told = true;
    });
  },

  // Storage refused: the folder stays in memory, read-only (0555), so the preference store opens it as it
  // would a read-only folder on the desktop and the game tells the player.
  mt_storage_refuse_writes__deps: ['$FS'],
  mt_storage_refuse_writes: function(pathPtr) { FS.chmod(UTF8ToString(pathPtr), 0x16d); },

  // The page's ?bench= (0 none, 1 the full tower headless, 2 drawn) and its result.
  mt_page_bench_mode: function() {
    var b = Module['mtBench'];
    return b === 'tower' ? 1 : b === 'tower-drawn' ? 2 : 0;
  },
  mt_page_bench_done: function(frames, ms, errorPtr) {
    var error = UTF8ToString(errorPtr);
    if (Module['mtBenchDone']) Module['mtBenchDone'](error ? {error: error} : {frames: frames, msPerFrame: ms / frames});
  },

  // The page's hooks (web/index.html): the game has booted, or could not.
  // SDL's audio calls these runtime helpers from its own inline JavaScript.
  mt_page_ready__deps: ['$autoResumeAudioContext', '$dynCall'],
  mt_page_ready: function() { if (Module['mtReady']) Module['mtReady'](); },
  mt_page_failed: function(textPtr) { if (Module['mtFailed']) Module['mtFailed'](UTF8ToString(textPtr)); },
  mt_page_quit: function() { if (Module['mtQuit']) Module['mtQuit'](); },
});
