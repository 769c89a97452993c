// SPDX-License-Identifier: GPL-3.0-or-later
// The report window shows the core's listing and sensor summary (as
// kovra-cli report prints them), and Print lays out one A4 page holding the
// pupil's particulars, every listing line, the sensor texts and the notes,
// each block where the core's table of the page puts it, as the desktop does.
// In German and Japanese the listing's columns are the desktop's.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { Browser, aria, cli, distDir, fixturesDir, menu, rootDir, tempFile } from '../harness.mjs';

// Print pressed: the test makes the PDF itself, as "Save as PDF" would.
function noPrintDialog() {
  window.print = () => {
    window.printed = (window.printed ?? 0) + 1;
  };
}

// The words pdftotext finds on page 1, with their boxes in cm from the top-left corner.
function pdfWords(pdf) {
  const html = execFileSync('pdftotext', ['-bbox', '-f', '1', '-l', '1', pdf, '-'], { encoding: 'utf8' });
  const cm = (points) => Number(points) * 2.54 / 72;
  const unescape = (t) => t.replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"').replace(/&#39;/g, "'")
    .replace(/&amp;/g, '&');
  return [...html.matchAll(/<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)<\/word>/g)]
    .map((m) => ({ xMin: cm(m[1]), yMin: cm(m[2]), xMax: cm(m[3]), yMax: cm(m[4]), text: unescape(m[5]) }));
}

function nearest(words, text, x, y) {
  const distance = (w) => (w.xMin - x) ** 2 + (w.yMin - y) ** 2;
  return words.filter((w) => w.text === text).sort((a, b) => distance(a) - distance(b))[0];
}

// The report window of a file, in a page of its own.
async function openReportOf(file, opts = {}) {
  const page = await browser.page({ before: noPrintDialog, ...opts });
  await page.click('#mnuFile');
  const [chooser] = await Promise.all([page.waitForFileChooser(), page.click('#mnuFileOpen')]);
  await chooser.accept([join(fixturesDir, file)]);
  await page.waitForFunction(() => document.title === 'Kovra');
  await page.click('.region.report button');
  await page.waitForSelector('#reportListing');
  return page;
}

