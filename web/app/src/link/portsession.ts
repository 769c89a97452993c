// SPDX-License-Identifier: GPL-3.0-or-later
// Runs exchanges with the light on one line, as the desktop's link does:
// each stage closes whatever is open, opens the line, writes, waits for the
// first whole reply frame within the command's window, and closes; a probe
// makes its five rounds on one opening, a transfer sends its Stop and its
// program on two. Input waiting before a command is taken away just before
// it goes out, and an answer that comes late for an earlier command is
// recognised as such (OwedAnswers). Start, Stop and the program wait past
// their window up to the late-answer limit, and an answer then is reported
// as late. While an answer is still owed the line stays open (closing it
// could lose that answer) until the debt lapses or the next exchange takes
// it over. A line that goes away ends the exchange.

import type { ByteLine } from './byteline.js';
import { lightLine } from './byteline.js';
import { OwedAnswers } from './owedanswers.js';
import type { ExchangeResult } from './protocol.js';
import { judgeReply, probeFrame, reply, startFrame, stopFrame } from './protocol.js';
import { family, replyText, ReplyReader } from './replyreader.js';

export type ExchangeKind = 'probe' | 'start' | 'stop' | 'quietStop' | 'plugIn' | 'transfer';

export interface ExchangeRequest {
  kind: ExchangeKind;
  programFrame?: Uint8Array;
  // The transfer's program frame is out; its answer is awaited.
  onProgramWritten?: () => void;
  // A frame did not leave in full (the desktop shows "エラー：" and the words).
  onWriteFailed?: (description: string) => void;
}

export interface Timers {
  now(): number;
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

const realTimers: Timers = {
  now: () => performance.now(),
  setTimeout: (run, ms) => setTimeout(run, ms),
  clearTimeout: (handle) => clearTimeout(handle as number),
};

interface Round {
  frame: Uint8Array;
  family: number;
  accepting: string;
  refusing: string;
  windowMs: number;
  waitsLate: boolean;  // waits past its window, up to the late-answer limit
}

interface Stage {
  rounds: Round[];
  reported: boolean;
  announcesWrite: boolean;
}

export const readTotalMs = 256;
export const probeRounds = 5;
// The transfer window's one-second animation, then one short command's window.
export const transferAnswerMs = 1000 + readTotalMs;
export const interrupted = 'The exchange was interrupted';

function stagesFor(request: ExchangeRequest): Stage[] {
  const short = { windowMs: readTotalMs };
  const probe: Round = { frame: probeFrame(), family: 8, accepting: reply.ack2, refusing: reply.nak2, ...short, waitsLate: false };
  const start: Round = { frame: startFrame(), family: 4, accepting: reply.ack1, refusing: reply.nak1, ...short, waitsLate: true };
  const stop: Round = { frame: stopFrame(), family: 4, accepting: reply.ack1, refusing: reply.nak1, ...short, waitsLate: true };
  // The quiet Stop is awaited for its window, though nothing is shown of its
  // answer; an answer later than that stays owed.
  const quietStopRound: Round = { ...stop, waitsLate: false };
  const stage = (rounds: Round[], reported = true, announcesWrite = false): Stage => ({ rounds, reported, announcesWrite });
  const probeStage = stage(Array.from({ length: probeRounds }, () => probe));
  const quietStop = stage([quietStopRound], false);
  switch (request.kind) {
  case 'probe': return [probeStage];
  case 'start': return [stage([start])];
  case 'stop': return [stage([stop])];
  case 'quietStop': return [stage([quietStopRound])];
  case 'plugIn': return [probeStage, quietStop];
  case 'transfer': return [quietStop, stage([{ frame: request.programFrame!, family: 2, accepting: reply.ack,
    refusing: reply.nak, windowMs: transferAnswerMs, waitsLate: true }], true, true)];
  }
}

export class PortSession {
  private readonly reader = new ReplyReader();
  private readonly owed = new OwedAnswers();
  private waiting: { round: Round; done: (result: ExchangeResult, own: boolean) => void } | null = null;
  private timer: unknown = null;
  private linger: unknown = null;
  private token: { aborted: boolean } | null = null;
  private isOpen = false;
  private sentAt = 0;
  private pastWindow = false;
  // Wakes a round holding its frame back while an answer of its family is owed.
  private holding: (() => void) | null = null;

