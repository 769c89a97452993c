// SPDX-License-Identifier: GPL-3.0-or-later
// German and Japanese from the desktop's translations, chosen by the
// browser's language: the captions are the translated ones, and every label,
// menu title and menu item shows whole in its room.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { parseTs } from '../../app/tsfile.mjs';
import { Browser, rootDir } from '../harness.mjs';

let browser;
before(async () => {
  browser = await Browser.start();
});
after(async () => {
  await browser?.stop();
});

// Texts cut off in their boxes: [what, text] for each.
function cutOff() {
  const cut = [];
  const selectors = 'h3, .menutitle, .menuitem, .condition > span, .labels > span, .threshold, .transferText, '
    + '.sensorB > span, .sensorC > span, .buttons button';
  for (const el of document.querySelectorAll(selectors)) {
    if (!el.getClientRects().length)
      continue;
    if (el.scrollWidth > el.clientWidth + 1 || el.scrollHeight > el.clientHeight + 1)
      cut.push([el.className || el.tagName, el.textContent]);
  }
  return cut;
}

for (const language of ['de', 'ja']) {
  const table = parseTs(readFileSync(join(rootDir, `translations/kovra_${language}.ts`), 'utf8'));
  const plain = (key) => table[key].replace(/&(&?)/g, '$1');

  test(`${language}: the labels are the desktop's and fit`, async () => {
    const page = await browser.page({ lang: language });
    try {
      assert.equal(await page.evaluate(() => document.documentElement.lang), language);
      const names = await page.$$eval('.menutitle', (els) => els.map((e) => e.getAttribute('aria-label')));
      assert.deepEqual(names, ['&File', '&Edit', '&Display', '&Run', '&Help'].map((c) => plain(`MainWindow|${c}`)));
      const headings = await page.$$eval('h3', (els) => els.map((e) => e.textContent));
      assert.ok(headings.includes(table['StepStrip|Program control']), headings.join());
      assert.ok(headings.includes(table['LightSensorPanel|Sensor control A']), headings.join());
      const step = await page.$eval('.step', (e) => e.getAttribute('aria-label'));
      assert.equal(step, table['ControlWords|Step %1'].replace('%1', '1'));
      assert.deepEqual(await page.evaluate(cutOff), []);
      for (const title of await page.$$('.menutitle')) {
        await title.click();
        await page.waitForSelector('.menu');
        assert.deepEqual(await page.evaluate(cutOff), [], `menu ${await title.evaluate((e) => e.textContent)}`);
        await page.keyboard.press('Escape');
      }
    } catch (error) {
      error.message += `\n--- browser log ---\n${browser.log()}`;
      throw error;
    } finally {
      await page.kovraContext.close();
    }
  });
}

test('the browser\'s own language picks the translation', async () => {
  const page = await browser.page({ before: () => Object.defineProperty(navigator, 'languages', { get: () => ['de-DE', 'de'] }) });
  try {
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'de');
  } finally {
    await page.kovraContext.close();
  }
});
