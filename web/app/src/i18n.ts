// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's translations, read at build time from translations/*.ts into
// i18n/<language>.json: tr(context, source) gives what the desktop's tr() gives.

let table: Record<string, string> = {};
let current = 'en';

export function useTranslations(language: string, translations: Record<string, string>): void {
  current = language;
  table = translations;
}

export function language(): string {
  return current;
}

// %1, %2 ... filled in at once, as Qt's arg() does: a filled-in text that
// holds "%2" keeps it.
function fill(text: string, args: readonly (string | number)[]): string {
  return text.replace(/%([1-9])/g, (whole, n: string) => (Number(n) <= args.length ? String(args[Number(n) - 1]) : whole));
}

// The text in the current language, with %1, %2 ... filled in.
export function tr(context: string, source: string, ...args: (string | number)[]): string {
  return fill(table[`${context}|${source}`] ?? source, args);
}

// Words composed by the core: each text translated unless it is literal,
// then its arguments (words of their own) filled in.
export interface Phrase {
  text: string;
  args: Phrase[];
  literal: boolean;
  context?: string;  // the desktop's ("kovra::ControlWords"); none: the context around it
}

// The core renders its phrases (model/phrase.cpp), as it does for the
// desktop; the page only looks each text up in its tables.
export interface PhraseRenderer {
  renderPhrase(phrase: Phrase, context: string, translate: (context: string, text: string) => string): string;
}

let renderer: PhraseRenderer | null = null;

export function useCorePhrases(core: PhraseRenderer): void {
  renderer = core;
}

// One text in the page's language, in the desktop's context ("kovra::" or not).
export function translated(context: string, text: string): string {
  return table[`${context.replace(/^kovra::/, '')}|${text}`] ?? text;
}

export function trPhrase(context: string, phrase: Phrase): string {
  if (!renderer)
    throw new Error('a phrase rendered before the core was given (useCorePhrases)');
  return renderer.renderPhrase(phrase, context, translated);
}

// A caption without its access-key ampersand ("Sto&p" reads "Stop"; "&&" is one "&").
export function plainCaption(caption: string): string {
  return caption.replace(/&(&?)/g, (_whole, amp: string) => amp);
}

// The caption's access key, lower case, or "" when it has none.
export function accessKey(caption: string): string {
  const match = /&([^&])/.exec(caption.replace(/&&/g, ''));
  return match ? match[1].toLowerCase() : '';
}

// The first of the browser's languages the site has, else English.
export function pickLanguage(wanted: readonly string[], available: readonly string[]): string {
  for (const tag of wanted) {
    const base = tag.toLowerCase().split('-')[0];
    if (available.includes(base))
      return base;
  }
  return 'en';
}
