// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts what arrives from the light into whole reply frames: start byte 2, 4
// or 8, code, 255, the code's check byte and the family's end byte. A reply
// is judged by the first whole frame, never by a pause on the line. Bytes
// that begin no frame are passed over, but kept (held()) for whoever must
// judge a line that brought nothing else.

export type ReaderStep =
  | { kind: 'needMore' }
  | { kind: 'frame'; frame: number[]; skipped: number[] };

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
  private pending: number[] = [];
  private skipped: number[] = [];

  append(bytes: Iterable<number>): void {
    this.pending.push(...bytes);
  }

  // Everything held that made no frame yet: passed-over bytes, then the rest.
  held(): number[] {
    return [...this.skipped, ...this.pending];
  }

  clear(): void {
    this.pending = [];
    this.skipped = [];
  }

  // The next whole frame among the bytes held, passing over what is no frame.
  next(): ReaderStep {
    for (;;) {
      let start = 0;
      while (start < this.pending.length && !isStartByte(this.pending[start]))
        start++;
      this.skipped.push(...this.pending.splice(0, start));
      if (this.pending.length < frameLength)
        return { kind: 'needMore' };
      const candidate = this.pending.slice(0, frameLength);
      if (isWholeFrame(candidate)) {
        this.pending.splice(0, frameLength);
        const skipped = this.skipped;
        this.skipped = [];
        return { kind: 'frame', frame: candidate, skipped };
      }
      // Its start byte began no frame: look for one after it.
      this.skipped.push(...this.pending.splice(0, 1));
    }
  }
}
