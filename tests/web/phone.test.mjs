// The browser build on a phone: Debian's Chromium, headless, with a phone's viewport (390x844 CSS pixels
// at a device pixel ratio of 3), touch and a mobile page. Every check reads the game's own state dump
// (window.malltower.dump(), the JSON that --dump writes), and every input is a touch event on the page.
//   node tests/web/phone.test.mjs            (after scripts/web build; scripts/web test does both)
// MALLTOWER_WEB_SHOTS=DIR keeps the phone screenshots there (docs/ takes them).
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { StaticServer } from './static-server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const site = path.join(root, 'build/web');
const shots = process.env.MALLTOWER_WEB_SHOTS || '';
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

let server;
let browser;

before(async () => {
  assert.ok(fs.existsSync(path.join(site, 'index.html')), 'build/web/index.html is missing: run scripts/web build');
  server = new StaticServer(site);
  await server.start();
  // Playwright's own browsers cannot be downloaded here: the machine's Chromium is driven instead.
  const executablePath = execSync('command -v chromium').toString().trim();
  browser = await chromium.launch({ executablePath, args: ['--no-sandbox', '--use-angle=swiftshader'] });
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.stop();
});

// ---- reading the game ----

async function dump(page) {
  const text = await page.evaluate(() => window.malltower.dump());
  assert.ok(text, 'the page gave no state dump');
  return JSON.parse(text);
}

const topPanel = (d) => (d.panels && d.panels.length ? d.panels[d.panels.length - 1] : '');
const clickable = (d, p) => (d.clickable || []).includes(p);
const findClickable = (d, fn) => (d.clickable || []).find(fn);

async function openGame(page, query = '') {
  await page.goto(server.url + query);
  await page.waitForFunction(() => window.malltower && window.malltower.readyMs > 0, null, { timeout: 90000 });
  await framesPass(page, 5);
}

// Lets the game run the given number of frames.
async function framesPass(page, n) {
  const start = (await dump(page)).frame;
  await page.waitForFunction(
    ([from, count]) => {
      const t = window.malltower.dump();
      return t && JSON.parse(t).frame >= from + count;
    },
    [start, n],
    { timeout: 60000, polling: 50 },
  );
}

// ---- touching the game ----

async function touchPoint(page, nodePath) {
  const at = await page.evaluate((p) => window.malltower.where(p), nodePath);
  assert.ok(at, `no node on screen at ${nodePath}`);
  return at;
}

async function tap(page, nodePath, dy = 0) {
  const at = await touchPoint(page, nodePath);
  await page.touchscreen.tap(at.x, at.y + dy);
  await framesPass(page, 8);
}

// Raw touch points through the DevTools protocol: drags and two-finger pinches, which Playwright's
// touchscreen does not make.
// One session a page: the browser follows a touch from its start within one session only.
const sessions = new WeakMap();
async function touches(page, type, points) {
  if (!sessions.has(page)) sessions.set(page, await page.context().newCDPSession(page));
  await sessions.get(page).send('Input.dispatchTouchEvent', {
    type,
    touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: i, radiusX: 2, radiusY: 2, force: 1 })),
  });
}

async function pinch(page, from, to, steps = 8, cx = 165, cy = 430) {
  // Across the locked floors above the first shop, where no button or bubble takes the fingers.
  const at = (d) => [{ x: cx - d / 2, y: cy }, { x: cx + d / 2, y: cy }];
  await touches(page, 'touchStart', at(from));
  await framesPass(page, 2);
  for (let i = 1; i <= steps; i++) {
    await touches(page, 'touchMove', at(from + ((to - from) * i) / steps));
    await framesPass(page, 2);
  }
  await touches(page, 'touchEnd', []);
  // The camera eases to the zoom the fingers chose.
  await framesPass(page, 40);
  await closePanels(page);
}

// A finger that lands on a plot can open its panel, which holds the camera still: closed as a player would.
async function closePanels(page) {
  for (let i = 0; i < 5; i++) {
    const d = await dump(page);
    if (topPanel(d) === 'MainMenu') return;
    const close = findClickable(d, (p) => /\/close\w*Btn$/i.test(p));
    if (!close) return;
    await tap(page, close);
  }
}

async function drag(page, dx, dy, steps = 8) {
  const x = 165, y = 430;
  await touches(page, 'touchStart', [{ x, y }]);
  await framesPass(page, 2);
  for (let i = 1; i <= steps; i++) {
    await touches(page, 'touchMove', [{ x: x + (dx * i) / steps, y: y + (dy * i) / steps }]);
    await framesPass(page, 2);
  }
  await touches(page, 'touchEnd', []);
  await framesPass(page, 4);
  await closePanels(page);
}

