// The operator console in a real headless browser: signing in with the token (a wrong one
// is refused), a gift post added through the form and seen in the table, a post the game
// could not read refused with its reason, and the game itself claiming the gift from the
// server. Run by scripts/test-console, which starts nothing itself: this file starts the
// server on a free port and the game headless.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { spawn, execFileSync } from 'node:child_process';
import { mkdtempSync, writeFileSync, readFileSync, mkdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import net from 'node:net';

const require = createRequire(import.meta.url);
const { chromium } = require(process.env.IDLEMINE_PLAYWRIGHT);
const SERVER = process.env.IDLEMINE_SERVER;
const GAME = process.env.IDLEMINE_GAME;
const SHOTS = process.env.IDLEMINE_SHOT_DIR || '';
const TOKEN = 'operator-token-' + Math.random().toString(36).slice(2) + '-console';

const dir = mkdtempSync(join(tmpdir(), 'idlemine-console-'));
let server, browser, base, serverLog = '';

function freePort() {
  return new Promise((resolve) => {
    const s = net.createServer();
    s.listen(0, '127.0.0.1', () => { const p = s.address().port; s.close(() => resolve(p)); });
  });
}

async function shot(page, name) {
  if (!SHOTS) return;
  mkdirSync(SHOTS, { recursive: true });
  await page.screenshot({ path: join(SHOTS, `console_${name}.png`), fullPage: true });
}

before(async () => {
  writeFileSync(join(dir, 'secret'), 'console-test-secret\n');
  writeFileSync(join(dir, 'token'), TOKEN + '\n');
  const port = await freePort();
  base = `http://127.0.0.1:${port}`;
  server = spawn(SERVER, ['--secret-file', join(dir, 'secret'), '--port', String(port), '--db', join(dir, 'saves.sqlite3'),
    '--post-file', join(dir, 'post.xml'), '--console-token-file', join(dir, 'token'), '--pbkdf2-iterations', '1000']);
  server.stderr.on('data', (d) => { serverLog += d; });
  for (let i = 0; i < 100 && !serverLog.includes('listening on'); i++) await new Promise((r) => setTimeout(r, 50));
  assert.match(serverLog, /listening on/);
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  browser = await chromium.launch({ executablePath: process.env.IDLEMINE_CHROMIUM, args });
});

after(async () => {
  await browser?.close();
  server?.kill('SIGTERM');
});

test('a wrong token is refused and the right one signs in', async () => {
  const page = await browser.newPage({ viewport: { width: 1100, height: 800 } });
  await page.goto(`${base}/console/mail`);
  assert.match(page.url(), /\/console\/login$/);
  await page.fill('input[name=token]', 'not-the-token-at-all');
  await page.click('button');
  assert.match(await page.textContent('.notice'), /not the operator token/);
  await shot(page, 'signin_refused');
  await page.fill('input[name=token]', TOKEN);
  await page.click('button');
  assert.match(page.url(), /\/console\/health$/);
  const cookies = await page.context().cookies();
  const session = cookies.find((c) => c.name === 'imconsole');
  assert.ok(session.httpOnly && session.sameSite === 'Strict', 'the session cookie is HttpOnly and SameSite=Strict');
  await shot(page, 'health');
  await page.close();
});

test('a gift is added through the form, a post the game cannot read is refused, and the game claims the gift', async () => {
  const page = await browser.newPage({ viewport: { width: 1100, height: 900 } });
  await page.goto(`${base}/console/login`);
  await page.fill('input[name=token]', TOKEN);
  await page.click('button');
  await page.goto(`${base}/console/mail`);
  assert.match(await page.textContent('main'), /No posts/);
  const add = page.locator('form', { has: page.locator('legend', { hasText: 'Add a post' }) });
  await add.locator('input[name=id]').fill('5001');
  await add.locator('select[name=kind]').selectOption('1');
  await add.locator('input[name=reward]').fill('777');
  await add.locator('input[name=name]').fill('Winter gift');
  await add.locator('input[name=info]').fill('Happy holidays from the mine');
  assert.equal(await add.locator('.mail b').textContent(), '[Winter gift]', 'the preview follows the form');
  await shot(page, 'mail_adding');
  await add.locator('button', { hasText: 'Save the post' }).click();
  assert.match(await page.textContent('.notice'), /Saved/);
  const table = await page.textContent('table');
  assert.match(table, /\[Winter gift\]/);
  assert.match(table, /777/);
  await shot(page, 'mail_saved');

  // A personal ruby post without the player's id would reach no one: refused, file unchanged.
  const before = readFileSync(join(dir, 'post.xml'), 'utf8');
  const again = page.locator('form', { has: page.locator('legend', { hasText: 'Add a post' }) });
  await again.locator('input[name=id]').fill('5002');
  await again.locator('select[name=kind]').selectOption('12');
  await again.locator('input[name=reward]').fill('5');
  await again.locator('button', { hasText: 'Save the post' }).click();
  assert.match(await page.textContent('.notice.error'), /needs the player's user id/);
  assert.equal(await again.locator('input[name=id]').inputValue(), '5002', 'the refused form keeps what was typed');
  assert.equal(readFileSync(join(dir, 'post.xml'), 'utf8'), before);
  await shot(page, 'mail_refused');
  await page.goto(`${base}/console/saves`);
  assert.match(await page.textContent('main'), /0 saves \(SQLite\)/);
  await shot(page, 'saves');
  await page.close();

  // The game downloads the post file from the server and claims the gift.
  const script = join(dir, 'claim.txt');
  const clicks = readFileSync(new URL('../../../examples/first-launch.txt', import.meta.url), 'utf8')
    .split('\n').filter((l) => l.includes(' click ')).join('\n');
  const dump = join(dir, 'after-claim.txt');
  writeFileSync(script, `${clicks}\n14 click Bn_OpenPostPanel\n15 message PostItem_0 OnClick\n15.5 dump ${dump}\n16 quit\n`);
  const log = join(dir, 'game.log');
  execFileSync(GAME, ['--headless', '--seconds', '20', '--prefs', join(dir, 'game.sqlite3'), '--script', script,
    '--log', log, '--set', `post.url=${base}/post.xml`], { env: { ...process.env, SDL_VIDEODRIVER: 'offscreen', SDL_AUDIODRIVER: 'dummy' }, stdio: 'ignore' });
  assert.match(readFileSync(log, 'utf8'), /다운로드 성공/, 'the game downloaded the post file');
  assert.match(readFileSync(dump, 'utf8'), /text=Charged 777 Gold\./, 'the claim shows its message');
});

test('the server log shows the console requests and never the token', async () => {
  assert.match(serverLog, /POST \/console\/login 401/);
  assert.match(serverLog, /POST \/console\/mail\/save 200/);
  assert.match(serverLog, /console: post Post_0 \(Id 5001, kind 1, reward 777\) added/);
  assert.ok(!serverLog.includes(TOKEN), 'the token is not in the log');
});
