// SPDX-License-Identifier: GPL-3.0-or-later
// The words for the controls, as the desktop's screen-reader tree and undo
// steps say them, in the page's language.

import type { Core, StepState } from './core.js';
import { language, tr } from './i18n.js';

const colorSources = ['White', 'Red', 'Yellow', 'Green', 'Light Blue', 'Blue', 'Purple', 'Lights off'];
const sensorSources: Record<string, string> = { a: 'Bright', b: 'Dark', c: 'Flash', d: 'Lights-out' };

// Palette files of the desktop's artwork, in palette order.
export const ledArt = ['white', 'red', 'yellow', 'green', 'lightblue', 'blue', 'purple', 'off'];
export const sensorArt: Record<string, string> = {
  a: 'sensor-bright', b: 'sensor-dark', c: 'response-flash', d: 'response-off',
};

export function colorWord(index: number): string {
  return tr('ControlWords', colorSources[index] ?? '');
}

export function sensorWord(letter: string): string {
  return letter ? tr('ControlWords', sensorSources[letter] ?? 'empty') : tr('ControlWords', 'empty');
}

// A tile's name by its key ("led:3", "ledA:1").
export function tileWord(key: string): string {
  const [group, indexText] = key.split(':');
  const index = Number(indexText);
  if (group === 'ledA')
    return sensorWord('abcd'[index] ?? '');
  if (index === 8)
    return tr('ControlWords', 'Repeat start');
  if (index === 9)
    return tr('ControlWords', 'Repeat end');
  return colorWord(index);
}

// The decimal separator of the page's language, as the desktop takes its
// locale's (a table: asking Intl costs the start-up tens of milliseconds).
const decimalCommaLanguages = new Set(['de', 'fr', 'es', 'it', 'nl', 'pl', 'pt', 'ru', 'sv', 'da', 'fi', 'nb', 'cs']);

export function decimalSeparator(): string {
  return decimalCommaLanguages.has(language()) ? ',' : '.';
}

export function stepName(step: number): string {
  return tr('ControlWords', 'Step %1', step + 1);
}

export function timeValue(core: Core, time: number, decimal: string): string {
  if (time < 0)
    return tr('ControlWords', 'no time');
  if (time >= 20)
    return tr('ControlWords', 'on');
  return tr('ControlWords', '%1 seconds', core.timeText(time, decimal));
}

export function stepValue(core: Core, step: StepState, decimal: string): string {
  if (step.color < 0)
    return tr('ControlWords', 'empty');
  return tr('ControlWords', '%1, %2', colorWord(step.color), timeValue(core, step.time, decimal));
}

export function markerName(column: number): string {
  return tr('ControlWords', 'Marker %1', column + 1);
}

export function markerValue(step: StepState): string {
  let value: string;
  if (step.marker === '')
    value = tr('ControlWords', 'none');
  else if (step.marker === '-1')
    value = tr('ControlWords', 'Repeat start');
  else if (step.marker === 'Continuous')
    value = tr('ControlWords', 'Continuous');
  else if (step.marker === '1')
    value = tr('ControlWords', 'Repeat 1 time');
  else
    value = tr('ControlWords', 'Repeat %1 times', step.marker);
  if (step.unpaired)
    value += tr('ControlWords', ', not paired');
  return value;
}

export function timeName(step: number): string {
  return tr('ControlWords', 'Time %1', step + 1);
}

export function slotName(slot: number): string {
  return tr('ControlWords', 'Condition %1, %2', slot < 2 ? 1 : 2,
    slot % 2 === 0 ? tr('ControlWords', 'Light sensor') : tr('ControlWords', 'LED response'));
}
