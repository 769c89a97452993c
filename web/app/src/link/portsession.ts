// SPDX-License-Identifier: GPL-3.0-or-later
// Runs exchanges with the light on one line, as the desktop's link does:
// each stage closes whatever is open, opens the line, writes, waits for the
// first whole reply frame within the command's window, and closes; a probe
// makes its five rounds on one opening, a transfer sends its Stop and its
// program on two. Input waiting before a command is taken away just before
// it goes out, and an answer that comes late for an earlier command is
// recognised as such (OwedAnswers). A line that goes away ends the exchange.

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
  const probe: Round = { frame: probeFrame(), family: 8, accepting: reply.ack2, refusing: reply.nak2, windowMs: readTotalMs };
  const start: Round = { frame: startFrame(), family: 4, accepting: reply.ack1, refusing: reply.nak1, windowMs: readTotalMs };
  const stop: Round = { frame: stopFrame(), family: 4, accepting: reply.ack1, refusing: reply.nak1, windowMs: readTotalMs };
  const stage = (rounds: Round[], reported = true, announcesWrite = false): Stage => ({ rounds, reported, announcesWrite });
  const probeStage = stage(Array.from({ length: probeRounds }, () => probe));
  // The quiet Stop is awaited too, though nothing is shown of its answer, so
  // that the answer cannot arrive in the middle of the next command.
  const quietStop = stage([stop], false);
  switch (request.kind) {
  case 'probe': return [probeStage];
  case 'start': return [stage([start])];
  case 'stop': case 'quietStop': return [stage([stop])];
  case 'plugIn': return [probeStage, quietStop];
  case 'transfer': return [quietStop, stage([{ frame: request.programFrame!, family: 2, accepting: reply.ack,
    refusing: reply.nak, windowMs: transferAnswerMs }], true, true)];
  }
}

export class PortSession {
  private readonly reader = new ReplyReader();
  private readonly owed = new OwedAnswers();
  private waiting: { round: Round; done: (result: ExchangeResult, own: boolean) => void } | null = null;
  private timer: unknown = null;
  private token: { aborted: boolean } | null = null;
  private isOpen = false;

  constructor(private readonly line: ByteLine, private readonly timers: Timers = realTimers) {
    line.onData = (bytes) => {
      this.reader.append(bytes);
      if (this.waiting)
        this.decide();
    };
    line.onLost = (why) => {
      if (this.waiting)
        this.roundDone({ outcome: 'connectionLost', reply: '', detail: why }, false);
    };
  }

  busy(): boolean {
    return this.token !== null;
  }

  // Runs the exchange; one under way is ended first (reported as interrupted).
  async run(request: ExchangeRequest): Promise<ExchangeResult> {
    this.abort();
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
    return result;
  }

  // Ends the exchange under way, if any, and closes the line.
  abort(): void {
    if (!this.token)
      return;
    this.token.aborted = true;
    this.token = null;
    if (this.waiting)
      this.roundDone({ outcome: 'connectionLost', reply: '', detail: interrupted }, false);
    void this.closeLine();
  }

  private async closeLine(): Promise<void> {
    if (!this.isOpen)
      return;
    this.isOpen = false;
    await this.line.close().catch(() => undefined);
  }

  private async runStage(stage: Stage, request: ExchangeRequest, token: { aborted: boolean }): Promise<ExchangeResult> {
    await this.closeLine();
    try {
      await this.line.open(lightLine);
      this.isOpen = true;
    } catch (error) {
      return { outcome: 'portUnavailable', reply: '', detail: String((error as Error).message ?? error) };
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
    await this.closeLine();
    return result;
  }

  private dropStaleInput(): void {
    // Whatever waits now came before this command: answers owed to earlier
    // commands are settled by it, anything else is thrown away.
    for (;;) {
      const step = this.reader.next();
      if (step.kind !== 'frame')
        break;
      this.owed.settle(family(step.frame), this.timers.now());
    }
    this.reader.clear();
  }

  private async runRound(round: Round, stage: Stage, request: ExchangeRequest,
    token: { aborted: boolean }): Promise<ExchangeResult> {
    this.dropStaleInput();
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
    this.timer = this.timers.setTimeout(() => this.windowEnded(), round.windowMs);
    this.decide();
    return answered;
  }

  private decide(): void {
    const current = this.waiting!.round;
    for (;;) {
      const step = this.reader.next();
      if (step.kind === 'needMore')
        return;
      if (step.kind === 'notAFrame') {
        this.roundDone({ outcome: 'garbled', reply: replyText(step.frame), detail: '' }, false);
        return;
      }
      const f = family(step.frame);
      // A frame owed to an earlier command is its late answer, not ours.
      if (this.owed.settle(f, this.timers.now()) || f !== current.family)
        continue;
      const text = replyText(step.frame);
      this.roundDone({ outcome: judgeReply(text, current.accepting, current.refusing), reply: text, detail: '' }, true);
      return;
    }
  }

  private windowEnded(): void {
    this.timer = null;
    if (!this.waiting)
      return;
    const partial = this.reader.pending();
    this.roundDone(partial.length === 0 ? { outcome: 'noAnswer', reply: '', detail: '' }
      : { outcome: 'garbled', reply: replyText(partial), detail: '' }, false);
  }

  private roundDone(result: ExchangeResult, own: boolean): void {
    if (this.timer !== null) {
      this.timers.clearTimeout(this.timer);
      this.timer = null;
    }
    const waiting = this.waiting;
    this.waiting = null;
    this.reader.clear();
    if (!waiting)
      return;
    if (!own)
      this.owed.owe(waiting.round.family, this.timers.now());
    waiting.done(result, own);
  }
}
