// SPDX-License-Identifier: MIT
// Browser test of the experiment report: node report-test.mjs REPORT_DIR
// Opens each report of REPORT_DIR (samples of every kind of index, and
// pelloria-sim's reports of a design and a grid sweep) from its file in headless
// Chromium and checks that it logs no error, asks for nothing outside the file,
// shows every metric with its charts, and is legible as laid out: every text of a
// chart whole within it and clear of the others, every name whole, round ticks
// with 0 among them, and commands that wrap only between their words. Exit status
// 77 (skipped) when Chromium is missing.
import { existsSync, readdirSync } from 'node:fs';
import { createRequire } from 'node:module';
import { join } from 'node:path';
import { pathToFileURL } from 'node:url';

const SKIP = 77;
const CHROMIUM = process.env.PELLORIA_CHROMIUM ?? '/usr/bin/chromium';
const [reportDir] = process.argv.slice(2);

if (!existsSync(CHROMIUM)) {
  console.log(`skipped: no Chromium at ${CHROMIUM} (scripts/setup.sh installs it)`);
  process.exit(SKIP);
}
const modules = process.env.PELLORIA_WEB_TEST_MODULES ?? new URL('.', import.meta.url).pathname;
const { chromium } = createRequire(join(modules, 'package.json'))('playwright-core');

const METRICS = ['pbowls', 'cbowls'].flatMap((kind) =>
  ['final', 'min', 'max', 'mean', 'extinct'].map((what) => `${kind}_${what}`));
// The samples' CBOWLs never fall below their first count and never die out.
const SAMPLE_CONSTANT = ['cbowls_min', 'cbowls_extinct'];
// Which charts each report must show: each varying metric's index charts (by
// their class; `also` may be there), and the page-wide ones. The sim- reports are
// pelloria-sim's own, of real runs: which of their metrics are constant the page
// itself says.
const EXPECTED = {
  'sobol.html': { charts: ['sobol', 'pairs', 'convergence'], seed: true, summary: false,
    constant: SAMPLE_CONSTANT },
  'morris.html': { charts: ['morris', 'convergence'], seed: true, summary: false,
    constant: SAMPLE_CONSTANT },
  'lhs.html': { charts: ['prcc'], seed: true, summary: false, constant: SAMPLE_CONSTANT },
  'grid.html': { charts: [], seed: true, summary: true, constant: SAMPLE_CONSTANT },
  'sim-sobol.html': { charts: ['sobol'], also: ['convergence'], seed: true, summary: false },
  'sim-grid.html': { charts: [], seed: true, summary: true },
};
const NO_INDICES = 'it has no indices';

const failures = [];
function check(condition, what) {
  if (!condition) failures.push(what);
}

const reports = readdirSync(reportDir).filter((name) => name.endsWith('.html')).sort();
check(JSON.stringify(reports) === JSON.stringify(Object.keys(EXPECTED).sort()),
  `the reports are ${reports.join(', ')}`);

