// SPDX-License-Identifier: GPL-3.0-or-later
// A ByteLine over a Web Serial port the user chose. Opening and closing take
// turns, so an opening asked for while the last close is under way waits for
// it. A read error that leaves the port usable (a framing, parity, break or
// buffer-overrun error: the port then gives a new readable stream) is told
// and reading goes on; a lost device ends reading. Closing abandons a write
// the device never took, so a light that takes no bytes holds nothing up.

import type { ByteLine, LineSettings } from './byteline.js';
import { failureWords, lineGone } from './byteline.js';

// What this line uses of the Web Serial API.
export interface WebSerialPort extends EventTarget {
  open(options: { baudRate: number; dataBits?: number; stopBits?: number; parity?: string; flowControl?: string }): Promise<void>;
  close(): Promise<void>;
  readonly readable: ReadableStream<Uint8Array> | null;
  readonly writable: WritableStream<Uint8Array> | null;
  getInfo(): { usbVendorId?: number; usbProductId?: number };
}

export interface WebSerial extends EventTarget {
  getPorts(): Promise<WebSerialPort[]>;
  requestPort(options?: { filters?: { usbVendorId?: number; usbProductId?: number }[] }): Promise<WebSerialPort>;
}

const ignore = () => undefined;

export class WebSerialLine implements ByteLine {
  onData: ((bytes: Uint8Array) => void) | null = null;
  onReadFailed: ((why: string) => void) | null = null;
  onLost: ((why: string) => void) | null = null;
  private reader: ReadableStreamDefaultReader<Uint8Array> | null = null;
  private writer: WritableStreamDefaultWriter<Uint8Array> | null = null;
  private reading: Promise<void> | null = null;
  private closing = false;
  private turn: Promise<unknown> = Promise.resolve();

  constructor(readonly port: WebSerialPort) {}

  open(settings: LineSettings): Promise<void> {
    return this.inTurn(async () => {
      await this.port.open({ ...settings, flowControl: 'none' });
      this.closing = false;
      this.writer = this.port.writable!.getWriter();
      this.reading = this.readLoop();
    });
  }

  close(): Promise<void> {
    return this.inTurn(() => this.closeNow());
  }

  async write(bytes: Uint8Array): Promise<void> {
    if (!this.writer)
      throw new DOMException('The port is not open', 'InvalidStateError');
    await this.writer.write(bytes);
  }

  private inTurn<T>(operation: () => Promise<T>): Promise<T> {
    const done = this.turn.then(operation, operation);
    this.turn = done.catch(ignore);
    return done;
  }

  private async readLoop(): Promise<void> {
    let stream = this.port.readable;
    while (stream && !this.closing) {
      const why = await this.readUntilError(stream);
      if (why === null || this.closing)
        return;
      const next = this.port.readable;
      if (why.gone || !next || next === stream) {
        this.onLost?.(why.words);
        return;
      }
      this.onReadFailed?.(why.words);
      stream = next;
    }
  }

  // Reads until the stream ends (null) or fails (why).
  private async readUntilError(stream: ReadableStream<Uint8Array>): Promise<{ words: string; gone: boolean } | null> {
    const reader = stream.getReader();
    this.reader = reader;
    try {
      for (;;) {
        const { value, done } = await reader.read();
        if (done)
          return null;
        if (value?.length)
          this.onData?.(value);
      }
    } catch (error) {
      return { words: failureWords(error), gone: lineGone(error) };
    } finally {
      if (this.reader === reader)
        this.reader = null;
      reader.releaseLock();
    }
  }

  private async closeNow(): Promise<void> {
    this.closing = true;
    const writer = this.writer;
    this.writer = null;
    if (writer) {
      // The write under way, if any, is given up rather than awaited.
      writer.abort().catch(ignore);
      writer.releaseLock();
    }
    await this.reader?.cancel().catch(ignore);
    await this.reading;
    this.reading = null;
    await this.port.close().catch(ignore);
  }
}
