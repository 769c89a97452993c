// SPDX-License-Identifier: GPL-3.0-or-later
// The light over Web Serial: the transfer strip's looks and words, "Connect a
// light", the Run menu's Data transfer, Start, Stop and Data transfer to all
// lights, each through the same protocol as the desktop's (PortSession). The
// page asks for a port only when the pupil presses "Connect a light"; ports
// granted before are found again at start, and the browser's connect and
// disconnect events take the place of the desktop's port watch. A browser
// without Web Serial says so here, and everything else works.

import type { Core, ExchangeResult } from './core.js';
import { element, notice } from './dialogs.js';
import type { ProgramDocument } from './document.js';
import type { EditorView } from './editor.js';
import { plainCaption, tr, trPhrase } from './i18n.js';
import { PortSession } from './link/portsession.js';
import type { WebSerial, WebSerialPort } from './link/webserialline.js';
import { WebSerialLine } from './link/webserialline.js';
import type { MenuItem } from './menus.js';
import { decimalSeparator } from './words.js';

export const noSerialText = 'This browser cannot reach the light: use Chrome or Edge, or save the program and send it with Kovra on a computer';
// The USB serial adapter the light comes with (Prolific).
export const adapterVendorId = 0x067b;

interface Light {
  port: WebSerialPort;
  session: PortSession;
}

export class DeviceStrip {
  readonly serial: WebSerial | null;
  private lights: Light[] = [];
  private present = false;
  private commandUnderWay = false;
  // The plug-in check under way; a command given meanwhile waits for it.
  private probing: Promise<unknown> | null = null;
  private recheck = 0;
  private readonly connectButton: HTMLButtonElement;

  constructor(readonly core: Core, readonly doc: ProgramDocument, readonly view: EditorView) {
    this.serial = 'serial' in navigator ? (navigator as unknown as { serial: WebSerial }).serial : null;
    this.connectButton = element('button', { type: 'button', className: 'connect', id: 'connectLight' },
      tr('DeviceStrip', 'Connect a light'));
    view.transferStrip.append(this.connectButton);
    this.connectButton.addEventListener('click', () => void this.connect());
    view.sendIcon.addEventListener('click', () => void this.transfer());
    if (!this.serial) {
      view.transferText.textContent = tr('DeviceStrip', noSerialText);
      view.transferStrip.classList.add('missing');
      this.connectButton.hidden = true;
      view.sendIcon.hidden = true;
      return;
    }
    this.serial.addEventListener('connect', () => void this.findPorts());
    this.serial.addEventListener('disconnect', (e) => this.forget((e as Event & { target: WebSerialPort }).target));
    this.showLook();
    void this.findPorts();
  }

  menuItems(): MenuItem[] {
    const usable = () => this.serial !== null;
    return [
      { id: 'mnuConnect', caption: tr('DeviceStrip', 'Connect a light'), run: () => void this.connect(), enabled: usable },
      { id: 'mnuTransfer', caption: tr('MainWindow', '&Data transfer'), shortcut: 'F8', run: () => void this.transfer() },
      { id: 'mnuTransferAll', caption: tr('MainWindow', 'Data transfer to &all lights'), run: () => void this.transferToAll(),
        visible: () => this.lights.length > 1 },
      { id: 'mnuStart', caption: tr('MainWindow', '&Start'), shortcut: 'F5', run: () => void this.runCommand(true) },
      { id: 'mnuStop', caption: tr('MainWindow', 'Sto&p'), shortcut: 'F6', run: () => void this.runCommand(false) },
    ];
  }

  shortcuts(): Record<string, () => void> {
    return { f8: () => void this.transfer(), f5: () => void this.runCommand(true), f6: () => void this.runCommand(false) };
  }

  // ---- Ports --------------------------------------------------------------------

  // Asks the browser for the light's adapter; the choice is remembered by the browser.
  async connect(): Promise<void> {
    if (!this.serial)
      return;
    try {
      const port = await this.serial.requestPort({ filters: [{ usbVendorId: adapterVendorId }] });
      this.add(port);
      await this.checkPresent();
    } catch {
      // The pupil closed the chooser: nothing changes.
    }
  }

  private async findPorts(): Promise<void> {
    if (!this.serial)
      return;
    for (const port of await this.serial.getPorts())
      this.add(port);
    await this.checkPresent();
  }

  private add(port: WebSerialPort): void {
    if (this.lights.some((l) => l.port === port))
      return;
    this.lights.push({ port, session: new PortSession(this.core, new WebSerialLine(port)) });
  }

  private forget(port: WebSerialPort): void {
    const gone = this.lights.find((l) => l.port === port);
    if (!gone)
      return;
    this.lights = this.lights.filter((l) => l !== gone);
    // An exchange under way learns of it from its own line.
    if (this.lights.length === 0) {
      this.present = false;
      this.showLook();
    }
  }

