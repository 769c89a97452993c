// SPDX-License-Identifier: GPL-3.0-or-later
// Reads a Qt Linguist .ts file into {"Context|source": "translation"}, leaving
// out unfinished and vanished entries, so the page shows what the desktop shows.
const entities = { amp: '&', lt: '<', gt: '>', quot: '"', apos: "'" };

function unescape(text) {
  return text.replace(/&(#x[0-9a-fA-F]+|#[0-9]+|\w+);/g, (whole, name) => {
    if (name.startsWith('#x'))
      return String.fromCodePoint(parseInt(name.slice(2), 16));
    if (name.startsWith('#'))
      return String.fromCodePoint(parseInt(name.slice(1), 10));
    return entities[name] ?? whole;
  });
}

export function parseTs(xml) {
  const table = {};
  for (const context of xml.matchAll(/<context>([\s\S]*?)<\/context>/g)) {
    const name = unescape(/<name>([\s\S]*?)<\/name>/.exec(context[1])?.[1] ?? '').replace(/^kovra::/, '');
    for (const message of context[1].matchAll(/<message[^>]*>([\s\S]*?)<\/message>/g)) {
      const source = /<source>([\s\S]*?)<\/source>/.exec(message[1]);
      const translation = /<translation([^>]*)>([\s\S]*?)<\/translation>/.exec(message[1]);
      if (!source || !translation || /type="(unfinished|vanished|obsolete)"/.test(translation[1]))
        continue;
      if (translation[2] === '')
        continue;
      table[`${name}|${unescape(source[1])}`] = unescape(translation[2]);
    }
  }
  return table;
}
