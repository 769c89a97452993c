// SPDX-License-Identifier: GPL-3.0-or-later
// The C++ core (the desktop's model, player, report texts and the light's
// protocol) as the page sees it. Every rule and byte comes from here.

import type { EditArguments, EditName } from './coreedits.js';
import type { Phrase, PhraseRenderer } from './i18n.js';
import type { KeyMapCore } from './keymap.js';
import type { ReportCore, ReportTexts, ReportWordText } from './reportcore.js';
import type { WordsCore } from './words.js';

export type { EditArguments, EditName };

export interface StepState {
  color: number;  // palette index 0..7, -1 for an empty step
  time: number;   // position in the time list
  timeEnabled: boolean;
  marker: string;
  look: 'outline' | 'background' | 'start' | 'end';
  unpaired: boolean;
  hasCount: boolean;
}

export interface SensorState {
  slots: [string, string, string, string];  // 'a'..'d' or '' for each condition slot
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

// What the preview shows at a moment; the rest means nothing once ended.
export interface Moment {
  ended: boolean;
  step: number;
  color: number;
  startMs: number;
  remainingMs: number;  // -1 while held
  round: number;        // 0 outside a repeat bracket
  count: number;        // -1 for a bracket without end
}

// An embind enum's value: compared by identity with the enum's members.
export interface EnumValue<Name extends string> {
  readonly value: number;
  readonly enumName?: Name;
}

export type EditKind = EnumValue<'EditKind'>;
export type MarkerDrop = EnumValue<'MarkerDrop'>;
export type Recorded = EnumValue<'Recorded'>;

// One edit of the program, as the core declares it (see coreedits.ts); an
// edit reads only the arguments it takes.
export interface Edit {
  kind: EditKind;
  at: number;
  value: number;
  tile: string;
  on: boolean;
  chosen: string;
}

export interface EditAnswer {
  accepted: boolean;  // false: a value out of range or a tile that does not exist
  drop: MarkerDrop;   // a marker tile's drop
}

export interface Program {
  clone(): Program;
  sameContent(other: Program): boolean;
  restoreContent(other: Program): void;
  replaceWith(other: Program): void;
  modified(): boolean;
  setModified(modified: boolean): void;
  modifiedMarks(): number;
  edit(edit: Edit): EditAnswer;
  hasRepeatCount(column: number): boolean;
  state(): ProgramState;
  fileImage(): Uint8Array<ArrayBuffer>;
  transferFrame(): Uint8Array<ArrayBuffer>;
  loadFileImage(bytes: Uint8Array): string;
  recoveryImage(): Uint8Array<ArrayBuffer>;
  loadRecoveryImage(bytes: Uint8Array): string;
  timelineText(seconds: number): string;
  moment(ms: number): Moment;
  // The report in words translated by key; screenWidth measures the screen
  // listing's texts in the font that shows them (null: in columns).
  report(words: ReportWordText[], decimal: string, screenWidth: ((text: string) => number) | null): ReportTexts;
  delete(): void;
}

// The undo history (see model/programhistory.h): the core decides what makes
// a step, what merges and each step's name.
export interface History {
  record(before: Program, after: Program, setsModified: boolean, edit: Edit, now: number): Recorded;
  canUndo(): boolean;
  canRedo(): boolean;
  undoName(): Phrase;
  redoName(): Phrase;
  undoInto(program: Program): boolean;
  redoInto(program: Program): boolean;
  clear(): void;
  count(): number;
  delete(): void;
}

export type OutcomeName = 'accepted' | 'refused' | 'noAnswer' | 'garbled' | 'connectionLost' | 'portUnavailable'
  | 'writeFailed' | 'readFailed';
export type Outcome = EnumValue<'Outcome'>;
export type ExchangeKindName = 'probe' | 'start' | 'stop' | 'quietStop' | 'transfer' | 'plugIn';
export type ExchangeKind = EnumValue<'ExchangeKind'>;
export type ExchangeOutputKindName = 'open' | 'write' | 'close' | 'programWritten' | 'finished' | 'failed' | 'lingering';
export type ExchangeOutputKind = EnumValue<'ExchangeOutputKind'>;
export type Command = EnumValue<'Command'>;

// How an exchange with the light ended.
export interface ExchangeResult {
  outcome: Outcome;
  reply: string;   // the reply text read, '' when none
  detail: string;  // the platform's words when a port operation failed
  late: boolean;   // answered after its window, before the late-answer limit
  answeredAfterMs: number;
}

export interface ExchangeRequest {
  id: number;
  kind: ExchangeKind;
  programFrame: Uint8Array;  // a transfer's 79 bytes, else empty
}

// What the machine asks of its shell (see protocol/lightexchange.h).
export interface ExchangeOutput {
  kind: ExchangeOutputKind;
  id: number;
  bytes: Uint8Array<ArrayBuffer>;
  result: ExchangeResult;
  lingering: boolean;
}

// Words to show: translated in the context LinkOutcome (trPhrase).
export type { Phrase };

// What the light owes on one port; times are performance.now() milliseconds.
export interface OwedAnswers {
  owe(family: number, now: number): void;
  settle(family: number, now: number): boolean;
  owes(family: number, now: number): boolean;
  owesAnything(now: number): boolean;
  nextLapse(now: number): number;  // -1 when nothing is owed
  delete(): void;
}

// The light's protocol on one port, with no I/O: the shell feeds it what
// happened and carries out what poll() gives, calling tick() at wakeAt().
export interface LightExchange {
  run(request: ExchangeRequest, owed: OwedAnswers, now: number): void;
  abort(id: number, now: number): void;
  opened(now: number): void;
  openFailed(heldHere: boolean, why: string, now: number): void;
  written(now: number): void;
  writeFailed(why: string, now: number): void;
  received(bytes: Uint8Array, now: number): void;
  lineLost(why: string, now: number): void;
  readFailed(why: string, now: number): void;
  letGo(now: number): void;
  closeNow(now: number): void;
  tick(now: number): void;
  poll(): ExchangeOutput | null;
  wakeAt(): number | null;
  busy(): boolean;
  portOpen(): boolean;
  lingering(): boolean;
  delete(): void;
}

export interface ExchangeTimes {
  probeRounds: number;
  shortWindowMs: number;
  transferWindowMs: number;
  quietGapMs: number;
  lateLimitMs: number;
  openBoundMs: number;
}

// Which granted port is the light (see protocol/lightroster.h); ports are the page's names for them.
export interface LightRoster {
  list(ports: string[], whileNoneAnswers: string): boolean;
  add(port: string): boolean;
  remove(port: string): void;
  has(port: string): boolean;
  probed(port: string, answered: boolean): void;
  holdOffRetries(): void;
  toProbe(): string[];
  answering(): string[];
  light(): string | null;
  commandPort(): string | null;
  ports(): string[];
  size(): number;
  allLightsOffered(): boolean;
  delete(): void;
}

export type LightCommandName = 'check' | 'transfer' | 'transferToAll' | 'start' | 'stop';
export type LightCommand = EnumValue<'LightCommand'>;

// The light's commands taking turns (see protocol/commandturns.h).
export interface CommandTurns {
  give(command: LightCommand): boolean;
  next(): LightCommand | null;
  ended(): void;
  clear(): void;
  running(): LightCommand | null;
  waiting(): number;
  idle(): boolean;
  delete(): void;
}

// The program's limits, as the page's controls need them.
export interface ProgramLimits {
  steps: number;
  timeMin: number;
  timeMax: number;
  lightThresholdMin: number;
  lightThresholdMax: number;
  soundThresholdMin: number;
  soundThresholdMax: number;
}

// The whole core; the report's, the key map's and the words' parts are
// declared beside the page's code that uses them.
export interface Core extends ReportCore, KeyMapCore, WordsCore, PhraseRenderer {
  Program: new () => Program;
  History: new () => History;
  LightExchange: new () => LightExchange;
  OwedAnswers: new () => OwedAnswers;
  LightRoster: new () => LightRoster;
  CommandTurns: new () => CommandTurns;
  LightCommand: Record<LightCommandName, LightCommand>;
  Outcome: Record<OutcomeName, Outcome>;
  ExchangeKind: Record<ExchangeKindName, ExchangeKind>;
  ExchangeOutputKind: Record<ExchangeOutputKindName, ExchangeOutputKind>;
  Command: Record<'probe' | 'start' | 'stop', Command>;
  EditKind: Record<EditName, EditKind>;
  MarkerDrop: Record<'placed' | 'refused' | 'ignored', MarkerDrop>;
  Recorded: Record<'nothing' | 'added' | 'merged' | 'mergedAway', Recorded>;
  editDeclarations(): { name: EditName; arguments: (keyof Edit)[] }[];
  outcomeName(outcome: Outcome): OutcomeName;
  outcomeStatus(outcome: Outcome): Phrase;
  transferStatus(result: ExchangeResult, decimal: string): Phrase;
  runNotice(start: boolean, result: ExchangeResult, decimal: string): Phrase;
  lateAnswer(answeredAfterMs: number, decimal: string): Phrase;
  commandFrame(command: Command): Uint8Array<ArrayBuffer>;
  replyText(bytes: Uint8Array): string;
  replyTexts(): Record<'ack' | 'nak' | 'ack1' | 'nak1' | 'ack2' | 'nak2', string>;
  exchangeTimes(): ExchangeTimes;
  writeBoundMs(bytes: number): number;
  adapterVendorId(): number;
  watchIntervalMs(): number;
  checkFrame(bytes: Uint8Array): string;
  timeText(position: number, decimal: string): string;
  colorName(index: number): string;
  spinTime(current: number, by: number): number;
  isTimeOn(position: number): boolean;
  limits(): ProgramLimits;
  repeatCountChoices(): string[];
  repeatCountPosition(markerText: string): number;
  repeatCountAt(position: number): string;
}

// The edit named name with its arguments; those it does not take stay at rest.
export function editOf<N extends EditName>(core: Core, name: N, args: EditArguments[N]): Edit {
  return { kind: core.EditKind[name], at: 0, value: 0, tile: '', on: false, chosen: '', ...args };
}

// A program that lives only while use runs: wasm objects made for a moment
// are freed here and nowhere else. (The document's program and history live
// as long as the page, the preview's copy as long as its window.)
export function withProgram<T>(make: () => Program, use: (program: Program) => T): T {
  const program = make();
  try {
    return use(program);
  } finally {
    program.delete();
  }
}

// Loads the core from the site's core/ folder (in the browser), or from the
// wasm bytes handed in (node's tests).
export async function loadCore(base: URL, wasmBinary?: Uint8Array): Promise<Core> {
  const module = await import(new URL('kovracore.mjs', base).href);
  return (await module.default(wasmBinary ? { wasmBinary } : {})) as Core;
}
