// Runs inside the game's program before main(): mounts the record's folder from
// IndexedDB (main waits until it is loaded), turns the page's query string into the
// game's command line, and offers the automation hook.

Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
  FS.mkdir('/data');
  FS.mount(IDBFS, {}, '/data');
  addRunDependency('saved-record');
  FS.syncfs(true, function (e) {
    if (e) err('the saved record could not be read (' + e + '); starting a new one');
    removeRunDependency('saved-record');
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
  var flush = function () {
    if (runtimeInitialized) Module.ccall('ma_web_flush', null, [], []);
  };
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') flush();
  });
  window.addEventListener('pagehide', flush);
}
