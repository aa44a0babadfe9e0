// SPDX-License-Identifier: MIT
// The run in WebAssembly, seen from JavaScript: every value is read and checked on
// the C++ side. Strings pass through whole, with their length, and numbers as they
// are; a call the run refuses (NaN, a fraction, a code of no menu) throws an Error
// with the run's line.
import createPelloria from './pelloria-core.js';

// A menu from the module's "word=code&...": the world's code of each word, in the
// order the runner's help lists them.
function menu(choices) {
  return new Map([...new URLSearchParams(choices)].map(([word, code]) => [word, Number(code)]));
}

// The rows of the history made into text at a time, about 1 MB.
const CSV_PIECE_ROWS = 65536;

export class Pelloria {
  static async load() {
    return new Pelloria(await createPelloria());
  }

  constructor(module) {
    this.m = module;
    // The arena sizes and graph scales by the words the runner's options take.
    this.frames = menu(this.m.ccall('pelloria_frames', 'string', [], []));
    this.graphScales = menu(this.m.ccall('pelloria_graph_scales', 'string', [], []));
    // The page's speeds by the words its address takes, and the fast one's code.
    this.speeds = menu(this.m.ccall('pelloria_speeds', 'string', [], []));
    this.fastSpeed = this.m._pelloria_speed_fast();
    // The words of the window's language and of its English translation, as
    // --lang takes them, and the address's parameter that gives one.
    this.languages = {
      japanese: this.m.ccall('pelloria_language_japanese', 'string', [], []),
      english: this.m.ccall('pelloria_language_english', 'string', [], []),
    };
    this.languageParameter = this.m.ccall('pelloria_language_parameter', 'string', [], []);
  }

  // A string's argument types and values: its UTF-8 and its length in bytes.
  text(value) {
    const text = String(value);
    return [['string', 'number'], [text, this.m.lengthBytesUTF8(text)]];
  }

  // A call of `name` with these strings and numbers; throws the refusal's line.
  call(name, returns, args) {
    const types = [];
    const values = [];
    for (const arg of args) {
      const [argTypes, argValues] = typeof arg === 'string' ? this.text(arg) : [['number'], [arg]];
      types.push(...argTypes);
      values.push(...argValues);
    }
    const result = this.m.ccall(name, returns, types, values);
    const refusal = this.m.ccall('pelloria_refusal', 'string', [], []);
    if (refusal !== '') throw new Error(refusal);
    return result;
  }

  // The empty string when the query parameter is accepted, else the message.
  read(name, value) {
    return this.call('pelloria_read', 'string', [String(name), String(value)]);
  }

  begin() { this.m._pelloria_begin(); }
  runSteps(count) { return this.call('pelloria_run_steps', 'number', [Number(count)]); }
  stopReached() { return this.m._pelloria_stop_reached() !== 0; }
  // The checkbox: whether the run stops itself once both kinds have died out.
  setStopWhenExtinct(stop) { this.m._pelloria_set_stop_when_extinct(stop ? 1 : 0); }
  stopsWhenExtinct() { return this.m._pelloria_stops_when_extinct() !== 0; }
  startsAtOnce() { return this.m._pelloria_starts_at_once() !== 0; }
  newBowl() { this.m._pelloria_new_bowl(); }
  setFrame(code) { this.call('pelloria_set_frame', null, [Number(code)]); }
  setGraphScale(code) { this.call('pelloria_set_graph_scale', null, [Number(code)]); }
  setSpeed(code) { this.call('pelloria_set_speed', null, [Number(code)]); }

  step() { return this.m._pelloria_step(); }
  // Text, since a clock start above 2^53 has no number of its own in JavaScript.
  clockStart() { return this.m.ccall('pelloria_clock_start', 'string', [], []); }
  stepInterval() { return this.m._pelloria_step_interval(); }
  frame() { return this.m._pelloria_frame(); }
  graphScale() { return this.m._pelloria_graph_scale(); }
  speed() { return this.m._pelloria_speed(); }
  pbowls() { return this.m._pelloria_pbowls(); }
  cbowls() { return this.m._pelloria_cbowls(); }

  // The picture, made afresh from the run's raster image.
  picture() {
    const width = this.m._pelloria_width();
    const height = this.m._pelloria_height();
    const at = this.m._pelloria_rgba();
    return new ImageData(new Uint8ClampedArray(this.m.HEAPU8.buffer, at, width * height * 4),
      width, height);
  }

  fieldLowest(name) { return this.call('pelloria_field_lowest', 'number', [String(name)]); }
  fieldHighest(name) { return this.call('pelloria_field_highest', 'number', [String(name)]); }
  fieldValue(name) { return this.call('pelloria_field_value', 'number', [String(name)]); }

  // OK in the settings: null when every field passed and the run began again,
  // else { name, notInteger, lowest, highest } of the first field that failed.
  applyFields(texts) {
    for (const [name, text] of Object.entries(texts)) {
      this.call('pelloria_field_text', null, [String(name), String(text)]);
    }
    const kind = this.m._pelloria_apply_fields();
    if (kind === 0) return null;
    return {
      name: this.m.ccall('pelloria_problem_setting', 'string', [], []),
      notInteger: kind === this.m._pelloria_problem_not_integer(),
      lowest: this.m._pelloria_problem_lowest(),
      highest: this.m._pelloria_problem_highest(),
    };
  }

  creatureAt(x, y) {
    return this.creatureFields(this.call('pelloria_creature_at', 'number', [Number(x), Number(y)]));
  }
  creature(isCBowl, slot) {
    return this.creatureFields(
      this.call('pelloria_creature', 'number', [isCBowl ? 1 : 0, Number(slot)]));
  }

  // The creature the last look-up found, as an object of its named values (slot,
  // the fields of its kind, and a CBOWL's state), with the names in order; null
  // when there is none.
  creatureFields(count) {
    if (count === 0) return null;
    const creature = { isCBowl: this.m._pelloria_creature_is_cbowl() !== 0, names: [] };
    for (let i = 0; i < count; ++i) {
      const name = this.m.ccall('pelloria_creature_field_name', 'string', ['number'], [i]);
      creature[name] = this.m._pelloria_creature_field_value(i);
      creature.names.push(name);
    }
    return creature;
  }

  // The state of a CBOWL of LIFE 100 or more, and the side of a creature's picture.
  stateStrong() { return this.m._pelloria_state_strong(); }
  pictureSide() { return this.m._pelloria_picture_side(); }

  // Whether the history of every step run is kept; past the limit it is not.
  historyKept() { return this.m._pelloria_history_kept() !== 0; }
  historyLimit() { return this.m._pelloria_history_limit(); }

  // The history as pelloria-sim --csv writes it, made a piece at a time into a Blob,
  // so that neither the run's memory nor a string ever holds the whole text.
  csv() {
    const rows = this.m._pelloria_history_rows();
    let blob = new Blob([], { type: 'text/csv' });
    for (let from = 0; from < rows; from += CSV_PIECE_ROWS) {
      const piece = this.call('pelloria_csv', 'string', [from, CSV_PIECE_ROWS]);
      blob = new Blob([blob, piece], { type: 'text/csv' });
    }
    return blob;
  }

  historyFileName() { return this.m.ccall('pelloria_history_file_name', 'string', [], []); }
  // The address's query that replays the run, at the page's speed.
  link() { return this.m.ccall('pelloria_link', 'string', [], []); }
  // pelloria-sim's command line that writes the history of any length.
  command() { return this.m.ccall('pelloria_command', 'string', [], []); }
}
