// The bot's game in the page against the native one: the same seed, language and screen size give the
// same state dump, but for the fields listed in the README ("The browser build").
//   node tests/web/same-game.mjs NATIVE_BINARY [SEED]
import { execFileSync, execSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { StaticServer } from './static-server.mjs';

const [native, seed = '3'] = process.argv.slice(2);
const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'malltower-same-'));
execFileSync(native, ['--headless', '--autoplay', '--seed', seed, '--days', '1', '--lang', 'zh', '--window', '540x960',
  '--data-dir', path.join(dir, 'data'), '--dump', path.join(dir, 'native.json')], { stdio: 'ignore' });
const nativeDump = JSON.parse(fs.readFileSync(path.join(dir, 'native.json'), 'utf8'));

const server = new StaticServer(path.join(root, 'build/web'));
await server.start();
const browser = await chromium.launch({ executablePath: execSync('command -v chromium').toString().trim(),
  args: ['--no-sandbox', '--use-angle=swiftshader'] });
const page = await browser.newPage({ viewport: { width: 540, height: 960 }, deviceScaleFactor: 1, locale: 'zh-CN' });
await page.goto(`${server.url}?autoplay&seed=${seed}&days=1`, { waitUntil: 'commit' });
await page.waitForFunction(() => window.malltower && window.malltower.quit, null, { timeout: 1200000, polling: 1000 });
const webDump = JSON.parse(await page.evaluate(() => window.malltower.dump()));
await browser.close();
await server.stop();

const differ = [];
for (const key of new Set([...Object.keys(nativeDump), ...Object.keys(webDump)]))
  if (JSON.stringify(nativeDump[key]) !== JSON.stringify(webDump[key])) differ.push(key);
console.log(JSON.stringify({ seed, frames: [nativeDump.frame, webDump.frame], gold: [nativeDump.gold, webDump.gold], differ }));
fs.writeFileSync(path.join(dir, 'web.json'), JSON.stringify(webDump, null, 2));
console.log('dumps in ' + dir);
