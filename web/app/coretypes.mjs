// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the TypeScript declarations of the core's edits from the core's own
// list of them (editDeclarations(): each edit's name and the arguments it
// takes), so the page's types are built on the one declaration in C++.

const argumentTypes = { at: 'number', value: 'number', tile: 'string', on: 'boolean', chosen: 'string' };

export function editDeclarationsTs(declarations) {
  const names = declarations.map((d) => `  | '${d.name}'`).join('\n');
  const rows = declarations.map((d) => {
    const args = d.arguments.map((a) => `${a}: ${argumentTypes[a]}`).join('; ');
    return `  ${d.name}: {${args ? ` ${args} ` : ''}};`;
  }).join('\n');
  return `// SPDX-License-Identifier: GPL-3.0-or-later
// Written by web/build.mjs from the core's declarations of its edits
// (model/programedit.cpp); not to be edited by hand.

export type EditName =
${names};

// The arguments each edit takes.
export interface EditArguments {
${rows}
}
`;
}
