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

export function transferStatusText(outcome: Outcome): string {
  return outcome === 'accepted' ? tr('LinkOutcome', 'Transferred') : outcomeStatusText(outcome);
}

export function runNoticeText(start: boolean, outcome: Outcome): string {
  if (outcome === 'accepted')
    return tr('LinkOutcome', start ? 'Start' : 'Stop');
  return tr('LinkOutcome', start ? 'Not started: ' : 'Not stopped: ') + outcomeStatusText(outcome);
}
