// SPDX-License-Identifier: GPL-3.0-or-later
// The light's jobs take turns: each runs once those given before it ended,
// in the order given, and none is lost, also after one that failed.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { jsDir } from '../harness.mjs';

const { CommandQueue } = await import(join(jsDir, 'link/commandqueue.js'));

// A job that logs its start and ends when told.
function job(log, name) {
  let end;
  const ended = new Promise((ok, fail) => { end = { ok, fail }; });
  return { end, run: () => { log.push(`${name} starts`); return ended.then((v) => { log.push(`${name} ends`); return v; }); } };
}

const settle = () => new Promise((ok) => setImmediate(ok));

test('a job given while another runs waits for it, then runs; each gets its own result', async () => {
  const queue = new CommandQueue();
  const log = [];
  const [first, second, third] = ['start', 'start', 'stop'].map((name, i) => job(log, `${name}${i + 1}`));
  const results = [first, second, third].map((j) => queue.run(j.run));
  await settle();
  assert.deepEqual(log, ['start1 starts']);
  assert.equal(queue.idle(), false);
  first.end.ok(1);
  await settle();
  assert.deepEqual(log, ['start1 starts', 'start1 ends', 'start2 starts']);
  second.end.ok(2);
  third.end.ok(3);
  assert.deepEqual(await Promise.all(results), [1, 2, 3]);
  assert.deepEqual(log, ['start1 starts', 'start1 ends', 'start2 starts', 'start2 ends', 'stop3 starts', 'stop3 ends']);
  assert.equal(queue.idle(), true);
});

test('a job that fails gives its caller the failure and does not hold up the next', async () => {
  const queue = new CommandQueue();
  const failing = queue.run(async () => { throw new Error('no line'); });
  const next = queue.run(async () => 'ran');
  await assert.rejects(failing, /no line/);
  assert.equal(await next, 'ran');
  assert.equal(queue.idle(), true);
});
