// A static server for the site on 127.0.0.1, with the headers a host of the site should send:
// the Content-Security-Policy, .wasm as application/wasm, a file's brotli or gzip form beside it
// where the browser takes one, and validators (ETag, Last-Modified) with no-cache, so that a browser
// asks again each time and is answered 304 when its copy is current (the service worker keeps the
// offline copy).
//   node web/serve.mjs [site folder] [port]     (build/wasm/site, 8000; port 0 picks a free one)
// Prints "serving http://127.0.0.1:<port>/" once it listens. With TARVENIC_SERVE_LOG set, appends
// a line per answer to that file: status, path, bytes of the body (make bench-web counts them).
// With TARVENIC_SERVE_KEY and TARVENIC_SERVE_CERT (PEM files) it serves HTTPS, HTTP/2 first, as
// static hosts do ("serving https://...").
import { createHash } from 'node:crypto';
import { createServer } from 'node:http';
import { createSecureServer } from 'node:http2';
import { appendFileSync, readFileSync } from 'node:fs';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve, sep } from 'node:path';

const root = resolve(process.argv[2] ?? 'build/wasm/site');
const port = Number(process.argv[3] ?? 8000);
const log = process.env.TARVENIC_SERVE_LOG;

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// The site's policy, one directive a line (the build writes it into index.html too).
export const CSP = readFileSync(new URL('content-security-policy.txt', import.meta.url), 'utf8')
  .split('\n').map((line) => line.trim()).filter((line) => line && !line.startsWith('#')).join('; ');

// The encodings of Accept-Encoding with a weight above zero ("br;q=0" refuses brotli).
function acceptedEncodings(header = '') {
  const accepted = new Set();
  for (const item of header.toLowerCase().split(',')) {
    const [name, ...parameters] = item.split(';').map((part) => part.trim());
    const weight = parameters.find((parameter) => parameter.startsWith('q='));
    if (name && !(weight && Number(weight.slice(2)) === 0)) accepted.add(name);
  }
  return accepted;
}

// The form of the file to send: its .br or .gz beside it when the browser takes that encoding and
// the form is not older than the file (a file changed after the build is sent as it is).
async function chooseForm(file, accepted) {
  const original = await stat(file);
  for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
    if (!accepted.has(encoding)) continue;
    const packed = await stat(file + suffix).catch(() => null);
    if (packed?.isFile() && packed.mtimeMs >= original.mtimeMs) return { path: file + suffix, encoding, original };
  }
  return { path: file, encoding: null, original };
}

// Whether the request's validators match the response's: If-None-Match first, If-Modified-Since
// only without it.
function unchanged(request, etag, modified) {
  const tags = request.headers['if-none-match'];
  if (tags !== undefined) {
    return tags.split(',').some((tag) => tag.trim().replace(/^W\//, '') === etag || tag.trim() === '*');
  }
  const since = Date.parse(request.headers['if-modified-since'] ?? '');
  return !Number.isNaN(since) && Math.floor(modified / 1000) * 1000 <= since;
}

const { TARVENIC_SERVE_KEY: key, TARVENIC_SERVE_CERT: cert } = process.env;
const tls = key && cert ? { key: readFileSync(key), cert: readFileSync(cert), allowHTTP1: true } : null;

async function answer(request, response) {
  if (log) {
    response.on('finish', () => appendFileSync(log,
      `${response.statusCode} ${request.url} ${response.getHeader('Content-Length') ?? 0}\n`));
  }
  let path = '';
  try {
    path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
  } catch {
    // a malformed address names no file
  }
  const file = normalize(join(root, path.endsWith('/') ? `${path}index.html` : path));
  const headers = {
    'Content-Security-Policy': CSP,
    'X-Content-Type-Options': 'nosniff',
    'Referrer-Policy': 'no-referrer',
    'Cache-Control': 'no-cache',
  };
  if (!path || !file.startsWith(root + sep) || (request.method !== 'GET' && request.method !== 'HEAD')) {
    response.writeHead(404, headers).end();
    return;
  }
  try {
    const form = await chooseForm(file, acceptedEncodings(request.headers['accept-encoding']));
    const body = await readFile(form.path);
    // A strong tag per form: the bytes of the gzip form are not those of the brotli one.
    headers.ETag = `"${createHash('sha256').update(body).digest('base64url').slice(0, 22)}"`;
    headers['Last-Modified'] = form.original.mtime.toUTCString();
    headers.Vary = 'Accept-Encoding';
    if (unchanged(request, headers.ETag, form.original.mtimeMs)) {
      response.writeHead(304, headers).end();
      return;
    }
    headers['Content-Type'] = TYPES[extname(file)] ?? 'application/octet-stream';
    if (form.encoding) headers['Content-Encoding'] = form.encoding;
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(request.method === 'HEAD' ? undefined : body);
  } catch {
    response.writeHead(404, headers).end();
  }
}

const server = tls ? createSecureServer(tls, answer) : createServer(answer);
server.listen(port, '127.0.0.1', () => {
  console.log(`serving ${tls ? 'https' : 'http'}://127.0.0.1:${server.address().port}/`);
});
