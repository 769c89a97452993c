// SPDX-License-Identifier: GPL-3.0-or-later
// The light's small protocol: five-byte command frames and the six replies,
// and the words for how an exchange ended, as the desktop has them.

import { tr } from '../i18n.js';

// Start byte, code, 255, check byte (code xor 255), end byte.
export function shortFrame(startByte: number, code: number): Uint8Array {
  return Uint8Array.from([startByte, code, 255, code ^ 255, startByte + 1]);
}

export const probeFrame = () => shortFrame(8, 65);
export const startFrame = () => shortFrame(4, 100);
export const stopFrame = () => shortFrame(4, 101);

export const reply = {
  ack: '-2-6-255-249-3',       // program accepted
  nak: '-2-21-255-234-3',      // program refused
  ack1: '-4-7-255-248-5',      // Start or Stop accepted
  nak1: '-4-22-255-233-5',     // Start or Stop refused
  ack2: '-8-10-255-245-9',     // probe: present and ready
  nak2: '-8-23-255-232-9',     // probe refused
};

export type Outcome = 'accepted' | 'refused' | 'noAnswer' | 'garbled' | 'connectionLost' | 'portUnavailable' | 'writeFailed';

export interface ExchangeResult {
  outcome: Outcome;
  reply: string;   // the reply text read, '' when none
  detail: string;  // the platform's words when a port operation failed
  // The answer came after the command's window, before the late-answer
  // limit; answeredAfterMs counts from the moment the frame was out.
  late?: boolean;
  answeredAfterMs?: number;
}

export function judgeReply(text: string, accepting: string, refusing: string): Outcome {
  if (text === '')
    return 'noAnswer';
  if (text === accepting)
    return 'accepted';
  if (text === refusing)
    return 'refused';
  return 'garbled';
}

export function outcomeStatusText(outcome: Outcome): string {
  const words: Record<Outcome, string> = {
    accepted: '', refused: 'Refused', noAnswer: 'No answer', garbled: 'Bad answer', connectionLost: 'Connection lost',
    portUnavailable: 'No port', writeFailed: 'Not sent',
  };
  return words[outcome] ? tr('LinkOutcome', words[outcome]) : '';
}

function statusText(outcome: Outcome): string {
  return outcome === 'accepted' ? tr('LinkOutcome', 'Transferred') : outcomeStatusText(outcome);
}

function noticeText(start: boolean, outcome: Outcome): string {
  if (outcome === 'accepted')
    return tr('LinkOutcome', start ? 'Start' : 'Stop');
  return tr('LinkOutcome', start ? 'Not started: ' : 'Not stopped: ') + outcomeStatusText(outcome);
}

// Seconds in tenths, rounded, with the page's decimal separator.
function lateSeconds(ms: number, decimal: string): string {
  return (Math.floor((ms + 50) / 100) / 10).toFixed(1).replace('.', decimal);
}

// "the light answered late, after 1.5 s".
export function lateAnswerText(answeredAfterMs: number, decimal = '.'): string {
  return tr('LinkOutcome', 'the light answered late, after %1 s', lateSeconds(answeredAfterMs, decimal));
}

// The transfer window's verdict: "Transferred", "No answer" ...; a late
// answer adds ", late after 1.5 s".
export function transferStatusText(result: ExchangeResult | Outcome, decimal = '.'): string {
  const r = typeof result === 'string' ? { outcome: result, reply: '', detail: '' } : result;
  const status = statusText(r.outcome);
  return r.late ? tr('LinkOutcome', '%1, late after %2 s', status, lateSeconds(r.answeredAfterMs ?? 0, decimal)) : status;
}

// The Start or Stop notice: "Start", "Not started: No answer" ...; a late
// Ack1 gives "Start: the light answered late, after 1.0 s".
export function runNoticeText(start: boolean, result: ExchangeResult | Outcome, decimal = '.'): string {
  const r = typeof result === 'string' ? { outcome: result, reply: '', detail: '' } : result;
  if (!r.late)
    return noticeText(start, r.outcome);
  return tr('LinkOutcome', r.outcome === 'accepted' ? '%1: %2' : '%1; %2', noticeText(start, r.outcome),
    lateAnswerText(r.answeredAfterMs ?? 0, decimal));
}
