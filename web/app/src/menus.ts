// SPDX-License-Identifier: GPL-3.0-or-later
// The menu bar with the desktop's captions. Each item's accessible name is
// its caption without the access-key ampersand; Alt and the key opens a menu,
// and the item's own key chooses it while the menu is open.

import { captionHtml, element } from './dialogs.js';
import { accessKey, plainCaption } from './i18n.js';

export interface MenuItem {
  id: string;
  caption: string;
  shortcut?: string;       // shown beside the caption, e.g. "Ctrl+Z"
  run: () => void;
  checked?: () => boolean;
  enabled?: () => boolean;
  visible?: () => boolean;
  label?: () => string;    // a caption that changes (Undo's step name)
}

export interface Menu {
  id: string;
  caption: string;
  items: (MenuItem | 'separator')[];
}

export class MenuBar {
  readonly root: HTMLElement;
  private readonly titles: HTMLButtonElement[] = [];
  private open: { menu: Menu; list: HTMLElement; title: HTMLButtonElement } | null = null;

  constructor(private readonly menus: Menu[]) {
    this.root = element('nav', { className: 'menubar' });
    this.root.setAttribute('role', 'menubar');
    for (const menu of menus) {
      const title = element('button', { type: 'button', className: 'menutitle', id: menu.id });
      title.setAttribute('role', 'menuitem');
      title.setAttribute('aria-haspopup', 'menu');
      title.setAttribute('aria-expanded', 'false');
      title.setAttribute('aria-label', plainCaption(menu.caption));
      title.innerHTML = captionHtml(menu.caption);
      title.tabIndex = this.titles.length === 0 ? 0 : -1;
      title.addEventListener('click', () => (this.open?.menu === menu ? this.close() : this.show(menu)));
      title.addEventListener('keydown', (e) => {
        if (e.key === 'ArrowDown' || e.key === 'Enter' || e.key === ' ') {
          e.preventDefault();
          this.show(menu);
        } else if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
          e.preventDefault();
          this.moveTitle(menu, e.key === 'ArrowRight' ? 1 : -1, false);
        }
      });
      this.titles.push(title);
      this.root.append(title);
    }
    document.addEventListener('keydown', (e) => {
      if (e.altKey && !e.ctrlKey && !e.metaKey && e.key.length === 1) {
        const menu = this.menus.find((m) => accessKey(m.caption) === e.key.toLowerCase());
        if (menu) {
          e.preventDefault();
          this.show(menu);
        }
      }
    });
    document.addEventListener('pointerdown', (e) => {
      if (this.open && !this.root.contains(e.target as Node) && !this.open.list.contains(e.target as Node))
        this.close(false);
    });
  }

  private moveTitle(from: Menu, by: number, opened: boolean): void {
    const at = (this.menus.indexOf(from) + by + this.menus.length) % this.menus.length;
    if (opened) {
      this.show(this.menus[at]);
    } else {
      this.titles[at].focus();
    }
  }

  show(menu: Menu): void {
    this.close(false);
    const title = this.titles[this.menus.indexOf(menu)];
    const list = element('div', { className: 'menu' });
    list.setAttribute('role', 'menu');
    list.setAttribute('aria-label', plainCaption(menu.caption));
    const buttons: HTMLButtonElement[] = [];
    const shownItems: MenuItem[] = [];
    for (const item of menu.items) {
      if (item === 'separator') {
        list.append(element('hr'));
        continue;
      }
      if (item.visible && !item.visible())
        continue;
      const caption = item.label ? item.label() : item.caption;
      const button = element('button', { type: 'button', className: 'menuitem', id: item.id });
      button.setAttribute('role', item.checked ? 'menuitemcheckbox' : 'menuitem');
      if (item.checked)
        button.setAttribute('aria-checked', String(item.checked()));
      button.setAttribute('aria-label', plainCaption(item.caption));
      button.innerHTML = `<span class="check">${item.checked?.() ? '\u2713' : ''}</span><span>${captionHtml(caption)}</span>`
        + `<span class="shortcut">${item.shortcut ?? ''}</span>`;
      if (item.enabled && !item.enabled()) {
        button.setAttribute('aria-disabled', 'true');
        button.classList.add('disabled');
      }
      button.addEventListener('click', () => this.choose(item));
      buttons.push(button);
      shownItems.push(item);
      list.append(button);
    }
    list.addEventListener('keydown', (e) => {
      const at = buttons.indexOf(document.activeElement as HTMLButtonElement);
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        buttons[(at + (e.key === 'ArrowDown' ? 1 : buttons.length - 1)) % buttons.length]?.focus();
      } else if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
        this.moveTitle(menu, e.key === 'ArrowRight' ? 1 : -1, true);
      } else if (e.key === 'Escape') {
        this.close();
      } else if (e.key.length === 1 && !e.ctrlKey && !e.altKey) {
        const hit = shownItems.find((i) => accessKey(i.label ? i.label() : i.caption) === e.key.toLowerCase());
        if (!hit)
          return;
        this.choose(hit);
      } else {
        return;
      }
      e.preventDefault();
      e.stopPropagation();
    });
    const box = title.getBoundingClientRect();
    list.style.left = `${box.left}px`;
    list.style.top = `${box.bottom}px`;
    document.body.append(list);
    title.setAttribute('aria-expanded', 'true');
    this.open = { menu, list, title };
    buttons[0]?.focus();
  }

  close(refocus = true): void {
    if (!this.open)
      return;
    const { list, title } = this.open;
    list.remove();
    title.setAttribute('aria-expanded', 'false');
    this.open = null;
    if (refocus)
      title.focus();
  }

  private choose(item: MenuItem): void {
    if (item.enabled && !item.enabled())
      return;
    this.close(false);
    item.run();
  }
}
