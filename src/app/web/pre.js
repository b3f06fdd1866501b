// Runs inside the game's program before main(): claims the record for this tab, mounts
// the record's folder from IndexedDB (main waits until it is loaded), turns the page's
// query string into the game's command line, and offers the automation hook.

// One tab at a time plays on the record. Each tab loads the record's files into its own
// memory and writes what it changed back to IndexedDB whole, so two tabs playing at
// once would overwrite each other's progress (and count the hourly videos each on its
// own). A Web Lock holds the claim for the tab's life; where the browser has no Web
// Locks, the tabs ask each other over a BroadcastChannel, which a playing tab always
// answers. A tab whose claim is refused never loads the record, and says why.
var maRecordClaim = 'monster-arena-record';
var maRecordRefusal = 'The game is already open in another tab of this browser. ' +
  'Play there, or close that tab and reload this page.';

function maClaimRecord(granted, refused) {
  var me = Date.now() + '-' + String(Math.random()).slice(2);
  var state = 'asking';
  var leaving = false;
  var locks = typeof navigator !== 'undefined' && navigator.locks && navigator.locks.request ? navigator.locks : null;
  var channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel(maRecordClaim) : null;
  var play = function () {
    if (state !== 'asking') return;
    state = 'playing';
    granted();
  };
  var stop = function () {
    if (state !== 'asking') return;
    state = 'refused';
    if (channel) channel.close();
    refused();
  };
  if (channel) {
    channel.onmessage = function (e) {
      var m = e.data || {};
      // Two tabs asking at once over the channel: the one that asked first plays.
      var mine = (state === 'playing' && !leaving) || (state === 'asking' && !locks && me < String(m.id));
      if (m.type === 'hello' && m.id !== me && mine) channel.postMessage({type: 'busy', to: m.id});
      else if (m.type === 'busy' && m.to === me) stop();
    };
    // A tab being left stops answering, so the page it reloads into is not refused.
    window.addEventListener('pagehide', function () { leaving = true; });
    window.addEventListener('pageshow', function () { leaving = false; });
  }
  if (locks) {
    // A tab reloaded or sent to another address lets its lock go as it unloads, which
    // may be a moment after the next page asks: that page waits a little for it.
    var controller = typeof AbortController === 'function' ? new AbortController() : null;
    var timer = setTimeout(function () { if (controller) controller.abort(); else stop(); }, 2000);
    try {
      locks.request(maRecordClaim, controller ? {signal: controller.signal} : {ifAvailable: true}, function (lock) {
        clearTimeout(timer);
        if (!lock) return stop();
        play();
        return new Promise(function () {});  // held until the tab goes
      }).catch(function () { stop(); });
      return;
    } catch (e) {
      clearTimeout(timer);
      locks = null;
    }
  }
  if (channel) {
    channel.postMessage({type: 'hello', id: me});
    setTimeout(play, 500);
  } else {
    play();  // nothing to ask
  }
}

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  addRunDependency('saved-record');
  maClaimRecord(function () {
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function (e) {
      if (e) err('the saved record could not be read (' + e + '); starting a new one');
      removeRunDependency('saved-record');
    });
  }, function () {
    if (Module.maRefused) Module.maRefused(maRecordRefusal);
  });
});

// Query parameters the page passes on to the game, as its command-line options.
// Anything else in the address is not the game's business and is left alone.
(function () {
  var options = {
    'config': '--remote-config-url',
    'seed': '--seed',
    'bots': '--bots',
    'food': '--food',
    'battle-mode': '--battle-mode',
    'log-level': '--log-level',
  };
  var flags = {'autopilot': '--autopilot'};
  var args = [];
  var query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
  query.forEach(function (value, key) {
    if (key === 'config' && value === '') return;  // ?config= : the built-in values
    if (Object.prototype.hasOwnProperty.call(options, key)) args.push(options[key] + '=' + value);
    else if (Object.prototype.hasOwnProperty.call(flags, key) && value !== '0') args.push(flags[key]);
  });
  // The designer's tuning served beside the page, unless ?config= names another.
  if (!query.has('config')) args.push('--remote-config-url=tuning.json');
  Module['arguments'] = args;
  // ?replay=<address>: the page fetches the replay file (at most the game's cap of
  // 4 MiB) before the game starts, and the game plays it instead of a new game.
  var replay = query.get('replay');
  if (replay) {
    Module['preRun'] = Module['preRun'] || [];
    Module['preRun'].push(function () {
      addRunDependency('replay');
      fetch(replay).then(function (r) {
        if (!r.ok) throw new Error('HTTP ' + r.status);
        return r.arrayBuffer();
      }).then(function (buffer) {
        if (buffer.byteLength > 4 * 1024 * 1024) throw new Error('more than a replay may be');
        FS.writeFile('/replay.mareplay', new Uint8Array(buffer));
        args.push('--replay=/replay.mareplay');
      }).catch(function (e) {
        err('the replay ' + replay + ' could not be fetched (' + e.message + '); the game starts instead');
      }).then(function () { removeRunDependency('replay'); });
    });
  }
  // A browser without a screen refresh (headless) draws on a timer: ?loop=timer.
  Module['maTimerLoop'] = query.get('loop') === 'timer';
})();

// window.monsterArena.command('{"cmd":"state"}') -> '{"frame":...}': the automation
// protocol of the desktop game, one JSON command in, one JSON reply out.
if (typeof window !== 'undefined') {
  window.monsterArena = window.monsterArena || {};
  window.monsterArena.command = function (line) {
    if (!runtimeInitialized) return JSON.stringify({error: 'the game is still loading'});
    return Module.ccall('ma_web_command', 'string', ['string'], [String(line)]);
  };
  // Whether the record's last change has reached IndexedDB.
  window.monsterArena.saved = function () {
    var s = Module.maPersist;
    return !s || (!s.running && !s.again);
  };
  // A replay file dropped on the page is watched at once; EXIT returns to the game.
  window.monsterArena.watchReplay = function (bytes) {
    if (!runtimeInitialized) return 'the game is still loading';
    if (bytes.byteLength > 4 * 1024 * 1024) return 'more than a replay may be';
    FS.writeFile('/dropped.mareplay', new Uint8Array(bytes));
    return Module.ccall('ma_web_watch_replay', 'string', ['string'], ['/dropped.mareplay']);
  };
  window.addEventListener('dragover', function (e) { e.preventDefault(); });
  window.addEventListener('drop', function (e) {
    e.preventDefault();
    var file = e.dataTransfer && e.dataTransfer.files && e.dataTransfer.files[0];
    if (!file) return;
    file.arrayBuffer().then(function (bytes) {
      var why = window.monsterArena.watchReplay(bytes);
      if (why) err('the dropped file is not a replay this game can play: ' + why);
    });
  });
  var flush = function () {
    if (runtimeInitialized) Module.ccall('ma_web_flush', null, [], []);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
}
