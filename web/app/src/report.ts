// SPDX-License-Identifier: GPL-3.0-or-later
// The report window: the pupil's fields, the program listing and the sensor
// summary from the core's report texts; Print draws the core's blocks of the
// one A4 page where the desktop prints them (see print.css), so the
// browser's "Save as PDF" gives the same page.

import type { Core, Program } from './core.js';
import { element } from './dialogs.js';
import { tr } from './i18n.js';
import type { PageBlock, PageGeometry, PageParticulars, ReportTexts, ReportWordText } from './reportcore.js';

// The words the core asks for, in the page's language.
export function reportWords(core: Core): ReportWordText[] {
  return core.reportWordList().map((word) => ({ key: word.key, text: tr(word.context.replace(/^kovra::/, ''), word.source) }));
}

// screenWidth measures the screen listing's texts in the font that shows
// them; without it they are counted in columns.
export function reportOf(core: Core, program: Program, decimal: string,
  screenWidth: ((text: string) => number) | null = null): ReportTexts {
  return program.report(reportWords(core), decimal, screenWidth);
}

export function printedBlocks(core: Core, texts: ReportTexts, particulars: PageParticulars): PageBlock[] {
  return core.printedPage(reportWords(core), texts, particulars);
}

// How wide a text is in the element's font, in pixels.
function widthIn(shown: HTMLElement): (text: string) => number {
  const context = document.createElement('canvas').getContext('2d');
  if (!context)
    return (text) => text.length;
  const style = getComputedStyle(shown);
  context.font = `${style.fontStyle} ${style.fontWeight} ${style.fontSize} ${style.fontFamily}`;
  return (text) => context.measureText(text).width;
}

const genericFamilies = new Set(['serif', 'sans-serif', 'monospace']);

function fontFamily(families: readonly string[]): string {
  return families.map((f) => (genericFamilies.has(f) ? f : `"${f}"`)).join(', ');
}

// The page's fixed-pitch letters narrowed as the desktop narrows a wider font.
function letterScale(core: Core, family: string): number {
  const context = document.createElement('canvas').getContext('2d');
  if (!context)
    return 1;
  const em = 100;
  context.font = `${em}px ${family}`;
  return core.printedLetterScale(context.measureText('0').width, em);
}

function blockElement(core: Core, geometry: PageGeometry, block: PageBlock, scale: number): HTMLElement {
  if (block.kind === core.PageBlockKind.rule) {
    const rule = element('div', { className: 'rule' });
    // The line's middle at y, as the desktop draws it.
    Object.assign(rule.style, { left: `${block.x}cm`, top: `${block.y - geometry.ruleWidth / 2}cm`,
      width: `${block.right - block.x}cm`, borderTopWidth: `${geometry.ruleWidth}cm` });
    return rule;
  }
  const paragraph = block.kind === core.PageBlockKind.paragraph;
  const item = element('pre', { className: `at${block.bold ? ' bold' : ''}${paragraph ? ' paragraph' : ''}` },
    block.text);
  item.dataset.block = block.name;
  // Each line's box is the line pitch high, the text in its middle: its
  // first line's top at the block's top, as the desktop draws it.
  const pitch = core.printedLinePitch(block.lineSpace);
  Object.assign(item.style, { left: `${block.x}cm`, top: `${block.y - (pitch - geometry.textHeight) / 2}cm`,
    lineHeight: `${pitch}cm` });
  if (paragraph)
    item.style.width = `${(geometry.width - geometry.rightMargin - block.x) / scale}cm`;
  if (scale < 1)
    item.style.transform = `scaleX(${scale})`;
  return item;
}

export function printPage(core: Core, texts: ReportTexts, particulars: PageParticulars): HTMLElement {
  const geometry = core.printedPageGeometry();
  const family = fontFamily(geometry.fontFamilies);
  const scale = letterScale(core, family);
  const page = element('div', { id: 'printPage' });
  Object.assign(page.style, { fontFamily: family, fontSize: `${geometry.points}pt` });
  for (const block of printedBlocks(core, texts, particulars))
    page.append(blockElement(core, geometry, block, scale));
  return page;
}

