// SPDX-License-Identifier: GPL-3.0-or-later
// The page's words come from the desktop's translation files; captions lose
// their access-key ampersand in accessible names; keys stay unique per menu.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { parseTs } from '../../app/tsfile.mjs';
import { distDir, jsDir, rootDir, webDir } from '../harness.mjs';

const i18n = await import(join(jsDir, 'i18n.js'));

// Every text the interface gives tr() as it is written, or through a constant
// of its module: [context, source, file]. Texts built at run time are not seen.
function textsGivenToTr() {
  const quoted = String.raw`'((?:[^'\\]|\\.)*)'`;
  const unquote = (text) => text.replace(/\\(.)/g, '$1');
  const sourceDir = join(webDir, 'app/src');
  const texts = [];
  for (const file of readdirSync(sourceDir, { recursive: true }).filter((f) => f.endsWith('.ts'))) {
    const code = readFileSync(join(sourceDir, file), 'utf8');
    const constants = Object.fromEntries([...code.matchAll(new RegExp(String.raw`const (\w+) = ${quoted};`, 'g'))]
      .map((m) => [m[1], unquote(m[2])]));
    for (const call of code.matchAll(new RegExp(String.raw`\btr\('(\w+)',\s*(?:${quoted}|(\w+))`, 'g'))) {
      const source = call[2] !== undefined ? unquote(call[2]) : constants[call[3]];
      if (source !== undefined)
        texts.push([call[1], source, file]);
    }
  }
  return texts;
}

const captions = [
  ['&Open', 'Open', 'o'], ['&Save As', 'Save As', 's'], ['Sto&p', 'Stop', 'p'], ['Pre&view', 'Preview', 'v'],
  ['Sensor control &B', 'Sensor control B', 'b'], ['Text display && report', 'Text display & report', ''],
];
for (const [caption, plain, key] of captions) {
  test(`caption ${caption}`, () => {
    assert.equal(i18n.plainCaption(caption), plain);
    assert.equal(i18n.accessKey(caption), key);
  });
}

test('the language is the first of the browser\'s that the site has', () => {
  assert.equal(i18n.pickLanguage(['fr-FR', 'de-AT', 'en'], ['en', 'de', 'ja']), 'de');
  assert.equal(i18n.pickLanguage(['ja'], ['en', 'de', 'ja']), 'ja');
  assert.equal(i18n.pickLanguage(['fr'], ['en', 'de', 'ja']), 'en');
});

for (const language of ['de', 'ja']) {
  const table = parseTs(readFileSync(join(rootDir, `translations/kovra_${language}.ts`), 'utf8'));
  // The few words only the browser shows sit beside them.
  Object.assign(table, parseTs(readFileSync(join(rootDir, `translations/web_${language}.ts`), 'utf8')));
  test(`${language}: the desktop's translations are read, filled in by tr()`, () => {
    assert.ok(table['MainWindow|&Open']);
    assert.ok(table['ControlWords|Step %1'].includes('%1'));
    assert.notEqual(table['DeviceStrip|Connect a light'], 'Connect a light');
    assert.deepEqual(JSON.parse(readFileSync(join(distDir, `i18n/${language}.json`), 'utf8')), table);
    i18n.useTranslations(language, table);
    assert.equal(i18n.tr('ControlWords', 'Step %1', 7), table['ControlWords|Step %1'].replace('%1', '7'));
    assert.equal(i18n.tr('Nowhere', 'Untranslated'), 'Untranslated');
    i18n.useTranslations('en', {});
  });

  test(`${language}: every text the interface gives tr() has its translation`, () => {
    const texts = textsGivenToTr();
    assert.ok(texts.some(([context]) => context === 'DeviceStrip'), 'the interface\'s texts are found');
    const missing = texts.filter(([context, source]) => !table[`${context}|${source}`]);
    assert.deepEqual(missing, []);
  });

  test(`${language}: access keys are unique within each menu`, () => {
    const menus = {
      File: ['&Open', '&Save As'], Edit: ['&Undo', 'Re&do', '&Reset'],
      Display: ['Sensor control &B', 'Sensor control &C'],
      Run: ['Pre&view', '&Data transfer', 'Data transfer to &all lights', '&Start', 'Sto&p'],
      Bar: ['&File', '&Edit', '&Display', '&Run', '&Help'],
    };
    for (const [menu, items] of Object.entries(menus)) {
      const keys = items.map((c) => i18n.accessKey(table[`MainWindow|${c}`] ?? c)).filter(Boolean);
      assert.equal(new Set(keys).size, keys.length, `${menu}: ${keys}`);
    }
  });
}
