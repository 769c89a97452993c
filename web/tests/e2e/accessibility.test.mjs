// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds: the desktop's names and roles ("Step N" with
// its colour and time, "Marker N", "Time N", palette tiles by colour name as
// buttons, menu items by their captions without the ampersand), and a
// visible focus wherever Tab goes.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Browser, aria, mouseDrag } from '../harness.mjs';

let browser;
let page;
before(async () => {
  browser = await Browser.start();
  page = await browser.page();
});
after(async () => {
  await browser?.stop();
});

function flatten(node, out = []) {
  out.push(node);
  for (const child of node.children ?? [])
    flatten(child, out);
  return out;
}

test('the tree holds the desktop\'s names and roles', async () => {
  await mouseDrag(page, aria('Red'), aria('Step 1'));
  await mouseDrag(page, aria('Repeat start'), aria('Marker 1'));
  const nodes = flatten(await page.accessibility.snapshot());
  const find = (role, name) => nodes.find((n) => n.role === role && n.name === name);
  const rows = [
    ...['White', 'Red', 'Yellow', 'Green', 'Light Blue', 'Blue', 'Purple', 'Lights off', 'Repeat start', 'Repeat end',
      'Bright', 'Dark', 'Flash', 'Lights-out'].map((name) => ['button', name]),
    ...Array.from({ length: 24 }, (_v, i) => ['button', `Step ${i + 1}`]),
    ...Array.from({ length: 24 }, (_v, i) => ['button', `Marker ${i + 1}`]),
    ...Array.from({ length: 24 }, (_v, i) => ['spinbutton', `Time ${i + 1}`]),
    ['button', 'Condition 1, Light sensor'], ['button', 'Condition 2, LED response'],
    ['slider', 'Light sensor threshold'], ['region', 'Data transfer'], ['button', 'Connect a light'],
    ['button', 'Text display & report'],
    ['region', 'Palette'], ['region', 'Program control'], ['region', 'Sensor control A'],
    ...['File', 'Edit', 'Display', 'Run', 'Help'].map((name) => ['menuitem', name]),
  ];
  for (const [role, name] of rows)
    assert.ok(find(role, name), `${role} "${name}"`);
  const step1 = find('button', 'Step 1');
  assert.match(step1.description, /^Red, \d\.\d seconds$/);
  assert.equal(find('button', 'Step 2').description, 'empty');
  assert.equal(find('button', 'Marker 1').description, 'Repeat start');
  assert.equal(find('spinbutton', 'Time 1').value, 1);
  assert.match(await page.$eval(aria('Time 1', 'spinbutton'), (e) => e.getAttribute('aria-valuetext')), /^\d\.\d$/);
  assert.equal(await page.$eval(aria('Time 2', 'spinbutton'), (e) => e.getAttribute('aria-disabled')), 'true');
});

test('every menu item is named by its caption without the access key', async () => {
  const menus = {
    File: ['Open', 'Save As'], Edit: ['Undo', 'Redo', 'Reset'], Display: ['Sensor control B', 'Sensor control C'],
    Run: ['Preview', 'Data transfer', 'Start', 'Stop'], Help: ['Version'],
  };
  for (const [title, items] of Object.entries(menus)) {
    await page.click(aria(title, 'menuitem'));
    const menu = await page.waitForSelector('[role=menu]');
    const names = await menu.$$eval('[role^=menuitem]', (els) => els.map((e) => e.getAttribute('aria-label')));
    for (const item of items)
      assert.ok(names.includes(item), `${title} > ${item} in ${names}`);
    await page.keyboard.press('Escape');
  }
});

test('Tab moves region by region and the focus is always drawn', async () => {
  page = await browser.page();
  await page.click(aria('File', 'menuitem'));
  await page.keyboard.press('Escape');
  const seen = [];
  for (let i = 0; i < 14; i++) {
    await page.keyboard.press('Tab');
    const focus = await page.evaluate(() => {
      const el = document.activeElement;
      if (el === document.body)
        return null;  // Tab left the page for the browser's own controls
      const style = getComputedStyle(el);
      return { name: el.getAttribute('aria-label'), outline: style.outlineStyle, width: parseFloat(style.outlineWidth) };
    });
    if (!focus)
      continue;
    assert.notEqual(focus.outline, 'none', `focus on ${focus.name} is drawn`);
    assert.ok(focus.width >= 2, `focus on ${focus.name} is wide enough to see`);
    seen.push(focus.name);
  }
  for (const name of ['White', 'Marker 1', 'Step 1', 'Time 1', 'Bright', 'Condition 1, Light sensor', 'Text display & report'])
    assert.ok(seen.includes(name), `Tab reaches ${name}: ${seen}`);
});
