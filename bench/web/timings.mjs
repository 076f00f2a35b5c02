// The page in Debian's Chromium under Lighthouse's mobile throttling (150 ms round trips, 1.6 Mbit/s,
// the processor 4 times slower), through playwright-core: the time from navigation to a page that
// can solve, cold (first visit) and warm (from the service worker's cache), one solve from a click,
// the bodies the server sent for each file on a first visit (the page's loads and the service
// worker's install together), and whether Chromium finds the page installable.
//   node bench/web/timings.mjs <site folder> [results.json]
import { mkdtemp, readFile, rm, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launch, serve } from '../../web/tests/browser.mjs';

const [site, resultsFile] = process.argv.slice(2);
const logFolder = await mkdtemp(join(tmpdir(), 'tarvenic-bench-'));
const log = join(logFolder, 'requests.log');
process.env.TARVENIC_SERVE_LOG = log;  // read by the server started below
const server = await serve(site);
const browser = await launch();
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function throttled(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: (1638.4 * 1024) / 8, uploadThroughput: (675 * 1024) / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return cdp;
}
const readyTime = (page) => page.evaluate(() => performance.getEntriesByName('tarvenic-ready')[0].startTime);
// The browser's own largest contentful paint so far: the last candidate it reported.
const largestPaint = (page) => page.evaluate(() => new Promise((resolve) => {
  new PerformanceObserver((list) => resolve(list.getEntries().at(-1).startTime))
    .observe({ type: 'largest-contentful-paint', buffered: true });
}));

// Bodies sent per file since the log was emptied: 200s only (a 304 sends none); the page counts
// once whether asked for as / or as /index.html.
async function downloads() {
  const counts = {};
  for (const line of (await readFile(log, 'utf8').catch(() => '')).split('\n')) {
    const [status, path] = line.split(' ');
    const file = path?.split('?')[0].replace(/\/$/, '/index.html');
    if (status === '200') counts[file] = (counts[file] ?? 0) + 1;
  }
  return counts;
}

const RUNS = 5;
const cold = [];
const paints = [];
const warm = [];
const solves = [];
let mostDownloads = { path: '', count: 0 };
let firstVisit = {};
let installability = [];
for (let run = 0; run < RUNS; ++run) {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  const cdp = await throttled(context, page);
  await writeFile(log, '');
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready]');
  cold.push(await readyTime(page));
  paints.push(await largestPaint(page));
  await page.evaluate(() => navigator.serviceWorker.ready);  // active once its install has cached every file
  const counts = await downloads();
  for (const [path, count] of Object.entries(counts)) {
    if (count > mostDownloads.count) mostDownloads = { path, count };
  }
  if (run === 0) {
    firstVisit = counts;
    // Every Playwright context is incognito, which Chromium reports beside the page's own faults.
    installability = (await cdp.send('Page.getInstallabilityErrors')).installabilityErrors
      .map((error) => error.errorId).filter((id) => id !== 'in-incognito');
  }
  await page.reload();
  await page.waitForSelector('html[data-ready]');
  warm.push(await readyTime(page));
  await page.fill('#Edit1', '10');
  await page.fill('#Edit2', '5');
  for (let i = 0; i < 20; ++i) {
    solves.push(await page.evaluate(() => {
      const start = performance.now();
      document.getElementById('cmdCalcular').click();
      return performance.now() - start;
    }));
  }
  await context.close();
}
await browser.close();
await server.stop();
await rm(logFolder, { recursive: true, force: true });

const results = {
  cold: median(cold), paint: median(paints), warm: median(warm), solve: median(solves), mostDownloads, installability,
};
const files = Object.keys(firstVisit).length;
console.log(`navigation to a page that can solve, first visit:     ${results.cold.toFixed(0)} ms (median of ${RUNS}; goal: at most 700 ms)`);
console.log(`largest contentful paint, first visit:                 ${results.paint.toFixed(0)} ms (median of ${RUNS})`);
console.log(`navigation to a page that can solve, from the cache:   ${results.warm.toFixed(0)} ms (median of ${RUNS})`);
console.log(`one solve from a click (handler, 4x slower processor): ${results.solve.toFixed(2)} ms (median of ${RUNS * 20})`);
console.log(`bodies sent on a first visit: ${Object.values(firstVisit).reduce((a, b) => a + b, 0)} for ${files} files; ` +
  `most for one file in ${RUNS} first visits: ${mostDownloads.count} (${mostDownloads.path}; goal: 1)`);
console.log(`installable (Chromium's check, the context's incognito aside): ${installability.length === 0 ? 'yes' :
  `no: ${installability.join(', ')}`}`);
if (resultsFile) await writeFile(resultsFile, JSON.stringify(results));
