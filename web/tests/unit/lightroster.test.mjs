// SPDX-License-Identifier: GPL-3.0-or-later
// Which granted port is the editor's light, which ports a check probes, and
// when the transfer to all lights is offered: as the desktop's device monitor.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { jsDir } from '../harness.mjs';

const { LightRoster } = await import(join(jsDir, 'link/lightroster.js'));

// Ports a, b, c in that order; answers: what each answered to its probe (absent: not probed).
function roster(answers, ports = ['a', 'b', 'c']) {
  const made = new LightRoster();
  for (const port of ports)
    made.add(port);
  for (const [port, answered] of Object.entries(answers))
    made.recordProbe(port, answered);
  return made;
}

const rows = [
  // answers, light, command port, probed next, all lights offered
  [{}, null, 'a', ['a', 'b', 'c'], false],
  [{ a: false, b: true }, 'b', 'b', ['c'], false],
  [{ a: false, b: false, c: false }, null, 'a', ['a', 'b', 'c'], false],
  [{ a: true, b: false, c: false }, 'a', 'a', [], false],
  [{ a: false, b: true, c: true }, 'b', 'b', [], true],
  [{ a: true, b: true }, 'a', 'a', ['c'], true],
];
for (const [answers, light, commandPort, probed, offered] of rows) {
  test(`answers ${JSON.stringify(answers)}: light ${light}, commands to ${commandPort}, probes ${probed}, all lights ${offered}`, () => {
    const made = roster(answers);
    assert.equal(made.light(), light);
    assert.equal(made.commandPort(), commandPort);
    assert.deepEqual(made.toProbe(), probed);
    assert.equal(made.allLightsOffered(), offered);
  });
}

test('a port is added once, keeps its place, and forgets its answer when it goes', () => {
  const made = roster({ a: false, b: true });
  assert.equal(made.add('b'), false);
  assert.deepEqual(made.ports(), ['a', 'b', 'c']);
  made.remove('b');
  assert.equal(made.light(), null);
  assert.deepEqual(made.toProbe(), ['a', 'c']);
  assert.equal(made.add('b'), true);
  assert.deepEqual(made.ports(), ['a', 'c', 'b']);
  assert.deepEqual(made.toProbe(), ['a', 'c', 'b']);
});

test('no port granted: no light, and nowhere for a command to go', () => {
  const made = new LightRoster();
  assert.equal(made.light(), null);
  assert.equal(made.commandPort(), null);
  assert.deepEqual(made.toProbe(), []);
});
