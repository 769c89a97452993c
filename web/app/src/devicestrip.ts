// SPDX-License-Identifier: GPL-3.0-or-later
// The light over Web Serial: the transfer strip's looks and words, "Connect a
// light", the Run menu's Data transfer, Start, Stop and Data transfer to all
// lights, each through the same protocol as the desktop's (PortSession). The
// page asks for a port only when the pupil presses "Connect a light"; ports
// granted before are found again at start, and the browser's connect and
// disconnect events take the place of the desktop's port watch. Every granted
// port is probed and the first that answers is the editor's light, as on the
// desktop. Checks and commands take turns, in the order given, and a command
// given again while it runs or waits is not sent twice. A browser without
// Web Serial says so here, and everything else works.

import type { Core, ExchangeResult, LightCommand } from './core.js';
import { element, notice } from './dialogs.js';
import type { ProgramDocument } from './document.js';
import type { EditorView } from './editor.js';
import { plainCaption, tr, trPhrase } from './i18n.js';
import { CommandQueue } from './link/commandqueue.js';
import { LightRoster } from './link/lightroster.js';
import { PortSession } from './link/portsession.js';
import type { WebSerial, WebSerialPort } from './link/webserialline.js';
import { WebSerialLine } from './link/webserialline.js';
import type { MenuItem } from './menus.js';
import { decimalSeparator } from './words.js';

export const noSerialText = 'This browser cannot reach the light: use Chrome or Edge, or save the program and send it with Kovra on a computer';
export const portHeldText = 'The light\'s port is in use by another program or tab. Close it there, then try again.';
// The longest the start-up check waits for the page to go idle.
const startUpCheckMs = 2000;

interface Light {
  port: WebSerialPort;
  session: PortSession;
}

export class DeviceStrip {
  readonly serial: WebSerial | null;
  private readonly roster: LightRoster<Light>;
  // Checks and commands take turns on the lights, in the order given.
  private readonly queue: CommandQueue;
  // The last check found a port held by another program or tab, and no light.
  private portHeld = false;
  private recheck = 0;
  private readonly connectButton: HTMLButtonElement;

  constructor(readonly core: Core, readonly doc: ProgramDocument, readonly view: EditorView) {
    this.serial = 'serial' in navigator ? (navigator as unknown as { serial: WebSerial }).serial : null;
    this.roster = new LightRoster<Light>(core);
    this.queue = new CommandQueue(core);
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
    // The ports granted before are probed once the page has started: an
    // answer that comes while it is still busy drawing itself would be read
    // after its window, and a light that missed its probe stays hidden
    // behind one that answered.
    requestIdleCallback(() => void this.findPorts(), { timeout: startUpCheckMs });
  }