async function shot(page, name) {
  if (!shots) return;
  fs.mkdirSync(shots, { recursive: true });
  await page.screenshot({ path: path.join(shots, name) });
}

// Plays by touch from the intro until the first shop stands: the intro's pictures, any tip, the first
// empty plot, the first shop in the recruit panel the gold pays for; then waits for the builders.
async function playToBuiltShop(page) {
  const seen = [];
  // The first-time guide lets touches through only where its hand points, a little below a plot's
  // centre: a plot tap that opens nothing is tried again a little lower, as a player would.
  const plotTries = [0, 20, 40, -20];
  let plotTry = 0;
  for (let step = 0; step < 200; step++) {
    const d = await dump(page);
    const built = (d.plots || []).find((p) => p.kind && p.state !== 'building');
    if (built) return { dump: d, plot: built, seen };
    const building = (d.plots || []).find((p) => p.state === 'building');
    const top = topPanel(d);
    let target = '';
    if (top === 'Action' && clickable(d, 'Canvas/ActionPanel/Picture')) target = 'Canvas/ActionPanel/Picture';
    else if ((d.tips || []).length)
      target = findClickable(d, (p) => p.includes('PuzzleNetworkErrorPanel') && p.endsWith('/OK')) || '';
    if (!target && top === 'StoreRecruit') {
      target = findClickable(d, (p) => p.startsWith('Canvas/StoreRecruitPanel/') && p.endsWith('/BuyButton')) || '';
    }
    if (!target && !building && top !== 'StoreRecruit') {
      const empty = (d.plots || []).find((p) => p.state === 'empty' && clickable(d, p.path));
      if (empty) target = empty.path;
    }
    if (process.env.MALLTOWER_WEB_DEBUG && !target) console.log(step, top, JSON.stringify(d.panels), JSON.stringify(d.plots[0]), (d.clickable || []).slice(0, 12).join(' '));
    if (!target && building) {
      // The builders are at work: their time passes on its own.
      await framesPass(page, 30);
      continue;
    }
    if (!target) {
      await framesPass(page, 10);
      continue;
    }
    seen.push(`${top || '-'}: ${target}`);
    if (process.env.MALLTOWER_WEB_DEBUG) console.log(step, seen[seen.length - 1], d.gold, JSON.stringify(d.plots[0]));
    const isPlot = target.startsWith('CreateHomeScene/');
    await tap(page, target, isPlot ? plotTries[plotTry++ % plotTries.length] : 0);
  }
  assert.fail('no shop was built within 200 steps');
}

// ---- the checks ----

