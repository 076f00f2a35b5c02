// Debian's Firefox ESR driven by puppeteer-core over WebDriver BiDi: a new browser context (its own
// cookies, storage and service workers) per page, the density as asked, taps on the phone.
import puppeteer from 'puppeteer-core';
import { DriverPage, WAIT } from '../engine.mjs';

// puppeteer's name of the one key that differs from the cases' (Playwright's); letters in lower case.
const KEYS = { ControlOrMeta: 'Control' };
const keyName = (key) => KEYS[key] ?? (key.length === 1 ? key.toLowerCase() : key);

class GeckoPage extends DriverPage {
  static async open(browser, size, options) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.setDefaultTimeout(WAIT);
    // The BiDi command itself: puppeteer's setViewport also overrides the screen's orientation,
    // which Firefox ESR 140 (Debian 12 without its security updates) does not know.
    await page.mainFrame().browsingContext.setViewport({
      viewport: { width: size.width, height: size.height }, devicePixelRatio: size.density ?? 1,
    });
    if (options.init) await page.evaluateOnNewDocument(options.init);
    return new GeckoPage(size, context, page);
  }

  constructor(size, context, page) {
    super(size, context, page, page);
  }

  // Keys held down in turn and let go in reverse. On the phone (DriverPage's click) the taps bring
  // touch events and a touch pointer, though the page is told of no touch screen.
  async press(chord) {
    const keys = chord.split(/\+(?=.)/).map(keyName);
    for (const key of keys) await this.page.keyboard.down(key);
    for (const key of keys.reverse()) await this.page.keyboard.up(key);
  }
  cookies() { return this.page.cookies(); }
}

// One case at a time: Firefox has one tab in front, and with four cases at once a field reached
// by Tab in another tab kept its text unselected (R = 10, E = 5 came out as E = 50).
export const CONCURRENCY = 1;

export const CANNOT = {
  touch: 'Firefox ESR through WebDriver BiDi reports no touch screen (no coarse pointer, no touch points): the phone\'s taps arrive as touches all the same',
  locale: 'the language is the whole browser\'s (intl.accept_languages), set at its start',
  clock: 'no fake clock here: the banners\' schedule is held in Chromium',
};

export async function launch() {
  const browser = await puppeteer.launch({
    browser: 'firefox', executablePath: process.env.FIREFOX ?? '/usr/bin/firefox-esr', headless: true,
    extraPrefsFirefox: { 'intl.accept_languages': 'en-US', 'intl.locale.requested': 'en-US' },
  });
  return {
    name: 'gecko',
    version: await browser.version(),
    open: (size, options = {}) => GeckoPage.open(browser, size, options),
    close: () => browser.close(),
  };
}
