// The browser build's figures, on the machine that runs it (README, "The browser build"):
//   node tests/web/measure.mjs       (after scripts/web build)
// the full tower's frame in the page (headless and drawn), navigation to the first frame on screen
// from a warm cache, and the page's memory with the full tower drawn.
import { execSync } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { StaticServer } from './static-server.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const server = new StaticServer(path.join(root, 'build/web'));
await server.start();
const browser = await chromium.launch({
  executablePath: execSync('command -v chromium').toString().trim(),
  args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-precise-memory-info'],
});
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };

async function bench(mode, device = phone) {
  const context = await browser.newContext(device);
  const page = await context.newPage();
  await page.goto(`${server.url}?bench=${mode}`, { waitUntil: 'commit' });
  await page.waitForFunction(() => window.malltower && window.malltower.bench, null, { timeout: 300000 });
  const result = await page.evaluate(() => window.malltower.bench);
  let memory = null;
  if (mode === 'tower-drawn') {
    const cdp = await context.newCDPSession(page);
    const metrics = (await cdp.send('Performance.getMetrics').catch(() => ({ metrics: [] }))).metrics;
    memory = await page.evaluate(() => ({
      wasmMB: Module.HEAP8.length / 1048576,
      jsHeapMB: performance.memory ? performance.memory.usedJSHeapSize / 1048576 : null,
    }));
    const heap = metrics.find((m) => m.name === 'JSHeapTotalSize');
    if (heap) memory.jsHeapTotalMB = heap.value / 1048576;
  }
  await context.close();
  return { ...result, memory };
}

async function startUp() {
  const context = await browser.newContext(phone);
  const page = await context.newPage();
  const times = [];
  for (let i = 0; i < 6; i++) {
    if (i === 0) await page.goto(server.url, { waitUntil: 'commit' });
    else await page.reload({ waitUntil: 'commit' });
    await page.waitForFunction(() => window.malltower && window.malltower.readyMs > 0, null, { timeout: 90000 });
    if (i === 0) await page.waitForFunction(() => navigator.serviceWorker.controller, null, { timeout: 30000 });
    times.push(await page.evaluate(() => window.malltower.readyMs));
  }
  await context.close();
  return { coldMs: times[0], warmMs: times.slice(1).sort((a, b) => a - b) };
}

const headless = await bench('tower');
console.error('headless', JSON.stringify(headless));
const drawn = await bench('tower-drawn');
console.error('drawn', JSON.stringify(drawn));
// The desktop window's size, for the drawn frame beside the native one (540x960 at one pixel each).
const drawnSmall = await bench('tower-drawn', { viewport: { width: 540, height: 960 }, deviceScaleFactor: 1 });
console.error('drawn 540x960', JSON.stringify(drawnSmall));
const start = await startUp();
console.log(JSON.stringify({ headless, drawn, drawnSmall, start }, null, 2));
await browser.close();
await server.stop();
