// SPDX-License-Identifier: GPL-3.0-or-later
// Offline after the first visit: once the service worker has kept the site,
// the editor starts and works with the server gone.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Browser, aria, mouseDrag } from '../harness.mjs';

let browser;
before(async () => {
  browser = await Browser.start();
});
after(async () => {
  await browser?.stop();
});

test('the editor runs without the server after one visit', async () => {
  const context = await browser.browser.createBrowserContext();
  const page = await context.newPage();
  try {
    await page.goto(browser.base, { waitUntil: 'load' });
    await page.waitForSelector('body[data-ready=true]');
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => undefined));
    const closed = new Promise((ok) => browser.server.close(ok));
    browser.server.closeAllConnections();
    await closed;
    browser.server = null;
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('body[data-ready=true]');
    await mouseDrag(page, aria('Red'), aria('Step 1'));
    assert.match(await page.$eval(aria('Step 1'), (e) => e.getAttribute('aria-description')), /^Red/);
    assert.equal(await page.evaluate(() => document.title), '*Kovra');
  } catch (error) {
    error.message += `\n--- browser log ---\n${browser.log()}`;
    throw error;
  } finally {
    await context.close();
  }
});
