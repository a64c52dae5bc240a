// The browser package played in Debian's Chromium, headless, from a server of the test's own on 127.0.0.1:
// the first visit's unlock and title, sound, a whole run, what a reload and a browser restart keep, a frame
// whose storage is refused, fullscreen, and a window too small for the game. The checks run in order in
// one browser profile, each going on from what the one before kept. Run by tests/e2e/web_page.sh, which
// gives, in the environment:
//   KELVARA_WEB_DIR     the unpacked package (index.html, kelvara.js, .wasm, .data)
//   KELVARA_WORK        a scratch folder (browser profile, pictures, recorded sessions)
//   KELVARA_TITLE_PNG   the Linux game's title menu at 700 x 508, the size a first start opens at
//   KELVARA_REPLAY      the Linux build's session replayer
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { spawnSync } from 'node:child_process';
import { serve, launch, waitUntil, canvasShot, psnr, colourCount, firstFrameAt } from './driver.mjs';

const work = process.env.KELVARA_WORK;
const profile = path.join(work, 'profile');
const SESSION = '/session.txt';
// The text colour of the name entry's heading, which the slope never shows.
const HEADING_COLOUR = '#38577F';
const VIEWPORT = { width: 1600, height: 1200 };

let server;
let browser;
let page;
let pageErrors = [];

// The game records the session it plays into a file of the page's memory, for the Linux replayer to read:
// the page's own script is left as it ships, and the variable is set just before the program starts.
async function recordSessions(target) {
  await target.evaluateOnNewDocument((file) => {
    let module;
    Object.defineProperty(window, 'Module', {
      configurable: true,
      get: () => module,
      set: (value) => {
        module = value;
        if (value && !value.kelvaraRecording) {
          value.kelvaraRecording = true;
          value.preRun = [].concat(value.preRun || [], () => { ENV.KELVARA_RECORD = file; });
        }
      },
    });
  }, SESSION);
}

async function openPage() {
  page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  page.on('console', (message) => {
    if (process.env.KELVARA_VERBOSE) console.log(`  page: ${message.text()}`);
  });
  await recordSessions(page);
  await page.goto(server.url);
}

async function unlockAndWait(target = page) {
  const frame = target.mainFrame ? target.mainFrame() : target;
  await waitUntil(30, 'the game\'s first frame', () => firstFrameAt(frame));
  await page.keyboard.press('Enter');
  await waitUntil(10, 'the unlock prompt to go', () =>
    frame.$eval('#unlock', (cover) => getComputedStyle(cover).display === 'none'));
}

function shot(name) {
  return canvasShot(page.mainFrame(), page, path.join(work, `${name}.png`));
}

// Waits until two pictures in a row are the same, and gives the last.
async function settledShot(name) {
  let last = await shot(`${name}-0`);
  for (let i = 1; i < 60; i++) {
    await new Promise((resolve) => setTimeout(resolve, 200));
    const next = await shot(`${name}-${i}`);
    if (psnr(last, next) === Infinity) return next;
    last = next;
  }
  throw new Error(`the picture of ${name} never settled`);
}

async function canvasSize() {
  return page.$eval('#canvas', (canvas) => `${canvas.width}x${canvas.height}`);
}

// A press that lasts a few frames, as a player's does: the game reads some keys as held.
async function press(key) {
  await page.keyboard.down(key);
  await new Promise((resolve) => setTimeout(resolve, 80));
  await page.keyboard.up(key);
  await new Promise((resolve) => setTimeout(resolve, 150));
}

// A press of a few frames, no more.
async function tap(key) {
  await page.keyboard.down(key);
  await new Promise((resolve) => setTimeout(resolve, 40));
  await page.keyboard.up(key);
}

// A click at a point of the game's 1500 x 1090 canvas, wherever the window size puts it on the page.
async function clickCanvas(x, y) {
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.click(box.x + (x / 1500) * box.width, box.y + (y / 1090) * box.height);
  await new Promise((resolve) => setTimeout(resolve, 200));
}

// The kept save file as the browser's storage holds it: six little-endian 32-bit fields, or null.
async function keptSave() {
  return page.evaluate(() => new Promise((resolve) => {
    const open = indexedDB.open('/kept');
    open.onerror = () => resolve(null);
    open.onsuccess = () => {
      const db = open.result;
      if (!db.objectStoreNames.contains('FILE_DATA')) { db.close(); resolve(null); return; }
      const get = db.transaction('FILE_DATA').objectStore('FILE_DATA').get('/kept/save.bin');
      get.onsuccess = () => {
        db.close();
        const entry = get.result;
        if (!entry || !entry.contents || entry.contents.length !== 24) { resolve(null); return; }
        const view = new DataView(new Uint8Array(entry.contents).buffer);
        resolve([0, 1, 2, 3, 4, 5].map((i) => view.getInt32(i * 4, true)));
      };
      get.onerror = () => { db.close(); resolve(null); };
    };
  }));
}

