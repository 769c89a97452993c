// SPDX-License-Identifier: GPL-3.0-or-later
// The light's protocol table (tests/protocol/exchange-cases.json), the same
// cases the desktop's native build runs, against the core built to wasm:
// one light behaviour, one verdict, in every shell.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir, rootDir } from '../harness.mjs';

const coreDir = join(distDir, 'core');
const { default: KovraCore } = await import(join(coreDir, 'kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(coreDir, 'kovracore.wasm')) });
const i18n = await import(join(jsDir, 'i18n.js'));
i18n.useCorePhrases(core);
const { cases } = JSON.parse(readFileSync(join(rootDir, 'tests/protocol/exchange-cases.json'), 'utf8'));

const replies = core.replyTexts();
const replyBytes = (name) => replies[name.toLowerCase()].split('-').filter(Boolean).map(Number);
const chunkBytes = (chunk) => Uint8Array.from(chunk.reply ? replyBytes(chunk.reply) : chunk.bytes);
const kindName = (output) => Object.keys(core.ExchangeOutputKind).find((k) => core.ExchangeOutputKind[k] === output.kind);
const same = (a, b) => a.length === b.length && a.every((v, i) => v === b[i]);
const frameName = (bytes) => {
  for (const name of ['probe', 'start', 'stop'])
    if (same([...core.commandFrame(core.Command[name])], bytes))
      return name[0].toUpperCase() + name.slice(1);
  return 'Program';
};
const english = (phrase) => {
  i18n.useTranslations('en', {});
  return i18n.trPhrase('LinkOutcome', phrase);
};
const wordsFor = (command, result) => {
  if (command === 'start' || command === 'stop')
    return english(core.runNotice(command === 'start', result, '.'));
  if (command === 'transfer')
    return english(core.transferStatus(result, '.'));
  return undefined;
};

// As the native runner: a virtual clock in ms, the light answering as the case says.
function run(c) {
  const light = c.light;
  const machine = new core.LightExchange();
  const owed = new core.OwedAnswers();
  const arriving = (light.line ?? []).map((l) => [l.at, chunkBytes(l)]);
  const commands = [...c.commands];
  const heard = {};
  const out = { writes: [], verdicts: [], closedAt: -1, opens: 0 };
  let openAnsweredAt = null;
  let lostAt = light.lostAt ?? null;
  let readErrorAt = light.readErrorAt ?? null;
  let now = 0;
  let nextId = 1;
  const carryOut = () => {
    for (let o = machine.poll(); o; o = machine.poll()) {
      const kind = kindName(o);
      if (kind === 'open') {
        out.opens++;
        if (light.openHangs)
          continue;
        if (light.openTakes !== undefined)
          openAnsweredAt = now + light.openTakes;
        else if (light.openFails)
          machine.openFailed(light.openFails === 'here', 'busy', now);
        else
          machine.opened(now);
      } else if (kind === 'write') {
        const name = frameName([...o.bytes]);
        out.writes.push(`${name}@${now}`);
        if (light.takesNoBytes)
          continue;
        machine.written(now);
        const answers = light[name] ?? [];
        const n = heard[name] = (heard[name] ?? -1) + 1;
        if (now < (light.onAt ?? 0) || answers.length === 0)
          continue;
        for (const chunk of answers[Math.min(n, answers.length - 1)] ?? [])
          arriving.push([now + chunk.after, chunkBytes(chunk)]);
      } else if (kind === 'close') {
        out.closedAt = now;
      } else if (kind === 'finished') {
        out.verdicts.push({ id: o.id, result: o.result, at: now });
      }
    }
  };
  while (now <= 20000) {
    arriving.sort((a, b) => a[0] - b[0]);
    const times = [machine.wakeAt(), arriving[0]?.[0], commands[0]?.at, lostAt, readErrorAt, openAnsweredAt]
      .filter((t) => t !== null && t !== undefined);
    if (times.length === 0)
      break;
    now = Math.max(now, Math.min(...times));
    if (openAnsweredAt !== null && openAnsweredAt <= now) {
      openAnsweredAt = null;
      machine.opened(now);
      carryOut();
    }
    while (arriving.length && arriving[0][0] <= now) {
      machine.received(arriving.shift()[1], now);
      carryOut();
    }
    if (lostAt !== null && lostAt <= now) {
      machine.lineLost('gone', now);
      lostAt = null;
    }
    if (readErrorAt !== null && readErrorAt <= now) {
      machine.readFailed('framing error', now);
      readErrorAt = null;
    }
    carryOut();
    while (commands.length && commands[0].at <= now) {
      const command = commands.shift();
      let programFrame = new Uint8Array();
      if (command.run === 'transfer') {
        const program = new core.Program();
        programFrame = program.transferFrame();
        program.delete();
      }
      machine.run({ id: nextId++, kind: core.ExchangeKind[command.run], programFrame }, owed, now);
      carryOut();
    }
    machine.tick(now);
    carryOut();
  }
  machine.delete();
  owed.delete();
  return out;
}

for (const c of cases) {
  test(`protocol case: ${c.name}`, () => {
    const got = run(c);
    assert.equal(got.verdicts.length, c.expect.length);
    c.expect.forEach((want, i) => {
      const { id, result, at } = got.verdicts[i];
      assert.equal(id, i + 1);
      assert.equal(core.outcomeName(result.outcome), want.outcome);
      assert.equal(result.late, want.late ?? false);
      if (result.late)
        assert.equal(result.answeredAfterMs, want.after);
      if (want.detail !== undefined)
        assert.equal(result.detail, want.detail);
      if (want.words !== undefined)
        assert.equal(wordsFor(c.commands[i].run, result), want.words);
      if (want.at !== undefined)
        assert.equal(at, want.at);
    });
    if (c.writes)
      assert.deepEqual(got.writes, c.writes);
    if (c.opens !== undefined)
      assert.equal(got.opens, c.opens);
    if (c.closedAt !== undefined)
      assert.equal(got.closedAt, c.closedAt);
  });
}
