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

// Where a press lands, in the viewport's CSS pixels, the element scrolled into sight first.
const centre = (page, selector) => page.$eval(selector, (e) => {
  e.scrollIntoView({ block: 'center' });
  const r = e.getBoundingClientRect();
  return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
});
async function pressAt(page, point, touch) {
  if (touch) await page.touchscreen.tap(point.x, point.y);
  else await page.mouse.click(point.x, point.y);
}
// The focused control, its text and its selection.
const focusState = (page) => page.evaluate(() => {
  const e = document.activeElement;
  return { id: e.id || e.className, text: e.value, selection: [e.selectionStart, e.selectionEnd] };
});

// Points away from the controls: each picture, a caption's empty space (the window's caption bar
// beyond its text, the row beside the "(R) Resistencia" caption), the page's background.
const AWAY = {
  'the upper banner': (page) => centre(page, '#Image3'),
  'the logo': (page) => centre(page, '#Image2'),
  'the caption bar': (page) => page.$eval('#caption', (e) => {
    e.scrollIntoView({ block: 'center' });
    const r = e.getBoundingClientRect();
    return { x: r.right - 4, y: r.top + r.height / 2 };
  }),
  'beside a row caption': (page) => page.$eval('#Label1', (e) => {
    e.scrollIntoView({ block: 'center' });
    const r = e.getBoundingClientRect();
    return { x: r.right + 3, y: r.top + r.height / 2 };
  }),
  'the heading': (page) => centre(page, '#Label8'),
  'the background': (page) => page.evaluate(() => ({ x: innerWidth - 3, y: innerHeight - 3 })),
};

for (const [size, options, touch] of [['desktop', DESKTOP, false], ['phone', PHONE, true]]) {
  pageTest(`${size}: a ${touch ? 'tap' : 'click'} on a picture, a caption's empty space or the background moves no focus and runs no exit rule`, options, async (page) => {
    await fill(page, ['abc']);
    await page.$eval('#Edit1', (field) => field.setSelectionRange(1, 2));
    const before = await focusState(page);
    assert.deepEqual(before, { id: 'Edit1', text: 'abc', selection: [1, 2] });
    for (const [where, point] of Object.entries(AWAY)) {
      await pressAt(page, await point(page), touch);
      assert.deepEqual(await focusState(page), before, where);
    }
    // A caption's label focuses its field; the field left runs its exit rule.
    await pressAt(page, await centre(page, '#Label2'), touch);
    assert.equal((await focusState(page)).id, 'Edit2');
    assert.equal(await page.inputValue('#Edit1'), '0');
  });

  pageTest(`${size}: after a ${touch ? 'tap' : 'click'} inside or outside a box, OK keeps the focus and Enter, Space and Escape close it`, options, async (page) => {
    await fill(page, ['1', '0', '0', '0']);
    const inside = ['#notice-caption', '#notice-text', '#notice .icon'];
    for (const key of ['Enter', ' ', 'Escape']) {
      await page.focus('#cmdCalcular');
      await page.keyboard.press('Enter');
      await page.waitForSelector('dialog[open]');
      for (const selector of inside) {
        await pressAt(page, await centre(page, selector), touch);
        assert.equal(await page.evaluate(() => document.activeElement.className), 'ok', selector);
      }
      await pressAt(page, { x: 3, y: 3 }, touch);  // outside the box, on its backdrop
      assert.equal(await page.evaluate(() => document.activeElement.className), 'ok', 'outside the box');
      await page.keyboard.press(key);
      assert.equal(await page.$('dialog[open]'), null, `${JSON.stringify(key)} closes the box`);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'cmdCalcular');
    }
  });
}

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
