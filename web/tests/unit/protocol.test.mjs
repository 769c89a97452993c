// SPDX-License-Identifier: GPL-3.0-or-later
// The light's protocol in the page, piece by piece: the command frames, the
// reply reader's decisions, the late answers owed per port, the verdict words.
import assert from 'node:assert/strict';
import { join } from 'node:path';
import { test } from 'node:test';
import { jsDir } from '../harness.mjs';

const protocol = await import(join(jsDir, 'link/protocol.js'));
const { ReplyReader, replyText } = await import(join(jsDir, 'link/replyreader.js'));
const { OwedAnswers } = await import(join(jsDir, 'link/owedanswers.js'));

test('the command frames are the desktop\'s', () => {
  assert.deepEqual([...protocol.probeFrame()], [8, 65, 255, 190, 9]);
  assert.deepEqual([...protocol.startFrame()], [4, 100, 255, 155, 5]);
  assert.deepEqual([...protocol.stopFrame()], [4, 101, 255, 154, 5]);
});

const readerRows = [
  { name: 'a whole Ack', input: [2, 6, 255, 249, 3], steps: [['frame', [2, 6, 255, 249, 3]], ['needMore']], held: [] },
  { name: 'a frame in two pieces', input: [4, 7, 255], steps: [['needMore']], held: [4, 7, 255] },
  { name: 'a wrong check byte is passed over', input: [2, 6, 255, 163, 3], steps: [['needMore']], held: [2, 6, 255, 163, 3] },
  { name: 'text that is no frame', input: [36, 71, 80], steps: [['needMore']], held: [36, 71, 80] },
  { name: 'a frame after noise', input: [36, 13, 4, 7, 255, 248, 5], steps: [['frame', [4, 7, 255, 248, 5], [36, 13]], ['needMore']],
    held: [] },
  { name: 'two frames back to back', input: [4, 7, 255, 248, 5, 8, 10, 255, 245, 9],
    steps: [['frame', [4, 7, 255, 248, 5]], ['frame', [8, 10, 255, 245, 9]], ['needMore']], held: [] },
];
for (const row of readerRows) {
  test(`reply reader: ${row.name}`, () => {
    const reader = new ReplyReader();
    reader.append(row.input);
    for (const [kind, frame, skipped] of row.steps) {
      const step = reader.next();
      assert.equal(step.kind, kind);
      if (frame)
        assert.deepEqual(step.frame, frame);
      if (skipped)
        assert.deepEqual(step.skipped, skipped);
    }
    assert.deepEqual(reader.held(), row.held);
  });
}

test('reply texts read as the desktop writes them', () => {
  assert.equal(replyText([2, 6, 255, 249, 3]), protocol.reply.ack);
  assert.equal(protocol.judgeReply(protocol.reply.nak1, protocol.reply.ack1, protocol.reply.nak1), 'refused');
  assert.equal(protocol.judgeReply('', protocol.reply.ack1, protocol.reply.nak1), 'noAnswer');
  assert.equal(protocol.judgeReply('-4-7-255', protocol.reply.ack1, protocol.reply.nak1), 'garbled');
});

test('a late answer settles the oldest debt of its family, and debts lapse', () => {
  const owed = new OwedAnswers();
  owed.owe(4, 0);
  owed.owe(2, 100);
  assert.equal(owed.settle(8, 200), false);
  assert.equal(owed.settle(4, 300), true);
  assert.equal(owed.settle(4, 300), false);
  assert.equal(owed.owes(2, 3099), true);
  assert.equal(owed.owes(2, 3100), false);
});

const verdictRows = [
  ['accepted', 'Transferred', 'Start', 'Stop'],
  ['refused', 'Refused', 'Not started: Refused', 'Not stopped: Refused'],
  ['noAnswer', 'No answer', 'Not started: No answer', 'Not stopped: No answer'],
  ['garbled', 'Bad answer', 'Not started: Bad answer', 'Not stopped: Bad answer'],
  ['connectionLost', 'Connection lost', 'Not started: Connection lost', 'Not stopped: Connection lost'],
];
test('late answers are named with their time', () => {
  const late = { outcome: 'accepted', reply: protocol.reply.ack1, detail: '', late: true, answeredAfterMs: 1460 };
  assert.equal(protocol.transferStatusText(late), 'Transferred, late after 1.5 s');
  assert.equal(protocol.runNoticeText(true, late), 'Start: the light answered late, after 1.5 s');
  assert.equal(protocol.runNoticeText(false, { ...late, outcome: 'refused' }), 'Not stopped: Refused; the light answered late, after 1.5 s');
});

for (const [outcome, transfer, start, stop] of verdictRows) {
  test(`verdict words for ${outcome}`, () => {
    assert.equal(protocol.transferStatusText(outcome), transfer);
    assert.equal(protocol.runNoticeText(true, outcome), start);
    assert.equal(protocol.runNoticeText(false, outcome), stop);
  });
}
