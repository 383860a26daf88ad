// The browser build played in headless Chromium (scripts/test-web runs this with node's test
// runner): a phone (touch, small screen) and a desktop (mouse, keyboard), each through the
// intro with taps, tap gold, an upgrade, the options panel and Escape, a reload, a second
// tab, and a backup to and a restore from the reference server through the page.
// Environment: IDLEMINE_SITE (build-web/site), IDLEMINE_SERVER (the server program),
// IDLEMINE_PLAYWRIGHT (playwright-core's folder), IDLEMINE_CHROMIUM (the browser),
// IDLEMINE_SHOT_DIR (optional: screenshots of the phone page go there).
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { createRequire } from 'node:module';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { chromiumFlags, serveSite } from './site_server.mjs';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.IDLEMINE_PLAYWRIGHT);
const site = process.env.IDLEMINE_SITE;
const shotDir = process.env.IDLEMINE_SHOT_DIR || '';
const secret = 'web-test-secret';

let settingsText = null;

// The reference server on a free port, letting the site's origin call it.
function startBackupServer(dir, origin) {
  const secretFile = path.join(dir, 'secret');
  fs.writeFileSync(secretFile, secret);
  const child = spawn(process.env.IDLEMINE_SERVER, ['--secret-file', secretFile, '--port', '0',
    '--db', path.join(dir, 'backup.sqlite3'), '--pbkdf2-iterations', '1000', '--allow-origin', origin],
    { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let log = '';
    const timer = setTimeout(() => reject(new Error('the backup server did not start: ' + log)), 15000);
    child.stderr.on('data', chunk => {
      log += chunk;
      const m = /listening on [^:]+:(\d+)/.exec(log);
      if (m) { clearTimeout(timer); resolve({ child, port: Number(m[1]) }); }
    });
    child.on('exit', code => reject(new Error('the backup server ended (' + code + '): ' + log)));
  });
}


let siteServer, backup, browser, tmp, url;

before(async () => {
  tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'idlemine-web-'));
  siteServer = await serveSite(site, () => settingsText);
  url = 'http://127.0.0.1:' + siteServer.address().port + '/';
  backup = await startBackupServer(tmp, url.replace(/\/$/, ''));
  settingsText = '[backup]\nbase_url = "http://127.0.0.1:' + backup.port + '"\nsecret = "' + secret + '"\n';
  // playwright-core adds --no-sandbox itself when it runs as root.
  browser = await chromium.launch({ executablePath: process.env.IDLEMINE_CHROMIUM, headless: true, args: chromiumFlags });
});

after(async () => {
  if (browser) await browser.close();
  if (backup) backup.child.kill('SIGTERM');
  if (siteServer) siteServer.close();
  if (tmp) fs.rmSync(tmp, { recursive: true, force: true });
});

// --- the page as a player sees it -------------------------------------------------------

async function started(page) {
  await page.waitForFunction(() => window.idlemineFirstFrameMs || window.idlemineStopped, null, { timeout: 30000 });
  const stopped = await page.evaluate(() => window.idlemineStopped);
  assert.equal(stopped, undefined, 'the page stopped: ' + stopped);
}

// An object by name: whether it shows, its centre in the game's 720 x 1280 pixels, its text.
async function object(page, name) {
  const s = await page.evaluate(n => Module.ccall('idlemine_object', 'string', ['string'], [n]), name);
  if (!s) return null;
  const [active, x, y, ...text] = s.split('\t');
  return { active: active === '1', x: Number(x), y: Number(y), text: text.join('\t') };
}

async function screenTexts(page) {
  return page.evaluate(() => Module.ccall('idlemine_texts', 'string', [], []));
}

const pageErrors = [];

async function until(what, check, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    if (pageErrors.length) throw new Error('the page failed: ' + pageErrors.join('; '));
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error('waited in vain for ' + what);
    await new Promise(r => setTimeout(r, 50));
  }
}

async function shown(page, name, timeoutMs) {
  return until(name + ' on the screen', async () => {
    const o = await object(page, name);
    return o && o.active ? o : null;
  }, timeoutMs);
}

