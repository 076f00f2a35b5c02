// One browser and one server for a test file, and a test on a fresh page of its own that prints,
// on failure, the command that runs it alone.
import assert from 'node:assert/strict';
import { mkdir } from 'node:fs/promises';
import { basename } from 'node:path';
import { after, before, test } from 'node:test';
import { SITE, launch, open, serve } from './browser.mjs';

export const SHOTS = process.env.TARVENIC_WEB_SCREENSHOTS ?? `${SITE}-screenshots`;

// Call at the top of a test file: returns pageTest(name, contextOptions, body(page, context)) and
// the file's server (server.url once started).
export function pageTests(fileUrl) {
  const file = basename(new URL(fileUrl).pathname);
  let browser;
  const server = {};
  before(async () => {
    browser = await launch();
    Object.assign(server, await serve());
    await mkdir(SHOTS, { recursive: true });
  });
  after(async () => {
    await browser?.close();
    await server.stop?.();
  });
  function pageTest(name, options, body) {
    test(name, { timeout: 60000 }, async () => {
      const { context, page, problems } = await open(browser, server.url, options);
      try {
        await body(page, context);
        assert.deepEqual(problems, [], 'no error in the page');
      } catch (error) {
        console.error(`replay: cd web && TARVENIC_WEB_SITE=${SITE} node --test ` +
          `--test-name-pattern='${name.replace(/'/g, "'\\''")}' tests/${file}`);
        throw error;
      } finally {
        await context.close();
      }
    });
  }
  return { pageTest, server };
}

// Types into a field as a user does: in, everything selected, the keys.
export async function fill(page, texts) {
  for (const [index, keys] of texts.entries()) {
    await page.focus(`#Edit${index + 1}`);
    await page.keyboard.press('ControlOrMeta+A');
    await page.keyboard.type(keys);
  }
}
