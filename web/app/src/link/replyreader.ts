// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts what arrives from the light into whole reply frames: start byte 2, 4
// or 8, code, 255, the code's check byte and the family's end byte. A reply
// is judged by the first whole frame, never by a pause on the line; bytes
// that cannot begin or complete a frame are no answer at all.

export type ReaderStep =
  | { kind: 'needMore' }
  | { kind: 'frame'; frame: number[] }
  | { kind: 'notAFrame'; frame: number[] };

export const frameLength = 5;

const isStartByte = (b: number) => b === 2 || b === 4 || b === 8;

export function isWholeFrame(bytes: readonly number[]): boolean {
  return bytes.length === frameLength && isStartByte(bytes[0]) && bytes[2] === 255 && bytes[3] === (bytes[1] ^ 255)
    && bytes[4] === ((bytes[0] + 1) & 255);
}

// The family (start byte) of a whole reply frame, 0 for anything else.
export function family(frame: readonly number[]): number {
  return isWholeFrame(frame) ? frame[0] : 0;
}

// "-2-6-255-249-3": how the desktop writes a reply.
export function replyText(bytes: readonly number[]): string {
  return bytes.map((b) => `-${b}`).join('');
}

export class ReplyReader {
  private held: number[] = [];

  append(bytes: Iterable<number>): void {
    this.held.push(...bytes);
  }

  pending(): number[] {
    return [...this.held];
  }

  clear(): void {
    this.held = [];
  }

  // The next decision about the bytes held. After notAFrame nothing more is
  // held: the rest of a garbled line cannot be trusted to be framed.
  next(): ReaderStep {
    if (this.held.length === 0)
      return { kind: 'needMore' };
    if (!isStartByte(this.held[0]) || (this.held.length >= frameLength && !isWholeFrame(this.held.slice(0, frameLength)))) {
      const frame = this.held;
      this.held = [];
      return { kind: 'notAFrame', frame };
    }
    if (this.held.length < frameLength)
      return { kind: 'needMore' };
    return { kind: 'frame', frame: this.held.splice(0, frameLength) };
  }
}
