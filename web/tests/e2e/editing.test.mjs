// SPDX-License-Identifier: GPL-3.0-or-later
// Every gesture in headless chromium gives the desktop's bytes: the program
// made on the page by mouse, touch, click-to-place, keyboard, popups and the
// cycle dialog is saved, and the download equals kovra-cli image of the same
// program built by the model's own operations.
import assert from 'node:assert/strict';
import { writeFileSync } from 'node:fs';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import {
  Browser, aria, cliBytes, distDir, jsDir, menu, mouseDrag, saveAsDownload, tempFile, touchDrag, withoutSavePicker,
} from '../harness.mjs';

const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const { editOf } = await import(join(jsDir, 'core.js'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });

// What the desktop saves for a program built by the model's operations.
function desktopImage(build) {
  const program = new core.Program();
  build(program);
  const file = tempFile('expected.dat', program.fileImage());
  program.delete();
  return cliBytes('image', file);
}

let browser;
before(async () => {
  browser = await Browser.start();
});
after(async () => {
  await browser?.stop();
});

async function check(name, gestures, build, pageOptions = {}) {
  const page = await browser.page({ before: withoutSavePicker, ...pageOptions });
  try {
    await gestures(page);
    const { bytes } = await saveAsDownload(browser, page);
    assert.equal(bytes.length, 76);
    assert.deepEqual(bytes, desktopImage(build), name);
    assert.equal(await page.evaluate(() => document.title), 'Kovra', 'saved: no unsaved mark');
  } catch (error) {
    error.message += `\n--- browser log ---\n${browser.log()}`;
    throw error;
  } finally {
    await page.kovraContext.close();
  }
}

test('mouse drags onto steps, markers and sensor slots; the time spinner', async () => {
  await check('mouse', async (page) => {
    await mouseDrag(page, aria('Red'), aria('Step 1'));
    await mouseDrag(page, aria('Blue'), aria('Step 2'));
    await mouseDrag(page, aria('Repeat start'), aria('Marker 1'));
    await mouseDrag(page, aria('Repeat end'), aria('Marker 2'));
    await mouseDrag(page, aria('Bright'), aria('Condition 1, Light sensor'));
    await mouseDrag(page, aria('Flash'), aria('Condition 1, LED response'));
    await page.focus(aria('Time 1', 'spinbutton'));
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
    await page.keyboard.press('ArrowUp');
  }, (p) => {
    p.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:1' }));
    p.edit(editOf(core, 'placeColor', { at: 1, tile: 'led:5' }));
    p.edit(editOf(core, 'placeMarker', { at: 0, tile: 'led:8' }));
    p.edit(editOf(core, 'placeMarker', { at: 1, tile: 'led:9' }));
    p.edit(editOf(core, 'placeSensorTile', { at: 0, tile: 'ledA:0' }));
    p.edit(editOf(core, 'placeSensorTile', { at: 1, tile: 'ledA:2' }));
    p.edit(editOf(core, 'setTimeCode', { at: 0, value: p.state().steps[0].time + 3 }));
  });
});

test('touch drags', async () => {
  await check('touch', async (page) => {
    await touchDrag(page, aria('Green'), aria('Step 3'));
    await touchDrag(page, aria('Purple'), aria('Step 5'));
    await touchDrag(page, aria('Dark'), aria('Condition 2, Light sensor'));
  }, (p) => {
    p.edit(editOf(core, 'placeColor', { at: 2, tile: 'led:3' }));
    p.edit(editOf(core, 'placeColor', { at: 4, tile: 'led:6' }));
    p.edit(editOf(core, 'placeSensorTile', { at: 2, tile: 'ledA:1' }));
  }, { hasTouch: true });
});

