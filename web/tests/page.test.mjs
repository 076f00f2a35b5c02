// The page in one engine (TARVENIC_WEB_ENGINE: chromium, webkit or gecko; engine.mjs), at a desktop
// size and as a phone, driven with real keys, clicks and taps where the engine has them. A case that
// needs what the engine cannot show is skipped with the reason. A failing test prints the command
// that runs it again.
import assert from 'node:assert/strict';
import { cp, mkdir, mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createRequire } from 'node:module';
import { after, before, describe, test } from 'node:test';
import { SITE, serve } from './browser.mjs';
import { ENGINE, SIZES, engine } from './engine.mjs';

const require = createRequire(import.meta.url);
const AXE = await readFile(require.resolve('axe-core/axe.min.js'), 'utf8');
const SHOTS = process.env.TARVENIC_WEB_SCREENSHOTS ?? `${SITE}-screenshots`;
const { CANNOT, CONCURRENCY, launch } = await engine(ENGINE);
// The window's layout (core/window_layout.h), as the build wrote it beside the site.
const LAYOUT = JSON.parse(await readFile(process.env.TARVENIC_WEB_LAYOUT ?? join(SITE, '..', 'layout.json'), 'utf8'));

let browser;
let server;
before(async () => {
  browser = await launch();
  server = await serve();
  await mkdir(SHOTS, { recursive: true });
  console.log(`${ENGINE}: ${browser.version}`);
});
after(async () => {
  await browser?.close();
  await server?.stop();
});

const replay = (pattern) => `replay: cd web && TARVENIC_WEB_ENGINE=${ENGINE} TARVENIC_WEB_SITE=${SITE} ` +
  `node --test --test-name-pattern='${pattern.replace(/'/g, "'\\''")}' tests/page.test.mjs`;

// Skips a case whose traits the engine cannot show; the reason is printed.
const skipFor = (...traits) => traits.map((trait) => CANNOT[trait]).find(Boolean);

// A test on a fresh page; on failure, the command line that runs it alone.
function pageTest(name, size, body, { needs = [], ...options } = {}) {
  test(name, { timeout: 60000, skip: skipFor(...needs) }, async () => {
    const page = await browser.open(size, options);
    try {
      if (!options.clock) await page.open(server.url);
      await body(page);
      assert.deepEqual(await page.problems(), [], 'no error in the page');
    } catch (error) {
      console.error(replay(name));
      throw error;
    } finally {
      await page.close();
    }
  });
}

const FIELDS = ['#Edit1', '#Edit2', '#Edit3', '#Edit4'];
const fieldTexts = (page) => page.evaluate((ids) => ids.map((id) => document.querySelector(id).value), FIELDS);
const units = (page) => page.evaluate(() => [...document.querySelectorAll('select')].map((list) => list.selectedIndex));
const formulaLine = (page) => page.textContent('#lblFormulas');
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.className);
const boxOpen = (page) => page.exists('dialog[open]');

// Types into a field as a user does: in, everything selected, the keys.
async function type(page, field, keys) {
  await page.focus(field);
  await page.press('ControlOrMeta+A');
  if (keys === '') await page.press('Delete');
  else await page.type(keys);
}
// Choosing a unit: the list takes the focus, then the item.
async function choose(page, list, label) {
  await page.focus(list);
  await page.select(list, label);
}
async function fill(page, texts) {
  for (const [index, keys] of texts.entries()) await type(page, FIELDS[index], keys);
}