  menuItems(): MenuItem[] {
    const usable = () => this.serial !== null;
    return [
      { id: 'mnuConnect', caption: tr('DeviceStrip', 'Connect a light'), run: () => void this.connect(), enabled: usable },
      { id: 'mnuTransfer', caption: tr('MainWindow', '&Data transfer'), shortcut: 'F8', run: () => void this.transfer() },
      { id: 'mnuTransferAll', caption: tr('MainWindow', 'Data transfer to &all lights'), run: () => void this.transferToAll(),
        visible: () => this.roster.allLightsOffered() },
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
    let port: WebSerialPort;
    try {
      port = await this.serial.requestPort({ filters: [{ usbVendorId: this.core.adapterVendorId() }] });
    } catch {
      // The pupil closed the chooser: nothing changes.
      return;
    }
    this.add(port);
    await this.check();
  }

  private async findPorts(): Promise<void> {
    if (!this.serial)
      return;
    for (const port of await this.serial.getPorts())
      this.add(port);
    await this.check();
  }

  private add(port: WebSerialPort): void {
    if (!this.lightOn(port))
      this.roster.add({ port, session: new PortSession(this.core, new WebSerialLine(port)) });
  }

  private lightOn(port: WebSerialPort): Light | undefined {
    return this.roster.ports().find((l) => l.port === port);
  }

  private forget(port: WebSerialPort): void {
    const gone = this.lightOn(port);
    if (!gone)
      return;
    // An exchange under way learns of it from its own line.
    this.roster.remove(gone);
    this.showLook();
    this.checkAgainLater();
  }

  // The desktop's plug-in check, on every port that needs it, one after the
  // other in the browser's order: a probe, then a quiet Stop. The strip
  // shows the present look once a light answers.
  private async check(): Promise<void> {
    await this.queue.run(this.core.LightCommand.check, async () => {
      try {
        await this.probePorts();
      } finally {
        this.checkAgainLater();
      }
    });
  }

  private async probePorts(): Promise<void> {
    let held = false;
    for (const light of this.roster.toProbe()) {
      if (!this.roster.has(light))
        continue;
      const result = await light.session.run({ kind: this.core.ExchangeKind.plugIn, onPortHeld: () => { held = true; } });
      this.roster.recordProbe(light, result.outcome === this.core.Outcome.accepted);
    }
    this.portHeld = held && !this.roster.light();
    this.showLook();
    this.view.transferStrip.dataset.checked = String(this.roster.size);
  }

  // As the desktop's monitor does once a second: while no light answers, the
  // granted ports are asked again, so a light switched on after "Connect a
  // light" is found without another press.
  private checkAgainLater(): void {
    if (this.recheck || this.roster.light() || this.roster.size === 0)
      return;
    this.recheck = window.setTimeout(() => {
      this.recheck = 0;
      if (!this.roster.light() && this.roster.size > 0)
        void this.check();
    }, this.core.watchIntervalMs());
  }

  private showLook(): void {
    const present = this.roster.light() !== null;
    const strip = this.view.transferStrip;
    strip.classList.toggle('present', present);
    strip.classList.toggle('absent', !present);
    this.view.transferText.textContent = present ? ''
      : this.portHeld ? tr('DeviceStrip', portHeldText) : tr('TransferStrip', 'Connect the main body to your PC');
    this.view.sendIcon.setAttribute('aria-disabled', String(!present));
    strip.dataset.lights = String(this.roster.size);
    strip.dataset.answering = String(this.roster.answering().length);
  }

  // ---- Commands -----------------------------------------------------------------

  // Runs a command on the light in its turn; with no port granted there is
  // nothing to run it on.
  private async command(command: LightCommand, run: (light: Light) => Promise<void>): Promise<void> {
    if (!this.serial) {
      void notice(tr('ControlWords', 'Warning'), tr('DeviceStrip', noSerialText));
      return;
    }
    await this.queue.run(command, async () => {
      const light = this.roster.commandPort();
      if (light)
        await run(light);
    });
  }

  // What every command shows when a frame did not leave in full, or the port was held elsewhere.
  private failureHandlers(held: () => void) {
    return {
      onWriteFailed: (words: string) => void notice('Kovra', tr('DeviceController', 'エラー：') + words),
      onPortHeld: held,
    };
  }

  private showPortHeld(): void {
    void notice('Kovra', tr('DeviceStrip', portHeldText));
  }

  // The verdict's notice is not waited for: the next command goes out meanwhile.
  private runCommand(start: boolean): Promise<void> {
    const commands = this.core.LightCommand;
    return this.command(start ? commands.start : commands.stop, async (light) => {
      let held = false;
      const result = await light.session.run({ kind: start ? this.core.ExchangeKind.start : this.core.ExchangeKind.stop,
        ...this.failureHandlers(() => { held = true; }) });
      if (held)
        this.showPortHeld();
      else if (this.saysVerdict(result))
        void notice('Kovra', trPhrase('LinkOutcome', this.core.runNotice(start, result, decimalSeparator())));
    });
  }

  // No port, or an error already shown: the command ends without a word.
  private saysVerdict(result: ExchangeResult): boolean {
    const outcomes = this.core.Outcome;
    return result.outcome !== outcomes.portUnavailable && result.outcome !== outcomes.writeFailed;
  }

  transfer(): Promise<void> {
    return this.command(this.core.LightCommand.transfer, async (light) => {
      // A sensor whose panel is hidden is switched off first, as every transfer does.
      const frame = this.doc.transferFrame();
      let window: TransferWindow | null = null;
      let ended = false;
      let held = false;
      const result = await light.session.run({ kind: this.core.ExchangeKind.transfer, programFrame: frame,
        onProgramWritten: () => {
          window = new TransferWindow(this.core, tr('TransferDialog', 'Transferring...'), ['']);
          window.onClose = () => {
            if (!ended)
              light.session.abort();
          };
        },
        ...this.failureHandlers(() => { held = true; }) });
      ended = true;
      if (held)
        return this.showPortHeld();
      if (!window && this.saysVerdict(result))
        window = new TransferWindow(this.core, tr('TransferDialog', 'Transferring...'), ['']);
      (window as TransferWindow | null)?.finish(0, result, true);
    });
  }

  // Every granted light at once, each on its own line, a row per light.
  transferToAll(): Promise<void> {
    return this.command(this.core.LightCommand.transferToAll, async () => {
      if (!this.roster.allLightsOffered())
        return;
      const frame = this.doc.transferFrame();
      const lights = this.roster.ports();
      const ended = lights.map(() => false);
      let held = false;
      const window = new TransferWindow(this.core, tr('AllLightsTransferDialog', 'Data transfer to all lights'),
        lights.map((_l, i) => tr('DeviceStrip', 'Light %1', i + 1)));
      window.onClose = () => lights.forEach((l, i) => {
        if (!ended[i])
          l.session.abort();
      });
      await Promise.all(lights.map(async (light, i) => {
        const result = await light.session.run({ kind: this.core.ExchangeKind.transfer, programFrame: frame,
          onProgramWritten: () => window.run(i), onPortHeld: () => { held = true; } });
        ended[i] = true;
        window.finish(i, result, false);
      }));
      if (held)
        this.showPortHeld();
    });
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
