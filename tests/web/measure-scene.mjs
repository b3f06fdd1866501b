// Measures the page drawing a round in headless Chromium (software rendering, as
// scripts/test-web runs it): a landscape touch viewport at a chosen density, the page's
// parameters as given (e.g. ?bots=300&food=2000), PLAY pressed with a real tap, then a
// few seconds of play. Prints one line of JSON: the time from loading the page to the
// main menu, frames per second, and the game's own work per frame (median and 99th
// percentile, as the page's frame-stats give them).
// Run after scripts/build-web: cd tests/web && npm ci && node measure-scene.mjs
// (scripts/measure-web runs it for the scenes docs/performance.md shows)
//
//   MA_WEB_SITE   the built page (default ../../build-web/site)
//   CHROMIUM      the browser (default: Debian's)
//   MA_QUERY      the page's parameters (default: none)
//   MA_DENSITY    device pixels per CSS pixel (default 3)
//   MA_SECONDS    seconds of play measured (default 6)
//   MA_SHOT       where to keep a screenshot of the round at the end (optional)

import { spawn } from 'node:child_process';
import { existsSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, '..', '..');
const site = process.env.MA_WEB_SITE || path.join(root, 'build-web', 'site');
const browserPath =
  process.env.CHROMIUM || ['/usr/lib/chromium/chromium', '/usr/bin/chromium'].find((p) => existsSync(p));
const query = process.env.MA_QUERY || '';
const density = Number(process.env.MA_DENSITY || 3);
const seconds = Number(process.env.MA_SECONDS || 6);

const server = spawn('python3', [path.join(root, 'scripts', 'web-server.py'), '--root', site, '--port', '0'], {
  stdio: ['ignore', 'pipe', 'inherit'],
  env: { ...process.env, MA_WEB_SERVER_QUIET: '1' },
});
const baseUrl = await new Promise((resolve, reject) => {
  server.on('error', reject);
  let out = '';
  server.stdout.on('data', (chunk) => {
    out += chunk;
    const m = /http:\/\/127\.0\.0\.1:(\d+)\//.exec(out);
    if (m) resolve(`http://127.0.0.1:${m[1]}/`);
  });
});
const browser = await chromium.launch({
  executablePath: browserPath,
  headless: true,
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--disable-dev-shm-usage'],
});
try {
  const context = await browser.newContext({
    viewport: { width: 960, height: 540 },
    deviceScaleFactor: density,
    hasTouch: true,
    isMobile: true,
  });
  const page = await context.newPage();
  const command = async (cmd) =>
    JSON.parse(await page.evaluate((line) => window.monsterArena.command(line), JSON.stringify(cmd)));
  await page.goto(`${baseUrl}${query}`);
  await page.waitForFunction(() => window.monsterArenaPage && window.monsterArenaPage.menuShownMs !== null, null, {
    timeout: 120_000,
  });
  const timeToMenuMs = await page.evaluate(() => window.monsterArenaPage.menuShownMs);
  await page.touchscreen.tap(480, 270);
  await page.waitForSelector('#start', { state: 'hidden' });
  const where = await command({ cmd: 'locate', target: 'butStartGame' });
  const box = await page.locator('#canvas').boundingBox();
  const [w, h] = where.canvas;
  await page.touchscreen.tap(
    box.x + (box.width * (where.left + where.right)) / 2 / w,
    box.y + (box.height * (where.top + where.bottom)) / 2 / h,
  );
  await page.waitForFunction(
    () => JSON.parse(window.monsterArena.command('{"cmd":"find","name":"objGameInterface"}')).activeInHierarchy,
    null,
    { timeout: 20_000 },
  );
  await command({ cmd: 'input', horizontal: 0.7, vertical: 0.3 });
  await page.waitForTimeout(1000);
  const before = await command({ cmd: 'frame-stats' });
  await page.waitForTimeout(seconds * 1000);
  const stats = await command({ cmd: 'frame-stats' });
  if (process.env.MA_SHOT) writeFileSync(process.env.MA_SHOT, await page.screenshot({ type: 'png' }));
  const frames = stats.interval.frames - before.interval.frames;
  console.log(
    JSON.stringify({
      query,
      density,
      timeToMenuMs,
      fps: frames / seconds,
      frameIntervalMsMedian: stats.interval.frameMsMedian,
      frameWorkMsMedian: stats.work.frameMsMedian,
      frameWorkMsP99: stats.work.frameMsP99,
      renderer: stats.renderer,
    }),
  );
} finally {
  await browser.close();
  server.kill();
}
