// SPDX-License-Identifier: GPL-3.0-or-later
// The key map's table (tests/editor/keymap.json), the same rows the desktop
// runs: each key as the page's keydown gives it, named by keymap.ts and
// looked up in the core.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir, rootDir } from '../harness.mjs';

const { keyAction, keyName } = await import(join(jsDir, 'keymap.js'));
const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });
const { rows } = JSON.parse(readFileSync(join(rootDir, 'tests/editor/keymap.json'), 'utf8'));

// The keydown a browser gives for a row's key: the space bar is ' ' there.
function keydown(row, held) {
  return {
    key: row.key === 'Space' ? ' ' : row.key, shiftKey: Boolean(row.shift), repeat: Boolean(row.repeat),
    ctrlKey: held === 'ctrl', altKey: held === 'alt', metaKey: held === 'meta',
  };
}

for (const row of rows) {
  const held = `${row.shift ? 'shift+' : ''}${row.ctrl ? 'ctrl+' : ''}${row.repeat ? 'repeated ' : ''}`;
  test(`${row.control} ${held}${row.key}`, () => {
    const control = row.control === 'window' ? null : { kind: row.control, index: 0 };
    const want = { command: row.command, amount: row.amount ?? 0 };
    // Alt and Meta stand where Ctrl does.
    for (const modifier of row.ctrl ? ['ctrl', 'alt', 'meta'] : [''])
      assert.deepEqual({ ...keyAction(core, control, keydown(row, modifier)) }, want, modifier);
  });
}

test('a kind the core does not know means nothing', () => {
  assert.deepEqual({ ...keyAction(core, { kind: 'menu', index: 0 }, keydown({ key: 'Enter' }, '')) },
    { command: 'none', amount: 0 });
  assert.equal(keyName(' '), 'Space');
  assert.equal(keyName('ArrowLeft'), 'ArrowLeft');
});
