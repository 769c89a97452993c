// SPDX-License-Identifier: GPL-3.0-or-later
// The page's declarations of the core (web/app/src/core.ts) against what the
// wasm build really binds: every class, enum, function and method declared
// exists with the declared number of arguments, everything bound is
// declared, and the value objects carry exactly the declared fields. A
// binding changed in C++ without its declaration fails here, not on a
// pupil's page.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { test } from 'node:test';
import ts from 'typescript';
import { distDir, webDir } from '../harness.mjs';

const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });

const coreTs = join(webDir, 'app/src/core.ts');
const program = ts.createProgram([coreTs], { target: ts.ScriptTarget.ES2022, module: ts.ModuleKind.ES2022,
  moduleResolution: ts.ModuleResolutionKind.Bundler, strict: true, noEmit: true });
const checker = program.getTypeChecker();
const source = program.getSourceFile(coreTs);

function declaredInterface(name) {
  let found = null;
  ts.forEachChild(source, (node) => {
    if (ts.isInterfaceDeclaration(node) && node.name.text === name)
      found = checker.getTypeAtLocation(node);
  });
  assert.ok(found, `core.ts declares ${name}`);
  return found;
}

// Each member of a declared type: its name, whether it is a method (and with
// how many parameters), a constructor (and of which interface), or a record
// of an enum's members.
function membersOf(type) {
  return checker.getPropertiesOfType(type).map((symbol) => {
    const declaration = symbol.valueDeclaration ?? symbol.declarations[0];
    const memberType = checker.getTypeOfSymbolAtLocation(symbol, declaration);
    const construct = memberType.getConstructSignatures();
    if (construct.length)
      return { name: symbol.name, kind: 'class', instance: construct[0].getReturnType() };
    const calls = memberType.getCallSignatures();
    if (calls.length)
      return { name: symbol.name, kind: 'function', arity: calls[0].parameters.length };
    return { name: symbol.name, kind: 'value', type: memberType };
  });
}

const embindClasses = Object.keys(core).filter((k) => typeof core[k] === 'function'
  && typeof core[k].prototype?.delete === 'function');
const embindFunctions = Object.keys(core).filter((k) => typeof core[k] === 'function' && 'argCount' in core[k]
  && !embindClasses.includes(k));
const embindEnums = Object.keys(core).filter((k) => typeof core[k] === 'function' && core[k].values);

test('every class, enum and function the core binds is declared, and nothing else', () => {
  const declared = membersOf(declaredInterface('Core'));
  const names = (kind) => declared.filter((m) => m.kind === kind).map((m) => m.name).sort();
  assert.deepEqual(names('class'), [...embindClasses].sort());
  assert.deepEqual(names('function'), [...embindFunctions].sort());
  assert.deepEqual(names('value'), [...embindEnums].sort());
});

test('each declared function takes the bound number of arguments', () => {
  for (const member of membersOf(declaredInterface('Core')).filter((m) => m.kind === 'function'))
    assert.equal(member.arity, core[member.name].length, `${member.name}'s arguments`);
});

test('each class\'s declared methods are its bound methods, with their arguments', () => {
  for (const member of membersOf(declaredInterface('Core')).filter((m) => m.kind === 'class')) {
    // The class's own methods; delete() comes with every bound class.
    const prototype = core[member.name].prototype;
    const bound = Object.getOwnPropertyNames(prototype).filter((k) => k !== 'constructor');
    const methods = membersOf(member.instance).filter((m) => m.kind === 'function' && m.name !== 'delete');
    assert.deepEqual(methods.map((m) => m.name).sort(), bound.sort(), `${member.name}'s methods`);
    assert.ok(membersOf(member.instance).some((m) => m.name === 'delete'), `${member.name} declares delete()`);
    for (const method of methods)
      assert.equal(method.arity, prototype[method.name].length, `${member.name}.${method.name}'s arguments`);
  }
});

test('each declared enum holds the bound members', () => {
  for (const member of membersOf(declaredInterface('Core')).filter((m) => m.kind === 'value')) {
    const declaredKeys = checker.getPropertiesOfType(member.type).map((s) => s.name).sort();
    assert.deepEqual(declaredKeys, Object.keys(core[member.name]).filter((k) => k !== 'values').sort(),
      `${member.name}'s members`);
  }
});

// The value objects the page reads, each against its declared interface.
const fieldsOf = (name) => checker.getPropertiesOfType(declaredInterface(name)).map((s) => s.name).sort();
const keysOf = (value) => Object.keys(value).sort();

test('the value objects carry exactly the declared fields', () => {
  const p = new core.Program();
  try {
    const state = p.state();
    assert.deepEqual(keysOf(state), fieldsOf('ProgramState'));
    assert.equal(state.steps.length, core.limits().steps);
    assert.deepEqual(keysOf(state.steps[0]), fieldsOf('StepState'));
    assert.deepEqual(keysOf(state.sensors), fieldsOf('SensorState'));
    assert.deepEqual(keysOf(p.moment(0)), fieldsOf('Moment'));
    assert.deepEqual(keysOf(core.limits()), fieldsOf('ProgramLimits'));
    const edit = { kind: core.EditKind.placeColor, at: 0, value: 0, tile: 'led:1', on: false, chosen: '' };
    assert.deepEqual(keysOf(edit), fieldsOf('Edit'));
    assert.deepEqual(keysOf(p.edit(edit)), fieldsOf('EditAnswer'));
  } finally {
    p.delete();
  }
});

test('the generated edit declarations are the core\'s', async () => {
  const { editDeclarationsTs } = await import(join(webDir, 'app/coretypes.mjs'));
  const written = readFileSync(join(webDir, 'app/src/coreedits.ts'), 'utf8');
  assert.equal(written, editDeclarationsTs(core.editDeclarations()));
  assert.deepEqual(Object.keys(core.EditKind).filter((k) => k !== 'values'),
    core.editDeclarations().map((d) => d.name));
});

test('an edit naming a tile that does not exist changes nothing', () => {
  const p = new core.Program();
  try {
    const before = [...p.fileImage()];
    const answer = p.edit({ kind: core.EditKind.placeColor, at: 0, value: 0, tile: 'led:99', on: false, chosen: '' });
    assert.equal(answer.accepted, false);
    assert.deepEqual([...p.fileImage()], before);
    assert.equal(p.modified(), false);
  } finally {
    p.delete();
  }
});
