// SPDX-License-Identifier: GPL-3.0-or-later
// The report window shows the core's listing and sensor summary (as
// kovra-cli report prints them), and Print lays out one A4 page holding the
// pupil's particulars, every listing line, the sensor texts and the notes.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { Browser, aria, cli, fixturesDir, menu, tempFile } from '../harness.mjs';

// Print pressed: the test makes the PDF itself, as "Save as PDF" would.
function noPrintDialog() {
  window.print = () => {
    window.printed = (window.printed ?? 0) + 1;
  };
}

let browser;
before(async () => {
  browser = await Browser.start();
});
after(async () => {
  await browser?.stop();
});

test('the printed page holds the report\'s items on one A4 page', async () => {
  const page = await browser.page({ before: noPrintDialog });
  try {
    const [chooser] = await Promise.all([page.waitForFileChooser(), menu(page, 'File', 'Open')]);
    await chooser.accept([join(fixturesDir, 'worked-example.dat')]);
    await page.waitForFunction(() => document.title === 'Kovra');
    await page.click(aria('Text display & report'));
    const listing = await page.waitForSelector('#reportListing');
    const shown = await listing.evaluate((e) => e.textContent);
    assert.match(shown, /01 .*Red/);
    await page.type(aria('Class', 'textbox'), '3');
    await page.type(aria('Name', 'textbox'), 'Mira Example');
    await page.type(aria('Notes', 'textbox'), 'Blinks red three times');
    await page.click(aria('Print'));
    await page.waitForFunction(() => window.printed === 1);
    const pdf = tempFile('report.pdf', await page.pdf({ format: 'A4', printBackground: true }));
    const info = execFileSync('pdfinfo', [pdf], { encoding: 'utf8' });
    assert.match(info, /Pages:\s+1\n/);
    assert.match(info, /Page size:\s+595\.\d+ x 841\.\d+ pts \(A4\)/);
    const text = execFileSync('pdftotext', ['-layout', pdf, '-'], { encoding: 'utf8' });
    for (const item of ['3', 'Class', 'Group', 'Number', 'Name', 'Mira Example', 'Program control', 'Sensor control',
      'Light sensor control', 'Sound sensor', 'Infrared sensor', 'Notes', 'Blinks red three times', 'Red', 'Blue',
      'Condition 1', 'Sensitivity'])
      assert.ok(text.includes(item), `the page holds "${item}"\n${text}`);
    for (let step = 1; step <= 24; step++)
      assert.match(text, new RegExp(`\\b${String(step).padStart(2, '0')}\\b`), `listing line ${step}`);
    // The same lines as the desktop's printed page for the same file and particulars.
    const desktopPdf = tempFile('desktop.pdf');
    execFileSync(cli, ['report', '--pdf', desktopPdf, '--class', '3', '--name', 'Mira Example', '--notes',
      'Blinks red three times', join(fixturesDir, 'worked-example.dat')]);
    const words = (pdfText) => pdfText.split('\n').map((l) => l.trim().replace(/\s+/g, ' ')).filter(Boolean).sort();
    const desktopText = execFileSync('pdftotext', [desktopPdf, '-'], { encoding: 'utf8' });
    assert.deepEqual(words(execFileSync('pdftotext', [pdf, '-'], { encoding: 'utf8' })), words(desktopText));
  } catch (error) {
    error.message += `\n--- browser log ---\n${browser.log()}`;
    throw error;
  } finally {
    await page.kovraContext.close();
  }
});
