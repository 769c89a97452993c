// SPDX-License-Identifier: GPL-3.0-or-later
// The light's jobs take turns as the core's CommandTurns says
// (command-cases.json): each job runs once those given before it ended, in
// the order given, a command given again while it runs or waits never runs,
// and none is lost, also after one that failed.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir } from '../harness.mjs';

const coreDir = join(distDir, 'core');
const { default: KovraCore } = await import(join(coreDir, 'kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(coreDir, 'kovracore.wasm')) });
const { CommandQueue } = await import(join(jsDir, 'link/commandqueue.js'));
const { start, stop, transfer } = core.LightCommand;

// A job that logs its start and ends when told.
function job(log, name) {
  let end;
  const ended = new Promise((ok, fail) => { end = { ok, fail }; });
  return { end, run: () => { log.push(`${name} starts`); return ended.then((v) => { log.push(`${name} ends`); return v; }); } };
}

const settle = () => new Promise((ok) => setImmediate(ok));

test('a command given while another runs waits for it, then runs; each gets its own result', async () => {
  const queue = new CommandQueue(core);
  const log = [];
  const [first, second, third] = ['start', 'stop', 'transfer'].map((name) => job(log, name));
  const results = [[start, first], [stop, second], [transfer, third]].map(([command, j]) => queue.run(command, j.run));
  await settle();
  assert.deepEqual(log, ['start starts']);
  assert.equal(queue.idle(), false);
  first.end.ok(1);
  await settle();
  assert.deepEqual(log, ['start starts', 'start ends', 'stop starts']);
  second.end.ok(2);
  third.end.ok(3);
  assert.deepEqual(await Promise.all(results), [1, 2, 3]);
  assert.deepEqual(log, ['start starts', 'start ends', 'stop starts', 'stop ends', 'transfer starts', 'transfer ends']);
  assert.equal(queue.idle(), true);
});

test('a command given again while it runs or waits never runs: its promise ends at once', async () => {
  const queue = new CommandQueue(core);
  const log = [];
  const running = job(log, 'start');
  const waiting = job(log, 'stop');
  const first = queue.run(start, running.run);
  const second = queue.run(stop, waiting.run);
  assert.equal(await queue.run(start, job(log, 'start again').run), undefined);
  assert.equal(await queue.run(stop, job(log, 'stop again').run), undefined);
  running.end.ok('started');
  waiting.end.ok('stopped');
  assert.deepEqual(await Promise.all([first, second]), ['started', 'stopped']);
  assert.deepEqual(log, ['start starts', 'start ends', 'stop starts', 'stop ends']);
  // Ended, it may be given again.
  assert.equal(await queue.run(start, async () => 'again'), 'again');
});

test('a job that fails gives its caller the failure and does not hold up the next', async () => {
  const queue = new CommandQueue(core);
  const failing = queue.run(start, async () => { throw new Error('no line'); });
  const next = queue.run(stop, async () => 'ran');
  await assert.rejects(failing, /no line/);
  assert.equal(await next, 'ran');
  assert.equal(queue.idle(), true);
});
