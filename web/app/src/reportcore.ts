// SPDX-License-Identifier: GPL-3.0-or-later
// The report as the core hands it over (web/core/reportbindings.cpp): the
// words it asks the page to translate, the report's texts, and the printed
// page's blocks and measures. The words, the columns and every position on
// the page are the core's; the page translates, shows and draws.

import type { EnumValue } from './core.js';

// One word to translate: Qt's context ("kovra::ReportText"), the English
// source and the translator's comment, under the key the core knows it by.
export interface ReportWordEntry {
  key: string;
  context: string;
  source: string;
  comment: string;
}

export interface ReportWordText {
  key: string;
  text: string;
}

// The sensor texts the printed page shows.
export interface SensorTexts {
  condition1: string;
  condition2: string;
  lightThreshold: string;
  sound: string;
  soundThreshold: string;
  infrared: string;
}

export interface ReportTexts {
  listing: string;       // the screen listing
  summary: string;       // the screen sensor summary
  printListing: string;  // the paper listing
  paperHeading: string;  // the heads over the paper listing
  sensors: SensorTexts;
}

export interface PageParticulars {
  classText: string;
  group: string;
  number: string;
  name: string;
  notes: string;
}

export type PageBlockKindName = 'text' | 'paragraph' | 'rule';
export type PageBlockKind = EnumValue<'PageBlockKind'>;

// In cm from the paper's top-left corner (see report/printedpage.h).
export interface PageBlock {
  kind: PageBlockKind;
  name: string;
  x: number;
  y: number;          // the top of its first line
  right: number;      // where its room ends; a rule's end
  bold: boolean;
  lineSpace: number;  // extra space between lines, in thirds of the text height
  text: string;       // lines end in LF
}

export interface PageGeometry {
  width: number;
  height: number;
  leftMargin: number;
  rightMargin: number;
  points: number;      // the page font's size
  textHeight: number;  // one line's height
  ruleWidth: number;
  fontFamilies: string[];
}

// What the report window's fields take, in characters as seen; the class,
// group and number only the given characters.
export interface ReportFieldLimits {
  particularLength: number;
  particularCharacters: string;
  nameLength: number;
  notesLength: number;
}

export interface ReportCore {
  PageBlockKind: Record<PageBlockKindName, PageBlockKind>;
  reportWordList(): ReportWordEntry[];
  printedPage(words: ReportWordText[], texts: ReportTexts, particulars: PageParticulars): PageBlock[];
  printedPageGeometry(): PageGeometry;
  printedLinePitch(lineSpace: number): number;
  // The horizontal scale that narrows a font whose letter is letter wide at em to the page's letters.
  printedLetterScale(letter: number, em: number): number;
  reportFieldLimits(): ReportFieldLimits;
}
