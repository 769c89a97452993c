// SPDX-License-Identifier: GPL-3.0-or-later
// The report's table (tests/report/reporttexts.json), the same rows the
// desktop runs with its translations: the core's words translated with the
// page's tables, then the listings, the summary, the sensor texts and the
// printed page's texts as the desktop makes them in en, de and ja.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, fixturesDir, jsDir, rootDir } from '../harness.mjs';

const i18n = await import(join(jsDir, 'i18n.js'));
const report = await import(join(jsDir, 'report.js'));
const { editOf } = await import(join(jsDir, 'core.js'));
const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });
i18n.useCorePhrases(core);
const { particulars, rows } = JSON.parse(readFileSync(join(rootDir, 'tests/report/reporttexts.json'), 'utf8'));

function useLanguage(language) {
  i18n.useTranslations(language, language === 'en' ? {}
    : JSON.parse(readFileSync(join(distDir, `i18n/${language}.json`), 'utf8')));
}

for (const row of rows) {
  test(`report: ${row.program} in ${row.language}`, () => {
    useLanguage(row.language);
    const program = new core.Program();
    try {
      assert.equal(program.loadFileImage(readFileSync(join(fixturesDir, row.program))), '');
      const texts = report.reportOf(core, program, row.decimal);
      assert.equal(texts.listing, row.listing);
      assert.equal(texts.printListing, row.printListing);
      assert.equal(texts.summary, row.summary);
      assert.equal(texts.paperHeading, row.paperHeading);
      assert.deepEqual(texts.sensors, row.sensors);
      const page = Object.fromEntries(report.printedBlocks(core, texts, particulars).map((b) => [b.name, b.text]));
      assert.deepEqual(page, row.page);
    } finally {
      program.delete();
      i18n.useTranslations('en', {});
    }
  });
}

test('the table has every language the site speaks and every row in each', () => {
  const languages = new Set(rows.map((r) => r.language));
  assert.deepEqual([...languages].sort(), ['de', 'en', 'ja']);
  const programs = new Set(rows.map((r) => r.program));
  assert.equal(rows.length, languages.size * programs.size);
});

for (const language of ['de', 'ja']) {
  test(`${language}: every word the core asks for has its translation in the page's tables`, () => {
    const table = JSON.parse(readFileSync(join(distDir, `i18n/${language}.json`), 'utf8'));
    const words = core.reportWordList();
    assert.ok(words.length >= 40);
    assert.equal(new Set(words.map((w) => w.key)).size, words.length, 'keys are unique');
    const missing = words.filter((w) => !table[`${w.context.replace(/^kovra::/, '')}|${w.source}`]);
    assert.deepEqual(missing, []);
  });
}

test('words handed back under unknown keys are passed over; missing ones stay English', () => {
  const words = [{ key: 'color1', text: 'Rouge' }, { key: 'noSuchWord', text: 'x' }];
  const program = new core.Program();
  try {
    program.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:1' }));
    const texts = program.report(words, '.', null);
    assert.match(texts.printListing, /^ 01 {18}Rouge/);
    assert.match(texts.summary, / Light sensor\r\n/);
  } finally {
    program.delete();
  }
});

test('the page\'s measures are the desktop\'s: A4, 12 points, line pitch a third of a line apart', () => {
  const geometry = core.printedPageGeometry();
  assert.deepEqual([geometry.width, geometry.height, geometry.points], [21, 29.7, 12]);
  assert.ok(Math.abs(geometry.textHeight - 12 / 72 * 2.54) < 1e-12);
  assert.ok(Math.abs(core.printedLinePitch(1) - geometry.textHeight * 4 / 3) < 1e-12);
  assert.ok(geometry.fontFamilies.includes('IPAGothic'));
  assert.equal(core.printedLetterScale(50, 100), 1);
  assert.equal(core.printedLetterScale(60, 100), 50 / 60);
});
