// The page's controls over the calculator's session (core.js): each handler reads what its controls
// hold, makes one call for the user's event and shows the outcome it returns. Every rule and every
// text is the session's; this file only touches the page.
import { BANNERS, OutcomeKind, createCalculator } from './core.js';

// The start, recorded where the page's tests read it in every engine (WebKit reports no error
// thrown after a module's top-level await): the step reached in <html data-start>, each failure
// in tarvenicStartErrors, and on the console. A step that fails is recorded and the others still
// run, so that no single failing call leaves the page unready, unfocused, without its banners or
// without its offline copy.
const startErrors = (globalThis.tarvenicStartErrors = []);
function recordStartError(step, error) {
  startErrors.push(`${step}: ${error}`);
  console.error(error);
}
function startStep(step, fn) {
  document.documentElement.dataset.start = step;
  try {
    fn();
  } catch (error) {
    recordStartError(step, error);
  }
}

document.documentElement.dataset.start = 'the module';
const calculator = await createCalculator().catch((error) => {
  recordStartError('the module', error);
  throw error;
});

const ROWS = [0, 1, 2, 3];
const fields = ROWS.map((row) => document.getElementById(`Edit${row + 1}`));
const lists = ROWS.map((row) => document.getElementById(`ComboBox${row + 1}`));
const calculate = document.getElementById('cmdCalcular');
const clear = document.getElementById('cmdBorrar');
const formulaLine = document.getElementById('lblFormulas');
const announcement = document.getElementById('announcement');
const banners = Object.fromEntries(BANNERS.map((name, index) =>
  [name, document.getElementById(['Image3', 'Image4', 'Image1', 'Image6'][index])]));
const fieldTexts = () => fields.map((field) => field.value);

// The decimal separator of the browser's language, read again when the language changes; the
// point where Intl refuses the tag (WebKitGTK gives "C" under LANG=C.UTF-8, a fresh Debian's default).
// The session gives back the separator in force, which the keypad's decimal key types.
let separator = '.';
function decimalSeparator(language) {
  try {
    const decimal = new Intl.NumberFormat(language).formatToParts(1.5).find((part) => part.type === 'decimal');
    return decimal ? decimal.value : '.';
  } catch {
    return '.';
  }
}
function readDecimalSeparator() {
  separator = calculator.setDecimalSeparator(decimalSeparator(navigator.language));
}

// The notice and error boxes: modal, the focus on OK, back where it was once closed. OK, Enter and
// Space (on OK) and Escape close a box; the focus goes back at once, before any later key.
let focusBeforeBox = null;
function showBox(id, message) {
  const box = document.getElementById(id);
  focusBeforeBox = document.activeElement;
  box.querySelector('.text').textContent = message;
  box.showModal();
  box.querySelector('.ok').focus();
}
function closeBox(box) {
  if (!box.open) return;
  box.close();
  focusBeforeBox?.focus();
  focusBeforeBox = null;
}
for (const box of document.querySelectorAll('dialog.box')) {
  box.querySelector('.ok').addEventListener('click', () => closeBox(box));
  // OK is the box's one control: Tab keeps it there, as in the window, and the focus never leaves
  // for the browser's own bar (Firefox moves it there from a modal dialog's last control).
  box.addEventListener('keydown', (event) => {
    if (event.key !== 'Tab') return;
    event.preventDefault();
    box.querySelector('.ok').focus();
  });
  box.addEventListener('cancel', (event) => {
    event.preventDefault();
    closeBox(box);
  });
}

// Writes back what an outcome names and opens the box it names.
function show(outcome) {
  outcome.rows.forEach((written, row) => {
    if (!written) return;
    if (fields[row].value !== written.text) fields[row].value = written.text;
    lists[row].selectedIndex = written.unit;
  });
  if (outcome.formulaLine !== null) formulaLine.textContent = outcome.formulaLine;
  if (outcome.spoken) {
    // Emptied first, so that the same result is spoken again.
    announcement.textContent = '';
    setTimeout(() => { announcement.textContent = outcome.spoken; }, 50);
  }
  if (outcome.banners) {
    for (const name of BANNERS) banners[name].hidden = !outcome.banners[name];
  }
  if (outcome.kind === OutcomeKind.NOTICE) showBox('notice', outcome.boxText);
  if (outcome.kind === OutcomeKind.ERROR) showBox('error', outcome.boxText);
}