// A tap (phone) or a click (desktop) where the game shows the point, through the browser.
async function tapPoint(page, kind, x, y) {
  const r = await page.evaluate(() => {
    const b = document.getElementById('canvas').getBoundingClientRect();
    return { left: b.left, top: b.top, width: b.width, height: b.height };
  });
  const px = r.left + x * r.width / 720, py = r.top + y * r.height / 1280;
  if (kind.touch) await page.touchscreen.tap(px, py);
  else await page.mouse.click(px, py);
}

// Taps an object once it shows and stands still (a panel slides in with a tween).
async function tap(page, kind, name) {
  let last = null;
  const o = await until(name + ' on the screen, still', async () => {
    const now = await object(page, name);
    const still = now && now.active && last && last.x === now.x && last.y === now.y;
    last = now && now.active ? now : null;
    if (!still) await new Promise(r => setTimeout(r, 100));
    return still ? now : null;
  });
  await tapPoint(page, kind, o.x, o.y);
}

async function text(page, name) { return (await shown(page, name)).text; }

function number(t) { return Number(String(t).replace(/[^0-9]/g, '')); }

// Types into a game's text field through the page's own field, once that follows it.
async function typeInto(page, kind, name, value) {
  const serial = () => page.evaluate(() => document.getElementById('textfield').dataset.serial || '0');
  const before = await serial();
  await tap(page, kind, name);
  await until('the page\'s field following ' + name, async () => (await serial()) !== before, 5000);
  await page.keyboard.type(value);
  await until(name + ' holding the typed text', async () => (await object(page, name)).text === value, 5000)
    .catch(async e => {
      const field = await page.evaluate(() => [document.activeElement.id, document.getElementById('textfield').value]);
      throw new Error(e.message + ' (it holds "' + (await object(page, name)).text + '"; the page\'s focus: ' + field + ')');
    });
}

async function shot(page, kind, name) {
  if (!shotDir || !kind.touch) return;  // the phone's page
  fs.mkdirSync(shotDir, { recursive: true });
  await page.screenshot({ path: path.join(shotDir, name) });
}

// --- the two devices ----------------------------------------------------------------------

const devices = [
  { name: 'phone', touch: true,
    context: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true } },
  // Without Web Locks (as over plain http to another device): the lock record in IndexedDB.
  { name: 'desktop', touch: false, noWebLocks: true, context: { viewport: { width: 1280, height: 800 } } },
];

