// SPDX-License-Identifier: GPL-3.0-or-later
// The light's protocol as the page runs it: the core's exchange machine on a
// virtual clock against scripted lights (what it writes, when it gives up,
// what it concludes, what stays owed), its words through the page's tr(),
// and the page's driver (PortSession) and Web Serial line around it.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import { distDir, jsDir, rootDir } from '../harness.mjs';
import { parseTs } from '../../app/tsfile.mjs';

const coreDir = join(distDir, 'core');
const { default: KovraCore } = await import(join(coreDir, 'kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(coreDir, 'kovracore.wasm')) });
const i18n = await import(join(jsDir, 'i18n.js'));
i18n.useCorePhrases(core);
const { PortSession } = await import(join(jsDir, 'link/portsession.js'));
const { WebSerialLine } = await import(join(jsDir, 'link/webserialline.js'));

const frames = { probe: [8, 65, 255, 190, 9], start: [4, 100, 255, 155, 5], stop: [4, 101, 255, 154, 5] };
const replies = { ack: [2, 6, 255, 249, 3], nak: [2, 21, 255, 234, 3], ack1: [4, 7, 255, 248, 5], nak1: [4, 22, 255, 233, 5],
  ack2: [8, 10, 255, 245, 9] };
const program = Uint8Array.from({ length: 79 }, (_v, i) => (i === 0 ? 2 : i % 7));
const outputKind = (output) => Object.keys(core.ExchangeOutputKind).find((k) => core.ExchangeOutputKind[k] === output.kind);
const english = (phrase) => {
  i18n.useTranslations('en', {});
  return i18n.trPhrase('LinkOutcome', phrase);
};

// A light on a virtual clock. answer(frame) says what it sends back for a
// frame: { bytes, after } or null; takesBytes false makes a write that never ends.
function runOnClock(kind, answer, { takesBytes = true, programFrame = new Uint8Array(), owed = new core.OwedAnswers(),
  startAt = 1000 } = {}) {
  const exchange = new core.LightExchange();
  const log = { writes: [], outputs: [], result: null, endedAt: 0 };
  let now = startAt;
  let open = false;
  const due = [];  // [time, event]
  const carryOut = () => {
    for (let output = exchange.poll(); output; output = exchange.poll()) {
      const name = outputKind(output);
      log.outputs.push(name);
      if (name === 'open') {
        due.push([now, () => { open = true; exchange.opened(now); }]);
      } else if (name === 'write') {
        const bytes = [...output.bytes];
        log.writes.push(bytes);
        if (!takesBytes)
          continue;
        const out = now + bytes.length + 1;
        due.push([out, () => exchange.written(now)]);
        const reply = answer(bytes);
        if (reply)
          due.push([out + reply.after, () => open && exchange.received(Uint8Array.from(reply.bytes), now)]);
      } else if (name === 'close') {
        open = false;
      } else if (name === 'finished') {
        log.result = output.result;
        log.endedAt = now;
      }
    }
  };
  exchange.run({ id: 7, kind: core.ExchangeKind[kind], programFrame }, owed, now);
  carryOut();
  while (!log.result) {
    const wake = exchange.wakeAt();
    due.sort((a, b) => a[0] - b[0]);
    const next = due.length && (wake === null || due[0][0] <= wake) ? due.shift() : [wake, () => exchange.tick(now)];
    assert.ok(next[0] !== null, 'the exchange waits for nothing yet has not ended');
    now = Math.max(now, next[0]);
    next[1]();
    carryOut();
  }
  log.lingering = exchange.lingering();
  exchange.delete();
  return log;
}

const answers = {
  light: (frame) => ({ bytes: frame[0] === 2 ? replies.ack : frame[0] === 4 ? replies.ack1 : replies.ack2, after: 5 }),
  silent: () => null,
  refusing: (frame) => ({ bytes: frame[0] === 4 ? replies.nak1 : replies.nak, after: 5 }),
  garbled: () => ({ bytes: [4, 7, 255, 163, 5], after: 5 }),
  cutOff: () => ({ bytes: [4, 7, 255], after: 5 }),
  late: (frame) => ({ bytes: frame[0] === 4 ? replies.ack1 : replies.ack, after: 1000 }),
  wrongFamily: () => ({ bytes: replies.ack2, after: 5 }),
  strayByte: (frame) => ({ bytes: [127, ...(frame[0] === 2 ? replies.ack : replies.ack1)], after: 5 }),
  tooLate: () => ({ bytes: replies.ack1, after: 3500 }),
};

const startRows = [
  { light: 'light', outcome: 'accepted', notice: 'Start', within: [0, 300] },
  { light: 'refusing', outcome: 'refused', notice: 'Not started: Refused', within: [0, 300] },
  { light: 'garbled', outcome: 'garbled', notice: 'Not started: Bad answer', within: [0, 300] },
  { light: 'cutOff', outcome: 'garbled', notice: 'Not started: Bad answer', within: [0, 300] },
  { light: 'wrongFamily', outcome: 'garbled', notice: 'Not started: Bad answer', within: [0, 300] },
  { light: 'strayByte', outcome: 'accepted', notice: 'Start', within: [0, 300] },
  { light: 'late', outcome: 'accepted', notice: 'Start: the light answered late, after 1.0 s', within: [1000, 1100] },
  { light: 'silent', outcome: 'noAnswer', notice: 'Not started: No answer', within: [3000, 3100] },
  { light: 'tooLate', outcome: 'noAnswer', notice: 'Not started: No answer', within: [3000, 3100] },
];
for (const row of startRows) {
  test(`Start to a ${row.light} light: ${row.notice}`, () => {
    const log = runOnClock('start', answers[row.light]);
    assert.deepEqual(log.writes, [frames.start]);
    assert.equal(core.outcomeName(log.result.outcome), row.outcome);
    assert.equal(english(core.runNotice(true, log.result, '.')), row.notice);
    const took = log.endedAt - 1000;
    assert.ok(took >= row.within[0] && took <= row.within[1], `ended after ${took} ms`);
    assert.equal(log.outputs.at(-1), 'finished');
    assert.ok(log.outputs.includes('close'), 'the port is closed again');
  });
}

test('a transfer: a quiet Stop, then the program on an opening of its own', () => {
  const log = runOnClock('transfer', answers.light, { programFrame: program });
  assert.deepEqual(log.writes, [frames.stop, [...program]]);
  assert.equal(log.outputs.filter((o) => o === 'open').length, 2);
  assert.ok(log.outputs.indexOf('programWritten') > log.outputs.lastIndexOf('write'));
  assert.equal(english(core.transferStatus(log.result, '.')), 'Transferred');
});

test('a late program answer is named with its time and the page\'s decimal separator', () => {
  // The program's window is the transfer window's second and one short window more.
  const lateProgram = (frame) => ({ bytes: frame[0] === 4 ? replies.ack1 : replies.ack, after: frame[0] === 4 ? 5 : 1460 });
  const log = runOnClock('transfer', lateProgram, { programFrame: program });
  assert.equal(log.result.late, true);
  assert.equal(english(core.transferStatus(log.result, ',')), 'Transferred, late after 1,5 s');
});

test('a light that takes no bytes: the write\'s bound ends the command, the port is closed, nothing is owed', () => {
  const owed = new core.OwedAnswers();
  const log = runOnClock('stop', answers.light, { takesBytes: false, owed });
  assert.equal(core.outcomeName(log.result.outcome), 'noAnswer');
  assert.equal(log.endedAt - 1000, core.writeBoundMs(5));
  assert.deepEqual(log.outputs.slice(-2), ['close', 'finished']);
  assert.equal(owed.owesAnything(log.endedAt), false);
  owed.delete();
});

test('an unanswered probe stays owed: the port lingers, and the next probe waits for the debt to lapse', () => {
  const owed = new core.OwedAnswers();
  const first = runOnClock('probe', answers.silent, { owed });
  assert.deepEqual(first.writes, [frames.probe], 'silence ends the rounds of an opening at once');
  assert.equal(core.outcomeName(first.result.outcome), 'noAnswer');
  assert.equal(first.lingering, true);
  assert.equal(owed.owes(8, first.endedAt), true);
  const second = runOnClock('probe', answers.light, { owed, startAt: first.endedAt });
  assert.ok(second.endedAt >= first.endedAt - 256 + core.exchangeTimes().lateLimitMs, 'held back until the debt lapsed');
  assert.equal(core.outcomeName(second.result.outcome), 'accepted');
  assert.deepEqual(second.writes, Array(core.exchangeTimes().probeRounds).fill(frames.probe));
  owed.delete();
});

test('a late answer settles the oldest debt of its family, and debts lapse', () => {
  const owed = new core.OwedAnswers();
  owed.owe(4, 0);
  owed.owe(2, 100);
  assert.equal(owed.settle(8, 200), false);
  assert.equal(owed.settle(4, 300), true);
  assert.equal(owed.settle(4, 300), false);
  assert.equal(owed.owes(2, 3099), true);
  assert.equal(owed.owes(2, 3100), false);
  assert.equal(owed.nextLapse(3100), -1);
  owed.delete();
});

test('the command frames and reply texts come from the core', () => {
  for (const command of ['probe', 'start', 'stop'])
    assert.deepEqual([...core.commandFrame(core.Command[command])], frames[command]);
  assert.equal(core.replyText(Uint8Array.from(replies.ack)), core.replyTexts().ack);
});

const verdictRows = [
  ['accepted', 'Transferred', 'Start', 'Stop'],
  ['refused', 'Refused', 'Not started: Refused', 'Not stopped: Refused'],
  ['noAnswer', 'No answer', 'Not started: No answer', 'Not stopped: No answer'],
  ['garbled', 'Bad answer', 'Not started: Bad answer', 'Not stopped: Bad answer'],
  ['connectionLost', 'Connection lost', 'Not started: Connection lost', 'Not stopped: Connection lost'],
  ['readFailed', 'Read failed', 'Not started: Read failed', 'Not stopped: Read failed'],
];
const resultOf = (outcome, more = {}) => ({ outcome: core.Outcome[outcome], reply: '', detail: '', late: false,
  answeredAfterMs: 0, ...more });
for (const [outcome, transfer, start, stop] of verdictRows) {
  test(`verdict words for ${outcome}`, () => {
    assert.equal(english(core.transferStatus(resultOf(outcome), '.')), transfer);
    assert.equal(english(core.runNotice(true, resultOf(outcome), '.')), start);
    assert.equal(english(core.runNotice(false, resultOf(outcome), '.')), stop);
  });
}

test('the words are translated piece by piece, numbers and replies are not', () => {
  const table = parseTs(readFileSync(join(rootDir, 'translations/kovra_de.ts'), 'utf8'));
  i18n.useTranslations('de', table);
  try {
    assert.equal(i18n.trPhrase('LinkOutcome', core.runNotice(false, resultOf('refused', { late: true, answeredAfterMs: 1460 }), ',')),
      'Nicht gestoppt: Abgelehnt; das Licht hat spät geantwortet, nach 1,5 s');
    assert.equal(i18n.trPhrase('LinkOutcome', core.transferStatus(resultOf('noAnswer'), ',')), 'Keine Antwort');
  } finally {
    i18n.useTranslations('en', {});
  }
});

// ---- The page's driver and line --------------------------------------------------

// A virtual clock whose timers run when advanced; slowedTo: no timer fires
// sooner than that, as in a page in the background.
function virtualClock(slowedTo = 0) {
  let now = 0;
  let timers = [];
  return {
    now: () => now,
    setTimeout: (run, ms) => {
      const timer = { at: now + Math.max(ms, slowedTo), run };
      timers.push(timer);
      return timer;
    },
    clearTimeout: (timer) => { timers = timers.filter((t) => t !== timer); },
    async advance(ms) {
      const until = now + ms;
      for (;;) {
        await new Promise((ok) => setImmediate(ok));
        timers.sort((a, b) => a.at - b.at);
        if (!timers.length || timers[0].at > until)
          break;
        const timer = timers.shift();
        now = timer.at;
        timer.run();
      }
      now = until;
      await new Promise((ok) => setImmediate(ok));
    },
  };
}

// A ByteLine whose writes never end (a device that takes no bytes), or are answered.
function scriptedLine(answer) {
  const line = { onData: null, onReadFailed: null, onLost: null, calls: [] };
  line.open = async () => { line.calls.push('open'); };
  line.close = async () => { line.calls.push('close'); };
  line.write = (bytes) => {
    line.calls.push([...bytes]);
    const reply = answer([...bytes]);
    if (reply === 'never')
      return new Promise(() => undefined);
    setImmediate(() => line.onData?.(Uint8Array.from(reply)));
    return Promise.resolve();
  };
  return line;
}

test('the driver carries out the machine\'s asks on its line and resolves with its verdict', async () => {
  const clock = virtualClock();
  const line = scriptedLine(() => replies.ack1);
  const session = new PortSession(core, line, clock);
  const result = session.run({ kind: core.ExchangeKind.start });
  await clock.advance(50);
  assert.equal(core.outcomeName((await result).outcome), 'accepted');
  assert.deepEqual(line.calls, ['open', frames.start, 'close']);
});

test('the driver closes a line whose write never ends, and the bound says "No answer"', async () => {
  const clock = virtualClock();
  const line = scriptedLine(() => 'never');
  const session = new PortSession(core, line, clock);
  let result = null;
  void session.run({ kind: core.ExchangeKind.stop }).then((r) => { result = r; });
  await clock.advance(core.writeBoundMs(5) - 1);
  assert.equal(result, null);
  await clock.advance(1);
  assert.equal(core.outcomeName(result.outcome), 'noAnswer');
  assert.deepEqual(line.calls, ['open', frames.stop, 'close']);
});

test('a write given up at a close fails only then, and does not count against the next opening\'s write', async () => {
  const clock = virtualClock();
  const line = scriptedLine(() => 'never');
  // As a Web Serial writer aborted by the close: the write fails a moment later.
  const hung = [];
  line.write = (bytes) => {
    line.calls.push([...bytes]);
    // The program's write is still under way when the Stop's fails.
    return bytes.length === 5 ? new Promise((_ok, fail) => hung.push(fail))
      : new Promise((ok) => setImmediate(() => setImmediate(ok)));
  };
  line.close = async () => {
    line.calls.push('close');
    hung.splice(0).forEach((fail) => setImmediate(() => fail(new DOMException('aborted', 'AbortError'))));
  };
  const session = new PortSession(core, line, clock);
  const failures = [];
  const result = session.run({ kind: core.ExchangeKind.transfer, programFrame: program,
    onWriteFailed: (words) => failures.push(words) });
  await clock.advance(core.exchangeTimes().lateLimitMs + 2000);
  assert.deepEqual(failures, []);
  assert.deepEqual(line.calls, ['open', frames.stop, 'close', 'open', [...program], 'close']);
  assert.equal(core.outcomeName((await result).outcome), 'noAnswer');
});

test('an answer after the window, while the page\'s timers are slowed, is still a late one', async () => {
  const clock = virtualClock(1000);
  const line = scriptedLine(() => []);
  const session = new PortSession(core, line, clock);
  const result = session.run({ kind: core.ExchangeKind.start });
  await clock.advance(500);
  line.onData(Uint8Array.from(replies.ack1));
  const ended = await result;
  assert.equal(core.outcomeName(ended.outcome), 'accepted');
  assert.equal(ended.late, true);
  assert.equal(ended.answeredAfterMs, 500);
});

test('the driver\'s abort ends the exchange as interrupted', async () => {
  const clock = virtualClock();
  const line = scriptedLine(() => 'never');
  const session = new PortSession(core, line, clock);
  const result = session.run({ kind: core.ExchangeKind.start });
  await clock.advance(10);
  session.abort();
  const ended = await result;
  assert.equal(core.outcomeName(ended.outcome), 'connectionLost');
  assert.equal(ended.detail, 'The exchange was interrupted');
});

// An opening that ends only after its bound (or never) gives no port; the
// close the machine then asks for follows the opening on the line, and what
// the opening says after that changes nothing.
for (const lateBy of [500, null]) {
  test(`an opening ${lateBy === null ? 'that never ends' : 'that ends after its bound'}: no port, the line is closed, nothing written`, async () => {
    const clock = virtualClock();
    const line = scriptedLine(() => replies.ack1);
    const bound = core.exchangeTimes().openBoundMs;
    line.open = () => {
      line.calls.push('open');
      return new Promise((ok) => lateBy !== null && clock.setTimeout(ok, bound + lateBy));
    };
    const session = new PortSession(core, line, clock);
    let result = null;
    void session.run({ kind: core.ExchangeKind.start }).then((r) => { result = r; });
    await clock.advance(bound - 1);
    assert.equal(result, null);
    await clock.advance(1);
    assert.equal(core.outcomeName(result.outcome), 'portUnavailable');
    assert.equal(result.detail, 'the port did not open in time');
    await clock.advance(1000);
    assert.deepEqual(line.calls, ['open', 'close']);
    assert.equal(session.busy(), false);
  });
}

// How Web Serial refuses an opening, and whether that means another program or tab holds the port.
const openRefusals = [
  ['InvalidStateError', 'The port is already open.', true],
  ['NetworkError', 'Failed to open serial port.', true],
  ['SecurityError', 'Access denied.', false],
  ['NotFoundError', 'The device is gone.', false],
];
for (const [name, message, held] of openRefusals) {
  test(`an opening refused with ${name}: no port${held ? ', held elsewhere' : ''}`, async () => {
    const clock = virtualClock();
    const line = scriptedLine(() => replies.ack1);
    line.open = async () => {
      line.calls.push('open');
      throw new DOMException(message, name);
    };
    const session = new PortSession(core, line, clock);
    let told = 0;
    const result = session.run({ kind: core.ExchangeKind.start, onPortHeld: () => ++told });
    await clock.advance(50);
    const ended = await result;
    assert.equal(core.outcomeName(ended.outcome), 'portUnavailable');
    assert.equal(ended.detail, message);
    assert.equal(told, held ? 1 : 0);
    assert.deepEqual(line.calls, ['open']);
  });
}

// A Web Serial port, as much as WebSerialLine uses of it.
function fakePort() {
  const port = new EventTarget();
  port.written = [];
  port.closed = false;
  port.newReadable = () => new ReadableStream({ start: (c) => { port.controller = c; } });
  port.open = async () => {
    port.readable = port.newReadable();
    port.writable = new WritableStream({
      write: (chunk, controller) => new Promise((_ok, fail) => {
        port.written.push([...chunk]);
        controller.signal.addEventListener('abort', () => fail(new DOMException('aborted', 'AbortError')));
      }),
    });
  };
  port.close = async () => {
    if (port.readable?.locked || port.writable?.locked)
      throw new DOMException('locked', 'InvalidStateError');
    port.closed = true;
  };
  return port;
}

const readErrorRows = [
  { name: 'FramingError', lost: false }, { name: 'ParityError', lost: false }, { name: 'BreakError', lost: false },
  { name: 'BufferOverrunError', lost: false }, { name: 'NetworkError', lost: true },
];
for (const row of readErrorRows) {
  test(`Web Serial line: a ${row.name} ${row.lost ? 'ends reading: the line is lost' : 'is told, and reading goes on'}`, async () => {
    const port = fakePort();
    const line = new WebSerialLine(port);
    const seen = [];
    line.onData = (bytes) => seen.push(['data', ...bytes]);
    line.onReadFailed = () => seen.push(['readFailed']);
    line.onLost = () => seen.push(['lost']);
    await line.open({ baudRate: 9600, dataBits: 8, stopBits: 1, parity: 'none' });
    port.controller.enqueue(Uint8Array.from([1]));
    await new Promise((ok) => setImmediate(ok));
    const failed = port.controller;
    if (!row.lost)
      port.readable = port.newReadable();  // the port gives a new stream after an error it survives
    failed.error(new DOMException('read error', row.name));
    await new Promise((ok) => setImmediate(ok));
    if (!row.lost)
      port.controller.enqueue(Uint8Array.from([2]));
    await new Promise((ok) => setImmediate(ok));
    assert.deepEqual(seen, row.lost ? [['data', 1], ['lost']] : [['data', 1], ['readFailed'], ['data', 2]]);
    await line.close();
    assert.equal(port.closed, true);
  });
}

test('Web Serial line: closing gives up a write the device never took, and the next opening waits for the close', async () => {
  const port = fakePort();
  const line = new WebSerialLine(port);
  await line.open({ baudRate: 9600, dataBits: 8, stopBits: 1, parity: 'none' });
  const write = line.write(Uint8Array.from(frames.stop));
  const writeEnded = write.then(() => 'written', () => 'given up');
  const closed = line.close();
  const reopened = line.open({ baudRate: 9600, dataBits: 8, stopBits: 1, parity: 'none' });
  await closed;
  assert.equal(port.closed, true);
  assert.equal(await writeEnded, 'given up');
  await reopened;
  assert.deepEqual(port.written, [frames.stop]);
  await line.close();
});