// Leaving a field for another control of the page; not when the page itself loses the focus. A
// focus move that comes while the page is without the focus (an assistive technology's) leaves the
// field as soon as another control has the focus, and a field written while another control has
// it is checked as if left.
let editing = null;  // the row whose field has the focus and has not been left
function leave(row) {
  if (editing === row) editing = null;
  show(calculator.fieldLeft(row, fields[row].value));
}
document.addEventListener('focusin', (event) => {
  if (editing !== null && event.target !== fields[editing]) leave(editing);
});
for (const row of ROWS) {
  fields[row].addEventListener('focus', () => { editing = row; });
  fields[row].addEventListener('blur', () => {
    if (document.hasFocus()) leave(row);
  });
  fields[row].addEventListener('input', () => {
    if (document.activeElement !== fields[row]) leave(row);
  });
  lists[row].addEventListener('change', () => {
    show(calculator.unitChosen(row, lists[row].selectedIndex, fields[row].value));
  });
}

// Where the browser gives a pressed button no focus (Safari), a field still holds it at the press.
calculate.addEventListener('click', () => {
  const focusedRow = fields.indexOf(document.activeElement);
  show(calculator.calculate(fieldTexts(), focusedRow >= 0 ? focusedRow : null));
});
clear.addEventListener('click', () => show(calculator.clear()));

// On a button, the arrow keys move the focus along the tab order, as in the window.
const cycle = [...fields.flatMap((field, row) => [field, lists[row]]), calculate, clear];
for (const button of [calculate, clear]) {
  button.addEventListener('keydown', (event) => {
    const step = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 }[event.key];
    if (!step) return;
    event.preventDefault();
    cycle[(cycle.indexOf(button) + step + cycle.length) % cycle.length].focus();
  });
}

// The keypad's decimal key types the separator in force, whatever the keyboard's layout gives it
// (with Num Lock off it is a Delete key, left alone).
for (const field of fields) {
  field.addEventListener('keydown', (event) => {
    if (event.code !== 'NumpadDecimal' || (event.key !== '.' && event.key !== ',') || event.key === separator) return;
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();
    if (!document.execCommand('insertText', false, separator)) {
      field.setRangeText(separator, field.selectionStart, field.selectionEnd, 'end');
    }
  });
}

// A press away from the controls (on a picture, a text, the background, a box's text or backdrop)
// moves no focus, as in the window: the field keeps its focus and its text, a box keeps OK focused.
// A caption's label focuses its field, as labels do (the field left runs its exit rule).
document.addEventListener('mousedown', (event) => {
  const label = event.target.closest('label');
  const moves = label ? label.control !== document.activeElement : event.target.closest('input, select, button');
  if (!moves) event.preventDefault();
});

// The banners on the window's clock from the first show: one timer waits for the next tick. It rests
// while the page is hidden; shown again, the page reads the clock, so the pictures are where the
// window's timers would have them. With reduced motion asked for, they rest on the first pictures.
const reducedMotion = matchMedia('(prefers-reduced-motion: reduce)');
let firstShown = 0;
let bannerTimer = 0;
function followBannerClock() {
  clearTimeout(bannerTimer);
  bannerTimer = 0;
  if (reducedMotion.matches) {
    show(calculator.bannersRested());
    return;
  }
  const elapsed = performance.now() - firstShown;
  show(calculator.bannerClock(elapsed));
  if (document.visibilityState === 'visible') {
    bannerTimer = setTimeout(followBannerClock, calculator.nextBannerTick(elapsed) - elapsed);
  }
}
document.addEventListener('visibilitychange', followBannerClock);
reducedMotion.addEventListener('change', followBannerClock);

window.addEventListener('languagechange', readDecimalSeparator);
startStep('the decimal separator', readDecimalSeparator);
startStep('the first show', () => show(calculator.firstShow(fieldTexts())));
startStep('the banners', () => {
  firstShown = performance.now();
  followBannerClock();
});
startStep('the focus', () => fields[0].focus());
startStep('the selection', () => fields[0].select());
document.documentElement.dataset.ready = '';
startStep('the ready mark', () => performance.mark('tarvenic-ready'));

document.documentElement.dataset.start = 'the offline copy';
(async () => {
  if ('serviceWorker' in navigator) await navigator.serviceWorker.register('sw.js');
})().catch((error) => recordStartError('the offline copy', error))
  .finally(() => { document.documentElement.dataset.start = 'done'; });
