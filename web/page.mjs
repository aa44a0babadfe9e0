// SPDX-License-Identifier: MIT
// The page's controller: the window's commands on the run, the page's speed,
// language, link and downloads.
import { Pelloria } from './pelloria.mjs';
import { loadTexts } from './texts.mjs';

const $ = (id) => document.getElementById(id);
const LANG_KEY = 'pelloria-lang';
// In fast mode, the share of each animation frame given to steps.
const FAST_BUDGET_MS = 12;
// Pixels between a creature's picture and its tooltip.
const TIP_GAP = 2;

const params = new URLSearchParams(location.search);
const canvas = $('scene');
const context = canvas.getContext('2d');

let run = null;
// Whether the run has begun, so that the status and the labels can show it.
let begun = false;
let allTexts = null;
let texts = null;
let running = false;
let timer = 0;
let frameRequest = 0;
let followed = null;
let pointer = null;

function chooseLanguage() {
  const given = params.get(run.languageParameter) ?? localStorage.getItem(LANG_KEY);
  // Only the page's own languages: `in` would also take toString, constructor and
  // the other names every object has.
  if (given !== null && Object.hasOwn(allTexts, given)) return given;
  const { japanese, english } = run.languages;
  return (navigator.languages?.[0] ?? navigator.language ?? '').toLowerCase().startsWith(english) ? english : japanese;
}

function applyLanguage(lang) {
  texts = allTexts[lang];
  document.documentElement.lang = lang;
  for (const element of document.querySelectorAll('[data-text]')) {
    element.textContent = texts[element.dataset.text];
  }
  for (const option of $('graph-scale').options) {
    option.textContent = texts.graphScale(option.value);
  }
  for (const option of $('frame').options) {
    option.textContent = texts.frameSize(option.value);
  }
  for (const option of $('speed').options) {
    option.textContent = run.speeds.get(option.value) === run.fastSpeed ? texts.speedFast : texts.speedReal;
  }
  if (begun) {
    for (const label of document.querySelectorAll('[data-field]')) {
      const name = label.dataset.field;
      label.querySelector('span').textContent =
        texts.fieldLabel(name, run.fieldLowest(name), run.fieldHighest(name));
    }
    showStatus();
    showTip();
  }
}

// Past the history limit the page keeps no more counts, and says so with the
// runner's command line, which writes the history of any length.
function showHistoryNote() {
  const row = $('history-row');
  if (run.historyKept()) {
    row.hidden = true;
    return;
  }
  $('history-note').textContent = texts.historyLimit(run.historyLimit().toLocaleString('en-US'));
  const command = $('history-command');
  if (document.activeElement !== command) command.value = run.command();
  row.hidden = false;
}

function showPicture() {
  const picture = run.picture();
  if (canvas.width !== picture.width || canvas.height !== picture.height) {
    canvas.width = picture.width;
    canvas.height = picture.height;
  }
  context.putImageData(picture, 0, 0);
  showStatus();
  showTip();
}

function showStatus() {
  const status = $('status');
  status.textContent = texts.status(run.step(), run.pbowls(), run.cbowls());
  status.dataset.step = String(run.step());
  status.dataset.running = String(running);
  $('clock').textContent = texts.clock(run.clockStart());
  document.title = texts.caption(run.clockStart());
  showHistoryNote();
}

// The tooltip follows its creature by slot and closes when it dies.
function showTip() {
  const tip = $('tip');
  const creature = followed ? run.creature(followed.isCBowl, followed.slot) : null;
  if (!creature) {
    followed = null;
    tip.hidden = true;
    return;
  }
  const t = texts.tip;
  const lines = [creature.isCBowl ? t.cbowl(creature.slot) : t.pbowl(creature.slot)];
  // The fields of the kind's list, between the slot and a CBOWL's state, in their
  // order; neighbours with the same words show as a pair.
  const fields = creature.names.slice(1, creature.isCBowl ? -1 : undefined);
  for (let i = 0; i < fields.length; ++i) {
    const words = t.fields[fields[i]];
    if (fields[i + 1] !== undefined && t.fields[fields[i + 1]] === words) {
      lines.push(words(`(${creature[fields[i]]}, ${creature[fields[i + 1]]})`));
      ++i;
    } else {
      lines.push(words(creature[fields[i]]));
    }
  }
  if (creature.isCBowl) lines.push(creature.state === run.stateStrong() ? t.strong : t.weak);
  tip.textContent = lines.join('\n');
  // Beside the creature's picture, as the window's tooltip.
  tip.style.left = `${creature.x + run.pictureSide() + TIP_GAP}px`;
  tip.style.top = `${creature.y}px`;
  tip.hidden = false;
}