test('click to place, then the popup deletes and shifts columns', async () => {
  await check('click', async (page) => {
    await page.click(aria('Yellow'));
    await page.click(aria('Step 1'));
    await page.click(aria('Step 2'));
    await page.click(aria('Step 4'));
    await page.keyboard.press('Escape');
    await page.click(aria('Step 2'), { button: 'right' });
    await page.click(aria('Delete a column', 'menuitem'));
    await page.click(aria('Step 1'), { button: 'right' });
    await page.click(aria('Add a column', 'menuitem'));
    await page.click(aria('Step 3'), { button: 'right' });
    await page.click(aria('Delete', 'menuitem'));
  }, (p) => {
    p.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:2' }));
    p.edit(editOf(core, 'placeColor', { at: 1, tile: 'led:2' }));
    p.edit(editOf(core, 'placeColor', { at: 3, tile: 'led:2' }));
    p.edit(editOf(core, 'deleteColumn', { at: 1 }));
    p.edit(editOf(core, 'insertColumn', { at: 0 }));
    p.edit(editOf(core, 'clearStep', { at: 2 }));
  });
});

test('the keyboard: Space picks up and places, keys 1 to 8, Delete, the context-menu key, Enter for the count', async () => {
  await check('keyboard', async (page) => {
    await page.focus(aria('White'));
    await page.keyboard.press('ArrowRight');  // Red
    await page.keyboard.press('Space');
    await page.focus(aria('Step 1'));
    await page.keyboard.press('Space');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('6');           // Blue on step 2
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('8');           // Lights off on step 3
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('4');
    await page.keyboard.press('Delete');      // step 4 empty again
    await page.keyboard.press('Escape');
    await page.focus(aria('Repeat start'));
    await page.keyboard.press('Enter');
    await page.focus(aria('Marker 1'));
    await page.keyboard.press('Enter');
    await page.focus(aria('Repeat end'));
    await page.keyboard.press('Enter');
    await page.focus(aria('Marker 3'));
    await page.keyboard.press('Enter');
    await page.keyboard.press('Escape');
    await page.focus(aria('Marker 3'));
    await page.keyboard.press('Enter');       // the cycle dialog
    const spin = await page.waitForSelector(aria('Cycle setting', 'spinbutton'));
    await spin.click({ count: 3 });
    await page.keyboard.type('5');
    await page.click(aria('OK'));
    await page.focus(aria('Step 2'));
    await page.keyboard.press('ContextMenu');
    await page.keyboard.press('d');           // "&Delete" by its key
  }, (p) => {
    p.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:1' }));
    p.edit(editOf(core, 'placeColor', { at: 1, tile: 'led:5' }));
    p.edit(editOf(core, 'placeColor', { at: 2, tile: 'led:7' }));
    p.edit(editOf(core, 'placeColor', { at: 3, tile: 'led:3' }));
    p.edit(editOf(core, 'clearStep', { at: 3 }));
    p.edit(editOf(core, 'placeMarker', { at: 0, tile: 'led:8' }));
    p.edit(editOf(core, 'placeMarker', { at: 2, tile: 'led:9' }));
    p.edit(editOf(core, 'setRepeatCount', { at: 2, chosen: '5' }));
    p.edit(editOf(core, 'clearStep', { at: 1 }));
  });
});

test('the keys the desktop has: Home and End in a group, a page of steps, rows, a time\'s and a slider\'s own', async () => {
  await check('keys', async (page) => {
    const focused = () => page.evaluate(() => document.activeElement?.getAttribute('aria-label'));
    const keys = async (...names) => {
      for (const name of names)
        await page.keyboard.press(name);
    };
    await page.focus(aria('Red'));
    await keys('End');
    assert.equal(await focused(), 'Repeat end');
    await keys('Home', 'ArrowLeft');
    assert.equal(await focused(), 'White', 'the arrows stop at the end');
    await keys('ArrowDown');
    assert.equal(await focused(), 'Red');
    await page.focus(aria('Step 1'));
    await keys('End', 'ArrowRight');
    assert.equal(await focused(), 'Step 24');
    await keys('Home', 'PageDown');
    assert.equal(await focused(), 'Step 9');
    await keys('ArrowUp', 'ArrowUp');
    assert.equal(await focused(), 'Marker 9');
    await keys('ArrowDown', 'ArrowDown');
    assert.equal(await focused(), 'Step 9', 'a step without colour has no time to go to');
    await keys('2', 'ArrowDown');
    assert.equal(await focused(), 'Time 9');
    await keys('ArrowLeft', 'ArrowLeft', 'ArrowRight');   // its spin button's: up, up, down
    assert.equal(await focused(), 'Time 9');
    await page.focus(aria('Light sensor threshold', 'slider'));
    await keys('PageUp', 'ArrowRight', 'End', 'Home', 'PageUp', 'PageUp');
  }, (p) => {
    p.edit(editOf(core, 'placeColor', { at: 8, tile: 'led:1' }));
    p.edit(editOf(core, 'setTimeCode', { at: 8, value: p.state().steps[8].time + 1 }));
    p.edit(editOf(core, 'setLightThreshold', { value: 1 }));
  });
});

