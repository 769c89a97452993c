// SPDX-License-Identifier: GPL-3.0-or-later
// The small byte-stream interface the protocol runs over: a serial line that
// can be opened, written and closed, and that tells what arrives and when it
// goes away. Web Serial gives one (WebSerialLine); tests can give another.

export interface LineSettings {
  baudRate: number;
  dataBits: 7 | 8;
  stopBits: 1 | 2;
  parity: 'none' | 'even' | 'odd';
}

// The light's line: 9600 baud, 8 data bits, no parity, 1 stop bit.
export const lightLine: LineSettings = { baudRate: 9600, dataBits: 8, stopBits: 1, parity: 'none' };

export interface ByteLine {
  // Opens the line; rejects with the platform's words when it cannot.
  open(settings: LineSettings): Promise<void>;
  close(): Promise<void>;
  // Resolves once every byte has been handed to the line; rejects when not.
  write(bytes: Uint8Array): Promise<void>;
  // What arrives while the line is open, and the line going away (with why).
  onData: ((bytes: Uint8Array) => void) | null;
  onLost: ((why: string) => void) | null;
}
