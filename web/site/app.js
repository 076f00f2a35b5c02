// The page's controls and the calculator's module: every rule and every text comes from the module;
// this file moves text between the controls and it, and opens the boxes.
import createTarvenic from './tarvenic.mjs';

const core = await createTarvenic();
const text = (pointer) => core.UTF8ToString(pointer);

// Calls fn with a UTF-8 copy of value in the module's memory.
function withString(value, fn) {
  const size = core.lengthBytesUTF8(value) + 1;
  const pointer = core._malloc(size);
  try {
    core.stringToUTF8(value, pointer, size);
    return fn(pointer);
  } finally {
    core._free(pointer);
  }
}

const ROWS = [0, 1, 2, 3];
const fields = ROWS.map((row) => document.getElementById(`Edit${row + 1}`));
const lists = ROWS.map((row) => document.getElementById(`ComboBox${row + 1}`));
const calculate = document.getElementById('cmdCalcular');
const clear = document.getElementById('cmdBorrar');
const formulaLine = document.getElementById('lblFormulas');
const announcement = document.getElementById('announcement');

// The decimal separator of the browser's language, read again when the language changes.
function readDecimalSeparator() {
  const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
  const decimal = parts.find((part) => part.type === 'decimal');
  withString(decimal ? decimal.value : '.', (pointer) => core._tv_set_decimal_text(pointer));
}

function readField(row) {
  withString(fields[row].value, (pointer) => core._tv_set_field(row, pointer));
}

function writeRow(row) {
  const written = text(core._tv_field(row));
  if (fields[row].value !== written) fields[row].value = written;
  lists[row].selectedIndex = core._tv_unit(row);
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

// Leaving a field for another control of the page; not when the page itself loses the focus.
function leaveField(row) {
  readField(row);
  core._tv_leave_field(row);
  writeRow(row);
}
// Where the browser gives a pressed button no focus (Safari), the field is left all the same.
function leaveFocusedField() {
  const row = fields.indexOf(document.activeElement);
  if (row >= 0) leaveField(row);
}

for (const row of ROWS) {
  fields[row].addEventListener('blur', () => {
    if (document.hasFocus()) leaveField(row);
  });
  lists[row].addEventListener('change', () => {
    readField(row);
    const failed = core._tv_change_unit(row, lists[row].selectedIndex);
    writeRow(row);
    if (failed) showBox('error', text(core._tv_message()));
  });
}

calculate.addEventListener('click', () => {
  leaveFocusedField();
  ROWS.forEach(readField);
  const outcome = core._tv_solve();
  if (outcome === 1) return showBox('notice', text(core._tv_message()));
  if (outcome === 2) return showBox('error', text(core._tv_message()));
  ROWS.forEach(writeRow);
  formulaLine.textContent = text(core._tv_formula_line());
  // Emptied first, so that the same result is spoken again.
  announcement.textContent = '';
  const spoken = text(core._tv_announcement());
  setTimeout(() => { announcement.textContent = spoken; }, 50);
});

clear.addEventListener('click', () => {
  leaveFocusedField();
  core._tv_clear();
  ROWS.forEach(writeRow);
});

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

// The banners: the module's flags on the four pictures, ticked by two timers that rest while the
// page is hidden.
const banners = ['Image3', 'Image4', 'Image1', 'Image6'].map((id) => document.getElementById(id));
let timers = [];
function showBanners() {
  const flags = core._tv_banners();
  banners.forEach((picture, bit) => { picture.hidden = (flags & (1 << bit)) === 0; });
}
function startBanners() {
  timers = [0, 1].map((timer) =>
    setInterval(() => { core._tv_banner_tick(timer); showBanners(); }, core._tv_banner_interval(timer)));
}
document.addEventListener('visibilitychange', () => {
  timers.forEach(clearInterval);
  timers = [];
  if (document.visibilityState === 'visible') startBanners();
});

readDecimalSeparator();
window.addEventListener('languagechange', readDecimalSeparator);
core._tv_first_show();
ROWS.forEach(writeRow);
showBanners();
if (document.visibilityState === 'visible') startBanners();
fields[0].focus();
fields[0].select();
document.documentElement.dataset.ready = '';
performance.mark('tarvenic-ready');

if ('serviceWorker' in navigator) navigator.serviceWorker.register('sw.js');