// The session recorded so far, saved for the replayer; `trace` lists the values one part of the state
// takes as the Linux build replays it.
async function savedSession(name, frame = page.mainFrame()) {
  // The page writes its frames as it draws them; a session read is one with its first frame in.
  const text = await waitUntil(10, `the recorded session ${name}`, () =>
    frame.evaluate((file) => {
      try {
        // A frame ends with its digest line, whose line end is written with the next frame, and the file's
        // buffer may have been emptied in the middle of a line: the session read ends before the last
        // frame line, where the frame before it is whole.
        const recorded = FS.readFile(file, { encoding: 'utf8' });
        const whole = recorded.slice(0, recorded.lastIndexOf('\nframe '));
        return whole.includes('\ndigest ') && whole;
      } catch (error) {
        return null;
      }
    }, SESSION));
  const file = path.join(work, `${name}.session`);
  fs.writeFileSync(file, text);
  return file;
}

// The values one part of the state took in the page, frame by frame: the Linux build replays the page's
// session and names the part's value wherever it changes, and a value counts only where its hash is the one
// the page recorded for that frame. (The replay's world soon parts from the page's, as the two C libraries'
// rand() differ, but the rider answers the same keys the same way until something differs for him too.)
function confirmedValues(session, part) {
  const digests = fs.readFileSync(session, 'utf8').split('\n').filter((line) => line.startsWith('digest '));
  const recorded = digests.map((line) => new RegExp(` ${part}=([0-9a-f]{8})`).exec(line)[1]);
  const values = [];
  for (const line of trace(session, part).split('\n')) {
    const found = new RegExp(`^frame (\\d+) ${part}: (.*)$`).exec(line);
    if (found && fnv1a(found[2]) === recorded[Number(found[1])]) values.push(found[2]);
  }
  return values;
}

// The hash the game's state digest gives a part's text (32-bit FNV-1a), as eight hex digits.
function fnv1a(text) {
  let h = 2166136261;
  for (const byte of Buffer.from(text, 'latin1')) h = Math.imul(h ^ byte, 16777619) >>> 0;
  return h.toString(16).padStart(8, '0');
}

function trace(session, part) {
  const run = spawnSync(process.env.KELVARA_REPLAY, ['--trace', part, session], { maxBuffer: 64 * 1024 * 1024 });
  if (run.error) throw run.error;
  return run.stdout.toString();
}

before(async () => {
  server = await serve(process.env.KELVARA_WEB_DIR);
  browser = await launch(profile);
});

after(async () => {
  if (browser) await browser.close();
  if (server) server.close();
});

test('first visit: the unlock prompt, then the title menu as the Linux game draws it', async () => {
  await openPage();
  await waitUntil(30, 'the game\'s first frame', () => firstFrameAt(page.mainFrame()));
  const prompt = await page.$eval('#unlock', (cover) => getComputedStyle(cover).display !== 'none' && cover.textContent);
  assert.match(prompt || '', /click or press a key to play/i);
  // Desktop browsers hold a new site's sound back until a gesture; headless Chromium does not, so the hold
  // is put in place here, for the unlock to lift.
  await page.evaluate(() => Module.SDL2.audioContext.suspend());
  // Return unlocks: it is the page's, so the title stays rather than a run starting.
  await page.keyboard.press('Enter');
  await waitUntil(10, 'the unlock prompt to go', () =>
    page.$eval('#unlock', (cover) => getComputedStyle(cover).display === 'none'));
  assert.equal(await canvasSize(), '700x508');
  const title = await settledShot('web-title');
  const score = psnr(title, process.env.KELVARA_TITLE_PNG);
  console.log(`  title against the Linux game's: ${score} dB`);
  assert.ok(score >= 35, `the title scores ${score} dB against the Linux game's, below 35`);
});

