// What the browser checks and the web benchmarks share: a server of their own on 127.0.0.1 for a built page,
// Debian's Chromium started headless with a profile folder of its own, and the page's picture and state.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { execFileSync } from 'node:child_process';
import puppeteer from 'puppeteer-core';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves the files of `folder` and, at /framed.html, the page inside a sandboxed frame: a frame without
// allow-same-origin has an opaque origin, which the browser refuses any storage. Every answer allows any
// origin, so that frame may fetch the game's files.
export async function serve(folder) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const headers = { 'Access-Control-Allow-Origin': '*', 'Cache-Control': 'no-store' };
    if (name === '/framed.html') {
      response.writeHead(200, { ...headers, 'Content-Type': TYPES['.html'] });
      response.end('<!doctype html><body style="margin:0;background:#000">' +
        '<iframe id="game" sandbox="allow-scripts" src="/index.html" style="border:0;width:100vw;height:100vh">' +
        '</iframe></body>');
      return;
    }
    const file = path.join(folder, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(folder) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404, headers);
      response.end();
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream',
      'Content-Length': fs.statSync(file).size });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return { url: `http://127.0.0.1:${server.address().port}/`, close: () => server.close() };
}

// Chromium as a player's would be, but headless, drawing WebGL on the CPU (SwiftShader), and holding sound
// back until a gesture as desktop browsers do for a site not visited before.
export async function launch(profile, extraArgs = []) {
  return puppeteer.launch({
    executablePath: '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      '--autoplay-policy=user-gesture-required', '--no-first-run', ...extraArgs],
  });
}

// Polls fn (in node) until it returns a truthy value, for up to `seconds`; throws `what` after that.
export async function waitUntil(seconds, what, fn) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    const value = await fn();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`gave up after ${seconds} s waiting for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

// The game's picture as the page shows it: the canvas's box, at one screen pixel per CSS pixel.
export async function canvasShot(frame, page, file) {
  const box = await (await frame.$('#canvas')).boundingBox();
  await page.screenshot({ path: file, clip: { x: box.x, y: box.y, width: box.width, height: box.height } });
  return file;
}

// Peak signal-to-noise ratio of two pictures of one size, in dB, by ImageMagick (inf when identical).
export function psnr(a, b) {
  let out;
  try {
    out = execFileSync('/usr/bin/compare', ['-metric', 'PSNR', a, b, 'null:'], { stdio: ['ignore', 'pipe', 'pipe'] });
  } catch (error) {
    // compare exits 1 when the pictures differ, with the score on standard error all the same.
    out = error.stderr;
  }
  const text = String(out).trim();
  return text === 'inf' ? Infinity : parseFloat(text);
}

// How many pixels of one colour (#RRGGBB) a region of a picture holds.
export function colourCount(file, crop, colour) {
  const text = execFileSync('/usr/bin/convert', [file, '-crop', crop, '+repage', '-depth', '8', 'txt:-'],
    { maxBuffer: 64 * 1024 * 1024 }).toString();
  return text.split('\n').filter((line) => line.toUpperCase().includes(colour.toUpperCase())).length;
}

// The first-drawn-frame mark the page sets when the game (or the floor) has drawn, or null.
export async function firstFrameAt(frame) {
  return frame.evaluate(() => {
    const mark = performance.getEntriesByName('kelvara-first-frame')[0];
    return mark ? mark.startTime : null;
  });
}
