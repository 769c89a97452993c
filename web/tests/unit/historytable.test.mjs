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
const { rows } = JSON.parse(readFileSync(join(rootDir, 'tests/history/gestures.json'), 'utf8'));

// Each operation as the page's gestures run it.
const perform = {
  placeColor: (p, g) => p.placeColor(g.index, g.tile),
  placeMarker: (p, g) => p.placeMarker(g.index, g.tile),
  placeSensorTile: (p, g) => p.placeSensorTile(g.index, g.tile),
  pressStep: (p, g) => p.pressStep(g.index),
  clearStep: (p, g) => p.clearStep(g.index),
  insertColumn: (p, g) => p.insertColumn(g.index),
  deleteColumn: (p, g) => p.deleteColumn(g.index),
  setTimeCode: (p, g) => p.setTimeCode(g.index, g.value),
  clearSensorPair: (p, g) => p.clearSensorPair(g.index),
  setLightThreshold: (p, g) => p.setLightThreshold(g.value),
  setSoundThreshold: (p, g) => p.setSoundThreshold(g.value),
  clickSound: (p, g) => p.clickSound(g.on),
  clickInfrared: (p, g) => p.clickInfrared(g.on),
  toggleSoundPanel: (p) => p.toggleSoundPanel(),
  toggleInfraredPanel: (p) => p.toggleInfraredPanel(),
  resetProgram: (p) => p.resetProgram(),
};
const stateOf = (doc) => JSON.parse(doc.program.stateJson());

for (const row of rows) {
  test(`history: ${row.name}`, () => {
    i18n.useTranslations('en', {});
    const clock = { t: 1000, now() { return this.t; } };
    const doc = new ProgramDocument(new core.Program(), new core.History(), clock);
    const empty = [...doc.program.fileImage()];
    for (const g of row.gestures) {
      clock.t += g.after ?? 5000;
      const state = stateOf(doc);
      // A panel's toggle is named by whether it was shown before.
      const flag = g.op === 'toggleSoundPanel' ? state.sensors.soundShown
        : g.op === 'toggleInfraredPanel' ? state.sensors.infraredShown : g.on;
      const step = g.op === 'pressStep' ? '' : { op: g.op, index: g.index, tile: g.tile, flag };
      doc.edit(step, (p) => perform[g.op](p, g));
    }
    assert.equal(doc.stepCount(), row.steps);
    assert.equal(doc.undoText(), row.undo);
    while (doc.canUndo())
      doc.undo();
    assert.deepEqual([...doc.program.fileImage()], empty);
  });
}
