// What the site's server sends: the precompressed form the browser takes, validators and 304s, and a
// first visit that downloads each file once (the page's loads and the service worker's install).
// A failing test prints the command that runs it again.
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, readdir, rm, utimes } from 'node:fs/promises';
import { request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { SITE, launch, serve } from './browser.mjs';

let copy;
let log;
let server;
before(async () => {
  // A copy of the site, so that a test may touch a file, and the server's log of its answers.
  copy = await mkdtemp(join(tmpdir(), 'tarvenic-serve-'));
  await cp(SITE, copy, { recursive: true, preserveTimestamps: true });
  log = join(copy, 'requests.log');
  process.env.TARVENIC_SERVE_LOG = log;
  server = await serve(copy);
  delete process.env.TARVENIC_SERVE_LOG;
});
after(async () => {
  await server?.stop();
  await rm(copy, { recursive: true, force: true });
});

function replayOnFailure(name, body) {
  return async () => {
    try {
      await body();
    } catch (error) {
      console.error(`replay: cd web && TARVENIC_WEB_SITE=${SITE} node --test ` +
        `--test-name-pattern='${name}' tests/serve.test.mjs`);
      throw error;
    }
  };
}

// One GET with the given headers; the body as sent, not decoded.
function get(path, headers = {}) {
  return new Promise((resolve, reject) => {
    request(new URL(path, server.url), { headers }, (response) => {
      const chunks = [];
      response.on('data', (chunk) => chunks.push(chunk));
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject).end();
  });
}

const named = 'the form the browser takes';
test(`${named}, with its own validators`, replayOnFailure(named, async () => {
  const cases = [
    ['br, gzip', 'br', 'tarvenic.wasm.br'],
    ['gzip, deflate, br', 'br', 'tarvenic.wasm.br'],
    ['gzip', 'gzip', 'tarvenic.wasm.gz'],
    ['br;q=0, gzip', 'gzip', 'tarvenic.wasm.gz'],
    ['identity', undefined, 'tarvenic.wasm'],
    [undefined, undefined, 'tarvenic.wasm'],
  ];
  const tags = new Set();
  for (const [accepted, encoding, file] of cases) {
    const sent = await get('/tarvenic.wasm', accepted === undefined ? {} : { 'accept-encoding': accepted });
    const what = `Accept-Encoding: ${accepted}`;
    assert.equal(sent.status, 200, what);
    assert.equal(sent.headers['content-encoding'], encoding, what);
    assert.equal(sent.headers['content-type'], 'application/wasm', what);
    assert.equal(sent.headers.vary, 'Accept-Encoding', what);
    assert.match(sent.headers['content-security-policy'], /frame-ancestors 'none'/, what);
    assert.deepEqual(sent.body, await readFile(join(copy, file)), what);
    tags.add(sent.headers.etag);

    // The browser's copy still current: by its tag, or by its date where it has no tag.
    const again = await get('/tarvenic.wasm', { 'accept-encoding': accepted ?? '', 'if-none-match': sent.headers.etag });
    assert.equal(again.status, 304, `${what}, If-None-Match`);
    assert.equal(again.body.length, 0);
    const dated = await get('/tarvenic.wasm', { 'accept-encoding': accepted ?? '', 'if-modified-since': sent.headers['last-modified'] });
    assert.equal(dated.status, 304, `${what}, If-Modified-Since`);
  }
  assert.equal(tags.size, 3, 'one tag per form: brotli, gzip, none');
  const other = await get('/tarvenic.wasm', { 'accept-encoding': 'br', 'if-none-match': [...tags].find((tag) => tag) + 'x' });
  assert.equal(other.status, 200, 'a tag of another version');
}));

const touched = 'a file changed after the build';
test(`${touched} is sent as it is, not its older brotli form`, replayOnFailure(touched, async () => {
  const later = new Date(Date.now() + 60000);
  await utimes(join(copy, 'style.css'), later, later);
  const sent = await get('/style.css', { 'accept-encoding': 'br, gzip' });
  assert.equal(sent.headers['content-encoding'], undefined);
  assert.deepEqual(sent.body, await readFile(join(copy, 'style.css')));
}));

const once = 'a first visit downloads each file once';
test(once, { timeout: 60000 }, replayOnFailure(once, async () => {
  const browser = await launch();
  try {
    await rm(log, { force: true });
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(server.url);
    await page.waitForSelector('html[data-ready]');
    await page.evaluate(() => navigator.serviceWorker.ready);  // active once its install has cached every file
    const bodies = {};
    for (const line of (await readFile(log, 'utf8')).trim().split('\n')) {
      const [status, path] = line.split(' ');
      if (status === '200') bodies[path] = (bodies[path] ?? 0) + 1;
    }
    const files = (await readdir(copy)).filter((name) => !/\.(br|gz|log)$/.test(name));
    const expected = Object.fromEntries(files.map((name) => [name === 'index.html' ? '/' : `/${name}`, 1]));
    assert.deepEqual(bodies, expected, 'one body for each file of the site, none twice');
    await context.close();
  } finally {
    await browser.close();
  }
}));