  // The desktop's plug-in check: a probe, then a quiet Stop; the strip shows
  // the present look when the light answers.
  private async checkPresent(): Promise<void> {
    const light = this.lights[0];
    if (!light) {
      this.present = false;
      this.showLook();
      return;
    }
    if (this.commandUnderWay) {
      // A command has the line: its outcome stands for now, and a light not
      // yet found is asked again once the line is free.
      this.checkAgainLater();
      return;
    }
    this.commandUnderWay = true;
    const check = light.session.run({ kind: this.core.ExchangeKind.plugIn });
    this.probing = check;
    try {
      this.present = (await check).outcome === this.core.Outcome.accepted;
    } finally {
      this.commandUnderWay = false;
      this.probing = null;
    }
    this.showLook();
    this.view.transferStrip.dataset.checked = String(this.lights.length);
    this.checkAgainLater();
  }

  // As the desktop's monitor does once a second: a granted port whose light
  // has not answered is asked again, so a light switched on after "Connect a
  // light" is found without another press.
  private checkAgainLater(): void {
    if (this.recheck || this.present || this.lights.length === 0)
      return;
    this.recheck = window.setTimeout(() => {
      this.recheck = 0;
      if (this.present || this.lights.length === 0)
        return;
      if (this.commandUnderWay)
        return this.checkAgainLater();
      void this.checkPresent();
    }, 1000);
  }

  // A command given while the plug-in check runs goes out once it has ended.
  private async afterProbe(): Promise<void> {
    while (this.probing)
      await this.probing.catch(() => undefined);
  }

  // The light a command goes to, once any plug-in check has ended; null when
  // there is none, or another command has the line.
  private async commandLight(): Promise<Light | null> {
    if (!this.serial) {
      void notice(tr('ControlWords', 'Warning'), tr('DeviceStrip', noSerialText));
      return null;
    }
    await this.afterProbe();
    const light = this.lights[0];
    return light && !this.commandUnderWay ? light : null;
  }

  private showLook(): void {
    const strip = this.view.transferStrip;
    strip.classList.toggle('present', this.present);
    strip.classList.toggle('absent', !this.present);
    this.view.transferText.textContent = this.present ? '' : tr('TransferStrip', 'Connect the main body to your PC');
    this.view.sendIcon.setAttribute('aria-disabled', String(!this.present));
    strip.dataset.lights = String(this.lights.length);
  }

  // ---- Commands -----------------------------------------------------------------

  private async runCommand(start: boolean): Promise<void> {
    const light = await this.commandLight();
    if (!light)
      return;
    this.commandUnderWay = true;
    let result: ExchangeResult;
    try {
      result = await light.session.run({ kind: start ? this.core.ExchangeKind.start : this.core.ExchangeKind.stop,
        onWriteFailed: (words) => void notice('Kovra', tr('DeviceController', 'エラー：') + words) });
    } finally {
      this.commandUnderWay = false;
    }
    if (this.saysVerdict(result))
      await notice('Kovra', trPhrase('LinkOutcome', this.core.runNotice(start, result, decimalSeparator())));
  }

  // No port, or an error already shown: the command ends without a word.
  private saysVerdict(result: ExchangeResult): boolean {
    const outcomes = this.core.Outcome;
    return result.outcome !== outcomes.portUnavailable && result.outcome !== outcomes.writeFailed;
  }

  async transfer(): Promise<void> {
    const light = await this.commandLight();
    if (!light)
      return;
    this.commandUnderWay = true;
    // A sensor whose panel is hidden is switched off first, as every transfer does.
    const frame = this.doc.program.transferFrame();
    this.doc.edit('', () => undefined);
    let window: TransferWindow | null = null;
    try {
      const result = await light.session.run({ kind: this.core.ExchangeKind.transfer, programFrame: frame,
        onProgramWritten: () => {
          window = new TransferWindow(this.core, tr('TransferDialog', 'Transferring...'), ['']);
          window.onClose = () => {
            if (this.commandUnderWay)
              light.session.abort();
          };
        },
        onWriteFailed: (words) => void notice('Kovra', tr('DeviceController', 'エラー：') + words) });
      if (!window && this.saysVerdict(result))
        window = new TransferWindow(this.core, tr('TransferDialog', 'Transferring...'), ['']);
      (window as TransferWindow | null)?.finish(0, result, true);
    } finally {
      this.commandUnderWay = false;
    }
  }

