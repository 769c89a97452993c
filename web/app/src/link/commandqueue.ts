// SPDX-License-Identifier: GPL-3.0-or-later
// The light's jobs (the plug-in checks and the pupil's commands) one at a
// time, in the order they were given: a command given while another runs
// waits for it instead of being lost. A job ends when its exchanges end, and
// each exchange ends within the protocol machine's bounds, so nothing waits
// for ever; a job that fails does not hold up the next.

export class CommandQueue {
  private tail: Promise<unknown> = Promise.resolve();
  private waiting = 0;

  // Runs job once every job given before it has ended.
  run<T>(job: () => Promise<T>): Promise<T> {
    ++this.waiting;
    const result = this.tail.then(job).finally(() => --this.waiting);
    this.tail = result.catch(() => undefined);
    return result;
  }

  // No job runs or waits.
  idle(): boolean {
    return this.waiting === 0;
  }
}
