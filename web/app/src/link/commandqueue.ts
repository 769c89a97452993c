// SPDX-License-Identifier: GPL-3.0-or-later
// The light's jobs (the plug-in checks and the pupil's commands) run as the
// core's CommandTurns says: one at a time, in the order given, and a command
// the same as one running or waiting is not run again. This only holds each
// job's promise until its turn. A job ends when its exchanges end, and each
// exchange ends within the protocol machine's bounds, so nothing waits for
// ever; a job that fails does not hold up the next.

import type { CommandTurns, Core, LightCommand } from '../core.js';

export class CommandQueue {
  private readonly turns: CommandTurns;
  // The jobs taken and not yet started, in the order the core keeps them.
  private readonly jobs: (() => void)[] = [];

  constructor(core: Core) {
    this.turns = new core.CommandTurns();
  }

  // Runs job in its turn; a command the core refuses never runs, and its
  // promise resolves at once with undefined.
  run<T>(command: LightCommand, job: () => Promise<T>): Promise<T | undefined> {
    if (!this.turns.give(command))
      return Promise.resolve(undefined);
    return new Promise<T>((resolve, reject) => {
      // The turn ends before the caller hears of the end, so it finds the queue as it is then.
      this.jobs.push(() => {
        Promise.resolve().then(job).then(
          (value) => { this.ended(); resolve(value); },
          (error: unknown) => { this.ended(); reject(error); });
      });
      this.startNext();
    });
  }

  // No job runs or waits.
  idle(): boolean {
    return this.turns.idle();
  }

  private ended(): void {
    this.turns.ended();
    this.startNext();
  }

  private startNext(): void {
    if (this.turns.next() !== null)
      this.jobs.shift()!();
  }
}
