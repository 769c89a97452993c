// SPDX-License-Identifier: GPL-3.0-or-later
// Starts the page: the core, the language, the document, the window and its
// menus with the desktop's captions and shortcuts.

import { loadCore } from './core.js';
import { element, notice } from './dialogs.js';
import { ProgramDocument } from './document.js';
import { EditorView } from './editor.js';
import { FileCommands } from './files.js';
import { plainCaption, pickLanguage, tr, useCorePhrases, useTranslations } from './i18n.js';
import { MenuBar } from './menus.js';
import { PreviewWindow } from './preview.js';
import { openReport } from './report.js';
import { DeviceStrip } from './devicestrip.js';
import { decimalSeparator, useCoreWords } from './words.js';

async function start(): Promise<void> {
  const site = new URL('../', import.meta.url);
  const wanted = new URLSearchParams(location.search).get('lang');
  const available = (document.querySelector<HTMLMetaElement>('meta[name=kovra-languages]')?.content ?? 'en').split(',');
  const language = pickLanguage(wanted ? [wanted] : navigator.languages, available);
  const [core, translations] = await Promise.all([
    loadCore(new URL('core/', site)),
    language === 'en' ? Promise.resolve({}) : fetch(new URL(`i18n/${language}.json`, site)).then((r) => r.json()),
  ]);
  useTranslations(language, translations as Record<string, string>);
  useCorePhrases(core);
  useCoreWords(core);
  document.documentElement.lang = language;

  const doc = new ProgramDocument(core);
  const view = new EditorView(core, doc);
  const files = new FileCommands(core, doc);
  const preview = new PreviewWindow(() => doc.program, (step) => view.showPlaying(step));
  const device = new DeviceStrip(core, doc, view);
  const sensors = () => doc.program.state().sensors;

  const menus = new MenuBar([
    { id: 'mnuFile', caption: tr('MainWindow', '&File'), items: [
      { id: 'mnuFileOpen', caption: tr('MainWindow', '&Open'), shortcut: 'Ctrl+O', run: () => void files.open() },
      { id: 'mnuFileSave', caption: tr('MainWindow', '&Save As'), shortcut: 'Ctrl+S', run: () => void files.saveAs() },
    ] },
    { id: 'mnuEdit', caption: tr('MainWindow', '&Edit'), items: [
      { id: 'mnuUndo', caption: tr('MainWindow', '&Undo'), shortcut: 'Ctrl+Z', run: () => doc.undo(),
        enabled: () => doc.canUndo(), label: () => tr('MainWindow', '&Undo') + (doc.undoText() ? ` ${doc.undoText()}` : '') },
      { id: 'mnuRedo', caption: tr('MainWindow', 'Re&do'), shortcut: 'Ctrl+Y', run: () => doc.redo(),
        enabled: () => doc.canRedo(), label: () => tr('MainWindow', 'Re&do') + (doc.redoText() ? ` ${doc.redoText()}` : '') },
      'separator',
      { id: 'mnuReset', caption: tr('MainWindow', '&Reset'), run: () => doc.edit('resetProgram', {}) },
    ] },
    { id: 'mnuDisplay', caption: tr('MainWindow', '&Display'), items: [
      { id: 'mnuEqb', caption: tr('MainWindow', 'Sensor control &B'), shortcut: 'Ctrl+B', checked: () => sensors().soundShown,
        run: () => doc.edit('toggleSoundPanel', {}) },
      { id: 'mnuEqC', caption: tr('MainWindow', 'Sensor control &C'), shortcut: 'Ctrl+C', checked: () => sensors().infraredShown,
        run: () => doc.edit('toggleInfraredPanel', {}) },
    ] },
    { id: 'mnuRun', caption: tr('MainWindow', '&Run'), items: [
      { id: 'mnuPreview', caption: tr('MainWindow', 'Pre&view'), shortcut: 'F9', run: () => preview.open() },
      'separator',
      ...device.menuItems(),
    ] },
    { id: 'mnuHelp', caption: tr('MainWindow', '&Help'), items: [
      { id: 'mnuVersion', caption: tr('MainWindow', '&Version'), run: () => void notice(plainCaption(tr('MainWindow', '&Version')), 'Kovra 1.0') },
    ] },
  ]);

  view.reportIcon.addEventListener('click', () => openReport(core, doc.program, decimalSeparator()));
  document.addEventListener('keydown', (e) => {
    if (document.querySelector('dialog[open]'))
      return;
    const key = e.key.toLowerCase();
    const ctrl = e.ctrlKey || e.metaKey;
    const actions: Record<string, () => void> = {
      'ctrl+o': () => void files.open(),
      'ctrl+s': () => void files.saveAs(),
      'ctrl+z': () => doc.undo(),
      'ctrl+y': () => doc.redo(),
      'ctrl+shift+z': () => doc.redo(),
      'ctrl+b': () => doc.edit('toggleSoundPanel', {}),
      'ctrl+c': () => doc.edit('toggleInfraredPanel', {}),
      'f9': () => preview.open(),
      ...device.shortcuts(),
    };
    const name = `${ctrl ? 'ctrl+' : ''}${e.shiftKey && (ctrl || key.length > 1) ? 'shift+' : ''}${key}`;
    const action = actions[name];
    if (!action || (e.target as HTMLElement).matches?.('input[type=text], textarea'))
      return;
    e.preventDefault();
    action();
  });

  const title = () => {
    document.title = `${doc.program.modified() ? '*' : ''}Kovra`;
  };
  doc.onChange(title);
  title();
  document.body.replaceChildren(menus.root, element('div', { className: 'stage' }, view.root), files.input);
  fitToWindow(view.root);
  watchSize(view.root);
  window.addEventListener('resize', () => fitToWindow(view.root));
  document.body.dataset.ready = 'true';
  performance.mark('kovra-ready');
  await files.offerRecovery();
  if ('serviceWorker' in navigator && !new URLSearchParams(location.search).has('nosw'))
    navigator.serviceWorker.register(new URL('sw.js', site)).catch(() => undefined);
}

// Scales the window's fixed layout to the browser window, as the desktop's
// fits its screen. The first scale comes from the layout's design size, so
// start-up forces no layout; a ResizeObserver corrects it once laid out.
const designSize = { width: 1010, height: 500 };
let laidOut = designSize;

function fitToWindow(root: HTMLElement): void {
  const { width, height } = laidOut;
  const scale = Math.min(window.innerWidth / width, (window.innerHeight - 32) / height, 2);
  root.style.transform = `scale(${scale})`;
  root.parentElement!.style.height = `${height * scale}px`;
}

function watchSize(root: HTMLElement): void {
  new ResizeObserver(([entry]) => {
    const box = entry.borderBoxSize[0];
    const size = { width: box.inlineSize, height: box.blockSize };
    if (size.width !== laidOut.width || size.height !== laidOut.height) {
      laidOut = size;
      fitToWindow(root);
    }
  }).observe(root);
}

void start();
