// SPDX-License-Identifier: GPL-3.0-or-later
// Pre&view: plays the program on screen as the light would, through the
// core's player: the lamp, the step, its colour, the time left and the
// repeat round, with the step ringed on the strip. Time comes from a clock
// the tests can set.

import type { Program } from './core.js';
import { element } from './dialogs.js';
import { plainCaption, tr } from './i18n.js';
import { colorWord, decimalSeparator } from './words.js';

const lampColors = ['#ffffff', '#ff2a1a', '#ffe01a', '#2bd23a', '#6fd8ff', '#2a5bff', '#b03cff', '#202020'];

export class PreviewWindow {
  private dialog: HTMLDialogElement | null = null;
  private program: Program | null = null;
  private startedAt = 0;
  private pausedAt: number | null = null;
  private frame = 0;

  constructor(private readonly source: () => Program,
    private readonly ring: (step: number) => void, private readonly now: () => number = () => performance.now()) {}

  open(): void {
    this.close();
    this.program = this.source().clone();
    const dialog = element('dialog', { className: 'window preview' });
    dialog.setAttribute('aria-label', tr('PreviewDialog', 'Preview'));
    const lamp = element('div', { className: 'lamp', id: 'previewLamp' });
    lamp.setAttribute('role', 'img');
    const step = element('p', { id: 'previewStep' });
    const left = element('p', { id: 'previewLeft' });
    const round = element('p', { id: 'previewRound' });
    const play = element('button', { type: 'button', id: 'previewPlay' }, plainCaption(tr('PreviewDialog', 'P&ause')));
    const restart = element('button', { type: 'button' }, plainCaption(tr('PreviewDialog', '&Restart')));
    const stop = element('button', { type: 'button' }, plainCaption(tr('PreviewDialog', '&Stop')));
    play.addEventListener('click', () => {
      if (this.pausedAt === null) {
        this.pausedAt = this.now();
      } else {
        this.startedAt += this.now() - this.pausedAt;
        this.pausedAt = null;
      }
      play.textContent = plainCaption(tr('PreviewDialog', this.pausedAt === null ? 'P&ause' : '&Play'));
      this.draw();
    });
    restart.addEventListener('click', () => {
      this.startedAt = this.now();
      this.pausedAt = null;
      play.textContent = plainCaption(tr('PreviewDialog', 'P&ause'));
    });
    stop.addEventListener('click', () => dialog.close());
    dialog.append(element('h2', {}, tr('PreviewDialog', 'Preview')), lamp, step, left, round,
      element('p', { className: 'hint' }, tr('PreviewDialog', 'The sensors work only on the real light.')),
      element('div', { className: 'buttons' }, play, restart, stop));
    dialog.addEventListener('close', () => this.close());
    document.body.append(dialog);
    this.dialog = dialog;
    dialog.showModal();
    this.startedAt = this.now();
    this.pausedAt = null;
    const tick = () => {
      this.draw();
      this.frame = requestAnimationFrame(tick);
    };
    tick();
  }

  // The time into the program that is shown now.
  elapsed(): number {
    return (this.pausedAt ?? this.now()) - this.startedAt;
  }

  draw(): void {
    if (!this.dialog || !this.program)
      return;
    const moment = this.program.moment(Math.floor(this.elapsed()));
    const lamp = this.dialog.querySelector<HTMLElement>('#previewLamp')!;
    const step = this.dialog.querySelector<HTMLElement>('#previewStep')!;
    const left = this.dialog.querySelector<HTMLElement>('#previewLeft')!;
    const round = this.dialog.querySelector<HTMLElement>('#previewRound')!;
    if (moment.ended) {
      lamp.style.background = lampColors[7];
      lamp.setAttribute('aria-label', tr('PreviewDialog', 'Light: dark'));
      step.textContent = tr('PreviewDialog', 'End');
      left.textContent = '';
      round.textContent = '';
      this.ring(-1);
      return;
    }
    const color = moment.color;
    lamp.style.background = lampColors[color];
    lamp.setAttribute('aria-label', tr('PreviewDialog', 'Light: %1', colorWord(color)));
    step.textContent = tr('PreviewDialog', this.pausedAt === null ? 'Step %1' : 'Step %1 (paused)', moment.step + 1)
      + ` \u2013 ${colorWord(color)}`;
    left.textContent = moment.remainingMs < 0 ? tr('PreviewDialog', 'on')
      : tr('PreviewDialog', '%1 s left', (Math.ceil(moment.remainingMs / 100) / 10).toFixed(1).replace('.', decimalSeparator()));
    round.textContent = !moment.round ? '' : moment.count < 0 ? tr('PreviewDialog', 'Repeat %1', moment.round)
      : tr('PreviewDialog', 'Repeat %1 of %2', moment.round, moment.count);
    this.ring(moment.step);
  }

  close(): void {
    cancelAnimationFrame(this.frame);
    this.ring(-1);
    this.program?.delete();
    this.program = null;
    const dialog = this.dialog;
    this.dialog = null;
    if (dialog?.open)
      dialog.close();
    dialog?.remove();
  }
}