  constructor(private readonly line: ByteLine, private readonly timers: Timers = realTimers) {
    line.onData = (bytes) => {
      this.reader.append(bytes);
      if (this.waiting) {
        this.decide();
      } else if (this.holding) {
        this.holding();  // perhaps the answer owed: the round looks again
      } else if (!this.token && this.isOpen) {
        // Lingering for a late answer: it settles its debt and is dropped.
        this.settleLateAnswers();
        this.reader.clear();
        if (!this.owed.owesAnything(this.timers.now()))
          this.lingerEnded();
      }
    };
    line.onLost = (why) => {
      this.holding?.();  // the frame then finds the line gone
      if (this.waiting)
        this.roundDone({ outcome: 'connectionLost', reply: '', detail: why }, false);
      else if (!this.token)
        this.lingerEnded();
    };
  }

  busy(): boolean {
    return this.token !== null;
  }

  // Runs the exchange; one under way is ended first (reported as interrupted).
  async run(request: ExchangeRequest): Promise<ExchangeResult> {
    this.abort();
    this.stopLinger();
    const token = { aborted: false };
    this.token = token;
    const stages = stagesFor(request);
    let result: ExchangeResult = { outcome: 'portUnavailable', reply: '', detail: '' };
    for (const stage of stages) {
      const stageResult = await this.runStage(stage, request, token);
      if (token.aborted)
        return { outcome: 'connectionLost', reply: '', detail: interrupted };
      if (stage.reported || stages.length === 1)
        result = stageResult;
    }
    this.token = null;
    this.lingerOrClose();
    return result;
  }

  // Ends the exchange under way, if any, and closes the line.
  abort(): void {
    if (!this.token)
      return;
    this.token.aborted = true;
    this.token = null;
    this.holding?.();
    if (this.waiting)
      this.roundDone({ outcome: 'connectionLost', reply: '', detail: interrupted }, true);
    void this.closeLine();
  }

  private async closeLine(): Promise<void> {
    this.stopLinger();
    if (!this.isOpen)
      return;
    this.isOpen = false;
    await this.line.close().catch(() => undefined);
  }

  private owesAnything(): boolean {
    return this.owed.owesAnything(this.timers.now());
  }

  private stopLinger(): void {
    if (this.linger !== null) {
      this.timers.clearTimeout(this.linger);
      this.linger = null;
    }
  }

  // After an exchange: the line stays open while an answer is owed.
  private lingerOrClose(): void {
    const lapse = this.isOpen ? this.owed.nextLapse(this.timers.now()) : null;
    if (lapse === null) {
      void this.closeLine();
      return;
    }
    this.stopLinger();
    this.linger = this.timers.setTimeout(() => {
      this.linger = null;
      this.lingerEnded();
    }, Math.max(0, lapse - this.timers.now()));
  }

  private lingerEnded(): void {
    if (this.token)
      return;
    if (this.isOpen && this.owesAnything())
      this.lingerOrClose();
    else
      void this.closeLine();
  }

  private async runStage(stage: Stage, request: ExchangeRequest, token: { aborted: boolean }): Promise<ExchangeResult> {
    // An opening kept for an answer still owed goes on: closing it could lose that answer.
    if (!(this.isOpen && this.owesAnything())) {
      await this.closeLine();
      try {
        await this.line.open(lightLine);
        this.isOpen = true;
      } catch (error) {
        return { outcome: 'portUnavailable', reply: '', detail: String((error as Error).message ?? error) };
      }
    }
    if (token.aborted) {
      await this.closeLine();
      return { outcome: 'connectionLost', reply: '', detail: interrupted };
    }
    let result: ExchangeResult = { outcome: 'noAnswer', reply: '', detail: '' };
    for (const round of stage.rounds) {
      result = await this.runRound(round, stage, request, token);
      // Silence, a lost line or a frame that did not leave end this opening's rounds.
      if (token.aborted || result.outcome === 'noAnswer' || result.outcome === 'connectionLost'
        || result.outcome === 'writeFailed')
        break;
    }
    if (!this.owesAnything())
      await this.closeLine();
    return result;
  }

  private settleLateAnswers(): void {
    for (;;) {
      const step = this.reader.next();
      if (step.kind !== 'frame')
        break;
      this.owed.settle(family(step.frame), this.timers.now());
    }
  }

  private dropStaleInput(): void {
    // Whatever waits now came before this command: answers owed to earlier
    // commands are settled by it, anything else is thrown away.
    this.settleLateAnswers();
    this.reader.clear();
  }

