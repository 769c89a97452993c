// SPDX-License-Identifier: GPL-3.0-or-later
// The undo history's table (tests/history/gestures.json), the same rows the
// desktop's document runs: steps kept, the name undo shows, and the way back.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir, rootDir } from '../harness.mjs';

const { ProgramDocument } = await import(join(jsDir, 'document.js'));
const i18n = await import(join(jsDir, 'i18n.js'));
const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });
i18n.useCorePhrases(core);
const { rows } = JSON.parse(readFileSync(join(rootDir, 'tests/history/gestures.json'), 'utf8'));

for (const row of rows) {
  test(`history: ${row.name}`, () => {
    i18n.useTranslations('en', {});
    const clock = { t: 1000, now() { return this.t; } };
    const doc = new ProgramDocument(core, clock);
    const empty = [...doc.program.fileImage()];
    for (const g of row.gestures) {
      clock.t += g.after ?? 5000;
      const { op, after, ...args } = g;
      doc.edit(op, args);
    }
    assert.equal(doc.stepCount(), row.steps);
    assert.equal(doc.undoText(), row.undo);
    while (doc.canUndo())
      doc.undo();
    assert.deepEqual([...doc.program.fileImage()], empty);
  });
}
