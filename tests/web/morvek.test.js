// The game's page in headless Chromium (the system's browser; nothing is downloaded): the seeded
// run against the native program, touch on the splash screen, sound after touch only, the high
// score kept across a reload, EXIT back to the splash screen, and the frame rate.
// Run by scripts/test-web.sh, which builds the page and the native program first.
import assert from 'node:assert/strict';
import { spawn, spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath } from 'node:url';

import puppeteer from 'puppeteer-core';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const pageDir = process.env.MORVEK_WEB_PAGE ?? path.join(root, 'build/web/page');
const nativeProgram = process.env.MORVEK_NATIVE ?? path.join(root, 'build/bin/morvek');
const outputDir = path.join(root, 'build/test-output/web');
const SEEDED_RUN = '--fixed-dt 0.0166667 --frames 600 --autoplay --seed 9';

let server;
let baseUrl;

// The system's Chromium: found on PATH, or named by MORVEK_CHROMIUM.
function findChromium() {
  if (process.env.MORVEK_CHROMIUM) return process.env.MORVEK_CHROMIUM;
  for (const dir of (process.env.PATH ?? '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const candidate = path.join(dir, name);
      if (fs.existsSync(candidate)) return candidate;
    }
  }
  throw new Error('no chromium on PATH (scripts/test-web.sh installs it)');
}

// A fresh profile each time unless one is handed in (a reload test keeps its storage).
async function launch(viewport, profile) {
  const userDataDir = profile ?? fs.mkdtempSync(path.join(os.tmpdir(), 'morvek-chromium-'));
  const args = [
    '--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    `--user-data-dir=${userDataDir}`, `--window-size=${viewport.width},${viewport.height}`,
  ];
  // Chromium refuses to start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({
    executablePath: findChromium(),
    args,
    ignoreDefaultArgs: true,  // only the flags above
    defaultViewport: viewport,
    protocolTimeout: 240_000,
  });
  // Closes the browser; a fresh profile goes with it (a handed-in one is its owner's).
  const close = async () => {
    await browser.close();
    if (!profile) removeProfile(userDataDir);
  };
  return { browser, close };
}

// Chromium may still be writing its profile for a moment after it closed.
function removeProfile(dir) {
  fs.rmSync(dir, { recursive: true, force: true, maxRetries: 20, retryDelay: 100 });
}

// Headless Chromium lets any page play sound at once, whatever its --autoplay-policy says. A
// phone's browser starts an audio context suspended and resumes it only in answer to a gesture
// (user activation: a touch end, a pointer up or a key, never a touch start). This puts that
// rule back, on the browser's own record of user activation.
function gesturePolicy() {
  const Real = window.AudioContext;
  window.AudioContext = class extends Real {
    constructor(...args) {
      super(...args);
      if (!navigator.userActivation.hasBeenActive) super.suspend();
    }
    resume() {
      return navigator.userActivation.isActive ? super.resume() : Promise.resolve();
    }
  };
  window.webkitAudioContext = window.AudioContext;
}

async function openGame(browser, args = '') {
  const page = await browser.newPage();
  await page.evaluateOnNewDocument(gesturePolicy);
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  page.on('response', (response) => {
    if (response.status() >= 400) errors.push(`${response.status()} ${response.url()}`);
  });
  // Failed loads are told above with their address; the GL driver's notes are not errors.
  page.on('console', (message) => {
    if (message.type() === 'error' && !/Failed to load resource|GL Driver/.test(message.text())) {
      errors.push(message.text());
    }
  });
  page.errors = errors;
  const query = args ? `?args=${encodeURIComponent(args)}` : '';
  await page.goto(`${baseUrl}index.html${query}`);
  return page;
}