// The open box: its name, its text and whether OK has the focus.
async function openBox(page) {
  await page.waitFor('a box to open', () => document.querySelector('dialog[open]') !== null);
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

// What the engine cannot give the phone, printed as skipped tests; the phone's cases run without it.
for (const [trait, what] of [['touch', 'a touch screen the page sees (a coarse pointer, touch points)'],
  ['density', 'three device pixels per CSS pixel']]) {
  if (CANNOT[trait]) test(`phone: ${what}`, { skip: CANNOT[trait] }, () => {});
}

for (const size of [SIZES.desktop, SIZES.phone]) {
  describe(size.name, { concurrency: CONCURRENCY ?? 4 }, () => {
    pageTest(`${size.name}: R = 10 and E = 5 give 0.5 and 2.5, the formulas and what is spoken`, size, async (page) => {
      assert.equal(await focused(page), 'Edit1');
      await page.type('10');  // the "0" starts selected
      await page.press('Tab');
      await page.press('Tab');
      await page.type('5');
      await page.click('#cmdCalcular');
      assert.deepEqual(await fieldTexts(page), ['10', '5', '0.5', '2.5']);
      assert.equal(await formulaLine(page), 'F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R   ');
      assert.equal(await focused(page), 'cmdCalcular');
      await page.waitFor('the announcement', () => document.getElementById('announcement').textContent !== '');
      assert.equal(await page.textContent('[role=status]'),
        '(I) Corriente: 0.5 A (Ampere). (W) Potencia: 2.5 W (Watt). F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R');
      await page.screenshot(`${SHOTS}/${ENGINE}-${size.name}-solved.png`, { fullPage: true });
    });

    pageTest(`${size.name}: each of the six pairs gives the other two and its formulas`, size, async (page) => {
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
        await page.click('#cmdCalcular');
        assert.deepEqual(await fieldTexts(page), solved, given.join(' '));
        assert.equal(await formulaLine(page), `F\u00f3rmulas utilizadas: ${formulas}`);
      }
    });

    pageTest(`${size.name}: notices and errors change nothing, and OK gives the focus back`, size, async (page) => {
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
        await page.click('#cmdCalcular');
        assert.deepEqual(await openBox(page), { id: c.id, name: c.name, text: c.text, okFocused: true }, c.text);
        if (c === cases[0]) await page.screenshot(`${SHOTS}/${ENGINE}-${size.name}-notice.png`);
        await page.click('dialog[open] .ok');
        assert.equal(await boxOpen(page), false);
        assert.equal(await focused(page), 'cmdCalcular');
        assert.deepEqual(await fieldTexts(page), c.texts, `${c.text}: fields untouched`);
        assert.equal(await formulaLine(page), '', 'no formula line yet');
      }
    });

    pageTest(`${size.name}: Enter, Escape and Space close a box; nothing else takes the focus meanwhile`, size, async (page) => {
      await fill(page, ['1', '2', '3', '0']);
      for (const key of ['Enter', 'Escape', ' ']) {
        await page.focus('#cmdCalcular');
        await page.press('Enter');
        await openBox(page);
        await page.press('Tab');
        await page.press('Tab');
        assert.equal(await page.evaluate(() => document.querySelector('dialog[open]').contains(document.activeElement)),
          true, 'the focus stays in the box');
        await page.press(key);
        assert.equal(await boxOpen(page), false, `${JSON.stringify(key)} closes the box`);
        assert.equal(await focused(page), 'cmdCalcular');
      }
    });

    pageTest(`${size.name}: a unit change converts; a failed one reports and keeps the unit in force`, size, async (page) => {
      await fill(page, ['0', '5', '0', '0']);
      await choose(page, '#ComboBox2', 'mV (10^-3 V)');
      assert.equal(await page.inputValue('#Edit2'), '5000');
      await choose(page, '#ComboBox2', 'V');
      assert.equal(await page.inputValue('#Edit2'), '5');

      await type(page, '#Edit1', '1E4932');
      await choose(page, '#ComboBox1', 'm Ohms (10^-3 Ohms)');
      assert.deepEqual(await openBox(page),
        { id: 'error', name: 'Tarvenic 1.0', text: 'Floating point overflow.', okFocused: true });
      await page.press('Enter');
      assert.equal(await page.inputValue('#Edit1'), '1E4932');
      assert.equal(await page.evaluate(() => document.getElementById('ComboBox1').selectedOptions[0].textContent), 'Ohms');
      assert.equal(await focused(page), 'ComboBox1');
    });

    pageTest(`${size.name}: after the language changes to es-AR, a field holding 2.5 is no number any more`, size, async (page) => {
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
      assert.equal(await page.evaluate(() => {
        const text = document.querySelector('dialog[open] .text');
        return text.scrollWidth <= text.clientWidth;
      }), true);
      assert.equal(await page.evaluate(() =>
        document.querySelector('dialog[open]').getBoundingClientRect().right <= document.documentElement.clientWidth), true);
      await page.screenshot(`${SHOTS}/${ENGINE}-${size.name}-error.png`);
      await page.press('Escape');
      assert.equal(await page.inputValue('#Edit1'), long);
      assert.deepEqual(await units(page), [2, 1, 0, 1]);
      await page.click('#cmdCalcular');
      assert.equal(plain((await openBox(page)).text), `'${long}' is not a valid floating point value.`);
    });

    pageTest(`${size.name}: the exit rule, Borrar valores and the decimal keypad`, size, async (page) => {
      const cases = [['abc', '0'], ['', '0'], [' ', '0'], ['007', '007'], [' 2.5 ', ' 2.5 '], ['1e5000', '0']];
      for (const [typed, left] of cases) {
        await type(page, '#Edit1', typed);
        await page.click('#Edit2');
        assert.equal(await page.inputValue('#Edit1'), left, JSON.stringify(typed));
      }
      // A pasted NUL is a character of the text, as in the window: "5\u00009" is no number.
      await page.focus('#Edit1');
      await page.press('ControlOrMeta+A');
      await page.insertText('5\u00009');
      assert.equal(await page.inputValue('#Edit1'), '5\u00009', 'the field holds the NUL');
      await page.click('#Edit2');
      assert.equal(await page.inputValue('#Edit1'), '0');
      await fill(page, ['10', '5', '0', '0']);
      await choose(page, '#ComboBox4', 'mW (mili Watt) (10^-3 W)');
      await page.click('#cmdCalcular');
      const formulas = await formulaLine(page);
      await page.click('#cmdBorrar');
      assert.deepEqual(await fieldTexts(page), ['0', '0', '0', '0']);
      assert.deepEqual(await units(page), [2, 1, 0, 1]);
      assert.equal(await formulaLine(page), formulas, 'the formula line stays');
      await choose(page, '#ComboBox1', 'K Ohms (10^3 Ohms)');
      assert.equal(await page.inputValue('#Edit1'), '0');
      assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('input')].map((field) => field.inputMode)),
        ['decimal', 'decimal', 'decimal', 'decimal']);
    });

    // axe-core runs as a script of the tests' own, outside the page's policy.
    pageTest(`${size.name}: axe-core finds no WCAG 2.1 A or AA violation, with or without a box`, size, async (page) => {
      await page.runScript(AXE);
      const check = async (when) => {
        const violations = await page.evaluate(async () => (await axe.run(document, {
          runOnly: { type: 'tag', values: ['wcag2a', 'wcag2aa', 'wcag21a', 'wcag21aa'] },
        })).violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`));
        assert.deepEqual(violations, [], when);
      };
      await check('the page');
      await fill(page, ['1', '0', '0', '0']);
      await page.click('#cmdCalcular');
      await openBox(page);
      await check('with the notice open');
    });
  });
}

pageTest('desktop: the tab order of the window, arrows on the buttons, Enter in a field presses nothing', SIZES.desktop, async (page) => {
  const order = ['Edit1', 'ComboBox1', 'Edit2', 'ComboBox2', 'Edit3', 'ComboBox3', 'Edit4', 'ComboBox4',
    'cmdCalcular', 'cmdBorrar'];
  const seen = [await focused(page)];
  for (let i = 1; i < order.length; ++i) {
    await page.press('Tab');
    seen.push(await focused(page));
  }
  assert.deepEqual(seen, order);
  const back = [];
  for (let i = 1; i < order.length; ++i) {
    await page.press('Shift+Tab');
    back.push(await focused(page));
  }
  assert.deepEqual(back, order.slice(0, -1).reverse());
  await page.focus('#cmdBorrar');
  await page.press('ArrowRight');
  assert.equal(await focused(page), 'Edit1');
  await page.focus('#cmdCalcular');
  await page.press('ArrowUp');
  assert.equal(await focused(page), 'ComboBox4');

  await fill(page, ['1', '2', '3', '0']);
  await page.press('Enter');
  assert.equal(await boxOpen(page), false);
  assert.equal(await focused(page), 'Edit4');
});

pageTest('desktop: every control at the place, in the size and in the font of the window', SIZES.desktop, async (page) => {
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
  const canvas = await page.evaluate(() => [document.getElementById('canvas').clientWidth,
    document.getElementById('canvas').clientHeight]);
  assert.ok(canvas[0] >= LAYOUT.canvas.width && canvas[1] === LAYOUT.canvas.height, String(canvas));
  // Each button's text whole, in whatever width the engine's font gives it.
  assert.deepEqual(await page.evaluate(() => [...document.querySelectorAll('button')]
    .filter((b) => b.getClientRects().length && b.scrollWidth > b.clientWidth).map((b) => b.id)), []);
  await page.screenshot(`${SHOTS}/${ENGINE}-desktop-page.png`);
});

pageTest('desktop: the arrow keys step a closed list, converting at every step', SIZES.desktop, async (page) => {
  await type(page, '#Edit4', '1');
  await page.focus('#ComboBox4');
  await page.press('ArrowDown');
  assert.equal(await page.inputValue('#Edit4'), '1000');
  await page.press('ArrowDown');
  assert.equal(await page.inputValue('#Edit4'), '1000000');
  assert.equal(await page.evaluate(() => document.getElementById('ComboBox4').selectedOptions[0].textContent),
    '\u00b5W (micro Watt) (10^-6 W)');
});

// A start with one failing call still ends ready, with the focus in the first field, the banners'
// timer running and the offline copy on its way, and the page records the failure for the tests.
// Each case breaks one call before the page's scripts run.
// The timers the page sets (either kind), by their delay: the banners' next change is 4 s or 5 s away.
const TIMERS = `globalThis.tarvenicTimers = [];
  for (const kind of ['setInterval', 'setTimeout']) {
    const set = globalThis[kind];
    globalThis[kind] = (fn, ms, ...rest) => (globalThis.tarvenicTimers.push(ms), set(fn, ms, ...rest));
  }`;
const BROKEN = [
  { call: 'new Intl.NumberFormat', recorded: [], worker: true,
    init: "Intl.NumberFormat = function () { throw new RangeError('Incorrect locale information provided'); };" },
  { call: 'select()', recorded: [/select failed/], worker: true,
    init: "HTMLInputElement.prototype.select = () => { throw new Error('select failed'); };" },
  { call: 'performance.mark()', recorded: [/mark failed/], worker: true,
    init: "performance.mark = () => { throw new Error('mark failed'); };" },
  { call: 'navigator.serviceWorker.register()', recorded: [/register failed/], worker: false,
    init: "navigator.serviceWorker.register = () => Promise.reject(new Error('register failed'));" },
];
for (const broken of BROKEN) {
  const name = `start: ${broken.call} fails, yet the page is ready, focused, with banners and its offline copy`;
  test(name, { timeout: 60000, skip: skipFor('init') }, async () => {
    const page = await browser.open(SIZES.desktop, { init: `${TIMERS}\n${broken.init}` });
    try {
      await page.open(server.url);
      assert.equal(await focused(page), 'Edit1');
      const timers = await page.evaluate(() => globalThis.tarvenicTimers);
      assert.ok(timers.some((ms) => ms > 1000 && ms <= 5000), `the banners' timer: ${timers}`);
      if (broken.worker) await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
      const recorded = await page.waitFor('the start to end', () =>
        document.documentElement.dataset.start === 'done' && globalThis.tarvenicStartErrors);
      assert.equal(recorded.length, broken.recorded.length, recorded.join('; '));
      broken.recorded.forEach((pattern, i) => assert.match(recorded[i], pattern));
    } catch (error) {
      console.error(replay(name));
      throw error;
    } finally {
      await page.close();
    }
  });
}

