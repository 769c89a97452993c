// SPDX-License-Identifier: GPL-3.0-or-later
// The page's small windows: the popup menu, the notice, the question and the
// cycle dialog. Each is a modal <dialog> that gives back its answer.

import { plainCaption, tr } from './i18n.js';
import type { Core } from './core.js';

function element<K extends keyof HTMLElementTagNameMap>(tag: K, props: Partial<HTMLElementTagNameMap[K]> = {},
  ...children: (Node | string)[]): HTMLElementTagNameMap[K] {
  const made = Object.assign(document.createElement(tag), props);
  made.append(...children);
  return made;
}
export { element };

// Opens a popup menu at (x, y) with the captions given; resolves with the
// index chosen, or -1 when closed without a choice.
export function popupMenu(captions: string[], x: number, y: number): Promise<number> {
  return new Promise((resolve) => {
    const menu = element('div', { className: 'popup', role: 'menu' } as Partial<HTMLDivElement>);
    menu.setAttribute('role', 'menu');
    const items = captions.map((caption, i) => {
      const item = element('button', { className: 'menuitem', type: 'button' });
      item.setAttribute('role', 'menuitem');
      item.setAttribute('aria-label', plainCaption(caption));
      item.innerHTML = captionHtml(caption);
      item.addEventListener('click', () => close(i));
      return item;
    });
    menu.append(...items);
    const shield = element('div', { className: 'shield' });
    shield.addEventListener('pointerdown', (e) => {
      e.preventDefault();
      close(-1);
    });
    menu.addEventListener('keydown', (e) => {
      const at = items.indexOf(document.activeElement as HTMLButtonElement);
      if (e.key === 'Escape') {
        close(-1);
      } else if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        items[(at + (e.key === 'ArrowDown' ? 1 : items.length - 1)) % items.length].focus();
      } else if (e.key.length === 1) {
        const hit = captions.findIndex((c) => /&([^&])/.exec(c)?.[1].toLowerCase() === e.key.toLowerCase());
        if (hit >= 0)
          close(hit);
        else
          return;
      } else {
        return;
      }
      e.preventDefault();
      e.stopPropagation();
    });
    const returnFocus = document.activeElement as HTMLElement | null;
    document.body.append(shield, menu);
    menu.style.left = `${Math.min(x, window.innerWidth - menu.offsetWidth - 4)}px`;
    menu.style.top = `${Math.min(y, window.innerHeight - menu.offsetHeight - 4)}px`;
    items[0]?.focus();
    function close(choice: number) {
      menu.remove();
      shield.remove();
      returnFocus?.focus();
      resolve(choice);
    }
  });
}

// A caption with its access key underlined.
export function captionHtml(caption: string): string {
  const escaped = caption.replace(/[<>"]/g, (c) => ({ '<': '&lt;', '>': '&gt;', '"': '&quot;' })[c]!);
  return escaped.replace(/&amp;/g, '\u0000').replace(/&(&|[^&;\s]{1})/g, (_w, key: string) =>
    key === '&' ? '&amp;' : `<u>${key}</u>`).replace(/\u0000/g, '&amp;');
}

function modal(title: string, body: HTMLElement[], buttons: { caption: string; value: string }[],
  closeValue: string): Promise<string> {
  return new Promise((resolve) => {
    const dialog = element('dialog', { className: 'window' });
    dialog.setAttribute('aria-label', title);
    const heading = element('h2', {}, title);
    const row = element('div', { className: 'buttons' });
    for (const b of buttons) {
      const button = element('button', { type: 'button' }, plainCaption(b.caption));
      button.addEventListener('click', () => dialog.close(b.value));
      row.append(button);
    }
    dialog.append(heading, ...body, row);
    dialog.addEventListener('cancel', (e) => {
      e.preventDefault();
      dialog.close(closeValue);
    });
    dialog.addEventListener('close', () => {
      dialog.remove();
      resolve(dialog.returnValue);
    });
    document.body.append(dialog);
    dialog.showModal();
    (row.firstElementChild as HTMLElement | null)?.focus();
  });
}

export async function notice(title: string, text: string): Promise<void> {
  await modal(title, [element('p', { className: 'notice' }, text)], [{ caption: tr('NoticeBox', 'OK'), value: 'ok' }], 'ok');
}

// A question with the given answers; resolves with the answer's value, or
// cancelValue when the window is closed.
export function ask(title: string, text: string, answers: { caption: string; value: string }[],
  cancelValue: string): Promise<string> {
  return modal(title, [element('p', { className: 'notice' }, text)], answers, cancelValue);
}

// The cycle dialog, over the core's choices ("1" .. "20", "Continuous").
// Resolves with the chosen text after OK, "" after Cancel, and the text it
// came with when closed (Escape).
export function askRepeatCount(core: Core, current: string): Promise<string> {
  const values = core.repeatCountChoices();
  const last = values.length - 1;
  const spin = element('input', { type: 'number', min: '1', max: String(values.length), className: 'count' });
  spin.setAttribute('role', 'spinbutton');
  spin.setAttribute('aria-label', tr('ControlWords', 'Cycle setting'));
  const shown = element('output', { className: 'countText' });
  let at = core.repeatCountPosition(current);
  const draw = () => {
    spin.value = String(at + 1);
    // The last choice is shown in the page's language; the marker keeps the program's word.
    const text = at >= last ? tr('RepeatCountDialog', 'Continuous') : values[at];
    shown.textContent = text;
    spin.setAttribute('aria-valuetext', text);
  };
  spin.addEventListener('input', () => {
    at = core.repeatCountPosition(core.repeatCountAt(Number(spin.value) - 1 || 0));
    draw();
  });
  draw();
  return modal(tr('RepeatCountDialog', 'Cycle setting'), [element('div', { className: 'countRow' }, spin, shown)], [
    { caption: tr('RepeatCountDialog', 'OK'), value: 'ok' },
    { caption: tr('RepeatCountDialog', 'Cancel'), value: 'cancel' },
  ], 'closed').then((answer) => {
    if (answer === 'ok')
      return core.repeatCountAt(at);
    if (answer === 'cancel')
      return '';
    return current;
  });
}