test('sensor controls B and C from the Display menu, their switches and sliders, then Reset', async () => {
  await check('sensors', async (page) => {
    await menu(page, 'Display', 'Sensor control B');
    await menu(page, 'Display', 'Sensor control C');
    await page.click(aria('Sound sensor ON'));
    await page.click(aria('Infrared sensor ON'));
    await page.focus(aria('Sound sensor threshold', 'slider'));
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await page.focus(aria('Light sensor threshold', 'slider'));
    await page.keyboard.press('ArrowUp');
    await mouseDrag(page, aria('Red'), aria('Step 1'));
  }, (p) => {
    p.edit(editOf(core, 'toggleSoundPanel', {}));
    p.edit(editOf(core, 'toggleInfraredPanel', {}));
    p.edit(editOf(core, 'clickSound', { on: true }));
    p.edit(editOf(core, 'clickInfrared', { on: true }));
    p.edit(editOf(core, 'setSoundThreshold', { value: 2 }));
    p.edit(editOf(core, 'setLightThreshold', { value: 1 }));
    p.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:1' }));
  });
  await check('reset', async (page) => {
    await mouseDrag(page, aria('Red'), aria('Step 1'));
    await menu(page, 'Display', 'Sensor control B');
    await menu(page, 'Edit', 'Reset');
  }, (p) => {
    p.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:1' }));
    p.edit(editOf(core, 'toggleSoundPanel', {}));
    p.edit(editOf(core, 'resetProgram', {}));
  });
});

test('undo and redo by keys and by the Edit menu', async () => {
  await check('undo', async (page) => {
    await mouseDrag(page, aria('Red'), aria('Step 1'));
    await mouseDrag(page, aria('Green'), aria('Step 2'));
    await mouseDrag(page, aria('Blue'), aria('Step 3'));
    await page.keyboard.down('Control');
    await page.keyboard.press('z');
    await page.keyboard.press('z');
    await page.keyboard.press('y');
    await page.keyboard.up('Control');
    await menu(page, 'Edit', 'Undo');
    await menu(page, 'Edit', 'Redo');
    await page.keyboard.down('Control');
    await page.keyboard.down('Shift');
    await page.keyboard.press('z');  // Blue again, the last thing left to redo
    await page.keyboard.press('z');  // nothing more
    await page.keyboard.up('Shift');
    await page.keyboard.up('Control');
    await menu(page, 'Edit', 'Undo');
  }, (p) => {
    p.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:1' }));
    p.edit(editOf(core, 'placeColor', { at: 1, tile: 'led:3' }));
  });
});

// Each undo step is named as the desktop names it: a marker by its tile and
// step, a sensor switch by the switch.
test('undo steps are named as on the desktop', async () => {
  const page = await browser.page({});
  const undoCaption = async () => {
    await page.click(aria('Edit', 'menuitem'));
    const text = await page.$eval('#mnuUndo span:nth-child(2)', (e) => e.textContent);
    await page.keyboard.press('Escape');
    return text;
  };
  try {
    await mouseDrag(page, aria('Repeat start'), aria('Marker 1'));
    assert.equal(await undoCaption(), 'Undo Repeat start on step 1');
    await menu(page, 'Display', 'Sensor control B');
    await page.click(aria('Sound sensor ON'));
    assert.equal(await undoCaption(), 'Undo Sound sensor ON');
  } catch (error) {
    error.message += `\n--- browser log ---\n${browser.log()}`;
    throw error;
  } finally {
    await page.kovraContext.close();
  }
});
