// The browser figures: the game's page against the floor page, both served from 127.0.0.1 and played in
// Debian's Chromium, headless, drawing WebGL on the CPU. Called by bench/web/web-figures with the unpacked
// game package and the floor's build folder. Prints one line per figure and, last, a JSON summary.
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { execFileSync } from 'node:child_process';
import { serve, launch, waitUntil, canvasShot, colourCount, firstFrameAt } from '../../tests/web/driver.mjs';

const [gameDir, floorDir, repeatsArg, only] = process.argv.slice(2);
const repeats = Number(repeatsArg || 7);
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), 'kelvara-web-bench-'));
const TICKS = Number(execFileSync('getconf', ['CLK_TCK']).toString());
const HEADING_COLOUR = '#38577F';
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor((xs.length - 1) / 2)];
const percentile = (xs, p) => [...xs].sort((a, b) => a - b)[Math.min(xs.length - 1, Math.ceil((p / 100) * xs.length) - 1)];

// Both pages from one folder: the game's files and the floor's beside them.
const site = path.join(scratch, 'site');
fs.cpSync(gameDir, site, { recursive: true });
for (const name of ['floor.html', 'floor.js', 'floor.wasm', 'floor.data']) fs.copyFileSync(path.join(floorDir, name), path.join(site, name));
const server = await serve(site);

// CPU seconds used so far by the browser and every process under it.
function browserCpu(browser) {
  const root = browser.process().pid;
  const stats = new Map();
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    try {
      const text = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
      const fields = text.slice(text.lastIndexOf(')') + 2).split(' ');
      stats.set(Number(entry), { parent: Number(fields[1]), cpu: Number(fields[11]) + Number(fields[12]) });
    } catch {
      // gone meanwhile
    }
  }
  const tree = new Set([root]);
  for (let grown = true; grown;) {
    grown = false;
    for (const [pid, stat] of stats) if (!tree.has(pid) && tree.has(stat.parent)) { tree.add(pid); grown = true; }
  }
  let ticks = 0;
  for (const pid of tree) ticks += stats.get(pid)?.cpu || 0;
  return ticks / TICKS;
}

async function cpuShare(browser, seconds) {
  const before = browserCpu(browser);
  const start = Date.now();
  await sleep(seconds * 1000);
  return (browserCpu(browser) - before) / ((Date.now() - start) / 1000);
}

async function openPage(name, viewport = { width: 1600, height: 1200 }) {
  const profile = fs.mkdtempSync(path.join(scratch, 'profile-'));
  const browser = await launch(profile);
  const page = await browser.newPage();
  await page.setViewport(viewport);
  // WebGL draw calls, counted, to tell a page that redraws from one that does not.
  await page.evaluateOnNewDocument(() => {
    window.kelvaraDraws = 0;
    for (const kind of [WebGLRenderingContext, WebGL2RenderingContext]) {
      for (const call of ['drawArrays', 'drawElements']) {
        const original = kind.prototype[call];
        kind.prototype[call] = function (...args) { window.kelvaraDraws++; return original.apply(this, args); };
      }
    }
  });
  const responses = [];
  page.on('response', (response) => responses.push(new URL(response.url()).pathname));
  await page.goto(server.url + name);
  await waitUntil(60, `the first frame of ${name}`, () => firstFrameAt(page.mainFrame()));
  return { browser, page, responses };
}

async function unlock(page) {
  await page.keyboard.press('Enter');
  await waitUntil(10, 'the unlock prompt to go', () => page.$eval('#unlock', (c) => getComputedStyle(c).display === 'none'));
}

// Intervals between animation frames, in ms, for `seconds`.
async function frameIntervals(page, seconds) {
  return page.evaluate((ms) => new Promise((resolve) => {
    const times = [];
    const start = performance.now();
    const tick = (now) => {
      times.push(now);
      if (now - start < ms) requestAnimationFrame(tick); else resolve(times.slice(1).map((t, i) => t - times[i]));
    };
    requestAnimationFrame(tick);
  }), seconds * 1000);
}

async function runEnded(page, name) {
  const shot = await canvasShot(page.mainFrame(), page, path.join(scratch, `${name}.png`));
  const box = await (await page.$('#canvas')).boundingBox();
  const w = Math.round(box.width), h = Math.round(box.height);
  return colourCount(shot, `${Math.round(w / 2)}x${Math.round(h / 10)}+${Math.round(w / 4)}+${Math.round(h / 2 - h / 20)}`, HEADING_COLOUR) >= 100;
}

const figures = { repeats };