test('the phone page: intro tapped through, a shop bought and built, pinch and drag, reload, offline, language', async (t) => {
  const context = await browser.newContext({ ...phone, locale: 'zh-CN' });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(e.message));

  await t.test('the game fills the phone screen at its pixel ratio', async () => {
    await openGame(page);
    const size = await page.evaluate(() => {
      const c = document.querySelector('canvas');
      const r = c.getBoundingClientRect();
      return { w: c.width, h: c.height, cssW: r.width, cssH: r.height, scrollH: document.documentElement.scrollHeight };
    });
    assert.deepEqual(size, { w: 1170, h: 2532, cssW: 390, cssH: 844, scrollH: 844 });
    // The splash, then the intro.
    await page.waitForFunction(() => {
      const p = JSON.parse(window.malltower.dump()).panels || [];
      return p[p.length - 1] === 'Action';
    }, null, { timeout: 60000, polling: 100 });
    await shot(page, 'web-phone-intro.png');
  });

  let goldBuilt = 0;
  let builtKey = '';
  await t.test('the intro is tapped through and a shop bought and built by touch', async () => {
    const before = await dump(page);
    const { dump: d, plot, seen } = await playToBuiltShop(page);
    assert.ok(seen.some((s) => s.endsWith('/BuyButton')), `no shop was bought by touch: ${seen.join(' | ')}`);
    assert.ok(d.gold < before.gold, `buying the shop cost nothing (gold ${before.gold} -> ${d.gold})`);
    assert.notEqual(topPanel(d), 'Action', 'the intro is over');
    goldBuilt = d.gold;
    builtKey = plot.key;
    await shot(page, 'web-phone-shop.png');
  });

  await t.test('two spread fingers zoom the camera in, down to its limit', async () => {
    const start = (await dump(page)).camera;
    // Spreading two fingers zooms in, far past the nearest view the camera allows.
    await pinch(page, 40, 220, 12);
    await pinch(page, 40, 220, 12);
    const zoomedIn = (await dump(page)).camera;
    assert.ok(zoomedIn.zoom < start.zoom, `spreading should zoom in (zoom ${start.zoom} -> ${zoomedIn.zoom})`);
    assert.ok(zoomedIn.zoom >= zoomedIn.min - 1e-3, `zoomed past the camera's limit (${zoomedIn.zoom} < ${zoomedIn.min})`);
  });

  await t.test('two fingers pinched together zoom out, up to the limit; one finger pans', async () => {
    const zoomedIn = (await dump(page)).camera;
    // Pinching them together zooms out again, as far as the widest view and no further.
    await pinch(page, 220, 40, 12);
    await pinch(page, 220, 40, 12);
    let out = (await dump(page)).camera;
    if (out.zoom <= zoomedIn.zoom) {
      // A bubble or notice may have come up under a finger: the player pinches elsewhere.
      await pinch(page, 160, 30, 12, 165, 330);
      out = (await dump(page)).camera;
    }
    const now = await dump(page);
    assert.ok(out.zoom > zoomedIn.zoom, `pinching should zoom out (zoom ${zoomedIn.zoom} -> ${out.zoom}; panels ${JSON.stringify(now.panels)}, tips ${JSON.stringify(now.tips)}, clickable ${(now.clickable || []).filter((c) => !c.includes('Plots')).slice(0, 6).join(' ')})`);
    assert.ok(out.zoom <= out.max + 1e-3, `zoomed past the camera's limit (${out.zoom} > ${out.max})`);
    await pinch(page, 40, 160, 10);
    // One way may be closed by the edge of the tower: a drag that moves nothing is tried the other way.
    let before = (await dump(page)).camera.position;
    await drag(page, 0, -200);
    let after = (await dump(page)).camera.position;
    if (JSON.stringify(after) === JSON.stringify(before)) {
      before = after;
      await drag(page, 0, 200);
      after = (await dump(page)).camera.position;
    }
    assert.notDeepEqual(after, before, `a drag either way did not move the camera (${JSON.stringify((await dump(page)).camera)})`);
  });

  await t.test('a reload keeps the gold and the built shop', async () => {
    await page.waitForFunction(() => window.malltower.saved(), null, { timeout: 30000 });
    const saved = await dump(page);
    await page.reload();
    await page.waitForFunction(() => window.malltower && window.malltower.readyMs > 0, null, { timeout: 90000 });
    await framesPass(page, 10);
    const d = await dump(page);
    const plot = d.plots.find((p) => p.key === builtKey);
    assert.ok(plot && plot.kind, `the shop on ${builtKey} is gone after the reload`);
    // The shop earns while the page runs, so the gold may only have grown since it was saved.
    assert.ok(d.gold >= saved.gold, `gold was lost across the reload (${saved.gold} -> ${d.gold})`);
    assert.ok(d.gold < goldBuilt + 100000, `gold out of thin air after the reload (${d.gold})`);
  });

  await t.test('the game starts offline from the cache after the first visit', async () => {
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null,
      { timeout: 30000 });
    await server.stop();
    try {
      await page.reload();
      await page.waitForFunction(() => window.malltower && window.malltower.readyMs > 0, null, { timeout: 90000 });
      await framesPass(page, 5);
      const d = await dump(page);
      assert.ok(d.plots.find((p) => p.key === builtKey && p.kind), 'the offline start lost the shop');
    } finally {
      await server.start();
    }
  });

  assert.deepEqual(errors, [], 'the page threw');
  await context.close();
});

test('the language comes from the browser', async (t) => {
  for (const [locale, table] of [['en-US', 'English'], ['zh-CN', 'Chinese']]) {
    await t.test(locale, async () => {
      const context = await browser.newContext({ ...phone, locale });
      const page = await context.newPage();
      await openGame(page);
      const d = await dump(page);
      assert.match(String(d.language), new RegExp(table), `language ${d.language} for ${locale}`);
      await context.close();
    });
  }
});

test('storage refused by the browser: the game runs and says progress cannot be saved', async () => {
  const context = await browser.newContext({ ...phone, locale: 'en-US' });
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', { value: undefined });
  });
  const page = await context.newPage();
  await openGame(page);
  await framesPass(page, 10);
  const d = await dump(page);
  assert.equal(await page.evaluate(() => window.malltower.storage()), 2);
  assert.ok((d.tips || []).length > 0, 'no tip told the player that progress cannot be saved');
  await context.close();
});
