// Runs before the game starts: the persistent storage and sound on touch screens.

// The data folder (settings and leaderboards) lives in the browser's IndexedDB. It is read
// before main() runs, and written back after every file the game replaces in it: both save
// through a temporary file renamed over the old one, so a rename into /data is a save point.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function() {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('morvek-data');
  FS.syncfs(true, function(err) {
    if (err) console.warn('morvek: could not read the saved data: ' + err);
    removeRunDependency('morvek-data');
  });
  var syncing = false, again = false;
  Module['morvekSaves'] = 0;  // completed write-backs, for tests
  function persist() {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function(err) {
      syncing = false;
      if (err) console.warn('morvek: could not save the data: ' + err);
      else Module['morvekSaves']++;
      if (again) { again = false; persist(); }
    });
  }
  var rename = FS.rename;
  FS.rename = function(from, to) {
    var result = rename.apply(this, arguments);
    if (String(to).indexOf('/data/') === 0) persist();
    return result;
  };
  Module['morvekPersist'] = persist;
  // Whether a write-back is running or waiting (a page closed then may lose the last save).
  Module['morvekSavePending'] = function() { return syncing || again; };
});

// Browsers start sound only after a gesture. SDL resumes its audio context on the first
// touchstart, which browsers do not count as one, so a touch-only phone stayed silent: resume it
// on the events that do count.
(function() {
  var events = ['touchend', 'pointerup', 'keydown', 'mousedown'];
  function resume() {
    var sdl = Module['SDL2'];
    var context = sdl && sdl.audioContext;
    if (!context) return;
    if (context.state === 'suspended') context.resume();
    if (context.state === 'running') {
      events.forEach(function(e) { window.removeEventListener(e, resume, true); });
    }
  }
  events.forEach(function(e) { window.addEventListener(e, resume, true); });
})();
