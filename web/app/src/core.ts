// SPDX-License-Identifier: GPL-3.0-or-later
// The C++ core (the desktop's model, player and report texts) as the page
// sees it. Every rule and byte comes from here.

export interface StepState {
  color: number;  // palette index 0..7, -1 for an empty step
  time: number;   // position in the time list, -1 blank
  timeEnabled: boolean;
  marker: string;
  look: 'outline' | 'background' | 'start' | 'end';
  unpaired: boolean;
  hasCount: boolean;
}

export interface SensorState {
  slots: string[];  // 'a'..'d' or '' for each of the four condition slots
  lightThreshold: number;
  soundShown: boolean;
  soundOn: boolean;
  soundThreshold: number;
  infraredShown: boolean;
  infraredOn: boolean;
  lightSet: boolean;
}

export interface ProgramState {
  modified: boolean;
  steps: StepState[];
  sensors: SensorState;
}

export interface Moment {
  ended: boolean;
  step?: number;
  color?: number;
  startMs?: number;
  remainingMs?: number;  // -1 while held
  round?: number;        // 0 outside a repeat bracket
  count?: number;        // -1 for a bracket without end
}

export interface Report {
  listing: string;
  summary: string;
  printListing: string;
  paperHeading: string;
  condition1: string;
  condition2: string;
  lightThreshold: string;
  sound: string;
  soundThreshold: string;
  infrared: string;
}

export interface Program {
  clone(): Program;
  sameContent(other: Program): boolean;
  restoreContent(other: Program): void;
  replaceWith(other: Program): void;
  modified(): boolean;
  setModified(modified: boolean): void;
  modifiedMarks(): number;
  resetProgram(): void;
  placeColor(step: number, tile: string): boolean;
  clearStep(step: number): void;
  insertColumn(column: number): void;
  deleteColumn(column: number): void;
  setTimeCode(step: number, position: number): void;
  pressStep(step: number): void;
  placeMarker(column: number, tile: string): 'placed' | 'refused' | 'ignored';
  removeMarker(column: number): void;
  pressMarkerPanel(column: number): void;
  hasRepeatCount(column: number): boolean;
  setRepeatCount(column: number, chosen: string): void;
  placeSensorTile(slot: number, tile: string): boolean;
  clearSensorPair(slot: number): void;
  pressSensorSlot(slot: number): void;
  toggleSoundPanel(): void;
  toggleInfraredPanel(): void;
  clickSound(on: boolean): void;
  clickInfrared(on: boolean): void;
  setLightThreshold(value: number): boolean;
  setSoundThreshold(value: number): boolean;
  stateJson(): string;
  fileImage(): Uint8Array<ArrayBuffer>;
  transferFrame(): Uint8Array<ArrayBuffer>;
  loadFileImage(bytes: Uint8Array): string;
  recoveryImage(): Uint8Array<ArrayBuffer>;
  loadRecoveryImage(bytes: Uint8Array): string;
  timelineText(seconds: number): string;
  momentJson(ms: number): string;
  reportJson(words: string, decimal: string): string;
  delete(): void;
}

export interface Core {
  Program: new () => Program;
  checkFrame(bytes: Uint8Array): string;
  timeText(position: number, decimal: string): string;
  colorName(index: number): string;
  settleTime(position: number): number;
}

export function stateOf(program: Program): ProgramState {
  return JSON.parse(program.stateJson()) as ProgramState;
}

export function momentOf(program: Program, ms: number): Moment {
  return JSON.parse(program.momentJson(ms)) as Moment;
}

// Loads the core from the site's core/ folder (in the browser), or from the
// wasm bytes handed in (node's tests).
export async function loadCore(base: URL, wasmBinary?: Uint8Array): Promise<Core> {
  const module = await import(new URL('kovracore.mjs', base).href);
  return (await module.default(wasmBinary ? { wasmBinary } : {})) as Core;
}
