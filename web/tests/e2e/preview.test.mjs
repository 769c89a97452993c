// SPDX-License-Identifier: GPL-3.0-or-later
// The preview plays what kovra-cli play prints: at each step's start the
// preview shows that step and colour, rings it on the strip, and shows "End"
// when the program ends. The page's clock is set by the test, not waited on.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { Browser, cli, cliPlay, fixturesDir, menu } from '../harness.mjs';

const playable = readdirSync(fixturesDir).filter((f) => f.endsWith('.dat')).map((f) => join(fixturesDir, f))
  .filter((file) => {
    try {
      execFileSync(cli, ['image', file], { stdio: 'pipe' });
      return cliPlay(file, 20).includes(' step ');
    } catch {
      return false;
    }
  });

// A clock the test sets; the preview reads time through performance.now().
function controlledClock() {
  let now = 0;
  window.setTestClock = (ms) => {
    now = ms;
  };
  performance.now = () => now;
}

let browser;
before(async () => {
  browser = await Browser.start();
});
after(async () => {
  await browser?.stop();
});

const nextFrames = (page) => page.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));

test('there are fixtures to play', () => {
  assert.ok(playable.length >= 2);
});

// Each fixture plays in a page of its own.
describe('the preview against kovra-cli play', () => {
for (const file of playable) {
  test(`the preview of ${file.split('/').pop()} follows kovra-cli play`, async () => {
    const page = await browser.page({ before: controlledClock });
    try {
      const [chooser] = await Promise.all([page.waitForFileChooser(), menu(page, 'File', 'Open')]);
      await chooser.accept([file]);
      await page.waitForFunction(() => document.title === 'Kovra');
      await page.keyboard.press('F9');
      await page.waitForSelector('#previewStep');
      const lines = cliPlay(file, 20).trim().split('\n').slice(0, 16);
      for (const line of lines) {
        const [seconds, what, step, ...rest] = line.split(' ');
        await page.evaluate((ms) => window.setTestClock(ms), Math.round(Number(seconds) * 1000) + 1);
        await nextFrames(page);
        const shown = await page.$eval('#previewStep', (p) => p.textContent);
        if (what === 'step') {
          const color = rest.filter((w) => w !== 'on').join(' ');
          assert.equal(shown, `Step ${step} \u2013 ${color}`, line);
          const ringed = await page.$$eval('.step.playing', (steps) => steps.map((s) => s.getAttribute('aria-label')));
          assert.deepEqual(ringed, [`Step ${step}`], line);
          if (rest.at(-1) === 'on')
            assert.equal(await page.$eval('#previewLeft', (p) => p.textContent), 'on', line);
        } else if (what === 'end') {
          assert.equal(shown, 'End', line);
        }
      }
    } catch (error) {
      error.message += `\n--- browser log ---\n${browser.log()}`;
      throw error;
    } finally {
      await page.kovraContext.close();
    }
  });
}
});
