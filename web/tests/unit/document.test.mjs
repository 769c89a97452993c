// SPDX-License-Identifier: GPL-3.0-or-later
// The page's undo history over the real core: one step per gesture that
// changes the program, named by the core as the desktop names it; undo and
// redo set modified as the gesture did. (The rules of what makes and merges
// a step are the table in tests/history, run by historytable.test.mjs.)
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir } from '../harness.mjs';

const { ProgramDocument } = await import(join(jsDir, 'document.js'));
const { editOf } = await import(join(jsDir, 'core.js'));
const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });
const { useCorePhrases } = await import(join(jsDir, 'i18n.js'));
useCorePhrases(core);

function documentWithClock() {
  const clock = { t: 0, now() { return this.t; } };
  return { doc: new ProgramDocument(core, clock), clock };
}
const bytes = (doc) => [...doc.program.fileImage()];

test('undo and redo walk the gestures back and forth', () => {
  const { doc } = documentWithClock();
  const empty = bytes(doc);
  doc.edit('placeColor', { at: 0, tile: 'led:1' });
  const red = bytes(doc);
  doc.edit('placeColor', { at: 1, tile: 'led:5' });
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
  doc.edit('pressStep', { at: 3 });
  doc.edit('clearStep', { at: 0 });
  assert.equal(doc.canUndo(), false);
});

test('undo after a save sets modified again', () => {
  const { doc } = documentWithClock();
  doc.edit('placeColor', { at: 0, tile: 'led:1' });
  doc.setModified(false);
  doc.undo();
  assert.equal(doc.program.modified(), true);
});

test('a new gesture drops what could be redone', () => {
  const { doc } = documentWithClock();
  doc.edit('placeColor', { at: 0, tile: 'led:1' });
  doc.undo();
  doc.edit('placeColor', { at: 0, tile: 'led:3' });
  assert.equal(doc.canRedo(), false);
  assert.equal(doc.undoText(), 'Green on step 1');
});

test('Open starts a new history and shows the file unmodified', () => {
  const { doc } = documentWithClock();
  doc.edit('placeColor', { at: 0, tile: 'led:1' });
  const opened = new core.Program();
  opened.edit(editOf(core, 'placeColor', { at: 2, tile: 'led:2' }));
  opened.setModified(false);
  doc.replace(opened);
  assert.equal(doc.canUndo(), false);
  assert.equal(doc.program.modified(), false);
  assert.deepEqual(bytes(doc), [...opened.fileImage()]);
});
