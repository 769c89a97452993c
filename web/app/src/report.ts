// SPDX-License-Identifier: GPL-3.0-or-later
// The report window: the pupil's fields, the program listing and the sensor
// summary from the core's report texts; Print lays out the one A4 page (see
// print.css), so the browser's "Save as PDF" gives the same page.

import type { Program } from './core.js';
import { element } from './dialogs.js';
import { tr } from './i18n.js';
import type { Report } from './core.js';

// ReportWords' fields and the English words they translate (context ReportText).
const reportWords: [string, string][] = [
  ['order', 'Order'], ['repeat', 'Repeat'], ['lightColor', 'Light color'], ['time', 'Time'], ['led', 'LED'],
  ['repeatStart', 'Repeat start'], ['repeatCycles', 'Repeat %1 cycles'], ['continuous', 'Continuous'],
  ['seconds', '%1Sec'], ['on', 'on'], ['lightSensor', 'Light sensor'], ['soundSensor', 'Sound sensor'],
  ['infraredSensor', 'Infrared sensor'], ['condition1', ' - Condition 1: '], ['condition2', ' - Condition 2: '],
  ['threshold', ' - Threshold: '], ['bright', 'Bright'], ['dark', 'Dark'], ['flash', 'Flash'],
  ['lightsOut', 'Lights-out'], ['sensorOn', 'ON'], ['sensorOff', 'OFF'],
  ['color0', 'White'], ['color1', 'Red'], ['color2', 'Yellow'], ['color3', 'Green'], ['color4', 'Light Blue'],
  ['color5', 'Blue'], ['color6', 'Purple'], ['color7', 'Lights off'],
];

export function reportOf(program: Program, decimal: string): Report {
  const words = reportWords.map(([field, english]) => `${field}\t${tr('ReportText', english)}`).join('\n');
  return JSON.parse(program.reportJson(words, decimal)) as Report;
}

export function openReport(program: Program, decimal: string): void {
  const report = reportOf(program, decimal);
  const dialog = element('dialog', { className: 'window report' });
  dialog.setAttribute('aria-label', tr('ControlWords', 'Text display & report'));
  const field = (label: string, size: number) => {
    const input = element('input', { type: 'text', size, maxLength: size * 2 });
    input.setAttribute('aria-label', label);
    return element('label', {}, element('span', {}, label), input);
  };
  const fields = element('div', { className: 'fields' }, field(tr('ReportDialog', 'Class'), 4),
    field(tr('ReportDialog', 'Group'), 4), field(tr('ReportDialog', 'Number'), 4), field(tr('ReportDialog', 'Name'), 20));
  const listing = element('pre', { className: 'listing', id: 'reportListing' }, report.listing);
  listing.setAttribute('aria-label', tr('ReportDialog', 'Program control'));
  const summary = element('pre', { className: 'summary', id: 'reportSummary' }, report.summary);
  summary.setAttribute('aria-label', tr('ReportDialog', 'Sensor control'));
  const notes = element('textarea', { rows: 3, id: 'reportNotes' });
  notes.setAttribute('aria-label', tr('ReportDialog', 'Notes'));
  const print = element('button', { type: 'button', id: 'reportPrint' }, element('img', { src: 'art/button-print.svg', alt: '' }));
  print.setAttribute('aria-label', tr('PrintButton', 'Print'));
  const exit = element('button', { type: 'button' }, tr('TransferDialog', 'Exit'));
  exit.addEventListener('click', () => dialog.close());
  dialog.append(element('h2', {}, tr('ControlWords', 'Text display & report')), fields,
    element('h3', {}, tr('ReportDialog', 'Program control')), listing,
    element('h3', {}, tr('ReportDialog', 'Sensor control')), summary,
    element('label', { className: 'notes' }, element('span', {}, tr('ReportDialog', 'Notes')), notes),
    element('div', { className: 'buttons' }, print, exit));

  // The printed page, filled when Print is pressed (what the window shows then).
  print.addEventListener('click', () => {
    const value = (i: number) => (fields.querySelectorAll('input')[i] as HTMLInputElement).value;
    const page = element('div', { id: 'printPage' });
    const head = element('div', { className: 'pageHead' });
    [['ReportPage', 'Class', 0], ['ReportPage', 'Group', 1], ['ReportPage', 'Number', 2], ['ReportPage', 'Name', 3]]
      .forEach(([context, word, i]) => head.append(element('span', {}, `${tr(context as string, word as string)}: ${value(i as number)}`)));
    const lines = [
      `${tr('ReportPage', 'Light sensor control')}`,
      `${tr('ReportPage', ' - Condition 1: ')}${report.condition1}`,
      `${tr('ReportPage', ' - Condition 2: ')}${report.condition2}`,
      `${tr('ReportPage', ' - Sensitivity: ')}${report.lightThreshold}`,
      `${tr('ReportPage', 'Sound sensor')}: ${report.sound}`,
      `${tr('ReportPage', ' - Sensitivity: ')}${report.soundThreshold}`,
      `${tr('ReportPage', 'Infrared sensor')}: ${report.infrared}`,
    ];
    page.append(head,
      element('h3', {}, tr('ReportPage', 'Program control')),
      element('pre', { className: 'paper' }, report.paperHeading + report.printListing),
      element('h3', {}, tr('ReportPage', 'Sensor control')),
      element('pre', { className: 'paper' }, lines.join('\n')),
      element('h3', {}, tr('ReportPage', 'Notes')),
      element('pre', { className: 'paper notes' }, notes.value));
    document.getElementById('printPage')?.remove();
    document.body.append(page);
    window.print();
  });
  dialog.addEventListener('close', () => dialog.remove());
  document.body.append(dialog);
  dialog.showModal();
}