const graphemes = new Intl.Segmenter(undefined, { granularity: 'grapheme' });

// Keeps a field within the core's limit, counted in characters as seen (a
// letter with its accent, an emoji: one each), and to the allowed
// characters when given, as the desktop's fields do: what goes past the
// limit is cut from what was just typed or pasted, before the cursor.
function keepWithin(box: HTMLInputElement | HTMLTextAreaElement, limit: number, allowed = ''): void {
  box.addEventListener('input', () => {
    let cursor = box.selectionEnd ?? box.value.length;
    let before = box.value.slice(0, cursor);
    let after = box.value.slice(cursor);
    if (allowed) {
      const keep = (text: string) => [...text].filter((c) => allowed.includes(c)).join('');
      before = keep(before);
      after = keep(after);
    }
    const kept = [...graphemes.segment(before)].map((g) => g.segment);
    const over = kept.length + [...graphemes.segment(after)].length - limit;
    if (over > 0)
      before = kept.slice(0, Math.max(0, kept.length - over)).join('');
    if (before + after === box.value)
      return;
    box.value = before + after;
    cursor = before.length;
    box.setSelectionRange(cursor, cursor);
  });
}

export function openReport(core: Core, program: Program, decimal: string): void {
  const dialog = element('dialog', { className: 'window report' });
  dialog.setAttribute('aria-label', tr('ControlWords', 'Text display & report'));
  const limits = core.reportFieldLimits();
  const field = (label: string, size: number, limit: number, allowed = '') => {
    const input = element('input', { type: 'text', size });
    input.setAttribute('aria-label', label);
    keepWithin(input, limit, allowed);
    return element('label', {}, element('span', {}, label), input);
  };
  const particular = (label: string) => field(label, 4, limits.particularLength, limits.particularCharacters);
  const fields = element('div', { className: 'fields' }, particular(tr('ReportDialog', 'Class')),
    particular(tr('ReportDialog', 'Group')), particular(tr('ReportDialog', 'Number')),
    field(tr('ReportDialog', 'Name'), 20, limits.nameLength));
  const listing = element('pre', { className: 'listing', id: 'reportListing' });
  listing.setAttribute('aria-label', tr('ReportDialog', 'Program control'));
  const summary = element('pre', { className: 'summary', id: 'reportSummary' });
  summary.setAttribute('aria-label', tr('ReportDialog', 'Sensor control'));
  const notes = element('textarea', { rows: 3, id: 'reportNotes' });
  notes.setAttribute('aria-label', tr('ReportDialog', 'Notes'));
  keepWithin(notes, limits.notesLength);
  const print = element('button', { type: 'button', id: 'reportPrint' }, element('img', { src: 'art/button-print.svg', alt: '' }));
  print.setAttribute('aria-label', tr('PrintButton', 'Print'));
  const exit = element('button', { type: 'button' }, tr('TransferDialog', 'Exit'));
  exit.addEventListener('click', () => dialog.close());
  dialog.append(element('h2', {}, tr('ControlWords', 'Text display & report')), fields,
    element('h3', {}, tr('ReportDialog', 'Program control')), listing,
    element('h3', {}, tr('ReportDialog', 'Sensor control')), summary,
    element('label', { className: 'notes' }, element('span', {}, tr('ReportDialog', 'Notes')), notes),
    element('div', { className: 'buttons' }, print, exit));
  dialog.addEventListener('close', () => dialog.remove());
  document.body.append(dialog);

  // The listing's columns are measured in the font the listing box shows them in.
  const texts = reportOf(core, program, decimal, widthIn(listing));
  listing.textContent = texts.listing;
  summary.textContent = texts.summary;

  // The printed page, made when Print is pressed (the particulars and notes
  // then; the listing and sensor texts as the window opened with them).
  print.addEventListener('click', () => {
    const value = (i: number) => (fields.querySelectorAll('input')[i] as HTMLInputElement).value;
    const page = printPage(core, texts, { classText: value(0), group: value(1), number: value(2), name: value(3),
      notes: notes.value });
    document.getElementById('printPage')?.remove();
    document.body.append(page);
    window.print();
  });
  dialog.showModal();
}
