// Debian's WebKitGTK: WebKitWebDriver driving MiniBrowser in an Xvfb of its own, W3C WebDriver
// classic over plain fetch. One browser session; each page a new window of it, centred on the
// screen (a bare X server gives the keyboard focus to the window under the pointer, which rests at
// the screen's centre) and sized so that its viewport is the size asked for. The browser runs
// under LANG=C.UTF-8, a fresh Debian's default, which gives the language tag "C".
import { spawn } from 'node:child_process';
import { existsSync, readdirSync } from 'node:fs';
import { once } from 'node:events';
import { mkdtemp, mkdir, rm, writeFile } from 'node:fs/promises';
import { createServer } from 'node:net';
import { constants, tmpdir } from 'node:os';
import { join } from 'node:path';
import { Page, waitUntil } from '../engine.mjs';

// MiniBrowser comes with Debian's libwebkit2gtk-4.1-0, in the architecture's library folder.
const MINIBROWSER = process.env.MINIBROWSER ?? readdirSync('/usr/lib')
  .map((folder) => join('/usr/lib', folder, 'webkit2gtk-4.1', 'MiniBrowser')).find(existsSync);
const SCREEN = [1600, 1280];

// WebDriver's code points of the keys the cases press.
const KEYS = {
  Tab: '\uE004', Enter: '\uE007', Escape: '\uE00C', Delete: '\uE017', Backspace: '\uE003',
  ArrowLeft: '\uE012', ArrowUp: '\uE013', ArrowRight: '\uE014', ArrowDown: '\uE015',
  Shift: '\uE008', Control: '\uE009', ControlOrMeta: '\uE009',
};
const keyValue = (key) => KEYS[key] ?? (key.length === 1 ? key.toLowerCase() : undefined);
const ELEMENT = 'element-6066-11e4-a52e-4f735466cecf';

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = createServer().listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    }).on('error', reject);
  });
}

// Xvfb on a display number it picks itself (-displayfd), resolved once it accepts clients.
async function startX() {
  const x = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', `${SCREEN.join('x')}x24`, '-nolisten', 'tcp',
    '-noreset'], { stdio: ['ignore', 'ignore', 'pipe', 'pipe'] });
  let number = '';
  let log = '';
  x.stderr.on('data', (chunk) => { log += chunk; });
  for await (const chunk of x.stdio[3]) {
    number += chunk;
    if (/\d\s/.test(number)) return { process: x, display: `:${number.trim()}` };
  }
  throw new Error(`Xvfb did not start: ${log}`);
}

class Driver {
  constructor(base) { this.base = base; }
  async call(method, path, body) {
    const response = await fetch(this.base + path, {
      method, headers: { 'content-type': 'application/json' }, body: body && JSON.stringify(body),
    });
    const { value } = await response.json();
    if (value?.error) throw new Error(`WebDriver ${method} ${path}: ${value.error}: ${value.message}`);
    return value;
  }
}

class WebKitPage extends Page {
  constructor(size, session, home) {
    super(size);
    this.session = session;
    this.home = home;
  }

  call(method, path, body) { return this.session.call(method, path, body); }

  evaluateSource(source) {
    return this.call('POST', '/execute/sync', { script: `return ${source}`, args: [] });
  }

  async runScript(source) {
    await this.call('POST', '/execute/sync', { script: source, args: [] });
  }

  async goto(url) { await this.call('POST', '/url', { url }); }
  async reload() { await this.call('POST', '/refresh', {}); }

  async element(selector) {
    const found = await this.call('POST', '/element', { using: 'css selector', value: selector });
    return found[ELEMENT];
  }

  async click(selector) {
    await this.call('POST', `/element/${await this.element(selector)}/click`, {});
  }

  async keys(actions) {
    await this.call('POST', '/actions', { actions: [{ type: 'key', id: 'keyboard', actions }] });
    await this.call('DELETE', '/actions');
  }

  press(chord) {
    const keys = chord.split(/\+(?=.)/).map((key) => {
      const value = keyValue(key);
      if (value === undefined) throw new Error(`no WebDriver key for ${key}`);
      return value;
    });
    return this.keys([...keys.map((value) => ({ type: 'keyDown', value })),
      ...keys.reverse().map((value) => ({ type: 'keyUp', value }))]);
  }

  type(text) {
    return this.keys([...text].flatMap((value) => [{ type: 'keyDown', value }, { type: 'keyUp', value }]));
  }

  // The driver may capture the frame before the last action's: two animation frames first. The
  // whole page: the window grown to the page's height for the shot (the driver's element shots
  // of the whole document come out black).
  async screenshot(path, { fullPage = false } = {}) {
    const settle = () => this.evaluate(() =>
      new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
    let rect = null;
    if (fullPage) {
      rect = await this.call('GET', '/window/rect');
      const [inner, page] = await this.evaluate(() => [innerHeight, document.documentElement.scrollHeight]);
      const height = Math.min(rect.height + page - inner, SCREEN[1]);
      await this.resize({ ...rect, y: Math.round((SCREEN[1] - height) / 2), height });
    }
    await settle();
    await writeFile(path, Buffer.from(await this.call('GET', '/screenshot'), 'base64'));
    if (rect) await this.resize(rect);
  }

  // Sets the window's outer rectangle; resolves to the viewport's size once the window has it. The
  // outer size changes first and the viewport a little later: it counts once it reads the same
  // twice, two animation frames apart.
  async resize(rect) {
    await this.call('POST', '/window/rect', rect);
    const sizes = () => this.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
      requestAnimationFrame(() => resolve([outerWidth, outerHeight, innerWidth, innerHeight])))));
    let last = [];
    return waitUntil(`a window of ${rect.width} x ${rect.height}`, async () => {
      const now = await sizes();
      const settled = now[0] === rect.width && now[1] === rect.height && now[2] <= now[0] && now[3] <= now[1] &&
        now.every((value, i) => value === last[i]);
      last = now;
      return settled && now.slice(2);
    });
  }

  async cookies() { return this.call('GET', '/cookie'); }
  async close() {
    await this.call('DELETE', '/window');
    await this.call('POST', '/window', { handle: this.home });
  }
}

