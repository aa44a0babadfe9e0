// SPDX-License-Identifier: MIT
// Browser tests of the page: node page-test.mjs CASE PAGE_DIR PELLORIA_SIM SCRATCH_DIR
// The page is served from PAGE_DIR by a static server of this process and driven
// in headless Chromium. Exit status 77 (skipped) when Chromium or the page is
// missing. CASE "figures" measures instead of testing.
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { createRequire } from 'node:module';
import { extname, join, normalize } from 'node:path';

const SKIP = 77;
const CHROMIUM = process.env.PELLORIA_CHROMIUM ?? '/usr/bin/chromium';
const [testCase, pageDir, simulator, scratch] = process.argv.slice(2);

if (!existsSync(CHROMIUM)) {
  console.log(`skipped: no Chromium at ${CHROMIUM} (scripts/setup.sh installs it)`);
  process.exit(SKIP);
}
if (!existsSync(join(pageDir, 'index.html')) || !existsSync(join(pageDir, 'pelloria-core.wasm'))) {
  console.log(`skipped: the page was not built in ${pageDir} (emscripten is missing)`);
  process.exit(SKIP);
}
mkdirSync(scratch, { recursive: true });
// playwright-core as `npm ci` installed it beside the package.json given.
const modules = process.env.PELLORIA_WEB_TEST_MODULES ?? new URL('.', import.meta.url).pathname;
const { chromium } = createRequire(join(modules, 'package.json'))('playwright-core');

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.css': 'text/css', '.js': 'text/javascript',
  '.mjs': 'text/javascript', '.wasm': 'application/wasm', '.png': 'image/png',
};

function serve() {
  const server = createServer((request, response) => {
    const path = decodeURIComponent(new URL(request.url, 'http://x').pathname);
    const file = join(pageDir, normalize(path === '/' ? '/index.html' : path));
    if (!file.startsWith(pageDir) || !existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { 'Content-Type': TYPES[extname(file)] ?? 'application/octet-stream' });
    response.end(readFileSync(file));
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function simulate(args) {
  return execFileSync(simulator, ['--no-progress', ...args], { maxBuffer: 1 << 28 });
}

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
}

const server = await serve();
const base = `http://127.0.0.1:${server.address().port}/`;
const browser = await chromium.launch({
  executablePath: CHROMIUM,
  headless: true,
  args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
});

// A page with its console watched: any error there fails the test.
async function open(query, { locale = 'ja-JP', context = null } = {}) {
  const owner = context ?? await browser.newContext({ locale, acceptDownloads: true });
  const page = await owner.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`page error: ${error.message}`));
  await page.goto(`${base}?${query}`);
  await page.waitForSelector('body[data-ready]');
  return page;
}

async function waitForStop(page, step) {
  await page.waitForFunction(
    (n) => document.getElementById('status').dataset.step === String(n) &&
      document.getElementById('status').dataset.running === 'false', step, { timeout: 120000 });
}

// The canvas's pixels against a PNG file's, decoded by the browser without any
// colour conversion: the number of pixels that differ.
async function differingPixels(page, png) {
  return page.evaluate(async (bytes) => {
    const blob = new Blob([new Uint8Array(bytes)], { type: 'image/png' });
    const bitmap = await createImageBitmap(blob, { colorSpaceConversion: 'none', premultiplyAlpha: 'none' });
    const canvas = document.getElementById('scene');
    if (bitmap.width !== canvas.width || bitmap.height !== canvas.height) {
      return `size ${canvas.width}x${canvas.height}, expected ${bitmap.width}x${bitmap.height}`;
    }
    const reference = new OffscreenCanvas(bitmap.width, bitmap.height).getContext('2d');
    reference.drawImage(bitmap, 0, 0);
    const want = reference.getImageData(0, 0, bitmap.width, bitmap.height).data;
    const have = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let differing = 0;
    for (let i = 0; i < want.length; i += 4) {
      if (want[i] !== have[i] || want[i + 1] !== have[i + 1] || want[i + 2] !== have[i + 2] ||
        have[i + 3] !== 255) {
        ++differing;
      }
    }
    return differing;
  }, [...png]);
}

function runnerPng(name, steps, args) {
  const file = join(scratch, `${name}.png`);
  simulate(['--steps', String(steps), ...args, '--png', file]);
  return readFileSync(file);
}

