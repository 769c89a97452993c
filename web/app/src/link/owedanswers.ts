// SPDX-License-Identifier: GPL-3.0-or-later
// Commands on one port whose answer has not come within their window. The
// light answers in the order it was asked, so a frame of a family that an
// earlier command is still owed belongs to that command, however late, and
// never to the command just sent. A debt lapses after lateLimitMs, the
// longest any answer is waited for, so a light that never answered cannot
// swallow the answers of later commands.

export class OwedAnswers {
  static readonly lateLimitMs = 3000;
  private debts: { family: number; lapses: number }[] = [];

  owe(family: number, now: number): void {
    this.lapse(now);
    this.debts.push({ family, lapses: now + OwedAnswers.lateLimitMs });
  }

  // True when a frame of this family settles an earlier command's debt.
  settle(family: number, now: number): boolean {
    this.lapse(now);
    const oldest = this.debts.findIndex((d) => d.family === family);
    if (oldest < 0)
      return false;
    this.debts.splice(oldest, 1);
    return true;
  }

  owes(family: number, now: number): boolean {
    this.lapse(now);
    return this.debts.some((d) => d.family === family);
  }

  owesAnything(now: number): boolean {
    this.lapse(now);
    return this.debts.length > 0;
  }

  // When the oldest debt lapses; null when nothing is owed.
  nextLapse(now: number): number | null {
    this.lapse(now);
    return this.debts.length ? this.debts[0].lapses : null;
  }

  private lapse(now: number): void {
    this.debts = this.debts.filter((d) => d.lapses > now);
  }
}
