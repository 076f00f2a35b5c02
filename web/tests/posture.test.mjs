// The page in Debian's Chromium by posture and theme: phones and tablets held either way get the
// touch layout, a mouse the window's; the dark theme and forced colours are measured from the
// rendered pixels. A failing test prints the command that runs it again.
import assert from 'node:assert/strict';
import { describe } from 'node:test';
import { SHOTS, fill, pageTests } from './harness.mjs';
import { contrast, decodePng, hex } from './pixels.mjs';

const { pageTest } = pageTests(import.meta.url);

const TOUCH = { isMobile: true, hasTouch: true, deviceScaleFactor: 2 };
// beside: whether the pictures stand beside the rows (else below them).
const POSTURES = [
  { name: 'phone 360 x 740', options: { viewport: { width: 360, height: 740 }, ...TOUCH }, beside: false },
  { name: 'phone sideways 740 x 360', options: { viewport: { width: 740, height: 360 }, ...TOUCH }, beside: true },
  { name: 'tablet 768 x 1024', options: { viewport: { width: 768, height: 1024 }, ...TOUCH }, beside: true },
  { name: 'tablet sideways 1024 x 768', options: { viewport: { width: 1024, height: 768 }, ...TOUCH }, beside: true },
];
const MOUSE = { name: 'mouse 1024 x 768', options: { viewport: { width: 1024, height: 768 } } };
const fileName = (name) => name.replace(/ x /g, 'x').replace(/ /g, '-');

// What the user sees of the page, top and bottom. Not a full-page screenshot: taking one drops
// Chromium's touch emulation (the pointer turns fine) for the rest of the page's life.
async function screenshots(page, name) {
  await page.evaluate(() => scrollTo(0, 0));
  await page.screenshot({ path: `${SHOTS}/${name}-top.png` });
  await page.evaluate(() => scrollTo(0, document.documentElement.scrollHeight));
  await page.screenshot({ path: `${SHOTS}/${name}-bottom.png` });
  await page.evaluate(() => scrollTo(0, 0));
}

// Every visible text under 16 px, every control under 44 x 44 px, every box past the screen's
// edges, and how far the page scrolls sideways.
const measureTouchLayout = (page) => page.evaluate(() => {
  const shown = (element) => element.getClientRects().length > 0 && !element.closest('.spoken');
  const small = [];
  const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
  for (let node; (node = walker.nextNode());) {
    const element = node.parentElement;
    if (!node.textContent.trim() || !shown(element)) continue;
    const size = parseFloat(getComputedStyle(element).fontSize);
    if (size < 16) small.push(`${element.id || element.className || element.tagName}: ${size} px`);
  }
  const name = (element) => element.id || element.className || element.tagName;
  return {
    small,
    targets: [...document.querySelectorAll('input, select, button')].filter(shown)
      .filter((e) => e.getBoundingClientRect().height < 44 || e.getBoundingClientRect().width < 44).map(name),
    wide: [...document.querySelectorAll('body *')].filter(shown)
      .filter((e) => e.getBoundingClientRect().right > innerWidth + 0.5 || e.getBoundingClientRect().left < -0.5)
      .map(name),
    sideways: document.documentElement.scrollWidth - innerWidth,
  };
});

// The rows' controls and the pictures, as boxes on the page.
const boxes = (page) => page.evaluate(() => Object.fromEntries(
  ['Edit1', 'ComboBox1', 'Edit4', 'ComboBox4', 'cmdCalcular', 'cmdBorrar', 'lblFormulas', 'Image3', 'Image2']
    .map((id) => [id, document.getElementById(id).getBoundingClientRect().toJSON()])));

describe('touch layout', () => {
  for (const posture of POSTURES) {
    pageTest(`${posture.name}: text of 16 px or more, targets of 44 px or more, nothing past the screen`,
      posture.options, async (page) => {
        assert.equal(await page.evaluate(() => matchMedia('(pointer: coarse)').matches), true, 'a touch screen');
        await fill(page, ['10', '0', '0', '40']);  // R and W: the longest formula line
        await page.tap('#cmdCalcular');
        assert.match(await page.textContent('#lblFormulas'), /Ra\u00edz Cuadrada \(W \/ R\)/);
        assert.deepEqual(await measureTouchLayout(page), { small: [], targets: [], wide: [], sideways: 0 });

        const b = await boxes(page);
        const rowsRight = Math.max(b.ComboBox1.right, b.ComboBox4.right, b.cmdBorrar.right);
        if (posture.beside) {
          assert.ok(b.Image3.left >= rowsRight && b.Image3.top < b.cmdCalcular.top,
            `the banner beside the rows: ${JSON.stringify(b.Image3)}`);
        } else {
          assert.ok(b.ComboBox1.top >= b.Edit1.bottom && b.Image3.top >= b.lblFormulas.bottom,
            'one column: each list under its field, the pictures under the rows');
        }
        await screenshots(page, fileName(posture.name));

        await fill(page, ['1', '0', '0', '0']);
        await page.tap('#cmdCalcular');
        await page.waitForSelector('dialog[open]');
        assert.deepEqual(await measureTouchLayout(page), { small: [], targets: [], wide: [], sideways: 0 }, 'with a box open');
        await page.screenshot({ path: `${SHOTS}/${fileName(posture.name)}-notice.png` });
      });
  }

  pageTest(`${MOUSE.name}: the window's layout, the long formula line scrolled inside the window`, MOUSE.options, async (page) => {
    await fill(page, ['10', '0', '0', '40']);
    await page.click('#cmdCalcular');
    const seen = await page.evaluate(() => {
      const window = document.getElementById('window').getBoundingClientRect();
      const line = document.getElementById('lblFormulas').getBoundingClientRect();
      const y = line.top + line.height / 2;
      return {
        fieldHeight: document.getElementById('Edit1').getBoundingClientRect().height,
        lineLonger: line.right > window.right,
        pastTheWindow: document.elementFromPoint(window.right + 4, y).id,
        insideTheWindow: document.elementFromPoint(window.right - 24, y).id,
        sideways: document.documentElement.scrollWidth - innerWidth,
      };
    });
    assert.deepEqual(seen, { fieldHeight: 21, lineLonger: true, pastTheWindow: '', insideTheWindow: 'lblFormulas', sideways: 0 });
    await page.screenshot({ path: `${SHOTS}/${fileName(MOUSE.name)}.png` });
  });
});

