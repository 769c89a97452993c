// SPDX-License-Identifier: GPL-3.0-or-later
// Drives the core's protocol machine (LightExchange) for one port: opens,
// writes and closes the line when it asks, hands it every byte that arrives
// and every failure with the time it happened, and wakes it when its next
// timer is due. Every rule (frames, reading replies, windows, late answers,
// answers owed, verdicts) is the machine's; this only moves bytes and time.

import type { Core, ExchangeKind, ExchangeOutput, ExchangeResult, LightExchange, OwedAnswers } from '../core.js';
import type { ByteLine } from './byteline.js';
import { failureWords, heldElsewhere, lightLine, lineGone } from './byteline.js';

export interface ExchangeOrder {
  kind: ExchangeKind;
  programFrame?: Uint8Array;
  // The transfer's program frame is out; its answer is awaited.
  onProgramWritten?: () => void;
  // A frame did not leave in full (the desktop shows "エラー：" and the words).
  onWriteFailed?: (words: string) => void;
  // The port would not open: another program or tab holds it.
  onPortHeld?: () => void;
}

export interface Clock {
  now(): number;
  setTimeout(run: () => void, ms: number): unknown;
  clearTimeout(handle: unknown): void;
}

const realClock: Clock = {
  now: () => performance.now(),
  setTimeout: (run, ms) => setTimeout(run, ms),
  clearTimeout: (handle) => clearTimeout(handle as number),
};

interface Pending {
  order: ExchangeOrder;
  done: (result: ExchangeResult) => void;
}

export class PortSession {
  private readonly exchange: LightExchange;
  private readonly owed: OwedAnswers;
  private readonly pending = new Map<number, Pending>();
  private nextId = 1;
  private current = 0;
  private timer: unknown = null;
  // Counts the line's openings: what an earlier opening reports comes too late to count.
  private opening = 0;

  constructor(private readonly core: Core, private readonly line: ByteLine, private readonly clock: Clock = realClock) {
    this.exchange = new core.LightExchange();
    this.owed = new core.OwedAnswers();
    line.onData = (bytes) => this.feed((now) => this.exchange.received(bytes, now));
    line.onReadFailed = (why) => this.feed((now) => this.exchange.readFailed(why, now));
    line.onLost = (why) => this.feed((now) => this.exchange.lineLost(why, now));
  }

  busy(): boolean {
    return this.exchange.busy();
  }

  // Runs the exchange; one under way is ended first (reported as interrupted).
  run(order: ExchangeOrder): Promise<ExchangeResult> {
    const id = this.nextId++;
    const result = new Promise<ExchangeResult>((done) => this.pending.set(id, { order, done }));
    this.current = id;
    const request = { id, kind: order.kind, programFrame: order.programFrame ?? new Uint8Array() };
    this.feed((now) => this.exchange.run(request, this.owed, now));
    return result;
  }

  // Ends the exchange under way, if any, and closes the line.
  abort(): void {
    this.feed((now) => this.exchange.abort(this.current, now));
  }

  // Hands the machine an event, then carries out what it asks and sets its timer.
  // A timer that should have fired already (a page in the background has its
  // timers slowed) is handled first, so the event meets the machine as it
  // stands at that moment.
  private feed(event: (now: number) => void): void {
    const now = this.clock.now();
    const due = this.exchange.wakeAt();
    if (due !== null && due <= now)
      this.exchange.tick(now);
    event(now);
    for (let output = this.exchange.poll(); output; output = this.exchange.poll())
      this.carryOut(output);
    this.wakeLater();
  }

  private carryOut(output: ExchangeOutput): void {
    const kinds = this.core.ExchangeOutputKind;
    switch (output.kind) {
    case kinds.open: return this.open();
    case kinds.write: return this.write(output.bytes);
    case kinds.close: return this.close();
    case kinds.programWritten: return this.pending.get(output.id)?.order.onProgramWritten?.();
    case kinds.failed: return this.pending.get(output.id)?.order.onWriteFailed?.(output.result.detail);
    case kinds.finished: return this.finished(output.id, output.result);
    }
    // Lingering: the line simply stays open; nothing to show.
  }

  private open(): void {
    const opening = ++this.opening;
    this.line.open(lightLine).then(
      () => this.whileOpening(opening, (now) => this.exchange.opened(now)),
      (error) => this.whileOpening(opening, (now) => {
        if (heldElsewhere(error))
          this.pending.get(this.current)?.order.onPortHeld?.();
        this.exchange.openFailed(false, failureWords(error), now);
      }));
  }

  private write(bytes: Uint8Array): void {
    const opening = this.opening;
    this.line.write(bytes).then(
      () => this.whileOpening(opening, (now) => this.exchange.written(now)),
      (error) => this.whileOpening(opening, (now) => (lineGone(error)
        ? this.exchange.lineLost(failureWords(error), now)
        : this.exchange.writeFailed(failureWords(error), now))));
  }

  private close(): void {
    ++this.opening;
    void this.line.close();
  }

  private whileOpening(opening: number, event: (now: number) => void): void {
    if (opening === this.opening)
      this.feed(event);
  }

  private finished(id: number, result: ExchangeResult): void {
    const pending = this.pending.get(id);
    this.pending.delete(id);
    pending?.done(result);
  }

  private wakeLater(): void {
    if (this.timer !== null)
      this.clock.clearTimeout(this.timer);
    this.timer = null;
    const due = this.exchange.wakeAt();
    if (due === null)
      return;
    this.timer = this.clock.setTimeout(() => {
      this.timer = null;
      this.feed((now) => this.exchange.tick(now));
    }, Math.max(0, due - this.clock.now()));
  }
}
