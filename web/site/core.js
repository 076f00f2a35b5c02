// The calculator's module (web/binding.cpp) behind one typed wrapper: the page calls one method per
// user's event and gets back a plain outcome, with named kinds and named banners. Every rule and
// every text is the session's (core/calculator.h); this file only moves bytes across the boundary.
//
// Texts go in as UTF-8 with their lengths, so a NUL is a character like any other; each event is one
// call into the module (one more only when a text outgrows the input area). The names of the
// module's functions are those of web/exports.txt, which the build checks against this file.
import createTarvenic from './tarvenic.mjs';

/** @enum {string} The kind of an outcome. */
export const OutcomeKind = Object.freeze({ DONE: 'done', NOTICE: 'notice', ERROR: 'error' });
const KINDS = [OutcomeKind.DONE, OutcomeKind.NOTICE, OutcomeKind.ERROR];

/** The banners' names, in the order of the core's Banner: the upper pair, then the lower pair. */
export const BANNERS = Object.freeze(['upperFirst', 'upperSecond', 'lowerFirst', 'lowerSecond']);

/**
 * What an event hands back.
 * @typedef {object} Outcome
 * @property {string} kind one of OutcomeKind
 * @property {string} boxText the notice's or the error report's text; '' when done
 * @property {({text: string, unit: number} | null)[]} rows each row (R, E, I, W) to write back, or null
 * @property {string | null} formulaLine the new formula line, or null when it stays
 * @property {string} spoken what screen readers are told; '' when nothing
 * @property {Object<string, boolean> | null} banners which banner shows, by name, when they changed
 */

const RECORD_TEXTS = 7;  // box text, formula line, spoken, the four rows
const RECORD_HEAD = 8 + 4 * RECORD_TEXTS;
const encoder = new TextEncoder();
const decoder = new TextDecoder();

class Calculator {
  #module;
  #input = 0;
  #capacity = 0;

  constructor(module) {
    this.#module = module;
    this.#reserve(1024);
  }

  /**
   * The decimal separator from the text the browser's language gives for it, e.g. ','.
   * @returns {string} the separator now in force
   */
  setDecimalSeparator(text) {
    const [length] = this.#write([text]);
    return String.fromCodePoint(this.#module._tv_set_decimal_separator(length));
  }

  /** The page's first show; `texts`: the four fields' values. @returns {Outcome} */
  firstShow(texts) {
    return this.#read(this.#module._tv_first_show(...this.#write(texts)));
  }

  /** Row `row` (0 to 3) was left, its field holding `text`. @returns {Outcome} */
  fieldLeft(row, text) {
    return this.#read(this.#module._tv_field_left(row, ...this.#write([text])));
  }

  /** Row `row`'s list took item `item` while its field holds `text`. @returns {Outcome} */
  unitChosen(row, item, text) {
    return this.#read(this.#module._tv_unit_chosen(row, item, ...this.#write([text])));
  }

  /** "Calcular"; `focusedRow`: the row whose field held the focus at the press, or null. @returns {Outcome} */
  calculate(texts, focusedRow) {
    return this.#read(this.#module._tv_calculate(...this.#write(texts), focusedRow ?? -1));
  }

  /** "Borrar valores". @returns {Outcome} */
  clear() {
    return this.#read(this.#module._tv_clear());
  }

  /** The page's clock reads `elapsed` ms after the first show. @returns {Outcome} */
  bannerClock(elapsed) {
    return this.#read(this.#module._tv_banner_clock(elapsed));
  }

  /** The moment, `elapsed` ms or later after the first show, of the next banner tick. */
  nextBannerTick(elapsed) {
    return this.#module._tv_next_banner_tick(elapsed);
  }

  /** The user asks for reduced motion. @returns {Outcome} */
  bannersRested() {
    return this.#read(this.#module._tv_banners_rested());
  }

  #reserve(size) {
    if (size <= this.#capacity) return;
    this.#input = this.#module._tv_input(size);
    this.#capacity = size;
  }

  // Lays the texts one after the other in the input area; returns their lengths in bytes.
  #write(texts) {
    this.#reserve(texts.reduce((sum, text) => sum + 3 * text.length, 0));
    const heap = this.#module.HEAPU8;
    let at = this.#input;
    return texts.map((text) => {
      const { written } = encoder.encodeInto(text, heap.subarray(at, this.#input + this.#capacity));
      at += written;
      return written;
    });
  }

  #read(address) {
    const heap = this.#module.HEAPU8;  // after the call: the module's memory may have grown
    const view = new DataView(heap.buffer, address, RECORD_HEAD);
    const texts = [];
    let at = address + RECORD_HEAD;
    for (let t = 0; t < RECORD_TEXTS; ++t) {
      const length = view.getUint32(8 + 4 * t, true);
      texts.push(decoder.decode(heap.subarray(at, at + length)));
      at += length;
    }
    const rowsChanged = view.getUint8(1);
    const shown = view.getUint8(2);
    const changes = view.getUint8(3);
    return {
      kind: KINDS[view.getUint8(0)],
      boxText: texts[0],
      rows: [0, 1, 2, 3].map((row) =>
        (rowsChanged & (1 << row) ? { text: texts[3 + row], unit: view.getUint8(4 + row) } : null)),
      formulaLine: changes & 1 ? texts[1] : null,
      spoken: texts[2],
      banners: changes & 2
        ? Object.fromEntries(BANNERS.map((name, bit) => [name, (shown & (1 << bit)) !== 0]))
        : null,
    };
  }
}

/** Loads the module and opens its session. */
export async function createCalculator() {
  return new Calculator(await createTarvenic());
}
