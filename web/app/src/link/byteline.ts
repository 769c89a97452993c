// SPDX-License-Identifier: GPL-3.0-or-later
// The small byte-stream interface the protocol runs over: a serial line that
// can be opened, written and closed, and that tells what arrives, a read
// that failed on a line still there, and the line going away. Web Serial
// gives one (WebSerialLine); tests can give another.

export interface LineSettings {
  baudRate: number;
  dataBits: 7 | 8;
  stopBits: 1 | 2;
  parity: 'none' | 'even' | 'odd';
}

// The light's line: 9600 baud, 8 data bits, no parity, 1 stop bit.
export const lightLine: LineSettings = { baudRate: 9600, dataBits: 8, stopBits: 1, parity: 'none' };

export interface ByteLine {
  // Opens the line once any close under way has ended; rejects with the
  // platform's words when it cannot.
  open(settings: LineSettings): Promise<void>;
  // Closes the line; a write still under way is abandoned (its promise may
  // never settle).
  close(): Promise<void>;
  // Resolves once every byte has been handed to the line; rejects when not.
  write(bytes: Uint8Array): Promise<void>;
  onData: ((bytes: Uint8Array) => void) | null;
  onReadFailed: ((why: string) => void) | null;
  onLost: ((why: string) => void) | null;
}

// The platform's words for a failure.
export function failureWords(error: unknown): string {
  return String((error as Error)?.message ?? error);
}

// A failure that means the device went away (unplugged, hung up).
export function lineGone(error: unknown): boolean {
  return (error as DOMException)?.name === 'NetworkError';
}

// An opening refused because the port is held elsewhere: Web Serial says
// InvalidStateError when it is open already and NetworkError when the system
// would not open it, which for an adapter that is there means another
// program or tab has it.
export function heldElsewhere(openError: unknown): boolean {
  const name = (openError as DOMException)?.name;
  return name === 'InvalidStateError' || name === 'NetworkError';
}