// Address parameters and the runner's options for the same run.
const CONFIGS = [
  { name: 'defaults', steps: 400, query: 'clock-start=1700000035', args: ['--clock-start', '1700000035'] },
  {
    name: 'crowded-large', steps: 1200,
    query: 'clock-start=1700000041&set=pbowl-limit=512&set=pbowl-initial-count=127' +
      '&set=cbowl-initial-count=60&set=pbowl-breed-speed=5&frame=large',
    args: ['--clock-start', '1700000041', '--set', 'pbowl-limit=512', '--set', 'pbowl-initial-count=127',
      '--set', 'cbowl-initial-count=60', '--set', 'pbowl-breed-speed=5', '--frame', 'large'],
  },
  {
    name: 'small', steps: 900, query: 'clock-start=1700000007&frame=small&set=cbowl-speed=7',
    args: ['--clock-start', '1700000007', '--frame', 'small', '--set', 'cbowl-speed=7'],
  },
];

const CASES = {
  // After stop-at=N, the canvas equals the runner's picture of N steps.
  async pixels() {
    for (const config of CONFIGS) {
      const page = await open(`${config.query}&start&stop-at=${config.steps}&speed=fast`);
      await waitForStop(page, config.steps);
      const differing = await differingPixels(page, runnerPng(config.name, config.steps, config.args));
      check(differing === 0, `${config.name}: ${differing} pixels differ from pelloria-sim --png`);
      if (config.name === 'defaults') {
        await page.locator('body').screenshot({ path: join(scratch, 'web-page.png') });
      }
      await page.close();
    }
  },

  // The page at a graph scale given in its address is the runner's picture at that
  // scale after the same steps.
  async graphScale() {
    const config = CONFIGS[0];
    for (const scale of ['100', '600']) {
      const page = await open(`${config.query}&graph-scale=${scale}&start&stop-at=${config.steps}&speed=fast`);
      await waitForStop(page, config.steps);
      const png = runnerPng(`graph-scale-${scale}`, config.steps, [...config.args, '--graph-scale', scale]);
      const differing = await differingPixels(page, png);
      check(differing === 0, `graph-scale=${scale}: ${differing} pixels differ from pelloria-sim --graph-scale ${scale} --png`);
      await page.close();
    }
  },

  // The menus show the run's arena size and graph scale, and what is chosen in them
  // runs as the runner's options of the same words.
  async menus() {
    const config = CONFIGS[2];
    const page = await open(config.query);
    const shown = async () => `${await page.inputValue('#frame')} ${await page.inputValue('#graph-scale')}`;
    const atLoad = await shown();
    check(atLoad === 'small 300', `the menus at load: ${atLoad}`);
    await page.selectOption('#graph-scale', '600');
    for (let i = 0; i < 40; ++i) await page.click('#step-once');
    await waitForStop(page, 40);
    const scaled = runnerPng('menu-graph-scale', 40, [...config.args, '--graph-scale', '600']);
    check(await differingPixels(page, scaled) === 0, 'graph scale 600 from the menu differs from the runner');
    await page.selectOption('#frame', 'large');
    const afterFrame = await shown();
    check(afterFrame === 'large 600', `the menus after choosing large: ${afterFrame}`);
    const large = runnerPng('menu-frame', 0,
      ['--clock-start', '1700000007', '--set', 'cbowl-speed=7', '--frame', 'large', '--graph-scale', '600']);
    check(await differingPixels(page, large) === 0, 'the arena size large from the menu differs from the runner');
    // The speed menu offers the address's words in the page's language, keeps its
    // choice through NEW BOWL, and a copied link gives the speed chosen.
    const speeds = (menuPage) => menuPage.$$eval('#speed option', (options) =>
      options.map((option) => `${option.value}:${option.textContent}`).join(' '));
    const atStart = await speeds(page);
    check(atStart === 'real:動作間隔どおり fast:できるだけ速く', `the speed menu: ${atStart}`);
    check(await page.inputValue('#speed') === 'real', 'the step interval at load');
    await page.selectOption('#speed', 'fast');
    await page.click('#new-bowl');
    check(await page.inputValue('#speed') === 'fast', 'NEW BOWL keeps the speed');
    await page.click('#copy-link');
    const link = await page.inputValue('#link');
    check(link.endsWith('&speed=fast'), `link ${link}`);
    const replay = await open(`${new URL(link).search.slice(1)}&lang=en`);
    const english = await speeds(replay);
    check(english === 'real:Step interval fast:As fast as possible', `the speed menu in English: ${english}`);
    check(await replay.inputValue('#speed') === 'fast', 'the link gives the speed');
  },

  // Ticked, the checkbox stops the run at the step the last creature dies, with the
  // picture pelloria-sim --stop-when all-extinct draws; a copied link ticks it again.
  async stopWhen() {
    const args = ['--clock-start', '1700000035', '--set', 'pbowl-limit=60'];
    const page = await open('clock-start=1700000035&set=pbowl-limit=60&speed=fast');
    check(!await page.isChecked('#stop-when-extinct'), 'the checkbox is ticked at load');
    await page.check('#stop-when-extinct');
    await page.click('#start');
    await waitForStop(page, 1659);
    const file = join(scratch, 'stop-when.png');
    simulate(['--steps', '20000', ...args, '--stop-when', 'all-extinct', '--png', file]);
    const differing = await differingPixels(page, readFileSync(file));
    check(differing === 0, `${differing} pixels differ from pelloria-sim --stop-when all-extinct --png`);
    await page.click('#copy-link');
    const link = await page.inputValue('#link');
    check(link.endsWith('&stop-at=1659&speed=fast&stop-when=all-extinct'), `link ${link}`);
    const replay = await open(new URL(link).search.slice(1));
    check(await replay.isChecked('#stop-when-extinct'), 'the link does not tick the checkbox');
    await replay.uncheck('#stop-when-extinct');
    await replay.click('#copy-link');
    const unticked = await replay.inputValue('#link');
    check(!unticked.includes('stop-when'), `unticked, the link ${unticked}`);
  },

  // Stepping by hand (the Right arrow and the button) reaches the picture of
  // running, and a copied link replays it.
  async stepOnce() {
    const config = CONFIGS[2];
    const page = await open(config.query);
    for (let i = 0; i < 30; ++i) await page.keyboard.press('ArrowRight');
    for (let i = 0; i < 10; ++i) await page.click('#step-once');
    await waitForStop(page, 40);
    const png = runnerPng('step-once', 40, config.args);
    check(await differingPixels(page, png) === 0, 'stepping by hand differs from the runner');
    await page.click('#copy-link');
    const link = await page.inputValue('#link');
    check(link.includes('stop-at=40') && link.includes('frame=small'), `link ${link}`);
    const replay = await open(new URL(link).search.slice(1) + '&speed=fast');
    await waitForStop(replay, 40);
    check(await differingPixels(replay, png) === 0, 'the copied link does not replay the run');
  },

  // The settings dialog checks in the window's order, with its messages.
  async settings() {
    const page = await open('clock-start=1700000035');
    const problem = async (fields) => {
      await page.click('#settings');
      for (const [name, text] of Object.entries(fields)) {
        await page.fill(`input[name="${name}"]`, text);
      }
      await page.click('#settings-ok');
      const open = await page.evaluate(() => document.getElementById('settings-dialog').open);
      const message = open ? await page.textContent('#field-problem') : null;
      const focused = await page.evaluate(() => document.activeElement.name ?? null);
      return { open, message, focused };
    };
    const cases = [
      [{ 'pbowl-speed': '0' }, '1 から 20 までの整数を入力してください。', 'pbowl-speed'],
      [{ 'pbowl-speed': '2', 'step-interval': '21' }, '1 から 20 までの整数を入力してください。', 'step-interval'],
      [{ 'step-interval': '10', 'pbowl-limit': '513' }, '0 から 512 までの整数を入力してください。', 'pbowl-limit'],
      [{ 'pbowl-limit': '12abc' }, '整数を入力してください。', 'pbowl-limit'],
      [{ 'pbowl-limit': '' }, '整数を入力してください。', 'pbowl-limit'],
      [{ 'pbowl-limit': '35', 'cbowl-speed': 'x', 'cbowl-initial-count': '-3' }, '0 から 127 までの整数を入力してください。', 'cbowl-initial-count'],
    ];
    for (const [fields, message, field] of cases) {
      const got = await problem(fields);
      check(got.open && got.message === message && got.focused === field,
        `${JSON.stringify(fields)}: ${JSON.stringify(got)}`);
      await page.click('#settings-cancel');
    }
    const passed = await problem({ 'cbowl-speed': ' 7 ', 'cbowl-initial-count': '007', 'step-interval': '3' });
    check(!passed.open, 'blanks around a number and leading zeros pass');
    await page.click('#copy-link');
    const link = await page.inputValue('#link');
    check(link.includes('set=step-interval=30') && link.includes('set=cbowl-speed=7') &&
      link.includes('set=cbowl-initial-count=7') && link.includes('frame=mid'), `link after OK: ${link}`);
  },

  // Japanese by default, English for an English browser or lang=en, and the
  // toggle is remembered.
  async language() {
    const start = async (page) => page.textContent('#start');
    const settings = async (page) => page.textContent('#settings');
    const ja = await open('clock-start=1');
    check(await settings(ja) === '設定' && await ja.getAttribute('html', 'lang') === 'ja', 'Japanese by default');
    await ja.click('#lang');
    check(await settings(ja) === 'Settings', 'the toggle switches to English');
    await ja.reload();
    await ja.waitForSelector('body[data-ready]');
    check(await settings(ja) === 'Settings', 'the choice is remembered');
    check(await start(ja) === 'Start', 'START as the English window words it');
    const en = await open('clock-start=1', { locale: 'en-GB' });
    check(await settings(en) === 'Settings', 'English for an English browser');
    const given = await open('clock-start=1&lang=en');
    check(await settings(given) === 'Settings', 'lang=en');
    const english = await open('clock-start=1&lang=en');
    await english.click('#settings');
    await english.fill('input[name="pbowl-speed"]', '0');
    await english.click('#settings-ok');
    check(await english.textContent('#field-problem') === 'Enter a whole number from 1 to 20.',
      'the range message in English');
    check(await english.textContent('label[data-field="pbowl-speed"] span') === 'Speed (1-20)',
      'the field label as the English window words it');
  },

  // Resting on a creature shows its fields; the tip follows it while it runs.
  async tooltip() {
    const page = await open('clock-start=1700000035');
    const creature = (slot) => page.evaluate((s) => window.pelloriaPage.run.creature(true, s), slot);
    const first = await creature(0);
    const box = await page.locator('#scene').boundingBox();
    await page.mouse.move(box.x + first.x + 16, box.y + first.y + 16);
    const lines = (await page.textContent('#tip')).split('\n');
    check(await page.isVisible('#tip') && lines[0] === 'CBOWL 番号 0' &&
      lines[1] === `位置 (${first.x}, ${first.y})` && lines.length === 8, `tip: ${lines.join(' | ')}`);
    for (let i = 0; i < 5; ++i) await page.keyboard.press('ArrowRight');
    const moved = await creature(0);
    const tip = await page.textContent('#tip');
    check(tip.includes(`位置 (${moved.x}, ${moved.y})`) && (moved.x !== first.x || moved.y !== first.y),
      `the tip follows: ${tip}`);
    await page.mouse.move(box.x + 2, box.y + 2);
    check(!(await page.isVisible('#tip')), 'the tip closes off the creatures');
  },

  // The history download is the runner's --csv, byte for byte, made of more than one
  // piece; a clock start above 2^53 is named exactly in the caption and the files;
  // the command line the page offers past its history limit writes the same.
  async csv() {
    const clock = '9007199254740993';
    const steps = 70000;
    const page = await open(`clock-start=${clock}&frame=large&set=pbowl-limit=60&start&stop-at=${steps}&speed=fast`);
    await waitForStop(page, steps);
    check(await page.textContent('#clock') === `[clock ${clock}]`, await page.textContent('#clock'));
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-csv')]);
    check(download.suggestedFilename() === `pelloria-${clock}.csv`, download.suggestedFilename());
    const got = readFileSync(await download.path());
    const want = simulate(['--steps', String(steps), '--clock-start', clock, '--frame', 'large',
      '--set', 'pbowl-limit=60', '--csv', '-']);
    check(Buffer.compare(got, want) === 0, `CSV differs: ${got.length} bytes, expected ${want.length}`);
    const command = (await page.evaluate(() => window.pelloriaPage.run.command())).split(' ');
    check(command[0] === 'pelloria-sim' && command.at(-2) === '--csv' && command.at(-1) === `pelloria-${clock}.csv`,
      command.join(' '));
    const written = join(scratch, command.at(-1));
    simulate([...command.slice(1, -1), written]);
    check(Buffer.compare(readFileSync(written), want) === 0, `${command.join(' ')} writes another history`);
    const [picture] = await Promise.all([page.waitForEvent('download'), page.click('#save-png')]);
    check(picture.suggestedFilename() === `pelloria-${clock}-${steps}.png`, picture.suggestedFilename());
    const png = readFileSync(await picture.path());
    check(await differingPixels(page, png) === 0, 'the PNG download differs from the canvas');
  },

  // Past its history limit the page keeps no more counts, so its memory stays as it
  // is however long it runs, and it offers the runner's command line in place of
  // the download.
  async historyLimit() {
    const page = await open('clock-start=1&set=pbowl-initial-count=0&set=cbowl-initial-count=0&frame=small&lang=en');
    const limit = await page.evaluate(() => window.pelloriaPage.run.historyLimit());
    const advance = (steps) => page.evaluate((n) => {
      const { run } = window.pelloriaPage;
      for (let done = 0; done < n; done += 1000000) run.runSteps(Math.min(1000000, n - done));
      document.getElementById('step-once').click();
      return { kept: run.historyKept(), rows: run.m._pelloria_history_rows(), memory: run.m.HEAPU8.buffer.byteLength };
    }, steps);
    const atLimit = await advance(limit - 1);
    check(atLimit.kept && atLimit.rows === limit + 1 && await page.isHidden('#history-row'),
      `at step ${limit} the history is kept: ${JSON.stringify(atLimit)}`);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#save-csv')]);
    const csv = readFileSync(await download.path());
    let lines = 0;
    for (let at = csv.indexOf(10); at !== -1; at = csv.indexOf(10, at + 1)) ++lines;
    const last = csv.subarray(csv.lastIndexOf(10, csv.length - 2) + 1).toString();
    check(lines === limit + 2 && last === `${limit},0,0\n`, `${lines} lines, the last ${last}`);
    const past = await advance(0);
    const later = await advance(1000000);
    check(!past.kept && past.rows === limit + 1 && later.rows === limit + 1 && later.memory === past.memory,
      `past the limit: ${JSON.stringify(past)}, a million steps later ${JSON.stringify(later)}`);
    let downloads = 0;
    page.on('download', () => { downloads += 1; });
    await page.click('#save-csv');
    const note = await page.textContent('#history-note');
    check(await page.isVisible('#history-row') && downloads === 0 &&
      note === 'The page keeps the history of the first 10,000,000 steps only; this command writes it whole:',
    `${downloads} downloads, note: ${note}`);
    const command = await page.inputValue('#history-command');
    check(command === 'pelloria-sim --clock-start 1 --set pbowl-initial-count=0 --set cbowl-initial-count=0 ' +
      `--frame small --steps ${limit + 1000002} --csv pelloria-1.csv`, command);
    check(await page.evaluate(() => document.activeElement.id) === 'history-command', 'the command is selected');
  },

  // A bad parameter gives one message naming it and its range, and nothing runs.
  async badAddress() {
    const cases = [
      ['clock-start=abc', "clock-start: 'abc' is not a number; it accepts a whole number from 0 to 4611686018427387903"],
      ['set=pbowl-limit=600', "set pbowl-limit: '600' is out of range; it accepts a whole number from 0 to 512"],
      ['set=speed=3', "set: unknown setting 'speed'; the settings are"],
      ['frame=huge', "frame: 'huge' is not an arena size; it accepts small, mid or large"],
      ['stop-at=0', "stop-at: '0' is out of range; it accepts a whole number from 1 to 2147483647"],
      ['graph-scale=300&graph-scale=100', 'graph-scale: given more than once'],
      ['start=yes', 'start: takes no value'],
      // a NUL inside a value is refused, not cut at
      ['stop-at=5%00x', "stop-at: '5\\x00x' holds a NUL character"],
      ['set=pbowl-limit=5&set=pbowl-limit=6', 'set pbowl-limit: given more than once'],
      ['lang=fr', "lang: 'fr' is not a language; it accepts ja or en"],
      // names every object has are no languages either
      ...['toString', 'constructor', '__proto__', 'valueOf', 'hasOwnProperty'].map((name) =>
        [`lang=${name}`, `lang: '${name}' is not a language; it accepts ja or en`]),
      ['colour=red', "unknown parameter 'colour'; the page takes clock-start"],
    ];
    for (const [query, message] of cases) {
      const page = await open(query);
      const text = await page.textContent('#problem-text');
      const ran = await page.evaluate(() => ({
        ready: document.body.dataset.ready,
        shown: !document.getElementById('problem').hidden,
        view: !document.getElementById('view').hidden,
      }));
      check(text.startsWith(message) && ran.ready === 'refused' && ran.shown && !ran.view,
        `${query}: ${text} ${JSON.stringify(ran)}`);
      await page.close();
    }
  },

  // The script's numbers are doubles: NaN, fractions, codes of no menu and
  // numbers past 32 bits are refused with the run's line, and change nothing.
  async scriptValues() {
    const page = await open(CONFIGS[2].query);
    const outcome = await page.evaluate(() => {
      const { run } = window.pelloriaPage;
      const before = run.frame();
      const calls = [
        () => run.setFrame(NaN), () => run.setFrame(2 ** 32 + before), () => run.setFrame(0.5),
        () => run.setGraphScale(Infinity), () => run.setSpeed(7), () => run.runSteps(1.5),
        () => run.runSteps(-1), () => run.creature(true, 2 ** 31), () => run.fieldValue('pbowl-limit\0'),
      ];
      const lines = calls.map((call) => {
        try {
          call();
          return 'accepted';
        } catch (error) {
          return error.message;
        }
      });
      return { lines, frame: run.frame() === before, step: run.step() };
    });
    const expected = [
      /^setFrame: NaN is not a whole number/, /^setFrame: 4294977296 is not a whole number/,
      /^setFrame: 0.5 is not a whole number/, /^setGraphScale: Infinity is not a whole number/,
      /^setSpeed: 7 is not a code of real=0&fast=1$/, /^runSteps: 1.5 is not a whole number/,
      /^runSteps: -1 is not a whole number/, /^creature slot: 2147483648 is not a whole number/,
      /^'pbowl-limit\\x00' is not a setting/,
    ];
    expected.forEach((pattern, i) =>
      check(pattern.test(outcome.lines[i]), `call ${i}: ${outcome.lines[i]}`));
    check(outcome.frame && outcome.step === 0, `a refused call changed the run: ${JSON.stringify(outcome)}`);
    await page.close();
  },

  // Every text the page shows, in each language, is one of that language's texts
  // in the window's translation file (its sources are the Japanese, its
  // translations the English) or in the page's one table, with numbers, a pair of
  // them or another such text where it has %1, %2...; a menu text shows without
  // its mnemonic. Only the run's refusal of an address is the run's own line, as
  // the window's command line gives it.
  async words() {
    const strays = [];
    const context = await browser.newContext({ locale: 'ja-JP', permissions: ['clipboard-read', 'clipboard-write'] });
    const first = await open('clock-start=1700000035', { context });
    const sources = await first.evaluate(async () => {
      const { PAGE_TEXTS } = await import('./texts.mjs');
      const xml = await (await fetch('pelloria_en.ts')).text();
      const doc = new DOMParser().parseFromString(xml, 'application/xml');
      const all = (selector) => [...doc.querySelectorAll(selector)].map((node) => node.textContent);
      return {
        ja: [...all('message > source'), ...Object.values(PAGE_TEXTS.japanese)],
        en: [...all('message > translation'), ...Object.values(PAGE_TEXTS.english)],
      };
    });
    const escape = (text) => text.replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
    const matchers = {};
    for (const [lang, list] of Object.entries(sources)) {
      const texts = [...new Set(list.flatMap((text) => [text, text.replace(/\(&.\)/, '').replace(/&(.)/g, '$1')]))];
      const plain = texts.filter((text) => !/%\d/.test(text)).map(escape);
      const value = ['-?[\\d,]+', '\\(-?\\d+, -?\\d+\\)', ...plain].join('|');
      const patterns = texts.map((text) =>
        new RegExp(`^${escape(text).replace(/%\d/g, `(?:${value})`)}$`, 'u'));
      matchers[lang] = (text) => patterns.some((pattern) => pattern.test(text));
    }
    // The lines of every text node and label that the page shows, and its title; a
    // menu's items count as shown with their menu.
    const shown = (page) => page.evaluate(() => {
      const texts = [document.title];
      const walker = document.createTreeWalker(document.body, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode(); node; node = walker.nextNode()) {
        const element = node.parentElement.closest('select') ?? node.parentElement;
        if (element.checkVisibility() && !element.closest('#problem-text')) texts.push(node.textContent);
      }
      for (const element of document.querySelectorAll('[aria-label], [title], [placeholder]')) {
        texts.push(element.getAttribute('aria-label') ?? '', element.title ?? '', element.placeholder ?? '');
      }
      return texts.flatMap((text) => text.split('\n')).map((line) => line.trim()).filter((line) => line !== '');
    });
    const hold = async (page, what) => {
      const lang = await page.getAttribute('html', 'lang');
      for (const text of await shown(page)) {
        if (!matchers[lang](text)) strays.push(`${what}, ${lang}: "${text}"`);
      }
    };
    // The page's texts in this state, in each language in turn.
    const collect = async (page, what) => {
      for (let turn = 0; turn < 2; ++turn) {
        await hold(page, what);
        await page.click('#lang');
      }
    };
    await collect(first, 'at load');
    await first.click('#step-once');
    await first.click('#copy-link');
    await first.waitForFunction(() => document.getElementById('link-note').textContent !== '');
    await collect(first, 'link copied');
    const box = await first.locator('#scene').boundingBox();
    for (const isCBowl of [false, true]) {
      const creature = await first.evaluate((c) => window.pelloriaPage.run.creature(c, 0), isCBowl);
      await first.mouse.move(box.x + creature.x + 16, box.y + creature.y + 16);
      check(await first.isVisible('#tip'), `no tip over ${JSON.stringify(creature)}`);
      await collect(first, isCBowl ? 'a CBOWL\'s tip' : 'a PBOWL\'s tip');
    }
    await first.mouse.move(box.x + 2, box.y + 2);
    for (const [name, text] of [['pbowl-speed', 'x'], ['pbowl-speed', '0']]) {
      for (let turn = 0; turn < 2; ++turn) {
        await first.click('#settings');
        await first.fill(`input[name="${name}"]`, text);
        await first.click('#settings-ok');
        await hold(first, `the dialog refusing ${text}`);
        await first.click('#settings-cancel');
        await first.click('#lang');
      }
    }
    const shared = await open('clock-start=1700000035');
    await shared.click('#copy-link');
    await shared.waitForFunction(() => document.getElementById('link-note').textContent !== '');
    await collect(shared, 'link shown');
    const long = await open('clock-start=1&set=pbowl-initial-count=0&set=cbowl-initial-count=0&frame=small');
    await long.evaluate(() => {
      const { run } = window.pelloriaPage;
      run.runSteps(run.historyLimit());
    });
    await long.click('#step-once');
    await long.click('#save-csv');
    check(await long.isVisible('#history-row'), 'no history note past the limit');
    await collect(long, 'past the history limit');
    // A refused page takes no clicks: its language from the address.
    for (const lang of ['ja', 'en']) await hold(await open(`frame=huge&lang=${lang}`), 'a refused address');
    check(strays.length === 0, `texts of neither the window's translation nor the page's table:\n${strays.join('\n')}`);
  },

  // The page's settings dialog words as the window's does, byte for byte, in both
  // languages: the window's own tests read these from its widgets.
  async dialogTexts() {
    const window = {
      ja: {
        title: '設定', groups: ['PBOWL', 'CBOWL'], buttons: ['OK', 'ｷｬﾝｾﾙ'],
        labels: ['初期数(0～127)', '初期数(0～127)', 'スピード(1～20)', 'スピード(1～20)', '動作間隔(1～20)',
          '初期ＬＩＦＥ(0～5000)', 'ＬＩＦＥ増加率(0～5000)', '増加可能ＬＩＦＥ(0～5000)', '増加速度(0～5000)', '上限数(0～512)'],
        notInteger: '整数を入力してください。', outOfRange: '1 から 20 までの整数を入力してください。',
      },
      en: {
        title: 'Settings', groups: ['PBOWL', 'CBOWL'], buttons: ['OK', 'Cancel'],
        labels: ['Breed LIFE (0-5000)', 'Breed speed (0-5000)', 'Count (0-127)', 'Count (0-127)', 'Interval (1-20)',
          'LIFE gain (0-5000)', 'Limit (0-512)', 'Speed (1-20)', 'Speed (1-20)', 'Start LIFE (0-5000)'],
        notInteger: 'Enter a whole number.', outOfRange: 'Enter a whole number from 1 to 20.',
      },
    };
    const sorted = (list) => [...list].sort();
    for (const lang of ['ja', 'en']) {
      const page = await open(`clock-start=1&lang=${lang}`);
      await page.click('#settings');
      const message = async (text) => {
        await page.fill('input[name="pbowl-speed"]', text);
        await page.click('#settings-ok');
        return page.textContent('#field-problem');
      };
      const got = {
        ...await page.evaluate(() => {
          const texts = (selector) => [...document.querySelectorAll(`#settings-dialog ${selector}`)].map((e) => e.textContent);
          return {
            title: texts('h2')[0], groups: texts('legend'), buttons: texts('button'),
            labels: texts('label[data-field] span'),
          };
        }),
        notInteger: await message('x'),
        outOfRange: await message('21'),
      };
      const want = window[lang];
      for (const key of ['title', 'notInteger', 'outOfRange']) {
        check(got[key] === want[key], `${lang} ${key}: "${got[key]}", the window's "${want[key]}"`);
      }
      for (const key of ['groups', 'buttons', 'labels']) {
        check(JSON.stringify(sorted(got[key])) === JSON.stringify(sorted(want[key])),
          `${lang} ${key}: ${JSON.stringify(got[key])}, the window's ${JSON.stringify(want[key])}`);
      }
      await page.close();
    }
  },

  // A change of language words again what the page said before it: the link's
  // note, copied or only shown, and the status line.
  async languageSwitch() {
    const query = 'clock-start=1&set=pbowl-initial-count=7&set=cbowl-initial-count=3&lang=en';
    const notes = { copied: ['Link copied', 'リンクをコピーしました'], shown: ['This link replays the same run', 'このリンクで同じ実行を再生できます'] };
    for (const [how, [english, japanese]] of Object.entries(notes)) {
      const permissions = how === 'copied' ? ['clipboard-read', 'clipboard-write'] : [];
      const context = await browser.newContext({ locale: 'en-GB', permissions });
      const page = await open(query, { context });
      await page.click('#copy-link');
      await page.waitForFunction(() => document.getElementById('link-note').textContent !== '');
      const states = [];
      for (let turn = 0; turn < 3; ++turn) {
        states.push(`${await page.textContent('#link-note')} | ${await page.textContent('#status')}`);
        await page.click('#lang');
      }
      const want = [
        `${english} | step 0   PBOWL 7   CBOWL 3`,
        `${japanese} | ステップ 0   PBOWL 7   CBOWL 3`,
        `${english} | step 0   PBOWL 7   CBOWL 3`,
      ];
      check(JSON.stringify(states) === JSON.stringify(want), `${how}: ${JSON.stringify(states)}`);
      await context.close();
    }
  },

  // The settings dialog opens over the middle of the canvas, for each arena size,
  // and stays inside a viewport too small to centre it in.
  async dialogCentre() {
    const middle = (box) => [box.x + box.width / 2, box.y + box.height / 2];
    for (const frame of ['small', 'mid', 'large']) {
      const context = await browser.newContext({ locale: 'ja-JP', viewport: { width: 1600, height: 1000 } });
      const page = await open(`clock-start=1&frame=${frame}`, { context });
      await page.click('#settings');
      const [dx, dy] = middle(await page.locator('#settings-dialog').boundingBox());
      const [cx, cy] = middle(await page.locator('#scene').boundingBox());
      check(Math.abs(dx - cx) <= 1 && Math.abs(dy - cy) <= 1,
        `${frame}: the dialog's middle (${dx}, ${dy}), the canvas's (${cx}, ${cy})`);
      await page.setViewportSize({ width: 520, height: 560 });
      // The page places the dialog again when it hears of the resize, which a busy
      // machine may deliver a little later.
      await page.waitForFunction(() => {
        const box = document.getElementById('settings-dialog').getBoundingClientRect();
        return box.left >= 0 && box.top >= 0 && box.right <= 520 && box.bottom <= 560;
      }, null, { timeout: 5000 }).catch(() => {});
      const box = await page.locator('#settings-dialog').boundingBox();
      check(box.x >= 0 && box.y >= 0 && box.x + box.width <= 520 && box.y + box.height <= 560,
        `${frame}: the dialog at ${JSON.stringify(box)} leaves a viewport of 520x560`);
      await context.close();
    }
  },

  // After a refused address the menus show what the run has: the defaults, as a
  // page given no address shows them, and what was read before the refusal.
  async refusedMenus() {
    const menus = (page) => Promise.all(['#frame', '#graph-scale', '#speed'].map((menu) => page.inputValue(menu)))
      .then((values) => values.join(' '));
    const plain = await menus(await open(''));
    check(plain === 'mid 300 real', `the menus of a page given no address: ${plain}`);
    const cases = [
      ['frame=huge', plain], ['colour=red', plain], ['clock-start=abc', plain],
      ['graph-scale=1000', plain], ['speed=slow', plain],
      ['frame=small&graph-scale=600&speed=fast&colour=red', 'small 600 fast'],
    ];
    for (const [query, want] of cases) {
      const page = await open(query);
      const got = await menus(page);
      check(await page.evaluate(() => document.body.dataset.ready) === 'refused' && got === want,
        `${query}: the menus show ${got}, the run has ${want}`);
      await page.close();
    }
  },

  // Not a test: the page's figures for the README.
  async figures() {
    const config = CONFIGS[1];
    const page = await open(config.query);
    const figures = await page.evaluate(() => {
      const { run, firstPicture } = window.pelloriaPage;
      const canvas = document.getElementById('scene').getContext('2d');
      const time = (steps, show) => {
        const begun = performance.now();
        for (let i = 0; i < steps; ++i) {
          run.runSteps(1);
          if (show) canvas.putImageData(run.picture(), 0, 0);
        }
        return (performance.now() - begun) / steps;
      };
      time(300, false);
      const batch = (steps) => {
        const begun = performance.now();
        run.runSteps(steps);
        return (performance.now() - begun) / steps;
      };
      return {
        stepAndPaintMs: time(2000, false),
        fastModeStepMs: batch(2000),
        stepPaintAndShowMs: time(500, true),
        creatures: `${run.pbowls()} PBOWLs, ${run.cbowls()} CBOWLs at step ${run.step()}`,
        firstPictureMs: firstPicture,
      };
    });
    console.log(JSON.stringify(figures, null, 2));
  },
};

try {
  if (!(testCase in CASES)) throw new Error(`no case ${testCase}; the cases are ${Object.keys(CASES).join(', ')}`);
  await CASES[testCase]();
} catch (error) {
  failures.push(error.stack ?? String(error));
} finally {
  await browser.close();
  server.close();
}
if (failures.length > 0) {
  console.error(failures.join('\n'));
  process.exit(1);
}
console.log(`${testCase}: passed`);
