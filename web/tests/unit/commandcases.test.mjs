// SPDX-License-Identifier: GPL-3.0-or-later
// The light's commands taking turns (tests/protocol/command-cases.json), the
// same cases the desktop's native build runs, against the core built to
// wasm: a command given twice is sent once in every shell.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, rootDir } from '../harness.mjs';

const coreDir = join(distDir, 'core');
const { default: KovraCore } = await import(join(coreDir, 'kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(coreDir, 'kovracore.wasm')) });
const { cases } = JSON.parse(readFileSync(join(rootDir, 'tests/protocol/command-cases.json'), 'utf8'));

const nameOf = (command) => (command === null ? null
  : Object.keys(core.LightCommand).find((k) => core.LightCommand[k] === command));

for (const c of cases) {
  test(`command case: ${c.name}`, () => {
    const turns = new core.CommandTurns();
    try {
      c.steps.forEach((step, i) => {
        const where = `step ${i + 1}`;
        if ('give' in step) {
          const taken = turns.give(core.LightCommand[step.give]);
          if ('taken' in step)
            assert.equal(taken, step.taken, where);
        } else if ('next' in step) {
          assert.equal(nameOf(turns.next()), step.next, where);
        } else if ('ended' in step) {
          turns.ended();
        } else if ('clear' in step) {
          turns.clear();
        } else {
          const got = { running: nameOf(turns.running()), waiting: turns.waiting(), idle: turns.idle() };
          for (const [key, want] of Object.entries(step.expect))
            assert.equal(got[key], want, `${where} ${key}`);
        }
      });
    } finally {
      turns.delete();
    }
  });
}