// One case at a time: only the window under the pointer has the keyboard, and every window is
// centred there.
export const CONCURRENCY = 1;

export const CANNOT = {
  touch: 'WebKitGTK through WebDriver has no touch screen: a mouse clicks, the pointer is fine',
  density: 'MiniBrowser draws at one device pixel per CSS pixel',
  locale: 'the language is the browser process\'s (LANG, here C.UTF-8: the tag "C")',
  clock: 'WebDriver classic runs no script before the page\'s own: the banners\' schedule is held in Chromium',
  init: 'WebDriver classic runs no script before the page\'s own: the start\'s failures are held in Chromium and Gecko',
  requests: 'WebDriver classic does not show the page\'s requests',
};

export async function launch() {
  if (!MINIBROWSER) throw new Error('no MiniBrowser in /usr/lib/*/webkit2gtk-4.1 (make deps installs webkit2gtk-driver)');
  const scratch = await mkdtemp(join(tmpdir(), 'tarvenic-webkit-'));
  // Without it GTK keeps the window at least as wide as MiniBrowser's toolbar (447 px).
  await mkdir(join(scratch, 'config', 'gtk-3.0'), { recursive: true });
  await writeFile(join(scratch, 'config', 'gtk-3.0', 'gtk.css'),
    '* { min-width: 0; min-height: 0; padding: 0; margin: 0; }\n');
  const x = await startX();
  const port = await freePort();
  const driver = spawn('WebKitWebDriver', [`--port=${port}`, '--host=127.0.0.1'], {
    stdio: ['ignore', 'ignore', 'pipe'],
    env: {
      ...process.env, DISPLAY: x.display, LANG: 'C.UTF-8', LC_ALL: '', LANGUAGE: '',
      XDG_CONFIG_HOME: join(scratch, 'config'), XDG_CACHE_HOME: join(scratch, 'cache'),
      XDG_DATA_HOME: join(scratch, 'data'), XDG_RUNTIME_DIR: scratch,
    },
  });
  let driverLog = '';
  driver.stderr.on('data', (chunk) => { driverLog += chunk; });
  // The driver (which ends its browser) and the X server end with this process, also when it is
  // stopped by a signal (as playwright and puppeteer do for their browsers): exiting runs the
  // 'exit' handlers, which also end the tests' servers.
  const end = () => { driver.kill(); x.process.kill(); };
  const stop = (signal) => process.exit(128 + constants.signals[signal]);
  process.once('exit', end);
  process.once('SIGINT', stop);
  process.once('SIGTERM', stop);
  process.once('SIGHUP', stop);

  const base = new Driver(`http://127.0.0.1:${port}`);
  await waitUntil('WebKitWebDriver to listen', () => base.call('GET', '/status').then((s) => s.ready, () => false));
  const created = await base.call('POST', '/session', { capabilities: { alwaysMatch: {
    'webkitgtk:browserOptions': { binary: MINIBROWSER, args: ['--automation'] },
  } } });
  const session = new Driver(`${base.base}/session/${created.sessionId}`);
  // The session's first window stays, small in a corner, so that closing a page never ends it.
  const [home] = await session.call('GET', '/window/handles');
  await session.call('POST', '/window/rect', { x: 0, y: 0, width: 120, height: 120 });

  return {
    name: 'webkit',
    version: `${created.capabilities.browserName} ${created.capabilities.browserVersion}`,
    async open(size) {
      const { handle } = await session.call('POST', '/window/new', { type: 'window' });
      await session.call('POST', '/window', { handle });
      const page = new WebKitPage(size, session, home);
      // Window sizes are outer sizes: set, wait until the window has it, measure the frame, set again.
      let [width, height] = [size.width, size.height];
      for (let attempt = 0; ; ++attempt) {
        const inner = await page.resize({
          x: Math.round((SCREEN[0] - width) / 2), y: Math.round((SCREEN[1] - height) / 2), width, height,
        });
        if (inner[0] === size.width && inner[1] === size.height) break;
        if (attempt === 3) throw new Error(`the window's viewport is ${inner.join(' x ')}, not ${size.width} x ${size.height}`);
        width += size.width - inner[0];
        height += size.height - inner[1];
      }
      return page;
    },
    async close() {
      try {
        await base.call('DELETE', `/session/${created.sessionId}`);
      } finally {
        end();
        await Promise.all([driver.exitCode === null ? once(driver, 'exit') : null,
          x.process.exitCode === null ? once(x.process, 'exit') : null]);
        process.removeListener('exit', end);
        for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.removeListener(signal, stop);
        await rm(scratch, { recursive: true, force: true });
        if (process.env.TARVENIC_WEB_DEBUG) console.error(driverLog);
      }
    },
  };
}
