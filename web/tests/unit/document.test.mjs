// SPDX-License-Identifier: GPL-3.0-or-later
// The page's undo history over the real core: one step per gesture that
// changes the program, named as the desktop names it; undo and redo set
// modified as the gesture did; close time and slider moves merge.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir } from '../harness.mjs';

const { ProgramDocument } = await import(join(jsDir, 'document.js'));
const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });

function documentWithClock() {
  const clock = { t: 0, now() { return this.t; } };
  return { doc: new ProgramDocument(new core.Program(), clock), clock };
}
const bytes = (doc) => [...doc.program.fileImage()];

test('undo and redo walk the gestures back and forth', () => {
  const { doc } = documentWithClock();
  const empty = bytes(doc);
  doc.edit('Red on step 1', (p) => p.placeColor(0, 'led:1'));
  const red = bytes(doc);
  doc.edit('Blue on step 2', (p) => p.placeColor(1, 'led:5'));
  const both = bytes(doc);
  assert.equal(doc.undoText(), 'Blue on step 2');
  doc.undo();
  assert.deepEqual(bytes(doc), red);
  doc.undo();
  assert.deepEqual(bytes(doc), empty);
  assert.equal(doc.canUndo(), false);
  doc.redo();
  doc.redo();
  assert.deepEqual(bytes(doc), both);
  assert.equal(doc.canRedo(), false);
});

test('a gesture that changes nothing adds no step', () => {
  const { doc } = documentWithClock();
  doc.edit('', (p) => p.pressStep(3));
  doc.edit('Delete step 1', (p) => p.clearStep(0));
  assert.equal(doc.canUndo(), false);
});

test('undo after a save sets modified again', () => {
  const { doc } = documentWithClock();
  doc.edit('Red on step 1', (p) => p.placeColor(0, 'led:1'));
  doc.setModified(false);
  doc.undo();
  assert.equal(doc.program.modified(), true);
});

test('a new gesture drops what could be redone', () => {
  const { doc } = documentWithClock();
  doc.edit('Red on step 1', (p) => p.placeColor(0, 'led:1'));
  doc.undo();
  doc.edit('Green on step 1', (p) => p.placeColor(0, 'led:3'));
  assert.equal(doc.canRedo(), false);
  assert.equal(doc.undoText(), 'Green on step 1');
});

const mergeRows = [
  { name: 'one run of time changes', gap: 500, key: 105, steps: 2 },
  { name: 'time changes far apart', gap: 5000, key: 105, steps: 3 },
  { name: 'gestures without a merge key', gap: 10, key: 0, steps: 3 },
];
for (const row of mergeRows) {
  test(`merging: ${row.name}`, () => {
    const { doc, clock } = documentWithClock();
    doc.edit('Red on step 6', (p) => p.placeColor(5, 'led:1'));
    clock.t += row.gap;
    doc.edit('Time of step 6', (p) => p.setTimeCode(5, 3), row.key);
    clock.t += row.gap;
    doc.edit('Time of step 6', (p) => p.setTimeCode(5, 4), row.key);
    let count = 0;
    while (doc.canUndo()) {
      doc.undo();
      count++;
    }
    assert.equal(count, row.steps);
  });
}

test('Open starts a new history and shows the file unmodified', () => {
  const { doc } = documentWithClock();
  doc.edit('Red on step 1', (p) => p.placeColor(0, 'led:1'));
  const opened = new core.Program();
  opened.placeColor(2, 'led:2');
  opened.setModified(false);
  doc.replace(opened);
  assert.equal(doc.canUndo(), false);
  assert.equal(doc.program.modified(), false);
  assert.deepEqual(bytes(doc), [...opened.fileImage()]);
});