  // Every granted light at once, each on its own line, a row per light.
  async transferToAll(): Promise<void> {
    await this.afterProbe();
    if (this.lights.length < 2 || this.commandUnderWay)
      return;
    this.commandUnderWay = true;
    const frame = this.doc.program.transferFrame();
    this.doc.edit('', () => undefined);
    const lights = [...this.lights];
    const window = new TransferWindow(this.core, tr('AllLightsTransferDialog', 'Data transfer to all lights'),
      lights.map((_l, i) => tr('DeviceStrip', 'Light %1', i + 1)));
    window.onClose = () => lights.forEach((l) => l.session.abort());
    try {
      await Promise.all(lights.map(async (light, i) => {
        const result = await light.session.run({ kind: this.core.ExchangeKind.transfer, programFrame: frame,
          onProgramWritten: () => window.run(i) });
        window.finish(i, result, false);
      }));
    } finally {
      this.commandUnderWay = false;
    }
  }
}

// The transfer window: per light a progress bar that fills over the light's
// one second, its percentage and its verdict; Exit once every verdict shows.
class TransferWindow {
  onClose: (() => void) | null = null;
  private readonly dialog: HTMLDialogElement;
  private readonly rows: { bar: HTMLProgressElement; percent: HTMLElement; status: HTMLElement; value: number;
    running: boolean; result: ExchangeResult | null; shown: boolean }[] = [];
  private timer = 0;
  private readonly exit: HTMLButtonElement;

  constructor(private readonly core: Core, title: string, names: string[]) {
    this.dialog = element('dialog', { className: 'window transferWindow', id: 'transferWindow' });
    this.dialog.setAttribute('aria-label', title);
    const table = element('div', { className: 'transferRows' });
    for (const name of names) {
      const bar = element('progress', { max: 100, value: 0 });
      bar.setAttribute('aria-label', `${name ? `${name} ` : ''}${tr('ControlWords', 'Progress')}`);
      const percent = element('span', { className: 'percent' }, '0%');
      const status = element('span', { className: 'status', role: 'status' } as Partial<HTMLSpanElement>,
        tr('TransferDialog', 'Transferring...'));
      status.setAttribute('role', 'status');
      table.append(element('div', { className: 'transferRow' }, element('span', { className: 'lightName' }, name), bar, percent, status));
      this.rows.push({ bar, percent, status, value: 0, running: names.length === 1, result: null, shown: false });
    }
    this.exit = element('button', { type: 'button', disabled: true }, plainCaption(tr('TransferDialog', 'Exit')));
    this.exit.addEventListener('click', () => this.dialog.close());
    this.dialog.append(element('h2', {}, title), element('img', { src: 'art/transfer-bg.svg', alt: '', className: 'transferArt' }),
      table, element('div', { className: 'summary', id: 'transferSummary' }), element('div', { className: 'buttons' }, this.exit));
    this.dialog.addEventListener('cancel', (e) => {
      if (this.exit.disabled)
        e.preventDefault();
    });
    this.dialog.addEventListener('close', () => {
      clearInterval(this.timer);
      this.onClose?.();
      this.dialog.remove();
    });
    document.body.append(this.dialog);
    this.dialog.showModal();
    if (names.length === 1)
      this.startTimer();
  }

  run(row: number): void {
    this.rows[row].running = true;
    this.startTimer();
  }

  private startTimer(): void {
    if (!this.timer)
      this.timer = window.setInterval(() => this.tick(), 10);
  }

  private tick(): void {
    let anyRunning = false;
    for (const row of this.rows) {
      if (!row.running || row.value >= 100)
        continue;
      row.value = Math.min(100, row.value + 1);
      row.bar.value = row.value;
      row.percent.textContent = `${row.value}%`;
      if (row.value === 100 && row.result)
        this.showVerdict(row);
      anyRunning ||= row.value < 100;
    }
    if (!anyRunning) {
      clearInterval(this.timer);
      this.timer = 0;
    }
  }

  finish(index: number, result: ExchangeResult, single: boolean): void {
    const row = this.rows[index];
    row.result = result;
    // A light whose frame never went out, or whose answer ended the wait, has no bar left to fill.
    if (!row.running || single && result.outcome !== this.core.Outcome.accepted) {
      row.value = 100;
      row.bar.value = 100;
    }
    if (row.value >= 100)
      this.showVerdict(row);
  }

  private showVerdict(row: TransferWindow['rows'][number]): void {
    row.shown = true;
    row.percent.textContent = `${row.value}%`;
    row.status.textContent = trPhrase('LinkOutcome', this.core.transferStatus(row.result!, decimalSeparator()));
    row.status.dataset.outcome = this.core.outcomeName(row.result!.outcome);
    row.status.dataset.late = String(row.result!.late);
    if (this.rows.every((r) => r.shown)) {
      this.exit.disabled = false;
      const done = this.rows.filter((r) => r.result!.outcome === this.core.Outcome.accepted).length;
      if (this.rows.length > 1)
        this.dialog.querySelector('#transferSummary')!.textContent =
          tr('AllLightsTransferDialog', '%1 of %2 lights took the program', done, this.rows.length);
      this.exit.focus();
    }
  }
}
