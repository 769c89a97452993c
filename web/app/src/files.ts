// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save As in the browser, with the desktop's reader and bytes, and
// the unsaved program kept in the browser's storage until it is saved.

import { withProgram } from './core.js';
import type { Core } from './core.js';
import { ask, notice } from './dialogs.js';
import type { ProgramDocument } from './document.js';
import { plainCaption, tr } from './i18n.js';

const recoveryKey = 'kovra.recovery';

interface SaveHandle {
  createWritable(): Promise<{ write(data: Uint8Array): Promise<void>; close(): Promise<void> }>;
}
type SavePicker = (options: object) => Promise<SaveHandle>;

export class FileCommands {
  private handle: SaveHandle | null = null;
  readonly input: HTMLInputElement;

  constructor(private readonly core: Core, private readonly doc: ProgramDocument) {
    this.input = Object.assign(document.createElement('input'), { type: 'file', accept: '.dat', hidden: true });
    this.input.id = 'openFile';
    this.input.setAttribute('aria-label', tr('MainWindow', '&Open').replace('&', ''));
    this.input.addEventListener('change', () => {
      const file = this.input.files?.[0];
      this.input.value = '';
      if (file)
        void file.arrayBuffer().then((bytes) => this.openBytes(new Uint8Array(bytes)));
    });
    document.body.append(this.input);
    doc.onChange(() => this.keepForRecovery());
    window.addEventListener('beforeunload', (e) => {
      if (this.doc.program.modified()) {
        e.preventDefault();
        e.returnValue = '';
      }
    });
  }

  // Asks whether to save unsaved changes first: false when the user cancels.
  async settleUnsaved(): Promise<boolean> {
    if (!this.doc.program.modified())
      return true;
    const answer = await ask('Kovra', tr('EditorHooks', 'Do you want to save the program?'), [
      { caption: tr('FileDialog', 'Yes'), value: 'yes' }, { caption: tr('FileDialog', 'No'), value: 'no' },
      { caption: tr('RepeatCountDialog', 'Cancel'), value: 'cancel' }], 'cancel');
    if (answer === 'cancel')
      return false;
    return answer === 'no' || await this.saveAs();
  }

  async open(): Promise<void> {
    if (await this.settleUnsaved())
      this.input.click();
  }

  // Reads a file's bytes with the desktop's reader; a refused file changes nothing.
  async openBytes(bytes: Uint8Array): Promise<boolean> {
    const reason = withProgram(() => new this.core.Program(), (opened) => {
      const refused = opened.loadFileImage(bytes);
      if (!refused) {
        opened.setModified(false);
        this.doc.replace(opened);
        this.handle = null;
      }
      return refused;
    });
    if (reason) {
      await notice(tr('EditorHooks', 'Error:'), tr('FileCommands', 'Open Error : ') + reason);
      return false;
    }
    return true;
  }

  // Save As: the File System Access API where the browser has it, else a
  // download of program.dat. False when nothing was saved.
  async saveAs(): Promise<boolean> {
    const bytes = this.doc.program.fileImage();
    const picker = (window as unknown as { showSaveFilePicker?: SavePicker }).showSaveFilePicker;
    if (picker) {
      try {
        const handle = await picker({
          suggestedName: 'program.dat', ...(this.handle ? { startIn: this.handle } : {}),
          types: [{ description: tr('EditorHooks', 'Dat(*.dat)'), accept: { 'application/octet-stream': ['.dat'] } }],
        });
        const writable = await handle.createWritable();
        await writable.write(bytes);
        await writable.close();
        this.handle = handle;
      } catch (error) {
        if ((error as DOMException).name === 'AbortError')
          return false;
        await notice(tr('EditorHooks', 'Error:'), tr('FileCommands', 'Save Error : ') + String((error as Error).message));
        return false;
      }
    } else {
      const link = Object.assign(document.createElement('a'), {
        href: URL.createObjectURL(new Blob([bytes], { type: 'application/octet-stream' })), download: 'program.dat',
      });
      document.body.append(link);
      link.click();
      link.remove();
      setTimeout(() => URL.revokeObjectURL(link.href), 10000);
    }
    this.doc.setModified(false);
    return true;
  }

  private keepForRecovery(): void {
    try {
      if (this.doc.program.modified())
        localStorage.setItem(recoveryKey, btoa(String.fromCharCode(...this.doc.program.recoveryImage())));
      else
        localStorage.removeItem(recoveryKey);
    } catch {
      // Storage full or turned off: the page works on without a recovery copy.
    }
  }

  // Offers the program left unsaved at the last visit.
  async offerRecovery(): Promise<void> {
    let kept: string | null = null;
    try {
      kept = localStorage.getItem(recoveryKey);
    } catch {
      return;
    }
    if (!kept)
      return;
    // As on the desktop; Escape restores, so no key loses the work.
    const answer = await ask('Kovra', tr('EditorHooks', 'Kovra closed without saving. Restore the unsaved program?'),
      [{ caption: plainCaption(tr('EditorHooks', '&Restore')), value: 'yes' },
        { caption: plainCaption(tr('EditorHooks', '&Discard')), value: 'no' }], 'yes');
    if (answer !== 'yes') {
      localStorage.removeItem(recoveryKey);
      return;
    }
    const bytes = Uint8Array.from(atob(kept), (c) => c.charCodeAt(0));
    // The desktop's recovery image, read back with modified set; a torn or
    // foreign one is refused whole and the editor starts blank.
    withProgram(() => new this.core.Program(), (recovered) => {
      if (recovered.loadRecoveryImage(bytes) === '')
        this.doc.replace(recovered);
      else
        localStorage.removeItem(recoveryKey);
    });
  }
}
