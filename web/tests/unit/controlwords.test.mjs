// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader hears (tests/editor/controlwords.json), the same rows
// the desktop's accessibility runs: the core's phrases rendered by words.ts
// in the page's language; and every word the core says has its German and
// Japanese translation.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir, rootDir } from '../harness.mjs';

const i18n = await import(join(jsDir, 'i18n.js'));
const words = await import(join(jsDir, 'words.js'));
const { editOf } = await import(join(jsDir, 'core.js'));
const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });
i18n.useCorePhrases(core);
const { programs, rows } = JSON.parse(readFileSync(join(rootDir, 'tests/editor/controlwords.json'), 'utf8'));
words.useCoreWords(core);

const translations = (language) => (language === 'en' ? {}
  : JSON.parse(readFileSync(join(distDir, `i18n/${language}.json`), 'utf8')));

// The table's edits by their declared names; a file's bytes read as Open reads them.
function perform(program, { op, bytes, ...args }) {
  if (op === 'loadFileImage')
    assert.equal(program.loadFileImage(Buffer.from(bytes, 'hex')), '');
  else
    program.edit(editOf(core, op, args));
}

function programNamed(name) {
  const program = new core.Program();
  for (const g of name ? programs[name] : [])
    perform(program, g);
  return program;
}

for (const row of rows) {
  const language = row.language ?? 'en';
  test(`${language} ${row.control} ${row.index}, ${row.program ?? 'empty'}${row.carried ? `, carrying ${row.carried}` : ''}`,
    () => {
      i18n.useTranslations(language, translations(language));
      const program = programNamed(row.program);
      try {
        const heard = words.controlWords(program, { kind: row.control, index: row.index }, row.decimal ?? '.',
          row.carried ?? null);
        assert.deepEqual(heard, { name: row.name, description: row.description, value: row.value });
      } finally {
        program.delete();
      }
    });
}

test('every word the core says for a control is translated into German and Japanese', () => {
  const counts = {
    paletteTile: 10, sensorTile: 4, step: 24, marker: 24, time: 24, slot: 4, switch: 4, slider: 2, icon: 2, region: 7,
    warning: 1,
  };
  const texts = new Set();
  for (const name of [null, ...Object.keys(programs)]) {
    const program = programNamed(name);
    for (const [kind, count] of Object.entries(counts)) {
      for (let index = 0; index < count; index++) {
        for (const carried of ['', kind === 'sensorTile' ? `ledA:${index}` : `led:${index}`]) {
          // Every text the core looks up, as "Context|source".
          core.controlWords(program, kind, index, '.', carried, (context, text) => {
            texts.add(`${context.replace(/^kovra::/, '')}|${text}`);
            return text;
          });
        }
      }
    }
    program.delete();
  }
  assert.ok(texts.size > 40, `${texts.size} texts`);
  for (const language of ['de', 'ja']) {
    const table = translations(language);
    const missing = [...texts].filter((text) => !table[text]);
    assert.deepEqual(missing, [], language);
  }
});
