// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's keys as the core's key map decides them for the desktop and
// the page alike (model/keymap.h, bound in web/core/keymapbindings.cpp): the
// page names the key it was given as the map does and carries out the
// command it gets with its own elements.

import type { Core } from './core.js';

// The kinds of control the core knows (model/controlid.h).
export type ControlKind = 'paletteTile' | 'sensorTile' | 'step' | 'marker' | 'time' | 'slot' | 'switch' | 'slider'
  | 'icon' | 'region' | 'warning';

export interface Control {
  kind: ControlKind;
  index: number;
}

export type KeyCommand = 'none' | 'absorb' | 'moveBy' | 'moveToFirst' | 'moveToLast' | 'moveRow' | 'activate' | 'clear'
  | 'openPopup' | 'placeColour' | 'putDown' | 'changeBy' | 'changeToMinimum' | 'changeToMaximum';

// amount: places or rows to move, steps to change a value by, the palette colour to place.
export interface KeyAction {
  command: KeyCommand;
  amount: number;
}

export interface KeyMapCore {
  keyAction(kind: string, key: string, shift: boolean, command: boolean, repeat: boolean): KeyAction;
  windowKeyAction(key: string, shift: boolean, command: boolean, repeat: boolean): KeyAction;
}

// What of a keydown event the map reads.
export type KeyStroke = Pick<KeyboardEvent, 'key' | 'shiftKey' | 'ctrlKey' | 'altKey' | 'metaKey' | 'repeat'>;

// The key's name as the map has it: the browser's, with "Space" for the space bar.
export function keyName(key: string): string {
  return key === ' ' || key === 'Spacebar' ? 'Space' : key;
}

// What the key means on the control (null: anywhere else in the editor).
export function keyAction(core: Core, control: Control | null, stroke: KeyStroke): KeyAction {
  const map = core as Core & KeyMapCore;
  const name = keyName(stroke.key);
  const command = stroke.ctrlKey || stroke.altKey || stroke.metaKey;
  return control ? map.keyAction(control.kind, name, stroke.shiftKey, command, stroke.repeat)
    : map.windowKeyAction(name, stroke.shiftKey, command, stroke.repeat);
}
