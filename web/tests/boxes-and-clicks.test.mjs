// The page in Debian's Chromium: the boxes' language, what a click or a tap away from the controls
// leaves as it was, and the keypad's decimal key. A failing test prints the command that runs it again.
import assert from 'node:assert/strict';
import { DESKTOP, PHONE } from './browser.mjs';
import { fill, pageTests } from './harness.mjs';

const { pageTest } = pageTests(import.meta.url);

// The language a screen reader speaks each text in: the nearest lang attribute.
pageTest('desktop: the English texts of the boxes are marked English in the Spanish page', DESKTOP, async (page) => {
  const language = (selector) => page.$$eval(selector, (elements) => elements.map((e) => e.closest('[lang]').lang));
  assert.deepEqual(await language('#notice-caption, .box .ok, #error-text'), ['en', 'en', 'en', 'en']);
  assert.deepEqual(await language('#notice-text, #error-caption, #Label1'), ['es', 'es', 'es']);
  await fill(page, ['-10', '0', '0', '5']);
  await page.click('#cmdCalcular');
  assert.equal(await page.$eval('dialog[open] .text', (text) => `${text.closest('[lang]').lang}: ${text.textContent}`),
    'en: Invalid floating point operation.');
});