  // The light's answers name no command: while an earlier command of this
  // family is still owed its answer, this one's answer would be taken for that
  // one, round after round (a light switched on after a probe went unanswered
  // would never be found). The frame waits until the debt is paid or lapses.
  private async waitForOwed(family: number, token: { aborted: boolean }): Promise<void> {
    while (!token.aborted && this.isOpen && this.owed.owes(family, this.timers.now())) {
      const lapse = this.owed.nextLapse(this.timers.now()) ?? this.timers.now();
      await new Promise<void>((resolve) => {
        const timer = this.timers.setTimeout(() => resolve(), Math.max(0, lapse - this.timers.now()));
        this.holding = () => { this.timers.clearTimeout(timer); resolve(); };
      });
      this.holding = null;
      this.dropStaleInput();  // what came meanwhile may pay the debt
    }
  }

  private async runRound(round: Round, stage: Stage, request: ExchangeRequest,
    token: { aborted: boolean }): Promise<ExchangeResult> {
    this.dropStaleInput();
    await this.waitForOwed(round.family, token);
    if (token.aborted)
      return { outcome: 'connectionLost', reply: '', detail: interrupted };
    const answered = new Promise<ExchangeResult>((resolve) => {
      this.waiting = { round, done: (result) => resolve(result) };
    });
    try {
      await this.line.write(round.frame);
    } catch (error) {
      const words = String((error as Error).message ?? error);
      if (!this.waiting)
        return answered;  // the line went away meanwhile: already decided
      if ((error as DOMException).name === 'NetworkError') {
        this.roundDone({ outcome: 'connectionLost', reply: '', detail: words }, false);
        return answered;
      }
      this.waiting = null;
      request.onWriteFailed?.(words);
      return { outcome: 'writeFailed', reply: '', detail: words };
    }
    if (!this.waiting || token.aborted)
      return answered;
    if (stage.announcesWrite)
      request.onProgramWritten?.();
    if (!this.waiting || token.aborted)
      return answered;
    this.sentAt = this.timers.now();
    this.pastWindow = false;
    this.timer = this.timers.setTimeout(() => this.windowEnded(), round.windowMs);
    // Bytes that came while the frame drained are judged now that they are awaited.
    this.decide();
    return answered;
  }

  private answered(text: string): ExchangeResult {
    const current = this.waiting!.round;
    const result: ExchangeResult = { outcome: judgeReply(text, current.accepting, current.refusing), reply: text, detail: '' };
    if (this.pastWindow) {
      result.late = true;
      result.answeredAfterMs = Math.round(this.timers.now() - this.sentAt);
    }
    return result;
  }

  private decide(): void {
    const current = this.waiting!.round;
    for (;;) {
      const step = this.reader.next();
      if (step.kind === 'needMore')
        return;
      const f = family(step.frame);
      // A frame owed to an earlier command is its late answer, not ours.
      if (this.owed.settle(f, this.timers.now()))
        continue;
      const text = replyText(step.frame);
      // A whole frame of another family answers nothing we asked: a bad answer.
      this.roundDone(f === current.family ? this.answered(text) : { outcome: 'garbled', reply: text, detail: '' }, false);
      return;
    }
  }

  private windowEnded(): void {
    this.timer = null;
    if (!this.waiting)
      return;
    const held = this.reader.held();
    if (held.length > 0) {
      // Noise or part of a frame answered this round; it is never owed again.
      this.roundDone({ outcome: 'garbled', reply: replyText(held), detail: '' }, false);
      return;
    }
    const round = this.waiting.round;
    if (round.waitsLate && !this.pastWindow) {
      this.pastWindow = true;
      this.timer = this.timers.setTimeout(() => this.windowEnded(),
        Math.max(0, this.sentAt + OwedAnswers.lateLimitMs - this.timers.now()));
      return;
    }
    // A round that waited up to the limit owes nothing more; one that stopped
    // at its window may still be answered.
    this.roundDone({ outcome: 'noAnswer', reply: '', detail: '' }, !round.waitsLate);
  }

  private roundDone(result: ExchangeResult, owed: boolean): void {
    if (this.timer !== null) {
      this.timers.clearTimeout(this.timer);
      this.timer = null;
    }
    const waiting = this.waiting;
    this.waiting = null;
    this.reader.clear();
    if (!waiting)
      return;
    if (owed)
      this.owed.owe(waiting.round.family, this.timers.now());
    waiting.done(result, !owed);
  }
}
