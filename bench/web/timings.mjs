// The page in Debian's Chromium under Lighthouse's mobile throttling (150 ms round trips, 1.6 Mbit/s,
// the processor 4 times slower), through playwright-core: the time from navigation to a page that
// can solve, cold (first visit) and warm (from the service worker's cache), and one solve from a click.
//   node bench/web/timings.mjs <site folder>
import { launch, serve } from '../../web/tests/browser.mjs';

const site = process.argv[2];
const server = await serve(site);
const browser = await launch();
const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];

async function throttled(context, page) {
  const cdp = await context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: (1638.4 * 1024) / 8, uploadThroughput: (675 * 1024) / 8,
  });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
}
const readyTime = (page) => page.evaluate(() => performance.getEntriesByName('tarvenic-ready')[0].startTime);

const cold = [];
const warm = [];
const solves = [];
for (let run = 0; run < 5; ++run) {
  const context = await browser.newContext({ viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true });
  const page = await context.newPage();
  await throttled(context, page);
  await page.goto(server.url);
  await page.waitForSelector('html[data-ready]');
  cold.push(await readyTime(page));
  await page.evaluate(() => navigator.serviceWorker.ready);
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
console.log(`navigation to a page that can solve, first visit:     ${median(cold).toFixed(0)} ms (median of 5)`);
console.log(`navigation to a page that can solve, from the cache:   ${median(warm).toFixed(0)} ms (median of 5)`);
console.log(`one solve from a click (handler, 4x slower processor): ${median(solves).toFixed(2)} ms (median of 100)`);