// The viewport's pixels (one per CSS pixel at a device scale of 1).
async function shot(page) {
  return decodePng(await page.screenshot());
}
const box = (page, selector) => page.$eval(selector, (e) => e.getBoundingClientRect().toJSON());

// The wordmark "Tarvenic" of the logo: the commonest colour of its box that differs from what is
// behind the logo (seen at the logo's bottom left corner, which the logo leaves empty).
// The logo is scrolled into sight first.
async function logoWordmark(page) {
  await page.$eval('#Image2', (logo) => logo.scrollIntoView({ block: 'center' }));
  return wordmark(await shot(page), await box(page, '#Image2 img'));
}
function wordmark(pixels, logo) {
  const behind = pixels.at(Math.round(logo.left + 1), Math.round(logo.bottom - 2));
  const counts = new Map();
  for (let y = Math.round(logo.top + 8); y < logo.top + 35; ++y) {
    for (let x = Math.round(logo.left + 64); x < logo.left + 190; ++x) {
      const colour = pixels.at(x, y);
      if (contrast(colour, behind) > 1.5) counts.set(hex(colour), (counts.get(hex(colour)) ?? 0) + 1);
    }
  }
  const [commonest] = [...counts].sort((a, b) => b[1] - a[1])[0];
  const rgb = commonest.slice(1).match(/../g).map((c) => parseInt(c, 16));
  return { behind, colour: rgb, ratio: contrast(rgb, behind) };
}

describe('themes', () => {
  // At a device scale of 1, so that a screenshot's pixel is a CSS pixel.
  const atScale1 = [MOUSE, ...POSTURES].map((p) => ({ ...p, options: { ...p.options, deviceScaleFactor: 1 } }));
  for (const posture of atScale1) {
    pageTest(`${posture.name}, dark theme: the dark palette, the light logo, frames at 3:1 or more`,
      { ...posture.options, colorScheme: 'dark' }, async (page) => {
        const pixels = await shot(page);
        const heading = await box(page, '#Label8');
        const window = pixels.at(Math.round(heading.right + 2), Math.round(heading.top + 2));
        assert.equal(hex(window), '#353535', 'the window');
        // Each frame's left edge against the window 4 px to its left.
        const frames = {};
        for (const id of ['Edit2', 'ComboBox2', 'cmdBorrar']) {  // none focused: no focus ring
          await page.$eval(`#${id}`, (control) => control.scrollIntoView({ block: 'center' }));
          const [seen, r] = [await shot(page), await box(page, `#${id}`)];
          const y = Math.round(r.top + r.height / 2);
          const ratio = contrast(seen.at(Math.round(r.left), y), seen.at(Math.round(r.left) - 4, y));
          frames[id] = ratio >= 3 || ratio.toFixed(2);
        }
        assert.deepEqual(frames, { Edit2: true, ComboBox2: true, cmdBorrar: true }, 'frames at 3:1');
        const text = await page.$eval('#Label1', (e) => getComputedStyle(e).color);
        assert.equal(text, 'rgb(255, 255, 255)');
        assert.match(await page.$eval('#Image2 img', (img) => img.currentSrc), /\/logo-dark\.svg$/);
        const mark = await logoWordmark(page);
        assert.ok(mark.ratio >= 3, `the wordmark ${hex(mark.colour)} on ${hex(mark.behind)}: ${mark.ratio.toFixed(2)}:1`);
        await screenshots(page, `${fileName(posture.name)}-dark`);
      });
  }

  for (const [posture, colorScheme] of [[atScale1[0], 'light'], [atScale1[0], 'dark'], [atScale1[1], 'dark']]) {
    pageTest(`${posture.name}, forced colours (${colorScheme}): the logo's wordmark readable`,
      { ...posture.options, colorScheme, forcedColors: 'active' }, async (page) => {
        const mark = await logoWordmark(page);
        assert.ok(mark.ratio >= 3, `the wordmark ${hex(mark.colour)} on ${hex(mark.behind)}: ${mark.ratio.toFixed(2)}:1`);
        // The logo on the background it was drawn for, whatever the system's colours.
        assert.equal(hex(mark.behind), colorScheme === 'light' ? '#ffffff' : '#000000');
        await screenshots(page, `${fileName(posture.name)}-forced-${colorScheme}`);
      });
  }
});
