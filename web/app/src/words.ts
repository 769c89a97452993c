// SPDX-License-Identifier: GPL-3.0-or-later
// The words for the controls, as the desktop's screen-reader tree and undo
// steps say them, in the page's language: the core's phrases
// (model/accessiblewords.h, bound in web/core/wordsbindings.cpp) rendered
// with the desktop's translations.

import type { Core, Program, StepState } from './core.js';
import { language, translated, trPhrase, type Phrase } from './i18n.js';
import type { Control } from './keymap.js';

export interface WordsCore {
  controlWords(program: Program, kind: string, index: number, decimal: string, carried: string,
    translate: (context: string, text: string) => string): AccessibleText;
  controlName(kind: string, index: number): Phrase;
  tileWords(key: string): Phrase;
  sensorLetterWords(letter: string): Phrase;
  markerTipWords(marker: string, unpaired: boolean): Phrase;
}

// What a screen reader hears for a control: '' where it has none.
export interface AccessibleText {
  name: string;
  description: string;
  value: string;
}

let words: WordsCore | null = null;

// The core the words come from; the page gives it once it has loaded.
export function useCoreWords(core: Core): void {
  words = core as Core & WordsCore;
}

// The given core's words, else those of the core the page gave.
function core(given?: Core): WordsCore {
  if (given)
    return given as Core & WordsCore;
  if (!words)
    throw new Error('words asked for before the core was given (useCoreWords)');
  return words;
}

function say(phrase: Phrase): string {
  return trPhrase('ControlWords', phrase);
}

// Palette files of the desktop's artwork, in palette order.
export const ledArt = ['white', 'red', 'yellow', 'green', 'lightblue', 'blue', 'purple', 'off'];
export const sensorArt: Record<string, string> = {
  a: 'sensor-bright', b: 'sensor-dark', c: 'response-flash', d: 'response-off',
};

// Everything said for the control, with the tile carried for click-to-place
// (its key, "led:1", or null).
export function controlWords(program: Program, control: Control, decimal: string, carried: string | null): AccessibleText {
  return core().controlWords(program, control.kind, control.index, decimal, carried ?? '', translated);
}

export function colorWord(index: number): string {
  return say(core().controlName('paletteTile', index));
}

export function sensorWord(letter: string): string {
  return say(core().sensorLetterWords(letter));
}

// A tile's name by its key ("led:3", "ledA:1").
export function tileWord(key: string): string {
  return say(core().tileWords(key));
}

// The decimal separator of the page's language, as the desktop takes its
// locale's (a table: asking Intl costs the start-up tens of milliseconds).
const decimalCommaLanguages = new Set(['de', 'fr', 'es', 'it', 'nl', 'pl', 'pt', 'ru', 'sv', 'da', 'fi', 'nb', 'cs']);

export function decimalSeparator(): string {
  return decimalCommaLanguages.has(language()) ? ',' : '.';
}

// A marker panel's tool tip, in the strip's words.
export function markerTip(step: StepState): string {
  return trPhrase('StepStrip', core().markerTipWords(step.marker, step.unpaired));
}

// A control's name, as a screen reader hears it ("Step 3").
export function controlName(control: Control): string {
  return say(core().controlName(control.kind, control.index));
}
