// SPDX-License-Identifier: GPL-3.0-or-later
// The page's roster of granted ports over the core's LightRoster: each port
// object keeps its own name there, whatever it is; the rule itself is the
// core's (roster-cases.json).
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir } from '../harness.mjs';

const coreDir = join(distDir, 'core');
const { default: KovraCore } = await import(join(coreDir, 'kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(coreDir, 'kovracore.wasm')) });
const { LightRoster } = await import(join(jsDir, 'link/lightroster.js'));

// Three ports as the page holds them: objects, told apart only by identity.
const granted = () => [{ id: 'a' }, { id: 'b' }, { id: 'c' }];

test('the ports come back as the objects granted, in the order granted', () => {
  const roster = new LightRoster(core);
  const [a, b, c] = granted();
  for (const port of [a, b, c])
    assert.equal(roster.add(port), true);
  assert.equal(roster.add(b), false);
  assert.equal(roster.add({ id: 'b' }), true, 'another object is another port');
  assert.equal(roster.size, 4);
  assert.deepEqual(roster.ports().slice(0, 3), [a, b, c]);
  assert.equal(roster.ports()[0], a);
  assert.equal(roster.commandPort(), a);
});

test('what a port answered is the object\'s, and goes with it', () => {
  const roster = new LightRoster(core);
  const [a, b, c] = granted();
  [a, b, c].forEach((port) => roster.add(port));
  roster.recordProbe(a, false);
  roster.recordProbe(b, true);
  assert.equal(roster.light(), b);
  assert.deepEqual(roster.answering(), [b]);
  assert.deepEqual(roster.toProbe(), [c]);
  roster.remove(b);
  assert.equal(roster.has(b), false);
  assert.equal(roster.light(), null);
  assert.deepEqual(roster.toProbe(), [a, c]);
  roster.recordProbe(b, true);
  assert.equal(roster.light(), null, 'a port that went away answers nothing');
});

test('no port granted: no light, and nowhere for a command to go', () => {
  const roster = new LightRoster(core);
  assert.equal(roster.light(), null);
  assert.equal(roster.commandPort(), null);
  assert.deepEqual(roster.toProbe(), []);
  assert.equal(roster.allLightsOffered(), false);
});
