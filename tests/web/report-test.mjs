// SPDX-License-Identifier: MIT
// Browser test of the experiment report: node report-test.mjs REPORT_DIR
// Opens each report of REPORT_DIR (samples drawn by the chart module, and
// pelloria-sim's reports of a design and a grid sweep) from its file in headless Chromium and checks
// that it logs no error, asks for nothing outside the file, and shows every
// metric with its charts. Exit status 77 (skipped) when Chromium is missing.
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
// Which charts each report must show: index charts per metric, and the page-wide
// ones. The sim- reports are pelloria-sim's own, of real runs: which of their
// metrics are constant the page itself says.
const EXPECTED = {
  'sobol.html': { indexCharts: true, seed: true, summary: false, constant: SAMPLE_CONSTANT },
  'morris.html': { indexCharts: true, seed: false, summary: false, constant: SAMPLE_CONSTANT },
  'grid.html': { indexCharts: false, seed: true, summary: true, constant: SAMPLE_CONSTANT },
  'sim-sobol.html': { indexCharts: true, seed: true, summary: false },
  'sim-grid.html': { indexCharts: false, seed: true, summary: true },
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
    check(await section.locator('table.extremes tbody tr').count() === 2,
      `${name}: ${metric} lacks its lowest and highest runs`);
    const window = await section.locator('table.extremes code').first().textContent();
    check(/^pelloria --clock-start \d+ --set /.test(window), `${name}: ${metric}'s replay: ${window}`);
  }
  // A metric that varies has its chart; one constant over the design has none.
  let drawn = 0;
  for (const metric of METRICS) {
    const charts = await page.locator(`#metric-${metric} svg`).count();
    const constant = expected.constant
      ? expected.constant.includes(metric)
      : (await page.locator(`#metric-${metric}`).textContent()).includes(NO_INDICES);
    const wanted = expected.indexCharts && !constant ? 1 : 0;
    check(charts === wanted, `${name}: ${metric} has ${charts} charts, not ${wanted}`);
    drawn += charts;
    if (charts === 1) {
      const box = await page.locator(`#metric-${metric} svg`).boundingBox();
      check(box && box.width > 200 && box.height > 100, `${name}: ${metric}'s chart is not drawn`);
    }
  }
  check(!expected.indexCharts || drawn > 0, `${name}: no metric has its index chart`);
  check(await page.locator('#seed svg').count() === (expected.seed ? 1 : 0),
    `${name}: the seed's chart`);
  check(await page.locator('#summary svg').count() === (expected.summary ? 1 : 0),
    `${name}: the summary chart`);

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
  await page.close();
}
await browser.close();

if (failures.length > 0) {
  for (const failure of failures) console.error(failure);
  process.exit(1);
}
console.log(`${reports.length} reports: no errors, no outside requests, every metric shown`);