// WebKitGTK reports "C" under LANG=C.UTF-8, which Intl refuses; every WebKit case starts so.
pageTest('desktop: the language read again on languagechange; a tag Intl refuses ("C") gives the point', SIZES.desktop, async (page) => {
  const language = (tag) => page.evaluate((value) => {
    Object.defineProperty(navigator, 'language', { get: () => value, configurable: true });
    window.dispatchEvent(new Event('languagechange'));
  }, tag);
  for (const [tag, decimal] of [['es-AR', ','], ['C', '.'], ['de-DE', ','], ['en-US', '.']]) {
    await language(tag);
    await fill(page, ['10', `2${decimal}5`, '0', '0']);
    await page.click('#cmdCalcular');
    assert.deepEqual(await fieldTexts(page), ['10', `2${decimal}5`, `0${decimal}25`, `0${decimal}625`], tag);
  }
});

pageTest('es-AR: numbers read and written with a decimal comma', SIZES.desktop, async (page) => {
  await fill(page, ['10', '2,5', '0', '0']);
  await page.click('#cmdCalcular');
  assert.deepEqual(await fieldTexts(page), ['10', '2,5', '0,25', '0,625']);
}, { needs: ['locale'], locale: 'es-AR' });

// The error box lays out the program's sentence left to right whatever the script of the text it
// quotes, also in a page an RTL translation has turned around: from the rendered layout, the
// opening quote starts the line at the left, the program's words run left to right, the full stop
// ends it at the right. The quoted text stands in it as the core isolates it (FSI ... PDI).
pageTest('desktop: the error box keeps its sentence left to right with Hebrew, Arabic, digits and overrides', SIZES.desktop, async (page) => {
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
pageTest('desktop: a focus move while the page is without the focus, or a write elsewhere, still leaves the field', SIZES.desktop, async (page) => {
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
      () => page.select('#ComboBox1', 3), null],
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
    assert.equal(await boxOpen(page), false, `${name}: no box opens`);
    if (solved) assert.deepEqual(await fieldTexts(page), solved, name);
  }
});

