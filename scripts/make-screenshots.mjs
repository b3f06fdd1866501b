// The pictures of docs/screens/, taken by scripts/make-screenshots: one walk through
// every screen of the game, played in two hosts through the automation protocol:
//   desktop  the window at 1280 x 720 under a virtual display (Xvfb), commands on stdin
//   phone    the web build's page in headless Chromium, 844 x 390 CSS pixels at three
//            pixels per CSS pixel, a touch screen (window.monsterArena.command)
// Both play seed 3 with the designer's tuning (data/tuning.json), so the dead zones warn
// and kill as in a real round; the `ads` command sets what the simulated ad networks
// answer, and `clock` moves the time for the no-money offer's hourly cap.
//
// node scripts/make-screenshots.mjs OUT-DIR GAME SITE-DIR [desktop|phone ...]

import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import { mkdirSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import readline from 'node:readline';
import { fileURLToPath } from 'node:url';

import { textBoxFaults } from '../tests/web/text_boxes.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const [out, game, site, ...wanted] = process.argv.slice(2);
const hosts = wanted.length ? wanted : ['desktop', 'phone'];
const tuning = JSON.parse(readFileSync(path.join(root, 'data', 'tuning.json'), 'utf8'));
delete tuning.$schema;
const work = mkdtempSync(path.join(os.tmpdir(), 'ma-screens-'));

function fail(message) {
  throw new Error(message);
}

// The window: one game process, one reply line per command line.
class DesktopHost {
  constructor(name, args) {
    this.name = name;
    this.proc = spawn(
      'xvfb-run',
      ['-a', '-s', '-screen 0 1280x720x24', game, '--automation', '--data-dir', path.join(work, name), '--log-level', 'warn', ...args],
      { env: { ...process.env, SDL_AUDIODRIVER: 'dummy' }, stdio: ['pipe', 'pipe', 'inherit'] },
    );
    this.waiting = [];
    readline.createInterface({ input: this.proc.stdout }).on('line', (line) => {
      const next = this.waiting.shift();
      if (next) next(line);
    });
  }
  async command(cmd) {
    const line = await new Promise((resolve) => {
      this.waiting.push(resolve);
      this.proc.stdin.write(JSON.stringify(cmd) + '\n');
    });
    return JSON.parse(line);
  }
  async frames(n) {
    const r = await this.command({ cmd: 'step', frames: n });
    if (r.error) fail(`step: ${r.error}`);
  }
  async shot(file) {
    await this.frames(2);
    const r = await this.command({ cmd: 'screenshot', path: file });
    if (r.error) fail(`screenshot ${file}: ${r.error}`);
  }
  async close() {
    await this.command({ cmd: 'quit' });
    await new Promise((resolve) => this.proc.on('exit', resolve));
  }
}

// The page, served from 127.0.0.1 with data/tuning.json as its tuning.
class PhoneHost {
  static async open(name, browser, baseUrl) {
    const host = new PhoneHost();
    host.name = name;
    host.context = await browser.newContext({
      viewport: { width: 844, height: 390 },
      deviceScaleFactor: 3,
      hasTouch: true,
      isMobile: true,
    });
    host.page = await host.context.newPage();
    host.page.on('pageerror', (e) => console.error(`make-screenshots: page: ${e.message}`));
    await host.page.goto(`${baseUrl}?seed=3`);
    await host.page.waitForFunction(() => window.monsterArenaPage && window.monsterArenaPage.menuShownMs !== null, null, {
      timeout: 120_000,
    });
    await host.page.locator('#start').tap();  // the "tap to start" layer (it unlocks the sound)
    await host.page.waitForSelector('#start', { state: 'hidden' });
    return host;
  }
  async command(cmd) {
    return JSON.parse(await this.page.evaluate((line) => window.monsterArena.command(line), JSON.stringify(cmd)));
  }
  // The page plays in real time: n logic frames go by.
  async frames(n) {
    const start = (await this.command({ cmd: 'state' })).frame;
    await this.page.waitForFunction(
      (target) => JSON.parse(window.monsterArena.command('{"cmd":"state"}')).frame >= target,
      start + n,
      { timeout: 60_000, polling: 'raf' },
    );
  }
  async shot(file) {
    await this.frames(2);
    await this.page.screenshot({ path: file, type: 'png' });
  }
  async close() {
    await this.context.close();
  }
}

// The walk through the screens, the same in both hosts.
class Walk {
  constructor(host, dir) {
    this.host = host;
    this.dir = dir;
    this.made = [];
  }
  cmd(c) {
    return this.host.command(c);
  }
  async click(target) {
    const r = await this.cmd({ cmd: 'click', target });
    if (r.error) fail(`${this.host.name}: click ${target}: ${r.error}`);
    await this.host.frames(3);
  }
  async state() {
    return this.cmd({ cmd: 'state' });
  }
  async shown(name) {
    const r = await this.cmd({ cmd: 'find', name });
    return !r.error && r.activeInHierarchy;
  }
  // Plays on, `every` frames at a time, until `done(state)` holds (or fails after `limit`).
  async until(what, done, limit = 3600, every = 10, each = null) {
    for (let n = 0; n <= limit; n += every) {
      const s = await this.state();
      if (await done(s)) return s;
      if (each) await each(s);
      await this.host.frames(every);
    }
    fail(`${this.host.name}: ${what} did not happen`);
  }
  async shot(name) {
    const file = path.join(this.dir, `${name}.png`);
    await this.host.shot(file);
    this.made.push(name);
    console.log(`make-screenshots: ${this.host.name}: ${name}`);
    for (const fault of await this.textFaults()) console.log(`make-screenshots:   ${fault}`);
  }
  // What `text-boxes` tells of the screen: a text out of its box or the screen, or two
  // texts over each other (in a round, the arena's labels meet as the creatures do).
  async textFaults() {
    const reply = await this.cmd({ cmd: 'text-boxes' });
    if (reply.error) return [`text-boxes: ${reply.error}`];
    return textBoxFaults(reply, (t) => `${t.object} "${t.text.replace(/\n/g, '|').slice(0, 40)}"`);
  }
  async steer(dx, dy) {
    const d = Math.hypot(dx, dy);
    await this.cmd({ cmd: 'input', horizontal: d > 1e-6 ? dx / d : 0, vertical: d > 1e-6 ? dy / d : 0 });
  }
  // A reward video asked for: it plays to its end (the networks' answers as set).
  async videoEnds() {
    await this.until('a video', (s) => s.ads.showing, 120, 2);
    await this.until('the end of the video', (s) => !s.ads.showing, 900, 10);
    await this.host.frames(10);
  }
  // A round that ended under the walk's feet (a bot, a zone): straight into the next.
  async againAfterAnEnd() {
    await this.steer(0, 0);
    await this.until('the offers', async () => this.shown('TryAgain'), 300, 10);
    await this.click('TryAgain');
    await this.host.frames(30);
  }
  // Walks the player onto the nearest deadly zone (or one warning) and waits there.
  async onToAZone() {
    await this.until(
      'a death on a zone',
      (s) => s.gameStatus === 3,
      20_000,
      6,
      async (s) => {
        const me = s.playerCreature.position;
        const zones = s.deadZones.zones.filter((z) => z.phase === 'deadly');
        const pool = zones.length ? zones : s.deadZones.zones;
        let best = null;
        for (const z of pool) {
          const d = Math.hypot(z.position[0] - me[0], z.position[1] - me[1]);
          if (!best || d < best.d) best = { d, z };
        }
        if (best && best.d > 0.8) await this.steer(best.z.position[0] - me[0], best.z.position[1] - me[1]);
        else await this.steer(0, 0);
      },
    );
    await this.cmd({ cmd: 'input', horizontal: 0, vertical: 0 });
    await this.until('the offers', async () => this.shown('ExitToMenu'), 300, 10);
  }

  async menus() {
    await this.host.frames(30);
    await this.cmd({ cmd: 'text', target: 'txtPlayerNickNameField', value: 'Mika' });
    await this.host.frames(30);
    await this.shot('menu');
    // A new player's DNA buys nothing yet: the offer of the missing DNA.
    await this.click('buyImpro1');
    await this.shot('no-money');
    await this.click('ShowRewardAd');
    await this.videoEnds();
    await this.until('the question', async () => this.shown('subConfirmMenuBuy'), 300, 10);
    await this.shot('shop-question');
    await this.click('confirmMenuAccept');
    await this.click('ButtonRight');
    await this.shot('monster-2-locked');
    await this.click('ButtonRight');
    await this.shot('monster-3-locked');
    await this.click('ButtonRight');
    await this.click('butAgainGame');
    await this.shot('start-over');
    await this.click('newAgainGameCancel');
    await this.click('ShowMarkMenu');
    await this.click('clickOnStar3');
    await this.shot('rating');
    await this.click('clickOnStar1');
    await this.click('clickOnButMark');
    await this.shot('feedback');
    await this.click('clickOnButClose');
  }

  async rounds() {
    await this.click('butStartGame');
    await this.host.frames(40);
    await this.shot('round-first-hints');
    // Beside a zone while it warns, then while it kills: the player walks up to the
    // nearest zone of the wave and stands at its edge.
    for (const phase of ['warning', 'deadly']) {
      await this.until(
        `a ${phase} zone beside the player`,
        (s) => {
          const me = s.playerCreature.position;
          return s.gameStatus === 2 && s.deadZones.zones.some((z) => z.phase === phase &&
            Math.hypot(z.position[0] - me[0], z.position[1] - me[1]) < 5.5);
        },
        12_000,
        4,
        async (s) => {
          if (s.gameStatus === 3) return this.againAfterAnEnd();
          const me = s.playerCreature.position;
          let best = null;
          for (const z of s.deadZones.zones) {
            const d = Math.hypot(z.position[0] - me[0], z.position[1] - me[1]);
            if (!best || d < best.d) best = { d, dx: z.position[0] - me[0], dy: z.position[1] - me[1] };
          }
          if (!best) return this.steer(0, 0);
          if (best.d > 5) return this.steer(best.dx, best.dy);
          if (best.d < 4.5) return this.steer(-best.dx, -best.dy);
          return this.steer(0, 0);
        },
      );
      await this.cmd({ cmd: 'input', horizontal: 0, vertical: 0 });
      await this.shot(`round-${phase}`);
    }
    // Paused beside the zone, then the 3-2-1 of the resume.
    await this.click('btnPause');
    await this.shot('pause');
    await this.click('btnResume');
    await this.host.frames(20);
    await this.shot('resume-countdown');
    await this.until('the countdown', (s) => s.resumeCountdown === 0, 600, 10);
    // A hit taken: the player walks up to the nearest bot until one hurts it.
    await this.cmd({ cmd: 'remote-config', merge: true, values: { delayDamageTimer: 0 } });
    let health = (await this.state()).player.pHealth;
    await this.until(
      'a hit on the player',
      (s) => s.gameStatus === 2 && s.player.pHealth > 0 && s.player.pHealth < health - 1,
      6000,
      2,
      async (s) => {
        if (s.gameStatus === 3) {
          await this.againAfterAnEnd();
          health = (await this.state()).player.pHealth;
          return;
        }
        health = Math.max(health, s.player.pHealth);
        const me = s.playerCreature.position;
        let best = null;
        for (const b of s.bots) {
          if (!b.active) continue;
          const d = Math.hypot(b.position[0] - me[0], b.position[1] - me[1]);
          if (!best || d < best.d) best = { d, b };
        }
        if (best) await this.steer(best.b.position[0] - me[0], best.b.position[1] - me[1]);
      },
    );
    await this.cmd({ cmd: 'input', horizontal: 0, vertical: 0 });
    await this.host.frames(8);
    await this.shot('round-hit');
    await this.cmd({ cmd: 'remote-config', values: tuning });

    // The first death of the round offers to play on.
    await this.onToAZone();
    await this.host.frames(30);
    await this.shot('end-recovery');
    await this.click('RecoveryClickAds');
    await this.videoEnds();
    await this.until('the round again', (s) => s.gameStatus === 2 && s.resumeCountdown === 0, 900, 10);
    // Some food, then a death after the recovery: the doubling, with its amount.
    await this.host.frames(120);
    await this.onToAZone();
    await this.host.frames(30);
    await this.shot('end-doubling');
    // A video closed early pays nothing, and says so.
    await this.cmd({ cmd: 'ads', b: 'skipped' });
    await this.click('DoubleDnaClickAds');
    await this.videoEnds();
    await this.shot('end-video-skipped');
    await this.cmd({ cmd: 'ads', b: 'finished' });
    // The offer's nine seconds over: the summary alone.
    await this.until('the offer gone', async () => !(await this.shown('DoubleDnaClickAds')), 900, 30);
    await this.host.frames(200);
    await this.shot('summary');

    // A round whose end finds no video to be had.
    await this.click('TryAgain');
    await this.host.frames(60);
    await this.cmd({ cmd: 'ads', a: 'none', b: 'none', c: 'none' });
    await this.onToAZone();
    await this.host.frames(30);
    await this.shot('end-no-video');
    await this.cmd({ cmd: 'ads', a: 'loaded', b: 'finished', c: 'ready' });
    await this.click('ExitToMenu');
    await this.host.frames(30);
  }

  // The no-money offer at its cap: three videos in the hour, then twenty minutes on.
  async cap() {
    const t0 = 1_800_000_000;
    await this.cmd({ cmd: 'clock', utc: t0 });
    await this.until('a video to be had', (s) => s.ads.b.ready, 600, 10);
    // The video the shop's first question came from counts among the three.
    while (((await this.cmd({ cmd: 'prefs' })).prefs.Ads_shows || 0) < 3) {
      for (let s = await this.state(); s.player.pExp >= s.prices.damage; s = await this.state()) {
        await this.click('buyImpro1');
        await this.click('confirmMenuAccept');
      }
      await this.click('buyImpro1');
      await this.click('ShowRewardAd');
      await this.videoEnds();
      await this.until('the question', async () => this.shown('subConfirmMenuBuy'), 300, 10);
      await this.click('confirmMenuAccept');
    }
    await this.cmd({ cmd: 'clock', utc: t0 + 20 * 60 });
    await this.click('buyImpro1');
    await this.shot('no-money-cap');
    await this.click('CloseShop');
    await this.host.frames(10);
    await this.shot('menu-later');
  }
}

async function phoneServer() {
  const server = spawn(
    'python3',
    [path.join(root, 'scripts', 'web-server.py'), '--root', site, '--port', '0', '--alias',
      `tuning.json=${path.join(root, 'data', 'tuning.json')}`],
    { stdio: ['ignore', 'pipe', 'inherit'], env: { ...process.env, MA_WEB_SERVER_QUIET: '1' } },
  );
  const url = await new Promise((resolve, reject) => {
    let text = '';
    server.on('exit', (code) => reject(new Error(`the web server stopped (${code})`)));
    server.stdout.on('data', (chunk) => {
      text += chunk;
      const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(text);
      if (m) resolve(`http://127.0.0.1:${m[1]}/`);
    });
  });
  server.removeAllListeners('exit');
  return { server, url };
}

async function walkAll(host, dir) {
  mkdirSync(dir, { recursive: true });
  const walk = new Walk(host, dir);
  await walk.menus();
  await walk.rounds();
  await walk.cap();
  return walk.made;
}

let server;
let browser;
try {
  for (const which of hosts) {
    const dir = path.join(out, which);
    let made;
    if (which === 'desktop') {
      const host = new DesktopHost('desktop', ['--seed', '3', '--remote-config', path.join(root, 'data', 'tuning.json')]);
      await host.frames(2);
      made = await walkAll(host, dir);
      await host.close();
    } else if (which === 'phone') {
      const require = createRequire(path.join(root, 'tests', 'web', 'package.json'));
      const { chromium } = require('playwright-core');
      const served = await phoneServer();
      server = served.server;
      browser = await chromium.launch({
        executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
        headless: true,
        args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage'],
      });
      const host = await PhoneHost.open('phone', browser, served.url);
      made = await walkAll(host, dir);
      await host.close();
    } else {
      fail(`no host named ${which} (desktop, phone)`);
    }
    console.log(`make-screenshots: ${which}: ${made.length} pictures in ${dir}`);
  }
} finally {
  if (browser) await browser.close();
  if (server) server.kill();
  rmSync(work, { recursive: true, force: true });
}
