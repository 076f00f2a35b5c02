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

// The keypad's decimal key as the browser reports it: code NumpadDecimal, and the character the
// keyboard's layout gives it (a "." or a ",").
async function keypadDecimal(page, character) {
  const cdp = await page.context().newCDPSession(page);
  const key = { code: 'NumpadDecimal', key: character, windowsVirtualKeyCode: 110, location: 3 };
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', text: character, ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await cdp.detach();
}

for (const [locale, separator] of [['en-US', '.'], ['es-AR', ',']]) {
  pageTest(`${locale}: the keypad's decimal key types "${separator}" whatever the layout gives`, { ...DESKTOP, locale }, async (page) => {
    for (const given of ['.', ',']) {
      await fill(page, ['2']);
      await keypadDecimal(page, given);
      await page.keyboard.type('5');
      assert.equal(await page.inputValue('#Edit1'), `2${separator}5`, `the layout gives "${given}"`);
    }
    await page.keyboard.press('Tab');  // the exit rule keeps a number
    assert.equal(await page.inputValue('#Edit1'), `2${separator}5`);
  });
}
