// Debian's Chromium driven by playwright-core: a new context per page, touch and density as asked.
import { launch as launchChromium } from '../browser.mjs';
import { Page, WAIT } from '../engine.mjs';

class ChromiumPage extends Page {
  static async open(browser, size, options) {
    const context = await browser.newContext({
      locale: options.locale ?? 'en-US',
      viewport: { width: size.width, height: size.height },
      ...(size.touch ? { isMobile: true, hasTouch: true } : {}),
      ...(size.density ? { deviceScaleFactor: size.density } : {}),
      ...(options.bypassCSP ? { bypassCSP: true } : {}),
    });
    context.setDefaultTimeout(WAIT);
    const page = new ChromiumPage(size, context, await context.newPage());
    if (options.init) await page.page.addInitScript(options.init);
    if (options.clock) await page.page.clock.install();
    return page;
  }

  constructor(size, context, page) {
    super(size);
    this.context = context;
    this.page = page;
    this.requests = [];
    page.on('pageerror', (error) => this.engineProblems.push(String(error)));
    page.on('console', (message) => { if (message.type() === 'error') this.engineProblems.push(message.text()); });
    context.on('request', (request) => this.requests.push(request.url()));
  }

  evaluateSource(source) { return this.page.evaluate(source); }
  goto(url) { return this.page.goto(url); }
  reload() { return this.page.reload(); }
  // The fake clock of a page opened with { clock: true }.
  runFor(ms) { return this.page.clock.runFor(ms); }
  click(selector) { return this.size.touch ? this.page.tap(selector) : this.page.click(selector); }
  press(key) { return this.page.keyboard.press(key); }
  type(text) { return this.page.keyboard.type(text); }
  insertText(text) { return this.page.keyboard.insertText(text); }
  screenshot(path, { fullPage = false } = {}) { return this.page.screenshot({ path, fullPage }); }
  async cookies() { return this.context.cookies(); }
  close() { return this.context.close(); }
}

export const CANNOT = {};

export async function launch() {
  const browser = await launchChromium();
  return {
    name: 'chromium',
    version: browser.version(),
    open: (size, options = {}) => ChromiumPage.open(browser, size, options),
    close: () => browser.close(),
  };
}
