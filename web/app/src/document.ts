// SPDX-License-Identifier: GPL-3.0-or-later
// The program on the page: it owns the one core Program and runs every
// gesture through the core's history, which decides what makes a step,
// what merges, what is dropped and each step's name (as the desktop's);
// this only tells its listeners after each change. Undo and redo set
// modified as the gesture they take back or repeat did.

import type { History, Program } from './core.js';
import { trPhrase } from './i18n.js';

export interface Clock {
  now(): number;
}

// The operation a gesture runs (the core's name for it, as on the desktop:
// placeColor, setTimeCode, clickSound ...), with its step, column or slot,
// the tile placed, and the switch's new state or whether a panel was shown
// before its toggle. '' for a gesture that has no name (a press).
export interface GestureStep {
  op: string;
  index?: number;
  tile?: string;
  flag?: boolean;
}

export type ChangeKind = 'edit' | 'replaced' | 'modified';

export class ProgramDocument {
  private readonly listeners: ((kind: ChangeKind) => void)[] = [];

  constructor(readonly program: Program, private readonly history: History,
    private readonly clock: Clock = { now: () => performance.now() }) {}

  onChange(listener: (kind: ChangeKind) => void): void {
    this.listeners.push(listener);
  }

  edit(step: GestureStep | '', gesture: (program: Program) => void): void {
    const before = this.program.clone();
    const marks = this.program.modifiedMarks();
    gesture(this.program);
    const named = step === '' ? { op: '' } : step;
    this.history.record(before, this.program, this.program.modifiedMarks() !== marks, named.op, named.index ?? 0,
      named.tile ?? '', named.flag ?? false, this.clock.now());
    before.delete();
    this.emit('edit');
  }

  canUndo(): boolean {
    return this.history.canUndo();
  }

  canRedo(): boolean {
    return this.history.canRedo();
  }

  undoText(): string {
    return trPhrase('ProgramDocument', this.history.undoName());
  }

  redoText(): string {
    return trPhrase('ProgramDocument', this.history.redoName());
  }

  // Steps kept, done and undone.
  stepCount(): number {
    return this.history.count();
  }

  undo(): void {
    if (this.history.undoInto(this.program))
      this.emit('edit');
  }

  redo(): void {
    if (this.history.redoInto(this.program))
      this.emit('edit');
  }

  // Open: the program read from a file becomes the document's, and the
  // history starts again.
  replace(opened: Program): void {
    this.program.replaceWith(opened);
    this.history.clear();
    this.emit('replaced');
  }

  setModified(modified: boolean): void {
    this.program.setModified(modified);
    this.emit('modified');
  }

  private emit(kind: ChangeKind): void {
    for (const listener of this.listeners)
      listener(kind);
  }
}
