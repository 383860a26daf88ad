// The browser build's speed in headless Chromium, each figure as a ratio (scripts/bench-web):
//   first frame    the page's first drawn frame after its load began, against 2 s
//   step           the frame function's own time at 100 units (events, update, drawing),
//                  against the native frame measured beside it (given as IDLEMINE_NATIVE_MS:
//                  BM_MainSceneFrame/100/1 + BM_DrawMainScreen/100, software renderer)
//   download       the site gzipped, against 3 MB
//   tab close      play lost when the tab is closed (the newest save time IndexedDB kept,
//                  against the close), against 1 s
// Environment: IDLEMINE_SITE, IDLEMINE_PLAYWRIGHT, IDLEMINE_CHROMIUM, IDLEMINE_SAVE (a store
// file with 100 units and every holding), IDLEMINE_NATIVE_MS.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';
import { chromiumFlags, serveSite } from '../tests/web/site_server.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.IDLEMINE_PLAYWRIGHT);
const site = process.env.IDLEMINE_SITE;
const save = fs.readFileSync(process.env.IDLEMINE_SAVE);
const nativeMs = Number(process.env.IDLEMINE_NATIVE_MS);

const server = await serveSite(site);
const url = 'http://127.0.0.1:' + server.address().port + '/';
const browser = await chromium.launch({ executablePath: process.env.IDLEMINE_CHROMIUM, headless: true, args: chromiumFlags });
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const rows = [];
const row = (what, figure, baseline, ratio, goal = 1) =>
  rows.push({ what, figure, baseline, ratio: ratio.toFixed(2), goal: 'at most ' + goal });

// The first frame, on a fresh profile (nothing cached), the median of three.
const firsts = [];
let renderer = '?';
for (let i = 0; i < 3; ++i) {
  const ctx = await browser.newContext(phone);
  const page = await ctx.newPage();
  page.on('console', m => { const r = /^renderer (.*)/.exec(m.text()); if (r) renderer = r[1]; });
  await page.goto(url);
  await page.waitForFunction(() => window.idlemineFirstFrameMs, null, { timeout: 30000 });
  firsts.push(await page.evaluate(() => window.idlemineFirstFrameMs));
  await ctx.close();
}
firsts.sort((a, b) => a - b);
row('first frame (renderer ' + renderer + ')', firsts[1].toFixed(0) + ' ms', '2000 ms', firsts[1] / 2000);

// The step at 100 units: the save put in place before the game starts.
const ctx = await browser.newContext(phone);
await ctx.addInitScript(bytes => {
  window.idlemineBeforeGame = FS => FS.writeFile('/save/prefs.sqlite3', new Uint8Array(bytes));
}, [...save]);
let page = await ctx.newPage();
await page.goto(url);
await page.waitForFunction(() => window.idlemineFirstFrameMs, null, { timeout: 30000 });
// Units come out one each half second: wait for the hundredth, then for the art to be made.
const level = await page.evaluate(() => Module.ccall('idlemine_object', 'string', ['string'], ['Label_UnitCountLv']));
if (!/Level 100/.test(level)) throw new Error('the save did not bring 100 units: ' + level);
await page.waitForFunction(() => Module.ccall('idlemine_object', 'string', ['string'], ['MineField/Unit_Hero_Group/Unit_99']).startsWith('1'),
  null, { timeout: 120000, polling: 500 }).catch(async e => {
  throw new Error(e.message + ': ' + await page.evaluate(() => Module.ccall('idlemine_texts', 'string', [], []).slice(0, 600)));
});
await page.waitForTimeout(3000);
const steps = [];
for (let i = 0; i < 5; ++i) {
  await page.waitForTimeout(2000);
  steps.push(await page.evaluate(() => Module._idlemine_step_ms()));
}
steps.sort((a, b) => a - b);
const step = steps[2];
row('frame function, 100 units (mean of 120 frames, median of 5)', step.toFixed(2) + ' ms',
    nativeMs.toFixed(2) + ' ms native', step / nativeMs, 4);

// Tab close: the newest time of the save that IndexedDB kept, against the moment of closing.
await ctx.addInitScript(() => {
  window.idlemineBeforeGame = FS => {
    let newest = 0;
    for (const name of FS.readdir('/save')) {
      if (name !== '.' && name !== '..') newest = Math.max(newest, FS.stat('/save/' + name).mtime.getTime());
    }
    window.idlemineKeptSave = newest;
  };
});
const closedAt = await page.evaluate(() => Date.now());
const closing = page.waitForEvent('close');
await page.close({ runBeforeUnload: true });  // as a player closes it: pagehide runs
await closing;
page = await ctx.newPage();
await page.goto(url);
await page.waitForFunction(() => window.idlemineFirstFrameMs, null, { timeout: 30000 });
const kept = await page.evaluate(() => window.idlemineKeptSave);
const lost = Math.max(0, closedAt - kept);
row('play lost on closing the tab', lost + ' ms', '1000 ms', lost / 1000);
await ctx.close();

// The download.
let gz = 0;
for (const f of ['index.html', 'idlemine.js', 'idlemine.wasm', 'idlemine.data'])
  gz += zlib.gzipSync(fs.readFileSync(path.join(site, f)), { level: 9 }).length;
row('download, gzipped', (gz / 1e6).toFixed(2) + ' MB', '3 MB', gz / 3e6);

await browser.close();
server.close();
console.log('| figure | value | baseline (same run) | ratio | goal |\n|---|---|---|---|---|');
for (const r of rows) console.log('| ' + [r.what, r.figure, r.baseline, r.ratio, r.goal].join(' | ') + ' |');