// The texts of the printed page's blocks, by the core's names for them.
async function drawnTexts(page) {
  return Object.fromEntries(await page.$$eval('#printPage [data-block]',
    (items) => items.map((e) => [e.dataset.block, e.textContent])));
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

test('the printed page puts every word where the desktop\'s page does', async () => {
  const page = await openReportOf('full.dat');
  try {
    await page.type(aria('Class', 'textbox'), '3');
    await page.type(aria('Group', 'textbox'), '2');
    await page.type(aria('Number', 'textbox'), '15');
    await page.type(aria('Name', 'textbox'), 'Hanako');
    await page.type(aria('Notes', 'textbox'), 'It blinks.');
    await page.click(aria('Print'));
    await page.waitForFunction(() => window.printed === 1);
    const pdf = tempFile('report.pdf', await page.pdf({ format: 'A4', printBackground: true }));
    const desktopPdf = tempFile('desktop.pdf');
    execFileSync(cli, ['report', '--pdf', desktopPdf, '--class', '3', '--group', '2', '--number', '15', '--name', 'Hanako',
      '--notes', 'It blinks.', join(fixturesDir, 'full.dat')]);
    const desktop = pdfWords(desktopPdf);
    const shown = pdfWords(pdf);
    assert.ok(desktop.length > 100);
    assert.equal(shown.length, desktop.length);
    for (const word of desktop) {
      const match = nearest(shown, word.text, word.xMin, word.yMin);
      const where = `"${word.text}" at ${word.xMin.toFixed(2)}, ${word.yMin.toFixed(2)} cm on the desktop's page`;
      assert.ok(match, where);
      assert.ok(Math.abs(match.xMin - word.xMin) < 0.05, `${where}, ${match.xMin.toFixed(2)} on the browser's`);
      // Chromium writes a bold made from a regular face as drawn glyphs,
      // which pdftotext boxes by their whole font's height: their x only.
      if (match.yMax - match.yMin < 1.5 * (word.yMax - word.yMin))
        assert.ok(Math.abs(match.yMin - word.yMin) < 0.05, `${where}, ${match.yMin.toFixed(2)} down on the browser's`);
    }
  } catch (error) {
    error.message += `\n--- browser log ---\n${browser.log()}`;
    throw error;
  } finally {
    await page.kovraContext.close();
  }
});

const table = JSON.parse(readFileSync(join(rootDir, 'tests/report/reporttexts.json'), 'utf8'));
for (const language of ['de', 'ja']) {
  test(`${language}: the listing's columns are the desktop's, on screen and on the printed page`, async () => {
    const row = table.rows.find((r) => r.program === 'full.dat' && r.language === language);
    const words = JSON.parse(readFileSync(join(distDir, `i18n/${language}.json`), 'utf8'));
    const colors = ['White', 'Red', 'Yellow', 'Green', 'Light Blue', 'Blue', 'Purple', 'Lights off']
      .map((c) => words[`ReportText|${c}`]);
    const page = await openReportOf('full.dat', { lang: language });
    try {
      // On screen the columns stand straight in the listing's own font: each
      // colour begins within a space of the others.
      const starts = await page.$eval('#reportListing', (listing, colorWords) => {
        const style = getComputedStyle(listing);
        const context = document.createElement('canvas').getContext('2d');
        context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
        const width = (t) => context.measureText(t).width;
        const found = [];
        for (const line of listing.textContent.split('\r\n').slice(5)) {
          const at = Math.min(...colorWords.map((c) => line.search(new RegExp(` ${c}( |$)`))).filter((i) => i >= 0));
          if (Number.isFinite(at))
            found.push(width(line.slice(0, at + 1)));
        }
        return { found, space: width(' ') };
      }, colors);
      assert.equal(starts.found.length, 24);
      assert.ok(Math.max(...starts.found) - Math.min(...starts.found) <= starts.space + 0.5, JSON.stringify(starts));
      // On paper: the desktop's listing and heads, drawn where the table puts them.
      await page.click('#reportPrint');
      await page.waitForFunction(() => window.printed === 1);
      const drawn = await drawnTexts(page);
      assert.equal(drawn.listing, row.page.listing);
      assert.equal(drawn.listingHeading, row.paperHeading);
      for (const name of ['classLabel', 'condition1', 'infrared', 'notesLabel'])
        assert.equal(drawn[name], row.page[name], name);
      const pdf = tempFile('report.pdf', await page.pdf({ format: 'A4', printBackground: true }));
      const shown = pdfWords(pdf);
      const letter = 12 / 2 / 72 * 2.54;
      for (const [name, wanted] of [['listingHeading', [2, 7]], ['listing', [2 + letter, 7.5]],
        ['condition1', [11.2 + letter, 7.6]], ['notesLabel', [2, 22]]]) {
        const first = row.page[name].trim().split(/\s+/)[0];
        const match = nearest(shown, first, ...wanted);
        assert.ok(match, `${name}: "${first}"`);
        assert.ok(Math.abs(match.xMin - wanted[0]) < 0.05 && Math.abs(match.yMin - wanted[1]) < 0.2,
          `${name}: "${first}" at ${match.xMin}, ${match.yMin}`);
      }
    } catch (error) {
      error.message += `\n--- browser log ---\n${browser.log()}`;
      throw error;
    } finally {
      await page.kovraContext.close();
    }
  });
}

test('the fields take what the desktop\'s take: class, group and number two digits, the name twenty characters as seen', async () => {
  const page = await openReportOf('full.dat');
  try {
    const typed = async (name, text, tag = 'textbox') => {
      await page.type(aria(name, tag), text);
      return page.$eval(aria(name, tag), (e) => e.value);
    };
    assert.equal(await typed('Class', '3a.7'), '3.');
    assert.equal(await typed('Number', '12345'), '12');
    // Twenty-one flags are forty-two code points; twenty of them are kept whole.
    const flag = '\u{1F1EF}\u{1F1F5}';
    assert.equal(await typed('Name', flag.repeat(21)), flag.repeat(20));
    assert.equal((await typed('Notes', 'x'.repeat(300))).length, 280);
  } finally {
    await page.kovraContext.close();
  }
});