// Reads a value in the page. Not through page.evaluate: Puppeteer runs that as a user gesture,
// which would let the page start its sound without any touch.
async function read(page, expression) {
  page.cdp ??= await page.createCDPSession();
  const { result, exceptionDetails } = await page.cdp.send('Runtime.evaluate',
    { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (exceptionDetails) throw new Error(`${expression}: ${exceptionDetails.text}`);
  return result.value;
}

async function waitFor(page, expression, timeoutMs = 60_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await read(page, expression);
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${expression}`);
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
}

async function state(page) {
  const json = await read(page,
    "window.Module?.calledRun ? Module.ccall('morvek_page_state', 'string', [], []) : ''");
  return json ? JSON.parse(json) : null;
}

async function waitForState(page, predicate, what, timeoutMs = 60_000) {
  const deadline = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < deadline) {
    last = await state(page);
    if (last && predicate(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 100));
  }
  throw new Error(`timed out waiting for ${what}; last state: ${JSON.stringify(last)}`);
}

// A finger swipe through a point, in small steps a few frames apart, as a hand would.
// `beforeLift` runs with the finger still down.
async function swipeThrough(page, [x, y], beforeLift = async () => {}, length = 300) {
  const steps = 12;
  await page.touchscreen.touchStart(x - length / 2, y);
  for (let i = 1; i <= steps; i++) {
    await new Promise((resolve) => setTimeout(resolve, 20));
    await page.touchscreen.touchMove(x - length / 2 + (length * i) / steps, y);
  }
  await beforeLift();
  await page.touchscreen.touchEnd();
}

async function tap(page, [x, y]) {
  await page.touchscreen.touchStart(x, y);
  await new Promise((resolve) => setTimeout(resolve, 80));
  await page.touchscreen.touchEnd();
}

async function screenshot(page, name) {
  fs.mkdirSync(outputDir, { recursive: true });
  await page.screenshot({ path: path.join(outputDir, name) });
}

// What differs between any two runs however alike: the process's memory and where files live.
function comparable(dump) {
  const { memory, settingsFile, ...rest } = dump;
  return rest;
}

before(async () => {
  server = spawn('python3', [path.join(root, 'scripts/web-server.py'), pageDir, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  baseUrl = await new Promise((resolve, reject) => {
    server.stdout.once('data', (data) => resolve(String(data).trim()));
    server.once('exit', (code) => reject(new Error(`the page server stopped (${code})`)));
  });
});

after(() => server?.kill());

test('the seeded autoplay run ends in the native program\'s state', async () => {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'morvek-web-state-'));
  const native = spawnSync(nativeProgram, [...SEEDED_RUN.split(' '), '--headless',
    '--state', path.join(work, 'native.json'), '--data-dir', path.join(work, 'data')],
  { encoding: 'utf8' });
  assert.equal(native.status, 0, native.stderr);
  const expected = JSON.parse(fs.readFileSync(path.join(work, 'native.json'), 'utf8'));
  fs.rmSync(work, { recursive: true, force: true });

  const { browser, close } = await launch({ width: 1280, height: 720 });
  try {
    const page = await openGame(browser, `${SEEDED_RUN} --state /tmp/state.json`);
    assert.deepEqual(await waitFor(page, 'window.morvekFinished', 180_000), { status: 0 });
    const actual = JSON.parse(
      await read(page, "Module.FS.readFile('/tmp/state.json', { encoding: 'utf8' })"));
    assert.equal(actual.frame, 600);
    assert.deepEqual(comparable(actual), comparable(expected));
    assert.deepEqual(page.errors, []);
  } finally {
    await close();
  }
});

test('a touch-only swipe across the splash head opens the play menu, with sound', async () => {
  const { browser, close } = await launch({ width: 1280, height: 720 });
  try {
    const page = await openGame(browser);
    const splash = await waitForState(page, (s) => s.menuState === 'Main' && s.menuVisible &&
      s.pageTargets.splashHead, 'the splash screen');
    // Sound waits for a gesture: nothing has touched the page yet (suspending takes a moment).
    const audioState = () => read(page, 'Module.SDL2.audioContext.state');
    await waitFor(page, "Module.SDL2?.audioContext?.state === 'suspended'", 10_000);
    await screenshot(page, 'splash.png');

    let whileDown;
    await swipeThrough(page, splash.pageTargets.splashHead, async () => {
      whileDown = await audioState();
    });
    // A touch start is no gesture to the browser: resuming there (as SDL does) is refused.
    assert.equal(whileDown, 'suspended');
    await waitForState(page, (s) => s.menuState === 'Play' && s.menuVisible &&
      s.pageTargets.play, 'the play menu');
    // A touch end counts as a gesture: the audio context runs and its clock moves.
    await waitFor(page, "Module.SDL2.audioContext.state === 'running'", 10_000);
    const clock = () => read(page, 'Module.SDL2.audioContext.currentTime');
    const before = await clock();
    await new Promise((resolve) => setTimeout(resolve, 500));
    assert.ok(await clock() > before);
    await new Promise((resolve) => setTimeout(resolve, 1000));  // the menu's entrance
    await screenshot(page, 'play-menu.png');
    assert.deepEqual(page.errors, []);
  } finally {
    await close();
  }
});

test('a high score set by a lost game is there after a reload', async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'morvek-chromium-'));
  let first = await launch({ width: 960, height: 540 }, profile);
  let best;
  try {
    // A weak bot at the longest time step loses lives fast and goes on from the checkpoint.
    const page = await openGame(first.browser, '--fixed-dt 0.1 --autoplay=0.2 --seed 3');
    best = await waitForState(page, (s) => s.deaths > 0 && s.highScore > 0,
      'a lost game with a high score', 120_000);
    // The game saved it when the game was lost; the page writes every save through to the
    // browser's storage: wait until no write-back is running or queued.
    await waitFor(page, 'Module.morvekSaves > 0 && !Module.morvekSavePending()', 30_000);
  } finally {
    await first.close();
  }
  // A new browser on the same profile: only what IndexedDB kept can show the score.
  const second = await launch({ width: 960, height: 540 }, profile);
  try {
    const page = await openGame(second.browser);
    const reloaded = await waitForState(page, (s) => s.menuState === 'Main', 'the splash screen');
    assert.ok(reloaded.highScore >= best.highScore,
      `high score ${reloaded.highScore} after the reload, ${best.highScore} before`);
    const files = await read(page, "Module.FS.readdir('/data')");
    assert.ok(files.includes('Leaderboards.txt') && files.includes('Morvek.txt'), String(files));
    assert.deepEqual(page.errors, []);
  } finally {
    await second.close();
    removeProfile(profile);
  }
});

test('EXIT in the pause popup, and Back on the splash screen, return to the splash screen', async () => {
  const { browser, close } = await launch({ width: 1280, height: 720 });
  try {
    const page = await openGame(browser, '--start-wave 1');
    const playing = await waitForState(page, (s) => !s.menuVisible && s.pageTargets.pause,
      'play');
    // Keys reach the game: Escape pauses play.
    assert.ok(playing.pageTargets.pause);
    await page.keyboard.press('Escape');
    const paused = await waitForState(page, (s) => s.popups.includes('pause') &&
      s.pageTargets.pauseExit, 'the pause popup');
    await tap(page, paused.pageTargets.pauseExit);
    const back = await waitForState(page, (s) => s.menuState === 'Main' && s.menuVisible,
      'the splash screen');
    assert.deepEqual(back.popups, []);
    // Back (Escape) on the first screen leaves a desktop game; a page stays on the splash screen.
    await page.keyboard.press('Escape');
    await new Promise((resolve) => setTimeout(resolve, 500));
    const after = await waitForState(page, (s) => s.frame > back.frame + 10, 'frames going on');
    assert.equal(after.menuState, 'Main');
    assert.equal(after.menuVisible, true);
    assert.equal(await read(page, 'window.morvekFinished'), undefined);
    assert.deepEqual(page.errors, []);
  } finally {
    await close();
  }
});

test('the frame rate at 960x540 in a wave', async () => {
  const { browser, close } = await launch({ width: 960, height: 540 });
  try {
    const page = await openGame(browser, '--start-wave 3 --autoplay --seed 5');
    await waitForState(page, (s) => !s.menuVisible && s.activeHeads > 0, 'heads in play');
    const start = await state(page);
    const t0 = await read(page, 'performance.now()');
    await new Promise((resolve) => setTimeout(resolve, 5000));
    const end = await state(page);
    const t1 = await read(page, 'performance.now()');
    const fps = ((end.frame - start.frame) * 1000) / (t1 - t0);
    await screenshot(page, 'wave.png');
    const canvas = await read(page, '[Module.canvas.width, Module.canvas.height]');
    console.log(`# frame rate at 960x540 (canvas ${canvas.join('x')}, wave ${end.currentWave}): ` +
      `${fps.toFixed(1)} fps over ${((t1 - t0) / 1000).toFixed(1)} s`);
    fs.mkdirSync(outputDir, { recursive: true });
    fs.writeFileSync(path.join(outputDir, 'frame-rate.txt'), `${fps.toFixed(1)}\n`);
    assert.ok(fps > 0);
    assert.deepEqual(page.errors, []);
  } finally {
    await close();
  }
});

test('a loading bar fills while the data downloads', async () => {
  const { browser, close } = await launch({ width: 960, height: 540 });
  try {
    const page = await browser.newPage();
    const cdp = await page.createCDPSession();
    // About 2 MB/s: the download takes a few seconds, as on a phone.
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 20,
      downloadThroughput: 2_000_000, uploadThroughput: 1_000_000 });
    await page.goto(`${baseUrl}index.html`);
    const fill = () => read(page, "parseFloat(document.getElementById('fill').style.width) || 0");
    const visible = () => read(page,
      "getComputedStyle(document.getElementById('loading')).display !== 'none'");
    const deadline = Date.now() + 60_000;
    let partway = 0;
    while (Date.now() < deadline && !(partway > 20 && partway < 80)) {
      await new Promise((resolve) => setTimeout(resolve, 100));
      partway = await fill();
    }
    assert.ok(partway > 20 && partway < 80, `the bar stood at ${partway}%`);
    assert.ok(await visible());
    await screenshot(page, 'loading.png');
    await waitFor(page, "window.Module?.calledRun === true", 60_000);
    assert.equal(await visible(), false);
  } finally {
    await close();
  }
});