test('after the unlock the menu music really plays', async () => {
  const state = await waitUntil(5, 'the audio context to run', () =>
    page.evaluate(() => Module.SDL2.audioContext.state === 'running' && 'running'));
  assert.equal(state, 'running');
  const peak = await page.evaluate(() => new Promise((resolve) => {
    const sdl = Module.SDL2;
    const analyser = sdl.audioContext.createAnalyser();
    analyser.fftSize = 2048;
    sdl.audio.scriptProcessorNode.connect(analyser);
    const samples = new Float32Array(analyser.fftSize);
    let loudest = 0;
    let looks = 0;
    const look = () => {
      analyser.getFloatTimeDomainData(samples);
      for (const sample of samples) loudest = Math.max(loudest, Math.abs(sample));
      if (loudest > 0.01 || ++looks > 50) resolve(loudest); else setTimeout(look, 100);
    };
    look();
  }));
  console.log(`  loudest sample of the menu music: ${peak.toFixed(3)}`);
  assert.ok(peak > 0.01, `the sound stays silent (loudest sample ${peak})`);
});

test('a run: Return starts it, the rider jumps and changes lanes, a crash ends it, the new best is named', async () => {
  // A lane change and, during it, a jump, both at once: the replay follows the page only until the first
  // object placed on the slope, a fraction of a second into the run.
  await press('Enter');
  await tap('ArrowDown');
  await tap('Space');
  // The rider, left in his lane, meets a rock, tree, rail or stream within seconds; the best beaten, the name
  // entry's heading shows across the middle.
  const middle = '350x51+175+229';
  await waitUntil(60, 'the crash and the name entry', async () =>
    colourCount(await shot('run'), middle, HEADING_COLOUR) >= 100);
  await page.keyboard.type('abc');
  await press('Enter');
  const kept = await waitUntil(10, 'the new best to be kept', async () => {
    const fields = await keptSave();
    return fields && fields[2] === 65 && fields[3] === 66 && fields[4] === 67 && fields;
  });
  assert.ok(kept[1] > 0, `the best kept is ${kept[1]}`);
  console.log(`  kept after the run: size ${kept[0]}, best ${kept[1]} by ABC, muted ${kept[5]}`);

  // The page plays the Linux game frame for frame: its session replays there with no frame otherwise (the
  // page never closes, so its recording has no final save to compare).
  const session = await savedSession('run');
  const replay = spawnSync(process.env.KELVARA_REPLAY, ['--quiet', session], { maxBuffer: 64 * 1024 * 1024 });
  const replayed = replay.stdout.toString();
  assert.match(replayed, /the save file differs: recorded none/, `the replay did not reach the end: ${replayed}`);
  assert.doesNotMatch(replayed, /: frame \d+: .* differ/, 'the Linux build replays the run otherwise');
  assert.ok(fs.readFileSync(session, 'utf8').split('\n').filter((l) => l.startsWith('digest ')).length > 100,
    'the recorded run is too short to tell');

  // What the rider did in the page.
  const rider = confirmedValues(session, 'rider');
  const lanes = new Set(rider.map((value) => / lane (\d+)/.exec(value)[1]));
  assert.ok(rider.some((value) => / jumping 1 /.test(value)), `the rider never jumped: ${rider.join('\n')}`);
  assert.ok(lanes.size >= 2, `the rider stayed in lane ${[...lanes]}`);
  assert.deepEqual(pageErrors, []);
});

test('a reload and a browser restart keep the best, its name, the window size and the sound switch', async () => {
  // The settings overlay from the end of the run: the medium size, then the sound switch off.
  await press('Escape');
  await clickCanvas(937.5, 545);
  await waitUntil(10, 'the medium size', async () => (await canvasSize()) === '1100x799');
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.click(box.x + (18 / 32) * box.width, box.y + (21 / 32) * box.height);
  const kept = await waitUntil(10, 'the size and the sound switch to be kept', async () => {
    const fields = await keptSave();
    return fields && fields[0] === 1 && fields[5] === 1 && fields;
  });

  const expectKept = async (when) => {
    await unlockAndWait();
    assert.equal(await canvasSize(), '1100x799', `the window size after ${when}`);
    const name = when.replace(/ /g, '-');
    const session = await savedSession(name);
    assert.ok(confirmedValues(session, 'best').includes(`${kept[1]} 'ABC'`), `the best after ${when}`);
    assert.deepEqual(confirmedValues(session, 'sound'), ['off'], `the sound switch after ${when}`);
    // The next run shows the same best.
    await press('Enter');
    const run = await savedSession(`${name}-run`);
    assert.ok(confirmedValues(run, 'screen').some((value) => value.startsWith('state 1 ')), `no run after ${when}`);
    assert.ok(confirmedValues(run, 'texts').some((value) => value.includes(`'Hi-Score: ${kept[1]} ABC'`)),
      `the run after ${when} does not show the best`);
  };
  await page.reload();
  await expectKept('a reload');

  await browser.close();
  browser = await launch(profile);
  await openPage();
  await expectKept('a browser restart');
  assert.deepEqual(pageErrors, []);
});