// 1. Navigation to the first drawn frame at the first window size, 700 x 508, fresh profiles, alternating.
const first = { game: [], floor: [] };
for (let i = 0; i < repeats; i++) {
  for (const [which, name] of [['game', 'index.html'], ['floor', 'floor.html?700x508']]) {
    const { browser, page } = await openPage(name);
    first[which].push(await firstFrameAt(page.mainFrame()));
    await browser.close();
  }
}
figures.firstFrameMs = { game: median(first.game), floor: median(first.floor) };
console.log(`first frame at 700x508 (median of ${repeats}): game ${figures.firstFrameMs.game.toFixed(0)} ms, floor ${figures.firstFrameMs.floor.toFixed(0)} ms, ${(figures.firstFrameMs.game / figures.firstFrameMs.floor).toFixed(2)} x`);

if (only === 'first') {
  console.log(JSON.stringify(figures));
  server.close();
  process.exit(0);
}

// 2. The download, and 3. a still screen: the title, unlocked and settled.
const cpu = { still: [], run: [], floor: [], floorLarge: [] };
const intervals = { game: [], floor: [] };
let still;
for (let i = 0; i < Math.min(repeats, 3); i++) {
  const { browser, page, responses } = await openPage('index.html');
  if (i === 0) {
    const files = [...new Set(responses)].map((p) => path.join(site, p === '/' ? 'index.html' : p)).filter((f) => fs.existsSync(f));
    const raw = files.reduce((sum, f) => sum + fs.statSync(f).size, 0);
    const packed = files.reduce((sum, f) => sum + zlib.gzipSync(fs.readFileSync(f), { level: 9 }).length, 0);
    figures.download = { files: files.map((f) => path.basename(f)), bytes: raw, gzipBytes: packed };
    console.log(`download: ${figures.download.files.join(', ')}: ${(raw / 1e6).toFixed(2)} MB, ${(packed / 1e6).toFixed(2)} MB compressed (gzip -9)`);
  }
  await unlock(page);
  await sleep(2000);
  const drawsBefore = await page.evaluate(() => window.kelvaraDraws);
  cpu.still.push(await cpuShare(browser, 5));
  still = (await page.evaluate(() => window.kelvaraDraws)) - drawsBefore;

  // 4. A run at the same size: the share of the CPU over three seconds of it (retried if it ended meanwhile).
  for (let tries = 0; tries < 6; tries++) {
    await page.keyboard.press('Enter');
    await sleep(300);
    const share = await cpuShare(browser, 3);
    if (!(await runEnded(page, `run-${i}-${tries}`))) { cpu.run.push(share); break; }
    // The name entry: a name, then the end screen's play-again button.
    await page.keyboard.type('b');
    await page.keyboard.press('Enter');
    await sleep(300);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Escape');
    await page.reload();
    await waitUntil(60, 'the first frame after a reload', () => firstFrameAt(page.mainFrame()));
    await unlock(page);
  }
  await browser.close();
}
for (let i = 0; i < Math.min(repeats, 3); i++) {
  const { browser } = await openPage('floor.html?700x508');
  await sleep(2000);
  cpu.floor.push(await cpuShare(browser, 5));
  await browser.close();
}
figures.cpu = { still: median(cpu.still), run: median(cpu.run), floor: median(cpu.floor), stillDraws: still };
console.log(`browser CPU at 700x508 (share of one core, median of ${cpu.floor.length}): still title ${(figures.cpu.still * 100).toFixed(0)} % (${still} WebGL draws in 5 s), run ${(figures.cpu.run * 100).toFixed(0)} % (${cpu.run.length} runs), floor ${(figures.cpu.floor * 100).toFixed(0)} %; run / floor ${(figures.cpu.run / figures.cpu.floor).toFixed(2)} x`);

// 5. Frame intervals of a run at 1500 x 1090 (the large size, key 3 on the menu), and of the floor there.
for (let i = 0; i < Math.min(repeats, 3); i++) {
  const { browser, page } = await openPage('index.html');
  await unlock(page);
  await page.keyboard.press('3');
  await waitUntil(10, 'the large size', () => page.$eval('#canvas', (c) => c.width === 1500));
  await sleep(500);
  await page.keyboard.press('Enter');
  await sleep(300);
  const got = await frameIntervals(page, 3);
  if (!(await runEnded(page, `large-${i}`))) intervals.game.push(...got);
  await browser.close();
  const floor = await openPage('floor.html?1500x1090');
  await sleep(500);
  intervals.floor.push(...(await frameIntervals(floor.page, 3)));
  cpu.floorLarge.push(await cpuShare(floor.browser, 3));
  await floor.browser.close();
}
const summary = (xs) => ({ count: xs.length, median: median(xs), p99: percentile(xs, 99) });
figures.intervals1500 = { game: summary(intervals.game), floor: summary(intervals.floor) };
for (const [which, s] of Object.entries(figures.intervals1500)) {
  console.log(`frame intervals at 1500x1090, ${which}: median ${s.median.toFixed(1)} ms, 99th percentile ${s.p99.toFixed(1)} ms (${s.count} frames)`);
}
console.log(JSON.stringify(figures));
server.close();
fs.rmSync(scratch, { recursive: true, force: true });
