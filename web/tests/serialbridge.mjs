// SPDX-License-Identifier: GPL-3.0-or-later
// A Web Serial port in the page whose bytes travel to and from a real
// kovra-light-emulator on a pseudo-terminal. The page's navigator.serial is
// defined before its scripts run; each port's open, write and close come to
// this bridge through exposed functions, and what the emulator sends goes
// back into the port's readable stream. The emulator answers; nothing here
// answers for the light. As Chrome's port does, a write is done once it is
// in the port's buffer, one the device does not take stays under way until
// the writer aborts it, and a read error that leaves the port usable
// (kovraSerialReadError) errors the readable stream and gives a new one.
import { execFileSync, spawn } from 'node:child_process';
import { constants, openSync, writeSync } from 'node:fs';
import tty from 'node:tty';
import { emulator } from './harness.mjs';

// Runs in the page before its scripts: `count` ports of the light's adapter,
// the first `granted` of them granted at an earlier visit. held: for a port
// that another program or tab holds, the [name, message] its open() rejects with.
export function injectSerial(count, granted, held = {}) {
  const serial = new EventTarget();
  const ports = [];
  let grantedCount = granted;
  window.serialRequests = [];
  class FakeSerialPort extends EventTarget {
    constructor(id) {
      super();
      this.id = id;
      this.readable = null;
      this.writable = null;
      this.controller = null;
    }

    getInfo() {
      return { usbVendorId: 0x067b, usbProductId: 0x2303 };
    }

    async open(options) {
      if (this.readable)
        throw new DOMException('The port is already open.', 'InvalidStateError');
      if (held[this.id])
        throw new DOMException(held[this.id][1], held[this.id][0]);
      const failure = await window.kovraSerialOpen(this.id, options);
      if (failure)
        throw new DOMException(failure, 'NetworkError');
      this.readable = this.newReadable();
      this.writable = this.newWritable(options.bufferSize ?? 255);
    }

    // As Chrome's: a write is done once its bytes fit in the port's buffer,
    // which empties as the line takes them; a line that takes none keeps the
    // write under way until the writer aborts it. A failed line fails the stream.
    newWritable(bufferSize) {
      const port = this;
      let buffered = 0;
      let roomMade = () => undefined;
      return new WritableStream({
        async write(chunk, controller) {
          const aborted = new Promise((_ok, fail) => controller.signal.addEventListener('abort',
            () => fail(new DOMException('The write was aborted.', 'AbortError'))));
          while (buffered > 0 && buffered + chunk.length > bufferSize)
            await Promise.race([new Promise((ok) => { roomMade = ok; }), aborted]);
          buffered += chunk.length;
          void window.kovraSerialWrite(port.id, Array.from(chunk)).then((failure) => {
            buffered -= chunk.length;
            roomMade();
            if (failure && port.writable)
              controller.error(new DOMException(failure, 'NetworkError'));
          });
        },
      });
    }

    newReadable() {
      const port = this;
      return new ReadableStream({
        start(controller) {
          port.controller = controller;
        },
        cancel() {
          port.controller = null;
        },
      });
    }

    // A framing, parity, break or buffer-overrun error: this stream fails, the next one reads on.
    readError(name) {
      const failed = this.controller;
      if (!failed)
        return;
      this.readable = this.newReadable();
      failed.error(new DOMException(`A ${name} was detected.`, name));
    }

    async close() {
      this.readable = null;
      this.writable = null;
      this.controller = null;
      await window.kovraSerialClose(this.id);
    }
  }
  for (let i = 0; i < count; i++)
    ports.push(new FakeSerialPort(i));
  serial.getPorts = async () => ports.slice(0, grantedCount);
  serial.requestPort = async (options) => {
    window.serialRequests.push(options);
    if (grantedCount >= count)
      throw new DOMException('No port selected by the user.', 'NotFoundError');
    return ports[grantedCount++];
  };
  window.kovraSerialData = (id, bytes) => {
    try {
      ports[id].controller?.enqueue(new Uint8Array(bytes));
    } catch {
      // The reader was cancelled meanwhile.
    }
  };
  window.kovraSerialReadError = (id, name) => ports[id].readError(name);
  window.kovraSerialLost = (id) => {
    const port = ports[id];
    try {
      port.controller?.error(new DOMException('The device has been lost.', 'NetworkError'));
    } catch {
      // Not open.
    }
    port.controller = null;
    const event = new Event('disconnect');
    Object.defineProperty(event, 'target', { value: port });
    serial.dispatchEvent(event);
  };
  Object.defineProperty(Navigator.prototype, 'serial', { get: () => serial, configurable: true });
}

