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

  // The printed page, filled when Print is pressed (what the window shows
  // then), each item where the desktop's page puts it, in centimetres on A4.
  print.addEventListener('click', () => {
    const value = (i: number) => (fields.querySelectorAll('input')[i] as HTMLInputElement).value;
    const page = element('div', { id: 'printPage' });
    const at = (x: number, y: number, text: string, bold = false, className = '') => {
      const item = element(className ? 'pre' : 'span', { className: `at ${className}${bold ? ' bold' : ''}` }, text);
      item.style.left = `${x}cm`;
      item.style.top = `${y}cm`;
      page.append(item);
    };
    const line = (x1: number, y: number, x2: number) => {
      const rule = element('div', { className: 'rule' });
      Object.assign(rule.style, { left: `${x1}cm`, top: `${y}cm`, width: `${x2 - x1}cm` });
      page.append(rule);
    };
    at(2.5, 3.0, value(0), true);
    at(4.5, 3.0, value(1), true);
    at(6.5, 3.0, value(2), true);
    at(3, 3.0, tr('ReportPage', 'Class'));
    at(5, 3.0, tr('ReportPage', 'Group'));
    at(7, 3.0, tr('ReportPage', 'Number'));
    at(8.5, 3.0, tr('ReportPage', 'Name'));
    at(9.8, 3.0, value(3), true);
    at(2, 5.5, tr('ReportPage', 'Program control'));
    at(11.2, 5.5, tr('ReportPage', 'Sensor control'));
    at(2.0, 7.0, report.paperHeading.replace(/\r?\n$/, ''), false, 'paper');
    line(1.8, 7.45, 10.4);
    at(2.0, 7.5, report.printListing.replace(/\r\n$/, '').replace(/\r\n/g, '\n'), false, 'paper');
    const sensitivity = tr('ReportPage', ' - Sensitivity: ');
    at(11.2, 7.0, tr('ReportPage', 'Light sensor control'));
    line(11, 7.45, 18);
    at(11.2, 7.6, tr('ReportPage', ' - Condition 1: ') + report.condition1, false, 'paper');
    at(11.2, 8.2, tr('ReportPage', ' - Condition 2: ') + report.condition2, false, 'paper');
    at(11.2, 8.8, sensitivity + report.lightThreshold, false, 'paper');
    at(11.2, 9.4, tr('ReportPage', 'Sound sensor'));
    line(11, 9.85, 18);
    at(11.2, 10, ` - ${report.sound}`, false, 'paper');
    at(11.2, 10.6, sensitivity + report.soundThreshold, false, 'paper');
    at(11.2, 11.2, tr('ReportPage', 'Infrared sensor'));
    line(11, 11.65, 18);
    at(11.2, 11.8, ` - ${report.infrared}`, false, 'paper');
    at(2, 22, tr('ReportPage', 'Notes'));
    at(2, 22.9, notes.value, false, 'paper notes');
    document.getElementById('printPage')?.remove();
    document.body.append(page);
    window.print();
  });
  dialog.addEventListener('close', () => dialog.remove());
  document.body.append(dialog);
  dialog.showModal();
}
