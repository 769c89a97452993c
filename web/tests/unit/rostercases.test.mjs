// SPDX-License-Identifier: GPL-3.0-or-later
// Which granted port is the light (tests/protocol/roster-cases.json), the
// same cases the desktop's native build runs, against the core built to
// wasm: one rule for the device monitor and the page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, rootDir } from '../harness.mjs';

const coreDir = join(distDir, 'core');
const { default: KovraCore } = await import(join(coreDir, 'kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(coreDir, 'kovracore.wasm')) });
const { cases } = JSON.parse(readFileSync(join(rootDir, 'tests/protocol/roster-cases.json'), 'utf8'));

const stateOf = (roster) => ({
  light: roster.light(),
  commandPort: roster.commandPort(),
  toProbe: roster.toProbe(),
  answering: roster.answering(),
  ports: roster.ports(),
  allLights: roster.allLightsOffered(),
});

for (const c of cases) {
  test(`roster case: ${c.name}`, () => {
    const roster = new core.LightRoster();
    try {
      c.steps.forEach((step, i) => {
        const where = `step ${i + 1}`;
        if ('list' in step) {
          const changed = roster.list(step.list, step.whileNoneAnswers ?? '');
          if ('changed' in step)
            assert.equal(changed, step.changed, where);
        } else if ('add' in step) {
          const added = roster.add(step.add);
          if ('added' in step)
            assert.equal(added, step.added, where);
        } else if ('remove' in step) {
          roster.remove(step.remove);
        } else if ('probed' in step) {
          roster.probed(step.probed, step.answered);
        } else if ('holdOffRetries' in step) {
          roster.holdOffRetries();
        } else {
          const got = stateOf(roster);
          for (const [key, want] of Object.entries(step.expect))
            assert.deepEqual(got[key], want, `${where} ${key}`);
        }
      });
    } finally {
      roster.delete();
    }
  });
}
