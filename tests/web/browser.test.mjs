// The web version in headless Chromium, served from 127.0.0.1: the menu appears with
// the designer's tuning served beside the page in effect, a
// tap on PLAY starts a round whose arena is on screen, the rotate prompt and a hidden
// tab pause the round, a round lost goes back to a menu with its monster on screen and
// no joystick, the record survives a reload, and the menu's own screens are drawn.
// The game is driven through window.monsterArena.command, the desktop's automation
// protocol; presses are real touch events on the canvas.
//
//   MA_WEB_SITE      the built page (default ../../build-web/site)
//   CHROMIUM         the browser (default: Debian's)
//   MA_WEB_FIGURES   where to write the measured figures as JSON (optional)
//   MA_WEB_SHOTS     where to keep the screenshots (optional)

import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import http from 'node:http';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

import { changedShare, commonColours, decodePng } from './png.mjs';
import { textBoxFaults } from './text_boxes.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = process.env.MA_WEB_SITE || path.join(root, 'build-web', 'site');
const shots = process.env.MA_WEB_SHOTS || '';
const browserPath =
  process.env.CHROMIUM || ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => existsSync(p));
const figures = {};

let server;
let baseUrl;
let browser;
let context;
let page;
const consoleLines = [];

function startServer() {
  return new Promise((resolve, reject) => {
    server = spawn('python3', [path.join(root, 'scripts', 'web-server.py'), '--root', site, '--port', '0'], {
      stdio: ['ignore', 'pipe', 'inherit'],
      env: { ...process.env, MA_WEB_SERVER_QUIET: '1' },
    });
    server.on('error', reject);
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
    let out = '';
    server.stdout.on('data', (chunk) => {
      out += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
  });
}

// One automation command through the page's hook.
async function command(cmd) {
  const reply = await page.evaluate((line) => window.monsterArena.command(line), JSON.stringify(cmd));
  return JSON.parse(reply);
}

async function waitForMenu() {
  await page.waitForFunction(() => window.monsterArenaPage && window.monsterArenaPage.menuShownMs !== null, null, {
    timeout: 120_000,
  });
}

async function screenshot(name) {
  const png = await page.screenshot({ type: 'png' });
  if (shots) {
    mkdirSync(shots, { recursive: true });
    writeFileSync(path.join(shots, `${name}.png`), png);
  }
  return decodePng(png);
}

// The page point at the middle of a shown widget, found through the `locate` command
// (canvas pixels from the top left, with the canvas size).
async function widgetCentre(name) {
  const where = await command({ cmd: 'locate', target: name });
  assert.ok(!where.error, `locate ${name}: ${where.error}`);
  const box = await page.locator('#canvas').boundingBox();
  const [w, h] = where.canvas;
  return {
    x: box.x + (box.width * (where.left + where.right)) / 2 / w,
    y: box.y + (box.height * (where.top + where.bottom)) / 2 / h,
  };
}

// A real tap on a widget of the game.
async function tapWidget(name) {
  const { x, y } = await widgetCentre(name);
  await page.touchscreen.tap(x, y);
}

// Waits until the page has drawn this many more frames.
async function waitFrames(n) {
  const start = (await command({ cmd: 'frame-stats' })).interval.frames;
  await page.waitForFunction(
    (target) => JSON.parse(window.monsterArena.command('{"cmd":"frame-stats"}')).interval.frames >= target,
    start + n,
    { timeout: 10_000 },
  );
}

// A round running now: after one that ended (a dead zone, a bot), back to the menu and
// PLAY again through the protocol.
// Waits until a widget is on screen (the end-of-round buttons come after a delay).
async function waitShown(name) {
  await page.waitForFunction(
    (target) => !JSON.parse(window.monsterArena.command(JSON.stringify({ cmd: 'locate', target }))).error,
    name,
    { timeout: 10_000 },
  );
}

async function ensureRound() {
  let state = await command({ cmd: 'state' });
  if (state.gameStatus === 2 && state.paused) await command({ cmd: 'click', target: 'btnResume' });
  if (state.gameStatus === 2) {
    // A resumed round counts 3-2-1 down before it moves.
    await page.waitForFunction(
      () => JSON.parse(window.monsterArena.command('{"cmd":"state"}')).resumeCountdown === 0,
      null,
      { timeout: 10_000 },
    );
    return;
  }
  if (state.gameStatus === 3) {
    await waitShown('ExitToMenu');
    await command({ cmd: 'click', target: 'ExitToMenu' });
  }
  await command({ cmd: 'click', target: 'butStartGame' });
  await page.waitForFunction(
    () => JSON.parse(window.monsterArena.command('{"cmd":"state"}')).gameStatus === 2,
    null,
    { timeout: 10_000 },
  );
}

// The page plays with the designer's tuning served beside it (site/tuning.json): once
// its values are in effect, the dead-zone waves go, since these tests steer blind and
// the round should last.
async function shippedTuningThenNoZones() {
  const doc = JSON.parse(readFileSync(path.join(site, 'tuning.json'), 'utf8'));
  const [a, b, c, d] = doc.DeathZonesFormulaCoefficients.split(',').map(Number);
  await page.waitForFunction(
    (limit) => {
      const s = JSON.parse(window.monsterArena.command('{"cmd":"state"}'));
      return s.deadZones && s.deadZones.limitOfZones === limit;
    },
    doc.limitOfZones,
    { timeout: 10_000 },
  );
  const zones = (await command({ cmd: 'state' })).deadZones;
  for (const [got, want] of [[zones.a, a], [zones.b, b], [zones.c, c], [zones.d, d]])
    assert.ok(Math.abs(got - want) < 1e-6, `the zone formula is the tuning's (${got} for ${want})`);
  for (const zone of zones.zones) assert.equal(zone.timeWarningZone, doc.timeWarningPhase, 'zones warn as the tuning says');
  const inForce = await command({ cmd: 'tuning' });
  // After a reload the copy kept from the last fetch may still be in force.
  assert.ok(['page', 'cache'].includes(inForce.source), `the tuning beside the page (or its copy): ${inForce.source}`);
  assert.deepEqual(inForce.warnings, [], 'the shipped tuning passes its check');
  assert.ok(await page.locator('#tuning').isHidden(), 'no tuning banner without warnings');
  const tuned = await command({ cmd: 'remote-config', values: { DeathZonesFormulaCoefficients: '0,0,0,0', limitOfZones: 0 } });
  assert.ok(!tuned.error, tuned.error);
  return doc;
}

// The health a round starts with on the first monster under the document.
function startHealth(doc) {
  return Number(doc.StartParameters1.split(',')[1]);
}

async function shown(name) {
  const o = await command({ cmd: 'find', name });
  assert.ok(!o.error, `find ${name}: ${o.error}`);
  return o.activeInHierarchy;
}

before(async () => {
  assert.ok(existsSync(path.join(site, 'index.html')), `no page in ${site}: run scripts/build-web first`);
  assert.ok(browserPath, 'no Chromium found (set CHROMIUM)');
  baseUrl = await startServer();
  browser = await chromium.launch({
    executablePath: browserPath,
    headless: true,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage'],
  });
  // A phone held sideways.
  context = await browser.newContext({ viewport: { width: 960, height: 540 }, hasTouch: true, isMobile: true });
  page = await context.newPage();
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  page.on('pageerror', (e) => consoleLines.push(`pageerror: ${e.message}`));
});

after(async () => {
  if (process.env.MA_WEB_FIGURES) writeFileSync(process.env.MA_WEB_FIGURES, JSON.stringify(figures, null, 2) + '\n');
  if (browser) await browser.close();
  if (server) {
    server.removeAllListeners('exit');
    server.kill();
  }
});

let menuPicture;
let menuPrefs;
let shippedTuning;

test('the main menu appears', async (t) => {
  t.after(() => {
    if (t.passed === false) console.log(consoleLines.join('\n'));
  });
  await page.goto(`${baseUrl}?seed=7`);
  await waitForMenu();
  figures.timeToMenuMs = await page.evaluate(() => window.monsterArenaPage.menuShownMs);
  assert.equal(await page.title(), 'Monster Arena');
  assert.equal(await shown('objMainMenu'), true);
  assert.equal(await shown('objGameInterface'), false);
  menuPrefs = (await command({ cmd: 'prefs' })).prefs;
  shippedTuning = await shippedTuningThenNoZones();
  // A first visit (a fresh profile): the values the scene took when it started are the
  // served document's too, not only those read again when it arrived.
  assert.equal((await command({ cmd: 'state' })).All_Variables.standartMaxHp, startHealth(shippedTuning));
  const buttons = await command({ cmd: 'buttons' });
  assert.ok(buttons.buttons.includes('butStartGame'), JSON.stringify(buttons));
  assert.equal(await page.isVisible('#start'), true, 'the "tap to start" layer is up');
  await page.waitForTimeout(500);
  menuPicture = await screenshot('menu');
  assert.ok(commonColours(menuPicture) >= 3, 'the menu is drawn, not a blank canvas');
});

let menuClear;

test('tap to start unlocks the sound', async () => {
  await page.touchscreen.tap(480, 270);
  await page.waitForSelector('#start', { state: 'hidden' });
  await waitFrames(10);
  menuClear = await screenshot('menu-clear');
  const audio = await page.evaluate(async () => {
    const sdl = window.Module.SDL2;
    if (!sdl || !sdl.audioContext) return 'none';
    for (let i = 0; i < 50 && sdl.audioContext.state !== 'running'; i++) await new Promise((r) => setTimeout(r, 50));
    return sdl.audioContext.state;
  });
  assert.equal(audio, 'running');
});

test('a tap on PLAY starts a round and the arena is on screen', async () => {
  await tapWidget('butStartGame');
  await page.waitForFunction(
    () => JSON.parse(window.monsterArena.command('{"cmd":"find","name":"objGameInterface"}')).activeInHierarchy,
    null,
    { timeout: 10_000 },
  );
  assert.equal(await shown('objMainMenu'), false);
  const round = (await command({ cmd: 'state' })).player;
  assert.equal(round.pMaxHealth, startHealth(shippedTuning), 'the first round has the served health');
  // Let the bots move in for a few seconds of play, steering the player too.
  await command({ cmd: 'input', horizontal: 0.7, vertical: 0.3 });
  const before = await command({ cmd: 'frame-stats' });
  await page.waitForTimeout(4000);
  const arena = await screenshot('arena');
  const stats = await command({ cmd: 'frame-stats' });
  figures.framesIn4s = stats.interval.frames - before.interval.frames;
  figures.frameIntervalMsMedian = stats.interval.frameMsMedian;
  figures.frameWorkMsMedian = stats.work.frameMsMedian;
  figures.frameWorkMsP99 = stats.work.frameMsP99;
  figures.renderer = stats.renderer;
  const colours = commonColours(arena);
  figures.arenaColours = colours;
  figures.menuColours = commonColours(menuPicture);
  const changed = changedShare(menuPicture, arena);
  figures.changedFromMenu = changed;
  assert.ok(colours >= 12, `the arena shows many colours (${colours})`);
  assert.ok(changed > 0.25, `the screen is no longer the menu (${(changed * 100).toFixed(0)}% changed)`);
  const state = await command({ cmd: 'state' });
  assert.ok(state.frame > 60, `the game has run (frame ${state.frame})`);
});

test('two fingers at once: one steers with the joystick, the other presses the boost', async () => {
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  // A bot may end the round in the middle of the gesture; that round proves nothing
  // about the fingers, so the gesture is made again in a fresh one.
  for (let attempt = 1; ; attempt++) {
    await ensureRound();
    const box = await page.locator('#canvas').boundingBox();
    const boost = await widgetCentre('btnTempSpeed');
    assert.equal((await command({ cmd: 'find', name: 'btnTempSpeed' })).interactable, true);
    await command({ cmd: 'input', horizontal: 0, vertical: 0 });
    await page.waitForTimeout(100);
    const start = (await command({ cmd: 'find', name: 'Player' })).position;

    // The first finger lands on the free left half and drags to the right: the joystick.
    const stick = { x: box.x + box.width * 0.2, y: box.y + box.height * 0.6, id: 1 };
    await touch('touchStart', [stick]);
    for (let dx = 10; dx <= 90; dx += 20) {
      await touch('touchMove', [{ ...stick, x: stick.x + dx }]);
      await page.waitForTimeout(30);
    }
    const held = { ...stick, x: stick.x + 90 };
    await page.waitForTimeout(600);
    const steered = (await command({ cmd: 'find', name: 'Player' })).position;
    // The second finger lands on the boost while the first still holds the stick, and
    // the stick keeps steering; lifting both ends the press on the button: a click.
    const finger = { ...boost, id: 2 };
    await touch('touchStart', [held, finger]);
    await page.waitForTimeout(400);
    const moved = (await command({ cmd: 'find', name: 'Player' })).position;
    await touch('touchEnd', []);
    await page.waitForTimeout(100);

    const after = await command({ cmd: 'state' });
    if (after.gameStatus !== 2 && attempt < 4) continue;
    assert.equal(
      (await command({ cmd: 'find', name: 'btnTempSpeed' })).interactable,
      false,
      `the boost was used (status ${after.gameStatus}, ${JSON.stringify(after.playerCreature)}, boost at ${JSON.stringify(boost)})`,
    );
    assert.ok(steered[0] - start[0] > 0.5, `the joystick steered the player right (${start[0]} -> ${steered[0]})`);
    assert.ok(moved[0] - steered[0] > 0.2, `and kept steering under two fingers (${steered[0]} -> ${moved[0]})`);
    return;
  }
});

test('the rotate prompt and a hidden tab pause the round; it runs on afterwards', async () => {
  await ensureRound();
  await command({ cmd: 'input', horizontal: 1, vertical: 0 });
  // The phone turned upright: the prompt covers the game, and the round stands still.
  await page.setViewportSize({ width: 540, height: 960 });
  await page.waitForSelector('#rotate', { state: 'visible' });
  // The media query's change event may come a frame after the prompt is drawn.
  await page.waitForFunction(() => JSON.parse(window.monsterArena.command('{"cmd":"pause"}')).paused, null, {
    timeout: 5_000,
  });
  let pause = await command({ cmd: 'pause' });
  assert.deepEqual(pause.reasons, ['rotate-prompt']);
  const before = await command({ cmd: 'state' });
  const standing = (await command({ cmd: 'find', name: 'Player' })).position;
  await waitFrames(30);
  const during = await command({ cmd: 'state' });
  assert.equal(during.frame, before.frame, 'no logic step behind the prompt');
  assert.equal(during.gameTime, before.gameTime);
  assert.deepEqual((await command({ cmd: 'find', name: 'Player' })).position, standing, 'the player stands still');
  // Turned back: a 3-2-1 countdown, then the round runs on.
  await page.setViewportSize({ width: 960, height: 540 });
  await page.waitForSelector('#rotate', { state: 'hidden' });
  await waitFrames(30);
  assert.equal((await command({ cmd: 'pause' })).paused, false);
  const counting = await command({ cmd: 'state' });
  assert.ok(counting.resumeCountdown >= 1, `the countdown runs (${counting.resumeCountdown})`);
  assert.equal(counting.gameTime, before.gameTime, 'the round waits for the countdown');
  assert.equal(await shown('objResumeCountdown'), true);
  await page.waitForFunction(() => JSON.parse(window.monsterArena.command('{"cmd":"state"}')).resumeCountdown === 0, null, {
    timeout: 10_000,
  });
  await waitFrames(10);
  const after = await command({ cmd: 'state' });
  assert.ok(after.frame > during.frame + 10, `the round runs again (${during.frame} -> ${after.frame})`);
  assert.ok(after.gameTime > before.gameTime, 'and moves after it');

  // The tab hidden (as the browser tells the page), then shown again.
  await page.evaluate(() => {
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  pause = await command({ cmd: 'pause' });
  assert.deepEqual(pause.reasons, ['tab-hidden']);
  await page.evaluate(() => {
    delete document.visibilityState;
    document.dispatchEvent(new Event('visibilitychange'));
  });
  assert.equal((await command({ cmd: 'pause' })).paused, false);
  // Back to the pause panel, whose resume counts down again.
  assert.equal((await command({ cmd: 'state' })).paused, true);
  assert.equal(await shown('objPausePanel'), true);
  await click('btnResume');
  assert.ok((await command({ cmd: 'state' })).resumeCountdown >= 1);
});

test('a reload keeps the record', async () => {
  // Food eaten in the round raises the DNA the record keeps (Data_Exp); keep steering
  // until some has been eaten.
  const directions = [[1, 0], [0, 1], [-1, 0], [0, -1]];
  let exp = menuPrefs.Data_Exp;
  for (let i = 0; i < 40 && exp === menuPrefs.Data_Exp; i++) {
    await ensureRound();
    const [h, v] = directions[Math.floor(i / 5) % directions.length];
    await command({ cmd: 'input', horizontal: h, vertical: v });
    await page.waitForTimeout(250);
    exp = (await command({ cmd: 'prefs' })).prefs.Data_Exp;
  }
  assert.notEqual(exp, menuPrefs.Data_Exp, 'the round wrote DNA to the record');
  await command({ cmd: 'input', horizontal: 0, vertical: 0 });
  await page.waitForFunction(() => window.monsterArena.saved(), null, { timeout: 10_000 });
  await page.reload();
  await waitForMenu();
  await shippedTuningThenNoZones();
  // The round ran on until the reload and may have eaten more: the record holds at
  // least what it held when the page said it was saved.
  const kept = (await command({ cmd: 'prefs' })).prefs;
  assert.ok(kept.Data_Exp >= exp, `the record kept its DNA (${exp} before the reload, ${kept.Data_Exp} after)`);
});

// Loses the round now under way: the food turns deadly (foodHPfixed) and the player is
// steered to the nearest piece until the round ends; then `tuning`, the document the
// page had, is in effect again.
async function loseRound(tuning) {
  const deadly = await command({ cmd: 'remote-config', values: { ...tuning, foodHPfixed: -1000 } });
  assert.ok(!deadly.error, deadly.error);
  let state = await command({ cmd: 'state' });
  for (let i = 0; i < 240 && state.gameStatus !== 3; i++) {
    const me = state.playerCreature.position;
    let best = null;
    for (const food of state.foods || []) {
      if (food.active === false) continue;
      const d = Math.hypot(food.position[0] - me[0], food.position[1] - me[1]);
      if (!best || d < best.d) best = { d, dx: food.position[0] - me[0], dy: food.position[1] - me[1] };
    }
    if (best) await command({ cmd: 'input', horizontal: best.dx / Math.max(best.d, 1e-6), vertical: best.dy / Math.max(best.d, 1e-6) });
    await page.waitForTimeout(250);
    state = await command({ cmd: 'state' });
  }
  assert.equal(state.gameStatus, 3, 'the round ended');
  await command({ cmd: 'input', horizontal: 0, vertical: 0 });
  const back = await command({ cmd: 'remote-config', values: tuning });
  assert.ok(!back.error, back.error);
}

test('a lost round goes back to a menu with its monster on screen and no joystick', async () => {
  // After the reload: sound on again, then PLAY.
  await page.touchscreen.tap(480, 270);
  await page.waitForSelector('#start', { state: 'hidden' });
  await tapWidget('butStartGame');
  await page.waitForFunction(
    () => JSON.parse(window.monsterArena.command('{"cmd":"state"}')).gameStatus === 2,
    null,
    { timeout: 10_000 },
  );
  // The page's own tuning, served beside it.
  await loseRound(await page.evaluate(() => fetch('tuning.json').then((r) => r.json())));
  await waitShown('ExitToMenu');
  await waitFrames(5);
  const endOfRound = await screenshot('end-of-round');
  assert.ok(commonColours(endOfRound) >= 6, 'the end-of-round panel is drawn');
  await tapWidget('ExitToMenu');
  await page.waitForFunction(
    () => JSON.parse(window.monsterArena.command('{"cmd":"find","name":"objMainMenu"}')).activeInHierarchy,
    null,
    { timeout: 10_000 },
  );
  await waitFrames(60);

  // The camera is back on the menu's monster, and the picture is the menu's again.
  const monster = (await command({ cmd: 'find', name: 'objUIMonster' })).position;
  const stats = await command({ cmd: 'frame-stats' });
  assert.ok(
    Math.hypot(stats.camera[0] - monster[0], stats.camera[1] - monster[1]) < 0.5,
    `camera ${stats.camera} on the menu monster ${monster}`,
  );
  const menuAgain = await screenshot('menu-after-round');
  const changed = changedShare(menuClear, menuAgain);
  figures.menuAfterRoundChanged = changed;
  assert.ok(changed < 0.1, `the menu looks as it did at start (${(changed * 100).toFixed(0)}% changed)`);

  // A finger on the empty left half of the menu: no stick, nothing drawn.
  const cdp = await context.newCDPSession(page);
  const touch = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  const box = await page.locator('#canvas').boundingBox();
  const finger = { x: box.x + box.width * 0.04, y: box.y + box.height * 0.94, id: 1 };
  await touch('touchStart', [finger]);
  await touch('touchMove', [{ ...finger, x: finger.x + 60 }]);
  await waitFrames(5);
  const pressed = await command({ cmd: 'frame-stats' });
  const held = await screenshot('menu-pressed');
  await touch('touchEnd', []);
  assert.deepEqual(pressed.joystick, { enabled: false, active: false });
  const drawn = changedShare(menuAgain, held);
  assert.ok(drawn < 0.01, `nothing drawn under the finger (${(drawn * 100).toFixed(1)}% changed)`);
});

// A tap on a widget, then a few frames for the press to land and the screen to be drawn.
async function tapAndSettle(name) {
  await tapWidget(name);
  await waitFrames(5);
}

test("the menu's screens: no money, the shop's confirmation, a locked monster, start over, the rating prompt", async () => {
  assert.equal(await shown('objMainMenu'), true);
  // A nickname, with a Cyrillic letter that the filter drops as it is typed.
  const typed = await command({ cmd: 'text', target: 'txtPlayerNickNameField', value: 'AnnЖ' });
  assert.equal(typed.text, 'Ann');
  assert.equal((await command({ cmd: 'find', name: 'txtPlayerNickName' })).text, 'Ann');
  await waitFrames(5);
  const menu = await screenshot('menu-before-screens');
  // A damage level must cost more than the player holds: should the rounds so far have
  // paid that much, levels are bought (each dearer than the last) until it does.
  let state = await command({ cmd: 'state' });
  for (let i = 0; i < 20 && state.player.pExp >= state.prices.damage; ++i) {
    await tapAndSettle('buyImpro1');
    await tapAndSettle('confirmMenuAccept');
    state = await command({ cmd: 'state' });
  }
  assert.ok(state.player.pExp < state.prices.damage, `a damage level is out of reach (${state.player.pExp} DNA)`);
  await tapAndSettle('buyImpro1');
  assert.equal(await shown('subMenuNoMoney'), true);
  const noMoney = await screenshot('no-money');
  assert.ok(changedShare(menu, noMoney) > 0.2, 'the no-money sub-menu covers the menu');
  // Its video pays the missing DNA: then the improvement can be bought.
  await tapAndSettle('ShowRewardAd');
  await page.waitForFunction(
    () => {
      const s = JSON.parse(window.monsterArena.command('{"cmd":"state"}'));
      return s.player.pExp >= s.prices.damage;
    },
    null,
    { timeout: 30_000 },
  );
  await page.waitForFunction(
    () => JSON.parse(window.monsterArena.command('{"cmd":"find","name":"objMainMenu"}')).activeInHierarchy,
    null,
    { timeout: 10_000 },
  );
  await waitFrames(10);
  await tapAndSettle('buyImpro1');
  assert.equal(await shown('subConfirmMenuBuy'), true);
  await screenshot('shop-confirm');
  await tapAndSettle('confirmMenuCancel');
  assert.equal(await shown('subConfirmMenuBuy'), false);

  await tapAndSettle('ButtonRight');
  state = await command({ cmd: 'state' });
  assert.equal(state.currentMonster, 1);
  assert.equal(state.roster.LockSecondMonster, true, 'the second monster is locked for a new player');
  const locked = await screenshot('roster-locked');
  assert.ok(changedShare(menu, locked) > 0.01, 'the lock is drawn');
  await tapAndSettle('ButtonLeft');
  assert.equal((await command({ cmd: 'state' })).currentMonster, 0);

  await tapAndSettle('butAgainGame');
  assert.equal(await shown('subMenuAgainGame'), true);
  await screenshot('start-over');
  await tapAndSettle('newAgainGameCancel');
  assert.equal(await shown('subMenuAgainGame'), false);

  await tapAndSettle('ShowMarkMenu');
  assert.equal(await shown('subMenuMark'), true);
  await tapAndSettle('clickOnStar2');
  const rating = await screenshot('rating');
  assert.ok(changedShare(menu, rating) > 0.2, 'the rating prompt covers the menu');
  assert.equal((await command({ cmd: 'find', name: 'clickOnStar2' })).picture, 'ui/starFull');
  await tapAndSettle('clickOnButClose');
  assert.equal(await shown('subMenuMark'), false);
  assert.equal(await shown('objMenuMonster'), true, "the menu's monster is back");

  // After a reload the name and the DNA are still shown.
  const dna = (await command({ cmd: 'state' })).player.pExp;
  await page.waitForFunction(() => window.monsterArena.saved(), null, { timeout: 10_000 });
  await page.reload();
  await waitForMenu();
  assert.equal((await command({ cmd: 'find', name: 'txtPlayerNickName' })).text, 'Ann');
  assert.equal((await command({ cmd: 'find', name: 'txtPlayerNickNameField' })).text, 'Ann');
  assert.equal((await command({ cmd: 'find', name: 'txtPlayerExp' })).text, String(dna));
});

test('?config=URL fetches a tuning document through the browser and applies it', async () => {
  const doc = { baseCostMaxHealth: '11,22,33', DNAforFoodMonster: 42 };
  const tuning = http.createServer((req, res) => {
    res.writeHead(req.url === '/tuning.json' ? 200 : 404, {
      'Content-Type': 'application/json',
      'Access-Control-Allow-Origin': '*',
    });
    res.end(req.url === '/tuning.json' ? JSON.stringify(doc) : '{}');
  });
  await new Promise((resolve) => tuning.listen(0, '127.0.0.1', resolve));
  try {
    const url = `http://127.0.0.1:${tuning.address().port}/tuning.json`;
    await page.goto(`${baseUrl}?seed=7&config=${encodeURIComponent(url)}`);
    await waitForMenu();
    await page.waitForFunction(
      () => JSON.parse(window.monsterArena.command('{"cmd":"state"}')).RemoteSettingHelper.DNAforFoodMonster === 42,
      null,
      { timeout: 10_000 },
    );
    const settings = (await command({ cmd: 'state' })).RemoteSettingHelper;
    assert.equal(settings.sBaseCostMaxHealth, doc.baseCostMaxHealth);
    // The document lacks most of its group: the check says so, on the page too. On a
    // first visit the page's own first fetch keeps a copy that the game reads at start
    // ("cache"); the game's own fetch of the link follows it.
    await page.waitForFunction(
      () => JSON.parse(window.monsterArena.command('{"cmd":"tuning"}')).source === 'http',
      null,
      { timeout: 10_000 },
    );
    const inForce = await command({ cmd: 'tuning' });
    assert.equal(inForce.source, 'http');
    assert.equal(inForce.where, url);
    assert.equal(inForce.warnings.length, 1, JSON.stringify(inForce.warnings));
    assert.match(await page.locator('#tuning').innerText(), /1 warning[\s\S]*these 13 keys it lacks read as 0/);
    // The link's document stays with the link: the next plain visit plays with the
    // served tuning and the values the link's document alone carried are gone.
    await page.waitForFunction(() => window.monsterArena.saved(), null, { timeout: 10_000 });
    await page.goto(`${baseUrl}?seed=7`);
    await waitForMenu();
    await shippedTuningThenNoZones();
    const plain = (await command({ cmd: 'state' })).RemoteSettingHelper;
    assert.notEqual(plain.DNAforFoodMonster, doc.DNAforFoodMonster, 'the link\'s DNA per monster food is not kept');
    assert.notEqual(plain.sBaseCostMaxHealth, doc.baseCostMaxHealth, 'nor its prices');
  } finally {
    tuning.close();
  }
});

test('a ?config= answer of hundreds of MiB is cut off at 1 MiB, outside the game\'s memory', async () => {
  // An endless body of blanks, sent as fast as the browser takes it.
  const limit = 256 * 1024 * 1024;
  let sent = 0;
  let closed;
  const done = new Promise((resolve) => { closed = resolve; });
  const huge = http.createServer((req, res) => {
    res.writeHead(200, { 'Content-Type': 'application/json', 'Access-Control-Allow-Origin': '*' });
    const chunk = Buffer.alloc(64 * 1024, 0x20);
    const pump = () => {
      while (sent < limit) {
        sent += chunk.length;
        if (!res.write(chunk)) return void res.once('drain', pump);
      }
      res.end('{}');
    };
    res.on('close', () => closed());
    pump();
  });
  await new Promise((resolve) => huge.listen(0, '127.0.0.1', resolve));
  try {
    const url = `http://127.0.0.1:${huge.address().port}/tuning.json`;
    const from = consoleLines.length;
    await page.goto(`${baseUrl}?seed=7&config=${encodeURIComponent(url)}`);
    await waitForMenu();
    await done;
    const said = () => consoleLines.slice(from).some((l) => /exceeds 1048576 bytes/.test(l));
    for (let i = 0; i < 100 && !said(); i++) await page.waitForTimeout(100);
    assert.ok(said(), 'the game says the answer is too large');
    const heap = await page.evaluate(() => wasmMemory.buffer.byteLength);
    figures.heapAfterHugeConfigMiB = heap / 1048576;
    figures.hugeConfigSentMiB = sent / 1048576;
    assert.ok(heap < limit / 2, `the game's memory is ${heap / 1048576} MiB`);
    assert.ok(sent < limit / 4, `the download stopped early (${sent / 1048576} MiB sent)`);
    assert.equal(await shown('objMainMenu'), true);
  } finally {
    huge.close();
  }
});

test('a page parameter the game cannot read stops it with a message on the page', async () => {
  for (const query of ['?bots=many', '?battle-mode=fly', '?food=-3']) {
    await page.goto(`${baseUrl}${query}`);
    await page.waitForFunction(() => document.getElementById('status').className === 'failed', null, {
      timeout: 60_000,
    });
    const text = await page.evaluate(() => document.getElementById('status').textContent);
    assert.match(text, /options were not understood/, `${query}: ${text}`);
  }
  // The next good address starts as usual.
  await page.goto(`${baseUrl}?seed=7`);
  await waitForMenu();
  assert.equal(await shown('objMainMenu'), true);
});

test('the page is installable and, after one visit, starts with the network cut', async () => {
  await page.goto(`${baseUrl}?seed=7`);
  await waitForMenu();
  const manifest = await page.evaluate(async () => {
    const link = document.querySelector('link[rel="manifest"]');
    return link ? (await fetch(link.href)).json() : null;
  });
  assert.ok(manifest, 'the page links a manifest');
  assert.equal(manifest.name, 'Monster Arena');
  assert.equal(manifest.display, 'fullscreen');
  assert.equal(manifest.orientation, 'landscape');
  // The icons installers ask for, drawn by the game's art generator when it was built.
  const sizes = manifest.icons.map((i) => i.sizes).sort();
  assert.deepEqual(sizes, ['192x192', '512x512']);
  for (const icon of manifest.icons) {
    assert.equal(icon.type, 'image/png');
    const bytes = await page.evaluate(async (src) => Array.from(new Uint8Array(await (await fetch(src)).arrayBuffer())),
      new URL(icon.src, page.url()).href);
    const png = decodePng(Buffer.from(bytes));
    assert.equal(`${png.width}x${png.height}`, icon.sizes);
    assert.ok(commonColours(png) >= 3, `${icon.src} is a picture`);
  }
  // The worker of this version has every file in its cache and controls the page.
  await page.waitForFunction(
    async () => {
      if (!navigator.serviceWorker.controller) return false;
      const names = await caches.keys();
      const name = names.find((n) => n.startsWith('monster-arena-'));
      if (!name) return false;
      const cached = await (await caches.open(name)).keys();
      return cached.length >= 10;
    },
    null,
    { timeout: 60_000, polling: 250 },
  );
  await context.setOffline(true);
  try {
    assert.equal(await page.evaluate(() => navigator.onLine), false);
    await page.reload();
    await waitForMenu();
    assert.equal(await shown('objMainMenu'), true);
    const offline = await screenshot('offline-menu');
    assert.ok(commonColours(offline) >= 3, 'the menu is drawn offline');
  } finally {
    await context.setOffline(false);
  }
});

test('a second tab of the game refuses to play and says why; the first plays on', async () => {
  assert.equal(await shown('objMainMenu'), true, 'the first tab plays');
  const refused = async (tab) => {
    await tab.goto(`${baseUrl}?seed=7`);
    await tab.waitForFunction(
      () => document.getElementById('status').className === 'failed' || window.monsterArenaPage.menuShownMs !== null,
      null,
      { timeout: 60_000 },
    );
    const text = await tab.evaluate(() => document.getElementById('status').textContent);
    assert.match(text, /already open in another tab/, text);
    assert.match(await tab.evaluate(() => window.monsterArena.command('{"cmd":"state"}')), /still loading/);
  };
  const second = await context.newPage();
  // A browser without the Web Locks API: the tabs tell each other over a channel.
  const third = await context.newPage();
  await third.addInitScript(() => { delete Navigator.prototype.locks; });
  try {
    await refused(second);
    await refused(third);
  } finally {
    await second.close();
    await third.close();
  }
  assert.equal(await shown('objMainMenu'), true, 'the first tab still plays');
  await waitFrames(5);
});

// A click through the protocol that must land.
async function click(target) {
  const reply = await command({ cmd: 'click', target });
  assert.ok(!reply.error, reply.error);
}

// The smallest text on the game's screen now, in CSS pixels (the drawer's own record of
// the last frame drawn), after a few frames; `showing` names an object the screen shows.
async function smallestText(screen, showing) {
  if (showing) assert.equal(await shown(showing), true, `${screen}: ${showing} is shown`);
  await waitFrames(3);
  await screenshot(`phone-${screen}`);
  const sizes = await command({ cmd: 'text-sizes' });
  assert.ok(!sizes.error, sizes.error);
  assert.ok(sizes.smallest >= 12 - 1e-3, `${screen}: ${sizes.object} draws "${sizes.text}" at ${sizes.smallest} px`);
  return sizes;
}

// What `text-boxes` tells of the screen now: every text that is seen stays inside its
// widget's box and the canvas, and overlaps no other (the rule of the desktop's TextFit).
async function textFitFaults(screen) {
  const reply = await command({ cmd: 'text-boxes' });
  assert.ok(!reply.error, reply.error);
  return textBoxFaults(reply, (t) => `${screen}: ${t.object} "${t.text}"`);
}

test('a 390 × 844 phone: the prompt in portrait, and no text under 12 CSS pixels held sideways', async () => {
  const phone = await browser.newContext({
    viewport: { width: 390, height: 844 },
    deviceScaleFactor: 3,
    hasTouch: true,
    isMobile: true,
  });
  const saved = page;
  page = await phone.newPage();
  page.on('console', (m) => consoleLines.push(`${m.type()}: ${m.text()}`));
  try {
    // The built-in values (?config=): their zones end a round standing still within
    // seconds, where the shipped tuning's round lasts a minute or more.
    await page.goto(`${baseUrl}?seed=7&config=`);
    await waitForMenu();
    // Upright: the game is played sideways; the prompt says so in readable text.
    await page.waitForSelector('#rotate', { state: 'visible' });
    await page.waitForFunction(() => JSON.parse(window.monsterArena.command('{"cmd":"pause"}')).paused, null, {
      timeout: 5_000,
    });
    const promptPx = await page.evaluate(() => parseFloat(getComputedStyle(document.getElementById('rotate')).fontSize));
    assert.ok(promptPx >= 12, `the prompt's text is ${promptPx} px`);
    assert.deepEqual((await command({ cmd: 'pause' })).reasons, ['rotate-prompt']);

    await page.setViewportSize({ width: 844, height: 390 });
    await page.waitForSelector('#rotate', { state: 'hidden' });
    await page.locator('#start').tap();
    await page.waitForSelector('#start', { state: 'hidden' });
    const win = await command({ cmd: 'window' });
    assert.deepEqual(win.points, [844, 390]);
    assert.ok((await command({ cmd: 'window', width: 480, height: 270 })).error, 'the browser sets the size');
    assert.deepEqual(win.pixels, [844 * 3, 390 * 3]);
    // The longest name a player can type, and every menu's text inside its box.
    const typed = await command({ cmd: 'text', target: 'txtPlayerNickNameField', value: 'W'.repeat(24) });
    assert.ok(!typed.error, typed.error);
    const menu = await smallestText('menu');
    assert.equal(menu.pixelsPerPoint, 3);
    const faults = await textFitFaults('menu');
    await click('ShowMarkMenu');
    await smallestText('rate', 'subMenuMark');
    faults.push(...(await textFitFaults('rate')));
    await click('clickOnButClose');
    await click('ButtonRight');
    await smallestText('locked-monster', 'LockSecondMonster');
    faults.push(...(await textFitFaults('locked-monster')));
    await click('ButtonLeft');
    await click('buyImpro1');
    await smallestText('no-money', 'subMenuNoMoney');
    faults.push(...(await textFitFaults('no-money')));
    assert.deepEqual(faults, []);
    await click('CloseShop');
    await click('butStartGame');
    await page.waitForFunction(() => JSON.parse(window.monsterArena.command('{"cmd":"state"}')).gameStatus === 2);
    // A touch screen's first round: the hints speak of fingers, not keys.
    assert.equal((await command({ cmd: 'find', name: 'txtHint' })).text, 'Drag here to steer');
    await smallestText('round');
    await click('btnPause');
    await smallestText('pause', 'objPausePanel');
    await click('btnResume');
    await loseRound({});  // this page runs on the built-in values
    await waitShown('ExitToMenu');
    await smallestText('end');
  } finally {
    await phone.close();
    page = saved;
  }
});

test('a round recorded on the page replays there with its controls, and on the desktop', async () => {
  await page.goto(`${baseUrl}?seed=3&bots=4&food=20`);
  await waitForMenu();
  await click('butStartGame');
  assert.ok(!(await command({ cmd: 'input', horizontal: 1, vertical: 0.3 })).error);
  await page.waitForFunction(() => JSON.parse(window.monsterArena.command('{"cmd":"state"}')).frame > 150);
  await command({ cmd: 'key', release: 'Z' });
  const saved = await command({ cmd: 'replay-save', path: '/round.mareplay' });
  assert.ok(saved.ok, saved.error);
  const bytes = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/round.mareplay'))));
  // Watched on the page, as a dropped file is: at 4× to its end, every checkpoint matching.
  const why = await page.evaluate(() => window.monsterArena.watchReplay(FS.readFile('/round.mareplay').buffer));
  assert.equal(why, '');
  await click('replaySpeed4');
  await page.waitForFunction(() => {
    const s = JSON.parse(window.monsterArena.command('{"cmd":"replay-status"}'));
    return s.replaying && s.frame >= s.frames;
  });
  const status = await command({ cmd: 'replay-status' });
  assert.ok(status.matched && status.checked === status.checkpoints, JSON.stringify(status));
  await click('replayExit');
  await page.waitForFunction(() => JSON.parse(window.monsterArena.command('{"cmd":"replay-status"}')).replaying === false);
  // The desktop game, when it is built beside the page, plays it to the same hash.
  const desktop = path.join(root, 'build', 'monster-arena');
  if (existsSync(desktop)) {
    const dir = path.join(site, '..', 'replay-check');
    mkdirSync(dir, { recursive: true });
    writeFileSync(path.join(dir, 'round.mareplay'), bytes);
    const { execFileSync } = await import('node:child_process');
    const out = JSON.parse(execFileSync(desktop, ['--headless', '--replay', path.join(dir, 'round.mareplay'),
      '--data-dir', dir, '--log-level', 'error']).toString().trim().split('\n').pop());
    assert.ok(out.matched, JSON.stringify(out));
    assert.equal(out.hash, status.hash, 'the same state on both hosts');
  }
});