function pointAt(event) {
  const box = canvas.getBoundingClientRect();
  pointer = {
    x: Math.floor((event.clientX - box.left) * canvas.width / box.width),
    y: Math.floor((event.clientY - box.top) * canvas.height / box.height),
  };
  const creature = run.creatureAt(pointer.x, pointer.y);
  followed = creature ? { isCBowl: creature.isCBowl, slot: creature.slot } : null;
  showTip();
}

function isFast() {
  return run.speed() === run.fastSpeed;
}

function stopTimers() {
  clearInterval(timer);
  cancelAnimationFrame(frameRequest);
  timer = 0;
  frameRequest = 0;
}

// Steps as the window's timer gives them; the run stops itself after stop-at, and
// with the checkbox ticked once both kinds have died out.
function runSteps(count) {
  run.runSteps(count);
  if (run.stopReached()) onStop();
  showPicture();
}

function fastFrame() {
  const begun = performance.now();
  let batch = 1;
  while (running && performance.now() - begun < FAST_BUDGET_MS) {
    run.runSteps(batch);
    if (run.stopReached()) {
      onStop();
    }
    batch = Math.min(batch * 2, 256);
  }
  showPicture();
  if (running) frameRequest = requestAnimationFrame(fastFrame);
}

function arm() {
  stopTimers();
  if (!running) return;
  if (isFast()) {
    frameRequest = requestAnimationFrame(fastFrame);
  } else {
    timer = setInterval(() => runSteps(1), run.stepInterval());
  }
}

function onStart() {
  running = true;
  arm();
  showStatus();
}

function onStop() {
  running = false;
  stopTimers();
  showStatus();
}

function afterReset() {
  running = false;
  stopTimers();
  followed = null;
  syncChoices();
  showPicture();
}

// The menus offer the words of the run's options and of the page's speeds, each
// shown in the window's words.
function fillMenus() {
  for (const word of run.graphScales.keys()) $('graph-scale').add(new Option('', word));
  for (const word of run.frames.keys()) $('frame').add(new Option('', word));
  for (const word of run.speeds.keys()) $('speed').add(new Option('', word));
}

const wordOf = (menu, code) => [...menu].find(([, value]) => value === code)[0];

function syncChoices() {
  $('frame').value = wordOf(run.frames, run.frame());
  $('graph-scale').value = wordOf(run.graphScales, run.graphScale());
  $('speed').value = wordOf(run.speeds, run.speed());
  $('stop-when-extinct').checked = run.stopsWhenExtinct();
}

function stepOnce() {
  if (!running) runSteps(1);
}

// The dialog over the middle of the canvas, as the window's opens over its view,
// and inside the page's viewport where the canvas is partly scrolled off it.
function centreSettings() {
  const dialog = $('settings-dialog');
  const view = canvas.getBoundingClientRect();
  const room = document.documentElement;
  const place = (start, length, own, space) =>
    `${Math.max(0, Math.min(start + (length - own) / 2, space - own))}px`;
  dialog.style.left = place(view.left, view.width, dialog.offsetWidth, room.clientWidth);
  dialog.style.top = place(view.top, view.height, dialog.offsetHeight, room.clientHeight);
}

function openSettings() {
  for (const label of document.querySelectorAll('[data-field]')) {
    label.querySelector('input').value = String(run.fieldValue(label.dataset.field));
  }
  $('field-problem').hidden = true;
  $('settings-dialog').showModal();
  centreSettings();
  $('settings-ok').focus();
}

function settingsOk(event) {
  event.preventDefault();
  const values = {};
  for (const label of document.querySelectorAll('[data-field]')) {
    values[label.dataset.field] = label.querySelector('input').value;
  }
  const problem = run.applyFields(values);
  if (problem) {
    const message = $('field-problem');
    message.textContent = problem.notInteger ? texts.notInteger : texts.outOfRange(problem.lowest, problem.highest);
    message.hidden = false;
    const field = document.querySelector(`[data-field="${problem.name}"] input`);
    field.focus();
    field.select();
    return;
  }
  $('settings-dialog').close();
  afterReset();
}