test('a frame whose storage is refused plays on and says that scores cannot be kept', async () => {
  page = await browser.newPage();
  await page.setViewport(VIEWPORT);
  pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await recordSessions(page);
  await page.goto(`${server.url}framed.html`);
  const frame = await waitUntil(10, 'the game\'s frame', () => page.frames().find((f) => f !== page.mainFrame()));
  const notice = await waitUntil(30, 'the notice', () =>
    frame.$eval('#notice', (n) => getComputedStyle(n).visibility === 'visible' && n.textContent).catch(() => null));
  assert.match(notice, /scores cannot be kept/i);
  await waitUntil(30, 'the game\'s first frame in the frame', () => firstFrameAt(frame));
  await page.mouse.click(400, 300);
  await waitUntil(10, 'the unlock prompt to go', () =>
    frame.$eval('#unlock', (cover) => getComputedStyle(cover).display === 'none'));
  // Return starts a run, as anywhere else.
  await press('Enter');
  const session = await savedSession('refused', frame);
  assert.ok(confirmedValues(session, 'screen').some((value) => value.startsWith('state 1 ')),
    'no run started in the frame whose storage is refused');
  assert.deepEqual(pageErrors, []);
});

test('Alt+Return and the page\'s button switch fullscreen, and the setting is kept', async () => {
  await openPage();
  await unlockAndWait();
  const fullscreen = () => page.evaluate(() => !!document.fullscreenElement);
  const keptSetting = () => page.evaluate(() => {
    try {
      return FS.readFile('/kept/settings.cfg', { encoding: 'utf8' });
    } catch (error) {
      return null;
    }
  });
  await page.keyboard.down('Alt');
  await press('Enter');
  await page.keyboard.up('Alt');
  await waitUntil(10, 'fullscreen by Alt+Return', fullscreen);
  await waitUntil(10, 'the setting kept on', async () => (await keptSetting()) === 'fullscreen=1\n');
  await page.keyboard.down('Alt');
  await press('Enter');
  await page.keyboard.up('Alt');
  await waitUntil(10, 'the window again', async () => !(await fullscreen()));
  await waitUntil(10, 'the setting kept off', async () => (await keptSetting()) === 'fullscreen=0\n');
  // A click as a hand makes it, the button held a moment: the game switches at its next frame, and the
  // browser grants the request when the button is let go.
  await page.click('#fullscreen', { delay: 100 });
  await waitUntil(10, 'fullscreen by the button', fullscreen);
  await waitUntil(10, 'the setting kept on', async () => (await keptSetting()) === 'fullscreen=1\n');
  // Back to the window, for the checks after this one.
  await page.keyboard.down('Alt');
  await press('Enter');
  await page.keyboard.up('Alt');
  await waitUntil(10, 'the setting kept off', async () => (await keptSetting()) === 'fullscreen=0\n');
  assert.deepEqual(pageErrors, []);
});

test('a browser window smaller than the game shows it scaled down, its shape kept, and clicks land on it', async () => {
  page = await browser.newPage();
  await page.setViewport({ width: 600, height: 400 });
  pageErrors = [];
  page.on('pageerror', (error) => pageErrors.push(error.message));
  await recordSessions(page);
  await page.goto(server.url);
  await unlockAndWait();
  // The size the earlier checks left kept, larger than the window whichever it is.
  const [w, h] = (await canvasSize()).split('x').map(Number);
  const box = await (await page.$('#canvas')).boundingBox();
  // The page's area for the game: the window less the bar with the fullscreen button.
  const room = await (await page.$('#stage')).boundingBox();
  assert.ok(box.width <= room.width && box.height <= room.height,
    `the game is ${box.width} x ${box.height} in ${room.width} x ${room.height}`);
  assert.ok(Math.abs(box.width / box.height - w / h) < 0.01, `the ${w} x ${h} game shows ${box.width} x ${box.height}`);
  assert.ok(box.height >= room.height - 1 || box.width >= room.width - 1, 'the game is smaller than it could be');
  // The settings button, drawn at (1432.5, 1035.5) of the game's 1500 x 1090 canvas, opens the overlay.
  await clickCanvas(1432.5, 1035.5);
  const session = await savedSession('scaled');
  assert.ok(confirmedValues(session, 'screen').some((value) => value.startsWith('state 3 ')),
    'the click on the scaled settings button did not open the settings');
  assert.deepEqual(pageErrors, []);
});