pageTest('phone: one column, nothing wider than the screen, 16 px text and 44 px targets', SIZES.phone, async (page) => {
  await fill(page, ['1E-4000', '0', '1.23456789E-4000', '0']);
  await page.click('#cmdCalcular');  // a long formula line
  // The screen's width is the page's client width: a scroll bar the engine reserves is no part of it.
  const layout = await page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    return {
      sideways: document.documentElement.scrollWidth - width,
      wide: [...document.querySelectorAll('body *')].filter((e) => e.getBoundingClientRect().right > width + 0.5)
        .map((e) => e.id || e.tagName),
      small: [...document.querySelectorAll('p, h1, label, input, select, button')]
        .filter((e) => parseFloat(getComputedStyle(e).fontSize) < 16 && e.getClientRects().length).map((e) => e.id),
      targets: [...document.querySelectorAll('input, select, button')]
        .filter((e) => e.getClientRects().length && e.getBoundingClientRect().height < 44).map((e) => e.id),
      cut: [...document.querySelectorAll('button')]
        .filter((e) => e.getClientRects().length && e.scrollWidth > e.clientWidth).map((e) => e.id),
    };
  });
  assert.deepEqual(layout, { sideways: 0, wide: [], small: [], targets: [], cut: [] });
  await page.screenshot(`${SHOTS}/${ENGINE}-phone-page.png`, { fullPage: true });
});

