// The page in Debian's Chromium, at a desktop size and as a phone, driven with real keys, clicks
// and taps. A failing test prints the command that runs it again.
import assert from 'node:assert/strict';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { DESKTOP, PHONE, SITE, launch, open, serve } from './browser.mjs';

const require = createRequire(import.meta.url);
const AXE = await readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
const SHOTS = process.env.TARVENIC_WEB_SCREENSHOTS ?? `${SITE}-screenshots`;
// The window's layout (core/window_layout.h), as the build wrote it beside the site.
const LAYOUT = JSON.parse(await readFile(process.env.TARVENIC_WEB_LAYOUT ?? join(SITE, '..', 'layout.json'), 'utf8'));

let browser;
let server;
before(async () => {
  browser = await launch();
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

// A test on a fresh page; on failure, the command line that runs it alone.
function pageTest(name, options, body) {
  test(name, { timeout: 60000 }, async () => {
    const { context, page, problems } = await open(browser, server.url, options);
    try {
      await body(page, context);
      assert.deepEqual(problems, [], 'no error in the page');
    } catch (error) {
      console.error(`replay: cd web && TARVENIC_WEB_SITE=${SITE} node --test ` +
        `--test-name-pattern='${name.replace(/'/g, "'\\''")}' tests/page.test.mjs`);
      throw error;
    } finally {
      await context.close();
    }
  });
}

const FIELDS = ['#Edit1', '#Edit2', '#Edit3', '#Edit4'];
const fieldTexts = (page) => Promise.all(FIELDS.map((field) => page.inputValue(field)));
const units = (page) => page.$$eval('select', (lists) => lists.map((list) => list.selectedIndex));
const formulaLine = (page) => page.textContent('#lblFormulas');
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.className);

// Types into a field as a user does: in, everything selected, the keys.
async function type(page, field, keys) {
  await page.focus(field);
  await page.keyboard.press('ControlOrMeta+A');
  if (keys === '') await page.keyboard.press('Delete');
  else await page.keyboard.type(keys);
}
// Choosing a unit: the list takes the focus, then the item.
async function choose(page, list, label) {
  await page.focus(list);
  await page.selectOption(list, { label });
}
async function fill(page, texts) {
  for (const [index, keys] of texts.entries()) await type(page, FIELDS[index], keys);
}
// A click at a desktop size, a tap on the phone.
const press = (page, selector, options) =>
  (options === PHONE ? page.tap(selector) : page.click(selector));

// The open box: its name, its text and whether OK has the focus.
async function openBox(page) {
  await page.waitForSelector('dialog[open]');
  return page.evaluate(() => {
    const box = document.querySelector('dialog[open]');
    return {
      id: box.id,
      name: document.getElementById(box.getAttribute('aria-labelledby')).textContent,
      text: box.querySelector('.text').textContent,
      okFocused: document.activeElement === box.querySelector('.ok'),
    };
  });
}

for (const [size, options] of [['desktop', DESKTOP], ['phone', PHONE]]) {
  describe(size, { concurrency: 4 }, () => {
    pageTest(`${size}: R = 10 and E = 5 give 0.5 and 2.5, the formulas and what is spoken`, options, async (page) => {
      assert.equal(await focused(page), 'Edit1');
      await page.keyboard.type('10');  // the "0" starts selected
      await page.keyboard.press('Tab');
      await page.keyboard.press('Tab');
      await page.keyboard.type('5');
      await press(page, '#cmdCalcular', options);
      assert.deepEqual(await fieldTexts(page), ['10', '5', '0.5', '2.5']);
      assert.equal(await formulaLine(page), 'F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R   ');
      assert.equal(await focused(page), 'cmdCalcular');
      await page.waitForFunction(() => document.getElementById('announcement').textContent !== '');
      assert.equal(await page.textContent('[role=status]'),
        '(I) Corriente: 0.5 A (Ampere). (W) Potencia: 2.5 W (Watt). F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R');
      await page.screenshot({ path: `${SHOTS}/${size}-solved.png`, fullPage: true });
    });

    pageTest(`${size}: each of the six pairs gives the other two and its formulas`, options, async (page) => {
      const pairs = [
        [['10', '5', '0', '0'], ['10', '5', '0.5', '2.5'], 'I = E / R   W = (E^2) / R   '],
        [['10', '0', '2', '0'], ['10', '20', '2', '40'], 'E = I x R   W = (I^2) x R   '],
        [['10', '0', '0', '40'], ['10', '20', '2', '40'],
          'E = Ra\u00edz Cuadrada (W x R)   I = Ra\u00edz Cuadrada (W / R)   '],
        [['0', '20', '2', '0'], ['10', '20', '2', '40'], 'R = E / I   W = E x I   '],
        [['0', '20', '0', '40'], ['10', '20', '2', '40'], 'I = W / E   R = (E^2) / W   '],
        [['0', '0', '2', '40'], ['10', '20', '2', '40'], 'E = W / I   R = (W / I^2)   '],
      ];
      for (const [given, solved, formulas] of pairs) {
        await fill(page, given);
        await press(page, '#cmdCalcular', options);
        assert.deepEqual(await fieldTexts(page), solved, given.join(' '));
        assert.equal(await formulaLine(page), `F\u00f3rmulas utilizadas: ${formulas}`);
      }
    });

    pageTest(`${size}: notices and errors change nothing, and OK gives the focus back`, options, async (page) => {
      const cases = [
        { texts: ['1', '2', '3', '0'], id: 'notice', name: 'Information',
          text: 'Debe completar solamente dos valores para calcular los restantes' },
        { texts: ['1', '0', '0', '0'], id: 'notice', name: 'Information',
          text: 'Debe completar dos valores para calcular los restantes' },
        { texts: ['-10', '0', '0', '5'], id: 'error', name: 'Tarvenic 1.0', text: 'Invalid floating point operation.' },
        { texts: ['1E4000', '0', '1E4000', '0'], id: 'error', name: 'Tarvenic 1.0', text: 'Floating point overflow.' },
        { texts: ['0', '0', '1E-3000', '1'], id: 'error', name: 'Tarvenic 1.0', text: 'Floating point division by zero.' },
      ];
      for (const c of cases) {
        await fill(page, c.texts);
        await press(page, '#cmdCalcular', options);
        assert.deepEqual(await openBox(page), { id: c.id, name: c.name, text: c.text, okFocused: true }, c.text);
        if (c === cases[0]) await page.screenshot({ path: `${SHOTS}/${size}-notice.png` });
        await press(page, 'dialog[open] .ok', options);
        assert.equal(await page.$('dialog[open]'), null);
        assert.equal(await focused(page), 'cmdCalcular');
        assert.deepEqual(await fieldTexts(page), c.texts, `${c.text}: fields untouched`);
        assert.equal(await formulaLine(page), '', 'no formula line yet');
      }
    });

    pageTest(`${size}: Enter, Escape and Space close a box; nothing else takes the focus meanwhile`, options, async (page) => {
      await fill(page, ['1', '2', '3', '0']);
      for (const key of ['Enter', 'Escape', ' ']) {
        await page.focus('#cmdCalcular');
        await page.keyboard.press('Enter');
        await openBox(page);
        await page.keyboard.press('Tab');
        await page.keyboard.press('Tab');
        assert.equal(await page.evaluate(() => document.querySelector('dialog[open]').contains(document.activeElement)),
          true, 'the focus stays in the box');
        await page.keyboard.press(key);
        assert.equal(await page.$('dialog[open]'), null, `${JSON.stringify(key)} closes the box`);
        assert.equal(await focused(page), 'cmdCalcular');
      }
    });

    pageTest(`${size}: a unit change converts; a failed one reports and keeps the unit in force`, options, async (page) => {
      await fill(page, ['0', '5', '0', '0']);
      await choose(page, '#ComboBox2', 'mV (10^-3 V)');
      assert.equal(await page.inputValue('#Edit2'), '5000');
      await choose(page, '#ComboBox2', 'V');
      assert.equal(await page.inputValue('#Edit2'), '5');

      await type(page, '#Edit1', '1E4932');
      await choose(page, '#ComboBox1', 'm Ohms (10^-3 Ohms)');
      assert.deepEqual(await openBox(page),
        { id: 'error', name: 'Tarvenic 1.0', text: 'Floating point overflow.', okFocused: true });
      await page.keyboard.press('Enter');
      assert.equal(await page.inputValue('#Edit1'), '1E4932');
      assert.equal(await page.$eval('#ComboBox1', (list) => list.selectedOptions[0].textContent), 'Ohms');
      assert.equal(await focused(page), 'ComboBox1');
    });

    pageTest(`${size}: after the language changes to es-AR, a field holding 2.5 is no number any more`, options, async (page) => {
      const long = `2.${'5'.repeat(300)}`;
      await fill(page, [long, '0', '0', '1']);
      await page.focus('#Edit3');
      await page.evaluate(() => {
        Object.defineProperty(navigator, 'language', { get: () => 'es-AR', configurable: true });
        window.dispatchEvent(new Event('languagechange'));
      });
      await choose(page, '#ComboBox1', 'K Ohms (10^3 Ohms)');
      const box = await openBox(page);
      // The field's text may stand in the message as a bidirectional run of its own.
      const plain = (message) => message.replace(/[\u2066-\u2069]/g, '');
      assert.equal(plain(box.text), `'${long}' is not a valid floating point value.`);
      // Every character stays in sight: the text wraps within the box, the box within the screen.
      assert.equal(await page.$eval('dialog[open] .text', (text) => text.scrollWidth <= text.clientWidth), true);
      assert.equal(await page.$eval('dialog[open]', (box) => box.getBoundingClientRect().right <= innerWidth), true);
      await page.screenshot({ path: `${SHOTS}/${size}-error.png` });
      await page.keyboard.press('Escape');
      assert.equal(await page.inputValue('#Edit1'), long);
      assert.deepEqual(await units(page), [2, 1, 0, 1]);
      await press(page, '#cmdCalcular', options);
      assert.equal(plain((await openBox(page)).text), `'${long}' is not a valid floating point value.`);
    });

    pageTest(`${size}: the exit rule, Borrar valores and the decimal keypad`, options, async (page) => {
      const cases = [['abc', '0'], ['', '0'], [' ', '0'], ['007', '007'], [' 2.5 ', ' 2.5 '], ['1e5000', '0']];
      for (const [typed, left] of cases) {
        await type(page, '#Edit1', typed);
        await press(page, '#Edit2', options);
        assert.equal(await page.inputValue('#Edit1'), left, JSON.stringify(typed));
      }
      // A pasted NUL is a character of the text, as in the window: "5\u00009" is no number.
      await page.focus('#Edit1');
      await page.keyboard.press('ControlOrMeta+A');
      await page.keyboard.insertText('5\u00009');
      assert.equal(await page.inputValue('#Edit1'), '5\u00009', 'the field holds the NUL');
      await press(page, '#Edit2', options);
      assert.equal(await page.inputValue('#Edit1'), '0');
      await fill(page, ['10', '5', '0', '0']);
      await choose(page, '#ComboBox4', 'mW (mili Watt) (10^-3 W)');
      await press(page, '#cmdCalcular', options);
      const formulas = await formulaLine(page);
      await press(page, '#cmdBorrar', options);
      assert.deepEqual(await fieldTexts(page), ['0', '0', '0', '0']);
      assert.deepEqual(await units(page), [2, 1, 0, 1]);
      assert.equal(await formulaLine(page), formulas, 'the formula line stays');
      await choose(page, '#ComboBox1', 'K Ohms (10^3 Ohms)');
      assert.equal(await page.inputValue('#Edit1'), '0');
      assert.deepEqual(await page.$$eval('input', (fields) => fields.map((field) => field.inputMode)),
        ['decimal', 'decimal', 'decimal', 'decimal']);
    });

    // axe-core is added to the page as a script of its own, which the page's policy would refuse.
    pageTest(`${size}: axe-core finds no WCAG 2.1 A or AA violation, with or without a box`, { ...options, bypassCSP: true }, async (page) => {
      await page.addScriptTag({ content: AXE });
      const check = async (when) => {
        const violations = await page.evaluate(async () => (await axe.run(document, {
          runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
        })).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
        assert.deepEqual(violations, [], when);
      };
      await check('the page');
      await fill(page, ['1', '0', '0', '0']);
      await press(page, '#cmdCalcular', options);
      await openBox(page);
      await check('with the notice open');
    });
  });
}

pageTest('desktop: the tab order of the window, arrows on the buttons, Enter in a field presses nothing', DESKTOP, async (page) => {
  const order = ['Edit1', 'ComboBox1', 'Edit2', 'ComboBox2', 'Edit3', 'ComboBox3', 'Edit4', 'ComboBox4',
    'cmdCalcular', 'cmdBorrar'];
  const seen = [await focused(page)];
  for (let i = 1; i < order.length; ++i) {
    await page.keyboard.press('Tab');
    seen.push(await focused(page));
  }
  assert.deepEqual(seen, order);
  const back = [];
  for (let i = 1; i < order.length; ++i) {
    await page.keyboard.press('Shift+Tab');
    back.push(await focused(page));
  }
  assert.deepEqual(back, order.slice(0, -1).reverse());
  await page.focus('#cmdBorrar');
  await page.keyboard.press('ArrowRight');
  assert.equal(await focused(page), 'Edit1');
  await page.focus('#cmdCalcular');
  await page.keyboard.press('ArrowUp');
  assert.equal(await focused(page), 'ComboBox4');

  await fill(page, ['1', '2', '3', '0']);
  await page.keyboard.press('Enter');
  assert.equal(await page.$('dialog[open]'), null);
  assert.equal(await focused(page), 'Edit4');
});

pageTest('desktop: every control at the place, in the size and in the font of the window', DESKTOP, async (page) => {
  // Shown controls by where they are drawn; the banners' hidden alternates by their style.
  const seen = await page.evaluate((names) => {
    const canvas = document.getElementById('canvas').getBoundingClientRect();
    return names.map((name) => {
      const element = document.getElementById(name);
      const style = getComputedStyle(element);
      const r = element.getBoundingClientRect();
      const place = element.hidden ? [parseFloat(style.left), parseFloat(style.top), parseFloat(style.width),
        parseFloat(style.height)] : [r.left - canvas.left, r.top - canvas.top, r.width, r.height];
      return { name, place: place.map(Math.round), font: [parseFloat(style.fontSize), Number(style.fontWeight) >= 700] };
    });
  }, LAYOUT.controls.map((control) => control.name));
  const expected = LAYOUT.controls.map((c) => ({ name: c.name, place: [c.x, c.y, c.width, c.height],
    font: [c.font.pixelSize, c.font.bold] }));
  // A text is as large as it is; the layout gives its place and font.
  for (const [index, control] of LAYOUT.controls.entries()) {
    if (control.width === 0) seen[index].place.splice(2, 2, 0, 0);
  }
  assert.deepEqual(seen, expected);
  const canvas = await page.$eval('#canvas', (element) => [element.clientWidth, element.clientHeight]);
  assert.ok(canvas[0] >= LAYOUT.canvas.width && canvas[1] === LAYOUT.canvas.height, String(canvas));
});

pageTest('desktop: the arrow keys step a closed list, converting at every step', DESKTOP, async (page) => {
  await type(page, '#Edit4', '1');
  await page.focus('#ComboBox4');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.inputValue('#Edit4'), '1000');
  await page.keyboard.press('ArrowDown');
  assert.equal(await page.inputValue('#Edit4'), '1000000');
  assert.equal(await page.$eval('#ComboBox4', (list) => list.selectedOptions[0].textContent),
    '\u00b5W (micro Watt) (10^-6 W)');
});

pageTest('es-AR: numbers read and written with a decimal comma', { ...DESKTOP, locale: 'es-AR' }, async (page) => {
  await fill(page, ['10', '2,5', '0', '0']);
  await page.click('#cmdCalcular');
  assert.deepEqual(await fieldTexts(page), ['10', '2,5', '0,25', '0,625']);
});

// The error box lays out the program's sentence left to right whatever the script of the text it
// quotes, also in a page an RTL translation has turned around: from the rendered layout, the
// opening quote starts the line at the left, the program's words run left to right, the full stop
// ends it at the right. The quoted text stands in it as the core isolates it (FSI ... PDI).
pageTest('desktop: the error box keeps its sentence left to right with Hebrew, Arabic, digits and overrides', DESKTOP, async (page) => {
  const typed = [
    '\u05e9\u05dc\u05d5\u05dd \u05e2\u05d5\u05dc\u05dd', '\u0645\u0631\u062d\u0628\u0627',
    '\u05e9\u05dc\u05d5\u05dd 12 \u05e2\u05d5\u05dc\u05dd 3.5', '\u202eabc', '\u202b12',
  ];
  const words = "' is not a valid floating point value.";
  for (const pageDirection of ['ltr', 'rtl']) {
    for (const text of typed) {
      const what = `${JSON.stringify(text)} in a page of direction ${pageDirection}`;
      const layout = await page.evaluate(({ pageDirection, message, wordsLength }) => {
        document.documentElement.dir = pageDirection;
        const box = document.getElementById('error');
        const paragraph = box.querySelector('.text');
        paragraph.textContent = message;
        box.showModal();
        const node = paragraph.firstChild;
        const place = (start, end) => {
          const range = document.createRange();
          range.setStart(node, start);
          range.setEnd(node, end);
          const rects = [...range.getClientRects()];
          return { left: Math.min(...rects.map((r) => r.left)), right: Math.max(...rects.map((r) => r.right)) };
        };
        const whole = place(0, message.length);
        const wordsStart = message.length - wordsLength;
        const result = {
          lines: new Set([...paragraph.getClientRects()].map((r) => r.top)).size,
          whole,
          quote: place(0, 1),
          stop: place(message.length - 1, message.length),
          words: [...Array(wordsLength).keys()].map((i) => place(wordsStart + i, wordsStart + i + 1).left),
        };
        box.close();
        return result;
      }, { pageDirection, message: `'\u2068${text}\u2069${words}`, wordsLength: words.length });
      assert.ok(Math.abs(layout.quote.left - layout.whole.left) < 1, `${what}: the sentence starts at the left`);
      assert.ok(Math.abs(layout.stop.right - layout.whole.right) < 1, `${what}: the full stop ends it at the right`);
      for (let i = 1; i < layout.words.length; i += 1) {
        assert.ok(layout.words[i] > layout.words[i - 1], `${what}: the words run left to right at ${i}`);
      }
    }
  }
});

// Routes of assistive technology that leave no ordinary blur: a focus move while the page is
// without the focus (its blur is no leaving then), and text written into a field that another
// control has the focus over (an input event there). Either way the field is left at once: "abc"
// reaches neither a solve nor a change of unit, and no box opens.
pageTest('desktop: a focus move while the page is without the focus, or a write elsewhere, still leaves the field', DESKTOP, async (page) => {
  const withoutFocus = (move) => page.evaluate((move) => {
    document.hasFocus = () => false;  // as when another window is active
    try {
      document.querySelector(move).focus();
    } finally {
      delete document.hasFocus;
    }
  }, move);
  const write = (field, text) => page.evaluate(({ field, text }) => {
    const input = document.querySelector(field);
    input.value = text;
    input.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertReplacementText' }));
  }, { field, text });
  const cases = [
    ['focus to Calcular, then a click on it', async () => { await type(page, '#Edit1', 'abc'); await withoutFocus('#cmdCalcular'); },
      () => page.click('#cmdCalcular'), ['10', '5', '0.5', '2.5']],
    ["focus to R's list, then a unit", async () => { await type(page, '#Edit1', 'abc'); await withoutFocus('#ComboBox1'); },
      () => page.selectOption('#ComboBox1', { index: 3 }), null],
    ['abc written into R while E has the focus, then a click on Calcular',
      async () => { await page.focus('#Edit2'); await write('#Edit1', 'abc'); },
      () => page.click('#cmdCalcular'), ['10', '5', '0.5', '2.5']],
  ];
  for (const [name, route, then, solved] of cases) {
    await page.click('#cmdBorrar');
    await fill(page, ['0', '5', '0.5', '0']);
    await route();
    assert.equal(await page.inputValue('#Edit1'), '0', `${name}: R is left at once`);
    await then();
    assert.equal(await page.$('dialog[open]'), null, `${name}: no box opens`);
    if (solved) assert.deepEqual(await fieldTexts(page), solved, name);
  }
});

pageTest('phone: one column, nothing wider than the screen, 16 px text and 44 px targets', PHONE, async (page) => {
  await fill(page, ['1E-4000', '0', '1.23456789E-4000', '0']);
  await page.tap('#cmdCalcular');  // a long formula line
  const layout = await page.evaluate(() => ({
    sideways: document.documentElement.scrollWidth - innerWidth,
    wide: [...document.querySelectorAll('body *')].filter((e) => e.getBoundingClientRect().right > innerWidth + 0.5)
      .map((e) => e.id || e.tagName),
    small: [...document.querySelectorAll('p, h1, label, input, select, button')]
      .filter((e) => parseFloat(getComputedStyle(e).fontSize) < 16 && e.getClientRects().length).map((e) => e.id),
    targets: [...document.querySelectorAll('input, select, button')]
      .filter((e) => e.getClientRects().length && e.getBoundingClientRect().height < 44).map((e) => e.id),
  }));
  assert.deepEqual(layout, { sideways: 0, wide: [], small: [], targets: [] });
  await page.screenshot({ path: `${SHOTS}/phone-page.png`, fullPage: true });
});

pageTest('desktop: the banners rotate on their 4 s and 5 s timers', DESKTOP, async (page, context) => {
  const fresh = await context.newPage();
  await fresh.clock.install();
  await fresh.goto(server.url);
  await fresh.waitForSelector('html[data-ready]');
  const shown = () => fresh.$$eval('.banners img:not([hidden])', (pictures) => pictures.map((p) => p.id).join(' '));
  const seen = [await shown()];
  for (const step of [4000, 1000, 5000, 5000]) {  // at 4, 5, 10 and 15 s
    await fresh.clock.runFor(step);
    seen.push(await shown());
  }
  assert.deepEqual(seen, ['Image3 Image1', 'Image4 Image1', 'Image4 Image1', 'Image3 Image6', 'Image4 Image1']);

  // Hidden periods and reduced motion: tests/banners.test.mjs.
});

test('offline: with the server stopped, the page reloads and solves; nothing but its own files is asked for', { timeout: 60000 }, async () => {
  const own = await serve();
  const context = await browser.newContext(DESKTOP);
  try {
    const page = await context.newPage();
    const requests = [];
    context.on('request', (request) => requests.push(request.url()));
    await page.goto(own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    await page.reload();
    await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
    await own.stop();
    await page.reload();
    await page.waitForSelector('html[data-ready]');
    await fill(page, ['10', '5', '0', '0']);
    await page.click('#cmdCalcular');
    assert.deepEqual(await fieldTexts(page), ['10', '5', '0.5', '2.5']);
    assert.deepEqual(requests.filter((url) => !url.startsWith(own.url)), []);
    assert.deepEqual(await context.cookies(), []);
    assert.equal(await page.evaluate(() => localStorage.length + sessionStorage.length), 0);
  } catch (error) {
    console.error(`replay: cd web && TARVENIC_WEB_SITE=${SITE} node --test --test-name-pattern='offline' tests/page.test.mjs`);
    throw error;
  } finally {
    await context.close();
    await own.stop();
  }
});

test('offline: a new build replaces the cache of the old one', { timeout: 60000 }, async () => {
  const copy = await mkdtemp(join(tmpdir(), 'tarvenic-site-'));
  await cp(SITE, copy, { recursive: true });
  const own = await serve(copy);
  const context = await browser.newContext(DESKTOP);
  try {
    const page = await context.newPage();
    await page.goto(own.url);
    await page.evaluate(() => navigator.serviceWorker.ready);
    const before = await page.evaluate(() => caches.keys());
    assert.equal(before.length, 1);
    const worker = join(copy, 'sw.js');
    await writeFile(worker, (await readFile(worker, 'utf8')).replace(before[0], 'tarvenic-next'));
    await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
    await page.waitForFunction(async () => (await caches.keys()).join() === 'tarvenic-next', null, { polling: 100 });
  } catch (error) {
    console.error(`replay: cd web && TARVENIC_WEB_SITE=${SITE} node --test --test-name-pattern='new build' tests/page.test.mjs`);
    throw error;
  } finally {
    await context.close();
    await own.stop();
    await rm(copy, { recursive: true, force: true });
  }
});
