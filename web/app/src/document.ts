// SPDX-License-Identifier: GPL-3.0-or-later
// The program on the page: it owns the one core Program and runs every
// edit through the core's history, which decides what makes a step,
// what merges, what is dropped and each step's name (as the desktop's);
// this only tells its listeners after each change. Undo and redo set
// modified as the gesture they take back or repeat did.

import { editOf, withProgram } from './core.js';
import type { Core, EditAnswer, EditArguments, EditName, History, Program } from './core.js';
import { trPhrase } from './i18n.js';

export interface Clock {
  now(): number;
}

export type ChangeKind = 'edit' | 'replaced' | 'modified';

export class ProgramDocument {
  private readonly listeners: ((kind: ChangeKind) => void)[] = [];

  readonly program: Program;
  private readonly history: History;

  // The document owns its program and history for the page's life.
  constructor(private readonly core: Core, private readonly clock: Clock = { now: () => performance.now() }) {
    this.program = new core.Program();
    this.history = new core.History();
  }

  onChange(listener: (kind: ChangeKind) => void): void {
    this.listeners.push(listener);
  }

  // Runs one of the core's edits as one undo step.
  edit<N extends EditName>(name: N, args: EditArguments[N]): EditAnswer {
    const edit = editOf(this.core, name, args);
    const answer = withProgram(() => this.program.clone(), (before) => {
      const marks = this.program.modifiedMarks();
      const answered = this.program.edit(edit);
      this.history.record(before, this.program, this.program.modifiedMarks() !== marks, edit, this.clock.now());
      return answered;
    });
    this.emit('edit');
    return answer;
  }

  // What a transfer sends: a sensor whose panel is hidden is switched off in
  // the program first, as every transfer does (no undo step).
  transferFrame(): Uint8Array<ArrayBuffer> {
    const frame = this.program.transferFrame();
    this.emit('edit');
    return frame;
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
