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

// The text in the current language, with %1, %2 ... filled in.
export function tr(context: string, source: string, ...args: (string | number)[]): string {
  let text = table[`${context}|${source}`] ?? source;
  args.forEach((arg, i) => {
    text = text.split(`%${i + 1}`).join(String(arg));
  });
  return text;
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