for (const kind of devices) {
  describe(kind.name, () => {
    let ctx, page;
    before(async () => {
      ctx = await browser.newContext(kind.context);
      if (kind.noWebLocks) await ctx.addInitScript(() => { Object.defineProperty(navigator, 'locks', { value: undefined }); });
      page = await ctx.newPage();
      page.on('pageerror', e => pageErrors.push(kind.name + ': ' + e.message));
      await page.goto(url);
      await started(page);
    });
    after(async () => { if (ctx) await ctx.close(); });

    test('the intro plays through with taps', async () => {
      await shot(page, kind, 'web-intro.png');
      // Seven lines, each passed with its next button once it shows.
      for (let line = 0; line < 7; ++line) {
        await tap(page, kind, 'Bn_NextMessage');
        await until('the next line', async () => {
          const o = await object(page, 'Bn_NextMessage');
          return !o || !o.active;
        });
      }
      await shown(page, 'Label_MyGold');
    });

    test('a tap on the field pays gold', async () => {
      const before = number(await text(page, 'Label_MyGold'));
      for (let i = 0; i < 5; ++i) await tapPoint(page, kind, 360, 400);
      await until('more gold', async () => number(await text(page, 'Label_MyGold')) >= before + 5);
      await shot(page, kind, 'web-main.png');
    });

    test('an upgrade bought with a tap shows its new level', async () => {
      assert.equal(await text(page, 'Label_UnitDigGoldLv'), 'Level 1');
      await tap(page, kind, 'Bn_UnitDigGoldUp');
      await until('level 2', async () => (await text(page, 'Label_UnitDigGoldLv')) === 'Level 2');
    });

    test('the options panel opens, and Escape closes it', async () => {
      await tap(page, kind, 'Bn_OpenOptionPanel');
      await shown(page, 'Panel_Option');
      await page.waitForTimeout(600);  // the panel's tween
      await shot(page, kind, 'web-options.png');
      await page.keyboard.press('Escape');
      await until('the options panel closed', async () => !(await object(page, 'Panel_Option')).active);
    });

    test('a reload keeps the progress', async () => {
      const gold = number(await text(page, 'Label_MyGold'));
      await page.reload();
      await started(page);
      await shown(page, 'Label_MyGold');
      assert.equal(await text(page, 'Label_UnitDigGoldLv'), 'Level 2');
      assert.ok(number(await text(page, 'Label_MyGold')) >= gold - 3, 'gold kept');
      const intro = await object(page, 'Bn_NextMessage');
      assert.ok(!intro || !intro.active, 'no intro a second time');
    });

    test('a second tab is refused', async () => {
      const second = await ctx.newPage();
      await second.goto(url);
      const said = await second.waitForFunction(() => window.idlemineStopped, null, { timeout: 15000 });
      assert.match(await said.jsonValue(), /already open in another tab/);
      assert.equal(await second.evaluate(() => typeof window.Module), 'undefined', 'the game was not loaded');
      await second.close();
      // The first tab goes on.
      const frames = await page.evaluate(() => Module._idlemine_frames());
      await until('frames in the first tab', async () => (await page.evaluate(() => Module._idlemine_frames())) > frames);
    });

    test('a backup to the server, and a restore from it', async () => {
      const id = 'Web_' + kind.name;
      const level = await text(page, 'Label_UnitDigGoldLv');
      await tap(page, kind, 'Bn_OpenOptionPanel');
      await tap(page, kind, 'Bn_GoGameDataSceneMove');
      await tap(page, kind, 'Bn_ShowSystemOld');
      await tap(page, kind, 'Bn_ShowPanelDataSave');
      await typeInto(page, kind, 'Input_SaveId', id);
      await typeInto(page, kind, 'Input_SavePw', 'pick_a_password');
      await typeInto(page, kind, 'Input_SavePwAgain', 'pick_a_password');
      await tap(page, kind, 'Bn_StartUserDataSave');
      await until('the backup saved', async () => /saved on the server/.test(await screenTexts(page)), 20000);
      await page.waitForTimeout(300);
      // Restore on a fresh browser profile: another device of the same player.
      const other = await browser.newContext(kind.context);
      const fresh = await other.newPage();
      await fresh.goto(url);
      await started(fresh);
      for (let line = 0; line < 7; ++line) {
        await tap(fresh, kind, 'Bn_NextMessage');
        await until('the next line', async () => { const o = await object(fresh, 'Bn_NextMessage'); return !o || !o.active; });
      }
      assert.equal(await text(fresh, 'Label_UnitDigGoldLv'), 'Level 1');
      await tap(fresh, kind, 'Bn_OpenOptionPanel');
      await tap(fresh, kind, 'Bn_GoGameDataSceneMove');
      await tap(fresh, kind, 'Bn_ShowSystemOld');
      await tap(fresh, kind, 'Bn_ShowPanelDataLoad');
      await typeInto(fresh, kind, 'Input_LoadId', id);
      await typeInto(fresh, kind, 'Input_LoadPw', 'pick_a_password');
      await tap(fresh, kind, 'Bn_StartUserDataLoad');
      await tap(fresh, kind, 'Bn_OkReadData');
      await until('the restore done', async () => /Restore complete/.test(await screenTexts(fresh)), 20000);
      // Back to the game with the back key: the phone's back gesture, the desktop's Escape.
      await until('the restored level', async () => {
        const o = await object(fresh, 'Label_UnitDigGoldLv');
        if (o && o.active) return o.text === level;
        if (kind.touch) await fresh.evaluate(() => history.back());
        else await fresh.keyboard.press('Escape');
        await fresh.waitForTimeout(700);
        return false;
      }, 20000).catch(async e => { throw new Error(e.message + '; the screen shows:\n' + await screenTexts(fresh)); });
      await other.close();
    });
  });
}