const browser = await chromium.launch({
  executablePath: CHROMIUM,
  headless: true,
  args: process.getuid?.() === 0 ? ['--no-sandbox'] : [],
});
for (const name of reports) {
  const expected = EXPECTED[name] ?? {};
  const url = pathToFileURL(join(reportDir, name)).href;
  const page = await browser.newPage();
  page.on('console', (message) => {
    if (message.type() === 'error') failures.push(`${name}: console error: ${message.text()}`);
  });
  page.on('pageerror', (error) => failures.push(`${name}: page error: ${error.message}`));
  page.on('request', (request) => {
    if (request.url() !== url) failures.push(`${name}: asked for ${request.url()}`);
  });
  await page.goto(url);
  await page.waitForLoadState('load');

  for (const metric of METRICS) {
    const section = page.locator(`#metric-${metric}`);
    if (!(await section.isVisible())) {
      failures.push(`${name}: ${metric} is not shown`);
      continue;
    }
    check(await section.locator('h2').textContent() === metric, `${name}: ${metric} has no heading`);
    check(await section.locator('table.extremes tbody tr.run').count() === 2,
      `${name}: ${metric} lacks its lowest and highest runs`);
    const window = await section.locator('table.extremes code').first().textContent();
    check(/^pelloria --clock-start \d+ --set /.test(window), `${name}: ${metric}'s replay: ${window}`);
  }
  // A metric that varies has its charts; one constant over the design has none.
  let drawn = 0;
  for (const metric of METRICS) {
    const kinds = await page.locator(`#metric-${metric} svg.chart`).evaluateAll(
      (charts) => charts.map((chart) => chart.classList[1]));
    const constant = expected.constant
      ? expected.constant.includes(metric)
      : (await page.locator(`#metric-${metric}`).textContent()).includes(NO_INDICES);
    const wanted = constant ? [] : expected.charts;
    const known = kinds.filter((kind) => !(expected.also ?? []).includes(kind));
    check(JSON.stringify(known) === JSON.stringify(wanted),
      `${name}: ${metric} has the charts ${kinds}, not ${wanted}`);
    drawn += kinds.length;
  }
  check(expected.charts.length === 0 || drawn > 0, `${name}: no metric has its index chart`);
  check(await page.locator('#seed svg').count() === (expected.seed ? 1 : 0),
    `${name}: the seed's chart`);
  check(await page.locator('#summary svg').count() === (expected.summary ? 1 : 0),
    `${name}: the summary chart`);

  // Each chart as laid out: drawn at a readable size; every text inside the
  // picture and clear of every other; each name of a setting or a metric whole;
  // no tick a rounding remainder; 0 among the ticks.
  const charts = await page.locator('svg.chart').evaluateAll((svgs) => svgs.map((svg) => {
    const box = svg.viewBox.baseVal;
    const texts = Array.from(svg.querySelectorAll('text')).map((text) => {
      const b = text.getBBox();
      return { text: text.textContent, x: b.x, y: b.y, right: b.x + b.width, bottom: b.y + b.height };
    });
    const shown = svg.getBoundingClientRect();
    return { kind: svg.classList[1], width: box.width, height: box.height, texts,
      shown: { width: shown.width, height: shown.height },
      section: svg.closest('section')?.id ?? '' };
  }));
  for (const chart of charts) {
    const where = `${name}: ${chart.section}'s ${chart.kind} chart`;
    check(chart.shown.width > 200 && chart.shown.height > 60, `${where} is not drawn`);
    for (const t of chart.texts) {
      check(t.x >= -0.5 && t.y >= -0.5 && t.right <= chart.width + 0.5 &&
        t.bottom <= chart.height + 0.5, `${where}: "${t.text}" is cut at the picture's edge`);
      check(!/\d[eE][-+]?\d/.test(t.text), `${where}: the tick "${t.text}"`);
      check(!/\u2026|\.\.\./.test(t.text), `${where}: "${t.text}" is cut short`);
    }
    // Glyphs of one line reach a little into the next line's box: overlaps of
    // more than 2 pixels either way.
    for (let i = 0; i < chart.texts.length; ++i) {
      for (let j = i + 1; j < chart.texts.length; ++j) {
        const a = chart.texts[i], b = chart.texts[j];
        const across = Math.min(a.right, b.right) - Math.max(a.x, b.x);
        const down = Math.min(a.bottom, b.bottom) - Math.max(a.y, b.y);
        check(across <= 2 || down <= 2, `${where}: "${a.text}" and "${b.text}" overlap`);
      }
    }
    check(chart.texts.some((t) => t.text === '0'), `${where} has no 0 tick`);
  }
  // Every parameter of an index table, and every metric of the seed's chart, is
  // a text of its chart, whole.
  for (const metric of METRICS) {
    const section = page.locator(`#metric-${metric}`);
    const parameters = await section.locator('table.indices tbody td:first-child').allTextContents();
    const texts = await section.locator('svg.chart text').allTextContents();
    for (const parameter of parameters) {
      check(texts.includes(parameter), `${name}: ${metric}'s charts do not name ${parameter}`);
    }
  }
  // The seed's chart names each metric that has a seed share.
  if (expected.seed) {
    const seedTexts = await page.locator('#seed svg text').allTextContents();
    for (const metric of METRICS) {
      const share = await page.locator(`#metric-${metric} p.seed`).allTextContents();
      if (share.some((text) => /^Seed share: \d/.test(text))) {
        check(seedTexts.includes(metric), `${name}: the seed's chart does not name ${metric}`);
      }
    }
  }
  const morris = await page.locator('figcaption').allTextContents();
  check(!morris.some((caption) => caption.includes('Morris\u03bc')), `${name}: a caption lost its space`);

  // The index tables sort by a clicked column, numbers as numbers.
  const table = page.locator('table.sortable').first();
  if (await table.count() === 1) {
    const last = (await table.locator('thead th').count()) - 1;
    await table.locator('thead th').nth(last).click();
    const values = await table.locator(`tbody tr td:nth-child(${last + 1})`).evaluateAll(
      (cells) => cells.map((cell) => cell.dataset.value).filter((v) => v !== undefined).map(Number));
    check(values.length > 1 && values.every((v, i) => i === 0 || values[i - 1] <= v),
      `${name}: the table did not sort: ${values}`);
  }
  // On a narrow page the commands wrap, and only between words: no word of a
  // command spans two lines, and no command sticks out of its cell.
  await page.setViewportSize({ width: 640, height: 800 });
  const commands = await page.locator('code').evaluateAll((codes) => codes.map((code) => ({
    text: code.textContent,
    split: Array.from(code.querySelectorAll('span')).filter((word) => word.getClientRects().length > 1)
      .map((word) => word.textContent),
    out: code.getBoundingClientRect().right > code.parentElement.getBoundingClientRect().right + 1,
  })));
  check(commands.some((command) => command.split.length === 0 && command.text.includes('--clock-start')),
    `${name}: no replay command`);
  for (const command of commands) {
    check(command.split.length === 0, `${name}: the command ${command.text} splits ${command.split}`);
    check(!command.out, `${name}: the command ${command.text} sticks out of its cell`);
  }
  const wrapped = await page.locator('tr.replay code').first().evaluate(
    (code) => code.getClientRects().length);
  check(wrapped > 1, `${name}: a replay command did not wrap on a narrow page`);
  await page.close();
}
await browser.close();

if (failures.length > 0) {
  for (const failure of failures) console.error(failure);
  process.exit(1);
}
console.log(`${reports.length} reports: no errors, no outside requests, every metric shown, ` +
  'every chart legible');
