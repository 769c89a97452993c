// SPDX-License-Identifier: GPL-3.0-or-later
// A Web Serial port in the page whose bytes travel to and from a real
// kovra-light-emulator on a pseudo-terminal. The page's navigator.serial is
// defined before its scripts run; each port's open, write and close come to
// this bridge through exposed functions, and what the emulator sends goes
// back into the port's readable stream. The emulator answers; nothing here
// answers for the light.
import { execFileSync, spawn } from 'node:child_process';
import { constants, openSync, write } from 'node:fs';
import tty from 'node:tty';
import { emulator } from './harness.mjs';

// Runs in the page before its scripts: `count` ports of the light's adapter,
// the first `granted` of them granted at an earlier visit.
export function injectSerial(count, granted) {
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
      const failure = await window.kovraSerialOpen(this.id, options);
      if (failure)
        throw new DOMException(failure, 'NetworkError');
      const port = this;
      this.readable = new ReadableStream({
        start(controller) {
          port.controller = controller;
        },
        cancel() {
          port.controller = null;
        },
      });
      this.writable = new WritableStream({
        async write(chunk) {
          const failure = await window.kovraSerialWrite(port.id, Array.from(chunk));
          if (failure)
            throw new DOMException(failure, 'NetworkError');
        },
      });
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
      const fd = openSync(this.paths[id], constants.O_RDWR | constants.O_NOCTTY);
      const stream = new tty.ReadStream(fd);
      const line = { fd, stream, lost: false };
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
    return new Promise((ok) => write(line.fd, Buffer.from(bytes), (error) => ok(error ? String(error.message) : '')));
  }

  close(id) {
    const line = this.lines.get(id);
    this.lines.delete(id);
    line?.stream.destroy();
  }

  closeAll() {
    for (const id of [...this.lines.keys()])
      this.close(id);
  }
}
