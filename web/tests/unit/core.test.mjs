// SPDX-License-Identifier: GPL-3.0-or-later
// The browser's core gives the desktop's bytes and timelines: every model
// fixture read by the core and written back equals kovra-cli image and frame,
// and the core's timeline equals kovra-cli play.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { cli, cliBytes, cliPlay, distDir, fixturesDir, jsDir } from '../harness.mjs';

const coreDir = join(distDir, 'core');
const { default: KovraCore } = await import(join(coreDir, 'kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(coreDir, 'kovracore.wasm')) });
const { editOf } = await import(join(jsDir, 'core.js'));

// Whether the desktop opens the file (kovra-cli image fails on a refused one).
function desktopOpens(file) {
  try {
    execFileSync(cli, ['image', file], { stdio: 'pipe' });
    return true;
  } catch {
    return false;
  }
}

const fixtures = readdirSync(fixturesDir).filter((f) => f.endsWith('.dat')).map((f) => join(fixturesDir, f));

test('the fixtures cover files the desktop opens and files it refuses', () => {
  assert.ok(fixtures.filter(desktopOpens).length >= 5);
  assert.ok(fixtures.filter((f) => !desktopOpens(f)).length >= 2);
});

for (const file of fixtures) {
  test(`${file.split('/').pop()}: the core reads and writes what the desktop does`, () => {
    const program = new core.Program();
    try {
      const reason = program.loadFileImage(readFileSync(file));
      if (!desktopOpens(file)) {
        assert.notEqual(reason, '', 'the desktop refuses this file, so must the core');
        assert.deepEqual([...program.fileImage()], [...new core.Program().fileImage()]);
        return;
      }
      assert.equal(reason, '');
      assert.deepEqual([...program.fileImage()], cliBytes('image', file));
      assert.deepEqual([...program.transferFrame()], cliBytes('frame', file));
      for (const seconds of [5, 60])
        assert.equal(program.timelineText(seconds), cliPlay(file, seconds));
    } finally {
      program.delete();
    }
  });
}

test('a refused file gives the reason and leaves the program as it was', () => {
  const program = new core.Program();
  program.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:1' }));
  const before = [...program.fileImage()];
  assert.match(program.loadFileImage(new Uint8Array(10)), /./);
  assert.deepEqual([...program.fileImage()], before);
  program.delete();
});

test('the device frame check accepts the core\'s own frames only', () => {
  const program = new core.Program();
  const frame = program.transferFrame();
  assert.equal(core.checkFrame(frame), '');
  frame[77] ^= 1;
  assert.notEqual(core.checkFrame(frame), '');
  program.delete();
});
