// SPDX-License-Identifier: GPL-3.0-or-later
// A ByteLine over a Web Serial port the user chose.

import type { ByteLine, LineSettings } from './byteline.js';

// The parts of the Web Serial API used here.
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

export class WebSerialLine implements ByteLine {
  onData: ((bytes: Uint8Array) => void) | null = null;
  onLost: ((why: string) => void) | null = null;
  private reader: ReadableStreamDefaultReader<Uint8Array> | null = null;
  private writer: WritableStreamDefaultWriter<Uint8Array> | null = null;
  private reading: Promise<void> | null = null;
  private closing = false;

  constructor(readonly port: WebSerialPort) {}

  async open(settings: LineSettings): Promise<void> {
    await this.port.open({ ...settings, flowControl: 'none' });
    this.closing = false;
    this.writer = this.port.writable!.getWriter();
    this.reader = this.port.readable!.getReader();
    this.reading = this.readLoop(this.reader);
  }

  private async readLoop(reader: ReadableStreamDefaultReader<Uint8Array>): Promise<void> {
    try {
      for (;;) {
        const { value, done } = await reader.read();
        if (done)
          break;
        if (value?.length)
          this.onData?.(value);
      }
    } catch (error) {
      if (!this.closing)
        this.onLost?.(String((error as Error).message ?? error));
    }
  }

  async write(bytes: Uint8Array): Promise<void> {
    if (!this.writer)
      throw new DOMException('The port is not open', 'InvalidStateError');
    await this.writer.write(bytes);
  }

  async close(): Promise<void> {
    this.closing = true;
    await this.reader?.cancel().catch(() => undefined);
    await this.reading;
    this.reader?.releaseLock();
    this.writer?.releaseLock();
    this.reader = null;
    this.writer = null;
    this.reading = null;
    await this.port.close().catch(() => undefined);
  }
}