// One or more emulated lights (--count) with the given options.
export async function startEmulators(count, options = []) {
  const child = spawn(emulator, ['--no-register', '--count', String(count), ...options], { stdio: ['ignore', 'pipe', 'pipe'] });
  let text = '';
  const paths = await new Promise((ok, fail) => {
    child.stdout.on('data', (d) => {
      text += d;
      const lines = text.split('\n').filter(Boolean);
      if (lines.length >= count)
        ok(lines.slice(0, count));
    });
    child.once('exit', (code) => fail(new Error(`the emulator ended (${code}) before it gave its lines`)));
  });
  child.stderr.on('data', () => undefined);
  return { child, paths, stop: () => child.exitCode === null && child.kill() };
}

// Lights of different kinds side by side, one emulator each: optionsPerLight
// holds each one's options, in port order.
export async function startMixedEmulators(optionsPerLight) {
  const started = await Promise.allSettled(optionsPerLight.map((options) => startEmulators(1, options)));
  const each = started.filter((s) => s.status === 'fulfilled').map((s) => s.value);
  const failed = started.find((s) => s.status === 'rejected');
  if (failed) {
    each.forEach((e) => e.stop());
    throw failed.reason;
  }
  return { children: each.map((e) => e.child), paths: each.flatMap((e) => e.paths), stop: () => each.forEach((e) => e.stop()) };
}

// Relays the page's ports to the pseudo-terminals at paths.
export class SerialBridge {
  constructor(page, paths) {
    this.page = page;
    this.paths = paths;
    this.lines = new Map();
    this.written = paths.map(() => []);  // every write per port, as byte arrays
    this.onWrite = null;
  }

  async install() {
    await this.page.exposeFunction('kovraSerialOpen', (id, options) => this.open(id, options));
    await this.page.exposeFunction('kovraSerialWrite', (id, bytes) => this.write(id, bytes));
    await this.page.exposeFunction('kovraSerialClose', (id) => this.close(id));
  }

  open(id, options) {
    if (options.baudRate !== 9600 || options.dataBits !== 8 || options.stopBits !== 1 || options.parity !== 'none')
      return `unexpected line settings ${JSON.stringify(options)}`;
    try {
      // The line discipline passes bytes untouched, as a serial port's does.
      execFileSync('stty', ['-F', this.paths[id], 'raw', '-echo'], { stdio: 'pipe' });
      // Non-blocking, so a device that takes no bytes holds no thread of this process.
      const fd = openSync(this.paths[id], constants.O_RDWR | constants.O_NOCTTY | constants.O_NONBLOCK);
      const stream = new tty.ReadStream(fd);
      const line = { fd, stream, lost: false, closed: false };
      stream.on('data', (bytes) => {
        void this.page.evaluate((i, b) => window.kovraSerialData(i, b), id, [...bytes]).catch(() => undefined);
      });
      const lost = () => {
        if (line.lost || this.lines.get(id) !== line)
          return;
        line.lost = true;
        void this.page.evaluate((i) => window.kovraSerialLost(i), id).catch(() => undefined);
      };
      stream.on('end', lost);
      stream.on('error', lost);
      this.lines.set(id, line);
      return '';
    } catch (error) {
      return String(error.message);
    }
  }

  write(id, bytes) {
    const line = this.lines.get(id);
    if (!line || line.lost)
      return 'The device has been lost.';
    this.written[id].push(bytes);
    this.onWrite?.(id, bytes);
    return this.drain(line, Buffer.from(bytes));
  }

  // Resolves once the line took every byte (or with why not); while the
  // device reads nothing the write stays under way, as a port's does.
  drain(line, buffer) {
    return new Promise((ok) => {
      const from = (offset) => {
        if (line.closed)
          return ok('The port was closed.');
        let taken = 0;
        try {
          taken = writeSync(line.fd, buffer, offset);
        } catch (error) {
          if (error.code !== 'EAGAIN')
            return ok(String(error.message));
        }
        if (offset + taken >= buffer.length)
          return ok('');
        setTimeout(() => from(offset + taken), 5);
      };
      from(0);
    });
  }

  close(id) {
    const line = this.lines.get(id);
    this.lines.delete(id);
    if (line)
      line.closed = true;
    line?.stream.destroy();
  }

  closeAll() {
    for (const id of [...this.lines.keys()])
      this.close(id);
  }
}
