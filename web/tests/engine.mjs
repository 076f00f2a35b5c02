// The page's tests in three engines behind one small interface (browser.mjs serves the site). An
// engine (engines/*.mjs) launches one browser and opens each case in a page of its own; a page
// offers the few actions the cases use: evaluate, click (a tap where the size has touch), press,
// type, screenshot. Everything else is built on those, in the page, the same way for every engine.
//   TARVENIC_WEB_ENGINE   chromium (default), webkit or gecko
//   TARVENIC_WEB_WAIT     the limit of a wait in ms (default 10000; raise it on a slow machine)
export const ENGINE = process.env.TARVENIC_WEB_ENGINE ?? 'chromium';
export const WAIT = Number(process.env.TARVENIC_WEB_WAIT ?? 10000);

// The sizes every engine is tested at. An engine says which of a size's traits it cannot give
// (touch, density, …) and why.
export const SIZES = {
  desktop: { name: 'desktop', width: 1024, height: 768 },
  phone: { name: 'phone', width: 360, height: 740, touch: true, density: 3 },
};

// An engine's module: launch() and what it cannot show (CANNOT, a reason by trait).
export async function engine(name = ENGINE) {
  const engines = { chromium: './engines/chromium.mjs', webkit: './engines/webkit.mjs', gecko: './engines/gecko.mjs' };
  if (!engines[name]) throw new Error(`no engine ${name}: ${Object.keys(engines).join(', ')}`);
  return import(engines[name]);
}

// Polls check() until it gives a truthy value, at most `limit` ms; the error says what was awaited.
export async function waitUntil(what, check, limit = WAIT) {
  const end = Date.now() + limit;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`waited ${limit} ms for ${what}`);
    await new Promise((resolve) => setTimeout(resolve, 25));
  }
}

// What the page records of its start (app.js): the step it reached and the errors met on the way.
// Engines that report no error after a module's top-level await (WebKit) show them only there.
const startRecord = () => ({
  ready: document.documentElement.hasAttribute('data-ready'),
  step: document.documentElement.dataset.start ?? '(app.js did not run: it or a module it imports did not load)',
  errors: globalThis.tarvenicStartErrors ?? [],
});

// Errors thrown by the page's handlers while the case runs, caught in the page itself.
function collectErrors() {
  const errors = (globalThis.tarvenicTestErrors ??= []);
  addEventListener('error', (event) => errors.push(String(event.error ?? event.message)));
  addEventListener('unhandledrejection', (event) => errors.push(String(event.reason)));
}

// The engine-neutral part of a page; an engine's page adds evaluateSource, click, press, type,
// screenshot, goto, reload, cookies, close and its own reported problems (engineProblems).
export class Page {
  constructor(size) {
    this.size = size;
    this.engineProblems = [];
  }

  evaluate(fn, ...args) {
    return this.evaluateSource(`(${fn})(...${JSON.stringify(args)})`);
  }

  // A script of the tests' own (axe-core) run in the page, outside its policy.
  runScript(source) {
    return this.evaluateSource(source);
  }

  // Loads url and waits until the page says it is ready; fails with the step it reached and the
  // errors it met otherwise.
  async open(url) {
    await this.goto(url);
    await this.ready();
  }

  async ready() {
    let record;
    try {
      await waitUntil('the page to be ready', async () => (record = await this.evaluate(startRecord)).ready);
    } catch {
      throw new Error(`the page did not become ready: it stopped at "${record?.step}"` +
        `${record?.errors.length ? `, after ${record.errors.join('; ')}` : ''}` +
        `${this.engineProblems.length ? `; the engine reported ${this.engineProblems.join('; ')}` : ''}`);
    }
    this.startErrors = record.errors;
    await this.evaluate(collectErrors);
  }

  // Every error seen: at start, in a handler, or reported by the engine.
  async problems() {
    const thrown = await this.evaluate(() => globalThis.tarvenicTestErrors ?? []);
    return [...(this.startErrors ?? []), ...thrown, ...this.engineProblems];
  }

  // Text put in at the caret as a paste or an input method does: the editor's own insertion, with
  // its input event (Chromium's page does it through the DevTools protocol instead).
  insertText(text) {
    return this.evaluate((value) => document.execCommand('insertText', false, value), text);
  }

  waitFor(what, fn, ...args) {
    return waitUntil(what, () => this.evaluate(fn, ...args));
  }

  focus(selector) {
    return this.evaluate((s) => document.querySelector(s).focus(), selector);
  }

  inputValue(selector) {
    return this.evaluate((s) => document.querySelector(s).value, selector);
  }

  textContent(selector) {
    return this.evaluate((s) => document.querySelector(s).textContent, selector);
  }

  exists(selector) {
    return this.evaluate((s) => document.querySelector(s) !== null, selector);
  }

  // The item (its label, or its index) chosen as the list's own keys or pointer would: the list
  // changes, then tells.
  select(selector, item) {
    return this.evaluate((s, chosen) => {
      const list = document.querySelector(s);
      const index = typeof chosen === 'number' ? chosen
        : [...list.options].findIndex((option) => option.textContent === chosen);
      if (index < 0 || index >= list.options.length) throw new Error(`${s} has no item ${chosen}`);
      list.selectedIndex = index;
      list.dispatchEvent(new Event('input', { bubbles: true }));
      list.dispatchEvent(new Event('change', { bubbles: true }));
    }, selector, item);
  }
}

// A page of a driver with Playwright's and puppeteer's shape of page (Chromium, Gecko): the page's
// errors and console errors as the engine's problems, each request's address, and the calls both
// drivers spell alike. `requestSource` is what emits the requests (Chromium's context, Gecko's page).
export class DriverPage extends Page {
  constructor(size, context, page, requestSource) {
    super(size);
    this.context = context;
    this.page = page;
    this.requests = [];
    page.on('pageerror', (error) => this.engineProblems.push(String(error)));
    page.on('console', (message) => { if (message.type() === 'error') this.engineProblems.push(message.text()); });
    requestSource.on('request', (request) => this.requests.push(request.url()));
  }

  evaluateSource(source) { return this.page.evaluate(source); }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  // On a phone a tap.
  click(selector) { return this.size.touch ? this.page.tap(selector) : this.page.click(selector); }
  type(text) { return this.page.keyboard.type(text); }
  screenshot(path, { fullPage = false } = {}) { return this.page.screenshot({ path, fullPage }); }
  close() { return this.context.close(); }
}
