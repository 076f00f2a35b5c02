// Debian's Chromium driven by playwright-core: a new context per page, touch and density as asked.
import { launch as launchChromium } from '../browser.mjs';
import { DriverPage, WAIT } from '../engine.mjs';

class ChromiumPage extends DriverPage {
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
    super(size, context, page, context);  // the context's requests: the service worker's too
  }

  // The fake clock of a page opened with { clock: true }.
  runFor(ms) { return this.page.clock.runFor(ms); }
  press(key) { return this.page.keyboard.press(key); }
  insertText(text) { return this.page.keyboard.insertText(text); }
  async cookies() { return this.context.cookies(); }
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