pageTest('desktop: the banners rotate on their 4 s and 5 s timers', SIZES.desktop, async (page) => {
  await page.open(server.url);
  const shown = () => page.evaluate(() =>
    [...document.querySelectorAll('.banners img:not([hidden])')].map((p) => p.id).join(' '));
  const seen = [await shown()];
  for (const step of [4000, 1000, 5000, 5000]) {  // at 4, 5, 10 and 15 s
    await page.runFor(step);
    seen.push(await shown());
  }
  assert.deepEqual(seen, ['Image3 Image1', 'Image4 Image1', 'Image4 Image1', 'Image3 Image6', 'Image4 Image1']);

  // Hidden, the page rests; shown again, the pictures are where the window's timers, which ran all
  // along, would have them (more in tests/banners.test.mjs, with reduced motion).
  const visibility = (state) => page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { get: () => value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  await visibility('hidden');
  await page.runFor(60000);
  assert.equal(await shown(), 'Image4 Image1');
  await visibility('visible');
  assert.equal(await shown(), 'Image3 Image6', 'at 75 s');
  await page.runFor(4000);
  assert.equal(await shown(), 'Image4 Image6', 'at 79 s');
}, { needs: ['clock'], clock: true });

// A test on a page of its own server (another origin, so no service worker of the other tests).
function siteTest(name, site, body) {
  test(name, { timeout: 60000 }, async () => {
    const own = await serve(site);
    let page;
    try {
      page = await browser.open(SIZES.desktop);
      await body(page, own);
    } catch (error) {
      console.error(replay(name));
      throw error;
    } finally {
      await page?.close();
      await own.stop();
    }
  });
}

siteTest('offline: with the server stopped, the page reloads and solves; nothing but its own files is asked for', SITE, async (page, own) => {
  await page.open(own.url);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  await page.reload();
  await page.ready();
  // The server stops once this load has ended (a request of it in flight would fail offline).
  await page.waitFor('the page controlled by its service worker, its start and its loading ended', () =>
    navigator.serviceWorker.controller !== null && document.documentElement.dataset.start === 'done' &&
    document.readyState === 'complete');
  await own.stop();
  await page.reload();
  await page.ready();
  await fill(page, ['10', '5', '0', '0']);
  await page.click('#cmdCalcular');
  assert.deepEqual(await fieldTexts(page), ['10', '5', '0.5', '2.5']);
  if (!CANNOT.requests) assert.deepEqual(page.requests.filter((url) => !url.startsWith(own.url)), []);
  assert.deepEqual(await page.cookies(), []);
  assert.equal(await page.evaluate(() => localStorage.length + sessionStorage.length), 0);
  assert.deepEqual(await page.problems(), [], 'no error in the page');
});

// WebKit ignores a directive it does not know with a console message no test can read (it did so
// with manifest-src): the policy, in the page and as the server sends it, names only directives
// all three engines implement.
pageTest('the policy names only directives every engine knows', SIZES.desktop, async (page) => {
  const known = new Set(['default-src', 'script-src', 'style-src', 'img-src', 'connect-src', 'font-src',
    'media-src', 'object-src', 'frame-src', 'child-src', 'worker-src', 'base-uri', 'form-action',
    'frame-ancestors', 'upgrade-insecure-requests']);
  const policies = await page.evaluate(async () => [
    document.querySelector('meta[http-equiv=Content-Security-Policy]').content,
    (await fetch(location.href, { cache: 'no-store' })).headers.get('Content-Security-Policy'),
  ]);
  for (const policy of policies) {
    const directives = policy.split(';').map((part) => part.trim().split(/\s+/)[0]).filter(Boolean);
    assert.deepEqual(directives.filter((name) => !known.has(name)), [], policy);
  }
});

const copy = await mkdtemp(join(tmpdir(), 'tarvenic-site-'));
after(() => rm(copy, { recursive: true, force: true }));
siteTest('offline: a new build replaces the cache of the old one', copy, async (page, own) => {
  await cp(SITE, copy, { recursive: true });
  await page.open(own.url);
  await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
  const before = await page.evaluate(() => caches.keys());
  assert.equal(before.length, 1);
  const worker = join(copy, 'sw.js');
  await writeFile(worker, (await readFile(worker, 'utf8')).replace(before[0], 'tarvenic-next'));
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await page.waitFor('the new cache alone', async () => (await caches.keys()).join() === 'tarvenic-next');
});
