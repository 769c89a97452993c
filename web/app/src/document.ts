// SPDX-License-Identifier: GPL-3.0-or-later
// The program on the page: it owns the one core Program, runs every gesture
// as one undo step (named as the desktop names it), and tells its listeners
// after each change. A gesture that changes nothing adds no step, though it
// may set modified as the editing rules say. Undo and redo set modified as
// the gesture they take back or repeat did. The rules are the core's.

import type { Program } from './core.js';

export interface Clock {
  now(): number;
}

interface UndoStep {
  text: string;
  before: Program;
  after: Program;
  setsModified: boolean;
  mergeKey: number;
  at: number;
}

export type ChangeKind = 'edit' | 'replaced' | 'modified';

export class ProgramDocument {
  static readonly undoLimit = 200;
  // Slider moves and time changes of one control that follow each other
  // within this time (one drag, one run of key presses) are one step.
  static readonly mergeWithinMs = 1500;

  private readonly steps: UndoStep[] = [];
  private done = 0;  // steps[0..done) are done, the rest can be redone
  private readonly listeners: ((kind: ChangeKind) => void)[] = [];

  constructor(readonly program: Program, private readonly clock: Clock = { now: () => Date.now() }) {}

  onChange(listener: (kind: ChangeKind) => void): void {
    this.listeners.push(listener);
  }

  edit(text: string, gesture: (program: Program) => void, mergeKey = 0): void {
    const before = this.program.clone();
    const marks = this.program.modifiedMarks();
    gesture(this.program);
    if (this.program.sameContent(before)) {
      before.delete();
      this.emit('edit');
      return;
    }
    const setsModified = this.program.modifiedMarks() !== marks;
    this.dropRedoable();
    const now = this.clock.now();
    const last = this.steps[this.done - 1];
    if (mergeKey > 0 && last && last.mergeKey === mergeKey && now - last.at <= ProgramDocument.mergeWithinMs) {
      before.delete();
      last.after.delete();
      last.after = this.program.clone();
      last.setsModified ||= setsModified;
      last.at = now;
    } else {
      this.steps.push({ text, before, after: this.program.clone(), setsModified, mergeKey, at: now });
      this.done = this.steps.length;
      while (this.steps.length > ProgramDocument.undoLimit) {
        const gone = this.steps.shift()!;
        gone.before.delete();
        gone.after.delete();
        this.done--;
      }
    }
    this.emit('edit');
  }

  canUndo(): boolean {
    return this.done > 0;
  }

  canRedo(): boolean {
    return this.done < this.steps.length;
  }

  undoText(): string {
    return this.canUndo() ? this.steps[this.done - 1].text : '';
  }

  redoText(): string {
    return this.canRedo() ? this.steps[this.done].text : '';
  }

  undo(): void {
    if (!this.canUndo())
      return;
    const step = this.steps[--this.done];
    this.restore(step.before, step.setsModified);
  }

  redo(): void {
    if (!this.canRedo())
      return;
    const step = this.steps[this.done++];
    this.restore(step.after, step.setsModified);
  }

  // Open: the program read from a file becomes the document's, and the
  // history starts again.
  replace(opened: Program): void {
    this.program.replaceWith(opened);
    this.clearHistory();
    this.emit('replaced');
  }

  setModified(modified: boolean): void {
    this.program.setModified(modified);
    this.emit('modified');
  }

  private restore(content: Program, setsModified: boolean): void {
    this.program.restoreContent(content);
    if (setsModified)
      this.program.setModified(true);
    this.emit('edit');
  }

  private dropRedoable(): void {
    for (const gone of this.steps.splice(this.done)) {
      gone.before.delete();
      gone.after.delete();
    }
  }

  private clearHistory(): void {
    this.done = 0;
    this.dropRedoable();
  }

  private emit(kind: ChangeKind): void {
    for (const listener of this.listeners)
      listener(kind);
  }
}
