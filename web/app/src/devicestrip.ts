// SPDX-License-Identifier: GPL-3.0-or-later
// The transfer strip and the Run menu's light commands. A browser without
// Web Serial says so here, and everything else works.

import type { Core } from './core.js';
import { notice } from './dialogs.js';
import type { ProgramDocument } from './document.js';
import type { EditorView } from './editor.js';
import { tr } from './i18n.js';
import type { MenuItem } from './menus.js';

export const noSerialText = 'This browser cannot reach the light: use Chrome or Edge, or save the program and send it with Kovra on a computer';

export class DeviceStrip {
  readonly hasSerial: boolean;

  constructor(readonly core: Core, readonly doc: ProgramDocument, readonly view: EditorView) {
    this.hasSerial = 'serial' in navigator;
    if (!this.hasSerial) {
      view.transferText.textContent = tr('TransferStrip', noSerialText);
      view.transferStrip.classList.add('missing');
    }
    view.sendIcon.addEventListener('click', () => void this.transfer());
  }

  menuItems(): MenuItem[] {
    return [
      { id: 'mnuTransfer', caption: tr('MainWindow', '&Data transfer'), shortcut: 'F8', run: () => void this.transfer() },
      { id: 'mnuStart', caption: tr('MainWindow', '&Start'), shortcut: 'F5', run: () => void this.unavailable() },
      { id: 'mnuStop', caption: tr('MainWindow', 'Sto&p'), shortcut: 'F6', run: () => void this.unavailable() },
    ];
  }

  shortcuts(): Record<string, () => void> {
    return { f8: () => void this.transfer(), f5: () => void this.unavailable(), f6: () => void this.unavailable() };
  }

  async transfer(): Promise<void> {
    await this.unavailable();
  }

  private async unavailable(): Promise<void> {
    await notice(tr('ControlWords', 'Warning'), this.hasSerial ? tr('TransferStrip', 'Connect the main body to your PC')
      : tr('TransferStrip', noSerialText));
  }
}
