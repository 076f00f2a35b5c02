// Debian's Chromium driven by playwright-core, and the site served on 127.0.0.1 by web/serve.mjs.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';

const here = dirname(fileURLToPath(import.meta.url));
export const SITE = process.env.TARVENIC_WEB_SITE ?? join(here, '..', '..', 'build', 'wasm', 'site');

export const DESKTOP = { viewport: { width: 1024, height: 768 } };
export const PHONE = {
  viewport: { width: 360, height: 740 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3,
};

export function launch() {
  const args = ['--disable-background-networking', '--disable-component-update', '--disable-sync',
    '--no-first-run', '--disable-quic'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');  // Chromium refuses root otherwise
  return chromium.launch({ executablePath: process.env.CHROMIUM ?? '/usr/bin/chromium', args });
}

// Starts the server on a free port; resolves to { url, stop() }.
export async function serve(site = SITE) {
  const server = spawn(process.execPath, [join(here, '..', 'serve.mjs'), site, '0'],
    { stdio: ['ignore', 'pipe', 'inherit'] });
  // The server ends with the tests, also when they end without stopping it.
  const end = () => server.kill();
  process.once('exit', end);
  server.once('exit', () => process.removeListener('exit', end));
  let output = '';
  for await (const chunk of server.stdout) {
    output += chunk;
    const match = output.match(/serving (http:\S+)/);
    if (match) {
      return {
        url: match[1],
        async stop() {
          if (server.exitCode !== null || server.signalCode !== null) return;
          server.kill();
          await once(server, 'exit');
        },
      };
    }
  }
  throw new Error(`the server did not start: ${output}`);
}

// A new page of a new context, at the site, once the module has loaded.
export async function open(browser, url, options = {}) {
  const context = await browser.newContext({ locale: 'en-US', ...options });
  context.setDefaultTimeout(10000);
  const page = await context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(String(error)));
  page.on('console', (message) => { if (message.type() === 'error') problems.push(message.text()); });
  await page.goto(url);
  await page.waitForSelector('html[data-ready]');
  return { context, page, problems };
}