function download(name, blob) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  setTimeout(() => URL.revokeObjectURL(link.href), 1000);
}

function replayLink() {
  return `${location.origin}${location.pathname}?${run.link()}`;
}

async function copyLink() {
  const link = replayLink();
  $('link').value = link;
  $('link-row').hidden = false;
  // By the name of its text, so that a change of language words it again.
  const note = $('link-note');
  try {
    await navigator.clipboard.writeText(link);
    note.dataset.text = 'linkCopied';
  } catch {
    note.dataset.text = 'linkShown';
    $('link').select();
  }
  note.textContent = texts[note.dataset.text];
}

function wire() {
  $('start').addEventListener('click', onStart);
  $('stop').addEventListener('click', onStop);
  $('new-bowl').addEventListener('click', () => { run.newBowl(); afterReset(); });
  $('step-once').addEventListener('click', stepOnce);
  $('settings').addEventListener('click', openSettings);
  $('settings-ok').addEventListener('click', settingsOk);
  $('settings-cancel').addEventListener('click', (event) => {
    event.preventDefault();
    $('settings-dialog').close();
  });
  $('graph-scale').addEventListener('change', (event) => {
    run.setGraphScale(run.graphScales.get(event.target.value));
    showPicture();
  });
  $('frame').addEventListener('change', (event) => {
    run.setFrame(run.frames.get(event.target.value));
    afterReset();
  });
  $('speed').addEventListener('change', (event) => {
    run.setSpeed(run.speeds.get(event.target.value));
    arm();
  });
  $('stop-when-extinct').addEventListener('change', (event) => {
    run.setStopWhenExtinct(event.target.checked);
  });
  $('copy-link').addEventListener('click', copyLink);
  $('save-png').addEventListener('click', () => {
    canvas.toBlob((blob) => download(`pelloria-${run.clockStart()}-${run.step()}.png`, blob), 'image/png');
  });
  $('save-csv').addEventListener('click', () => {
    if (run.historyKept()) {
      download(run.historyFileName(), run.csv());
      return;
    }
    showHistoryNote();
    $('history-command').value = run.command();
    $('history-command').select();
  });
  $('lang').addEventListener('click', () => {
    const { japanese, english } = run.languages;
    const lang = texts.lang === japanese ? english : japanese;
    localStorage.setItem(LANG_KEY, lang);
    applyLanguage(lang);
  });
  document.addEventListener('keydown', (event) => {
    if (event.key === 'ArrowRight' && !$('settings-dialog').open &&
        !(event.target instanceof HTMLInputElement || event.target instanceof HTMLSelectElement)) {
      event.preventDefault();
      stepOnce();
    }
  });
  window.addEventListener('resize', () => {
    if ($('settings-dialog').open) centreSettings();
  });
  canvas.addEventListener('mousemove', pointAt);
  canvas.addEventListener('mouseleave', () => { followed = null; showTip(); });
}

function refuse(message) {
  $('problem-text').textContent = message;
  $('problem').hidden = false;
  $('controls').hidden = true;
  $('view').hidden = true;
}

async function main() {
  for (const label of document.querySelectorAll('[data-field]')) {
    const field = document.createElement('input');
    field.name = label.dataset.field;
    field.size = 6;
    label.append(document.createElement('span'), field);
  }
  run = await Pelloria.load();
  try {
    allTexts = await loadTexts(run.languages);
  } catch (error) {
    refuse(error.message);
    document.body.dataset.ready = 'refused';
    return;
  }
  fillMenus();
  applyLanguage(chooseLanguage());
  for (const [name, value] of params) {
    const problem = run.read(name, value);
    if (problem !== '') {
      // Nothing runs, but the menus show what the run has: its world made of the
      // parameters read before the refused one, the defaults for the rest.
      run.begin();
      syncChoices();
      refuse(problem);
      document.body.dataset.ready = 'refused';
      return;
    }
  }
  run.begin();
  begun = true;
  wire();
  applyLanguage(texts.lang);
  syncChoices();
  showPicture();
  window.pelloriaPage = { run, firstPicture: performance.now() };
  document.body.dataset.ready = 'yes';
  if (run.startsAtOnce()) onStart();
}

main();
