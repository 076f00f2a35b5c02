// The banners in Debian's Chromium on a fake clock: the window's 4 s and 5 s schedule kept across
// the page's hidden periods, and the first pictures at rest for users who ask for reduced motion.
// A failing test prints the command that runs it again.
import assert from 'node:assert/strict';
import { DESKTOP } from './browser.mjs';
import { pageTests } from './harness.mjs';

const { pageTest, server } = pageTests(import.meta.url);

// A page of the context on an installed clock, ready; and the pictures it shows.
async function onClock(context, options = {}) {
  const page = await context.newPage();
  await page.clock.install();
  if (options.reducedMotion) await page.emulateMedia({ reducedMotion: options.reducedMotion });
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready]');
  const shown = () => page.$$eval('.banners img:not([hidden])', (pictures) => pictures.map((p) => p.id).join(' '));
  const visibility = (state) => page.evaluate((value) => {
    Object.defineProperty(document, 'visibilityState', { get: () => value, configurable: true });
    document.dispatchEvent(new Event('visibilitychange'));
  }, state);
  return { page, shown, visibility };
}

const FIRST = 'Image3 Image1';

// A change of the user's preference reaches the page as a change event of its media query: waits
// for that event (its listeners run in the order the lists were made: the page's first) and returns
// what the page then shows.
async function afterPreference(page, shown, reducedMotion) {
  await page.evaluate(() => {
    window.preferenceChanged = new Promise((resolve) =>
      matchMedia('(prefers-reduced-motion: reduce)').addEventListener('change', resolve, { once: true }));
  });
  await page.emulateMedia({ reducedMotion });
  await page.evaluate(() => window.preferenceChanged);
  return shown();
}

pageTest('desktop: hidden and shown again, the banners are where the window\'s timers would have them', DESKTOP, async (page, context) => {
  const { page: fresh, shown, visibility } = await onClock(context);
  await fresh.clock.runFor(6000);
  assert.equal(await shown(), 'Image4 Image1', 'at 6 s');
  await visibility('hidden');
  await fresh.clock.runFor(7000);
  assert.equal(await shown(), 'Image4 Image1', 'nothing moves while hidden');
  await visibility('visible');
  // At 13 s: the upper pair has swapped at 4, 8 and 12 s, the lower pair followed it at 5 and 10 s.
  assert.equal(await shown(), 'Image4 Image6', 'at 13 s, shown again');
  const seen = [];
  for (const step of [2000, 1000, 4000]) {  // at 15, 16 and 20 s
    await fresh.clock.runFor(step);
    seen.push(await shown());
  }
  assert.deepEqual(seen, ['Image4 Image1', 'Image3 Image1', 'Image4 Image1']);
  // An hour away: the schedule, not a fresh start.
  await visibility('hidden');
  await fresh.clock.runFor(3600000 - 20000 + 2000);  // to 1 h 2 s: upper ticked 900 times, lower last at 1 h
  await visibility('visible');
  assert.equal(await shown(), 'Image3 Image6', 'at 1 h 2 s');
});

pageTest('desktop: with reduced motion the banners rest on their first pictures, also when it changes while open', DESKTOP, async (page, context) => {
  const { page: fresh, shown } = await onClock(context, { reducedMotion: 'reduce' });
  await fresh.clock.runFor(30000);
  assert.equal(await shown(), FIRST, 'at rest from the start');
  assert.equal(await afterPreference(fresh, shown, 'no-preference'), 'Image4 Image1', 'moving again, at 30 s of the schedule');
  await fresh.clock.runFor(2000);
  assert.equal(await shown(), 'Image3 Image1', 'at 32 s');
  await fresh.clock.runFor(3000);
  assert.equal(await shown(), 'Image3 Image6', 'at 35 s');
  assert.equal(await afterPreference(fresh, shown, 'reduce'), FIRST, 'at rest at once');
  await fresh.clock.runFor(20000);
  assert.equal(await shown(), FIRST);
});
