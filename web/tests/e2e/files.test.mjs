// SPDX-License-Identifier: GPL-3.0-or-later
// Open and Save As in the browser: each model fixture opened through the
// "Open" control and saved again gives kovra-cli image's bytes; a refused
// file shows the desktop's "Open Error : " message and changes nothing; Save
// As through the File System Access API writes the same 76 bytes; leaving with
// unsaved changes asks first; the unsaved program is offered back.
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { readdirSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { readFileSync } from 'node:fs';
import {
  Browser, aria, cli, cliBytes, distDir, fixturesDir, jsDir, menu, mouseDrag, saveAsDownload, tempFile, withoutSavePicker,
} from '../harness.mjs';

const { default: KovraCore } = await import(join(distDir, 'core/kovracore.mjs'));
const core = await KovraCore({ wasmBinary: readFileSync(join(distDir, 'core/kovracore.wasm')) });
const { editOf } = await import(join(jsDir, 'core.js'));

const fixtures = readdirSync(fixturesDir).filter((f) => f.endsWith('.dat')).map((f) => join(fixturesDir, f));
const opens = (file) => {
  try {
    execFileSync(cli, ['image', file], { stdio: 'pipe' });
    return true;
  } catch {
    return false;
  }
};

let browser;
before(async () => {
  browser = await Browser.start();
});
after(async () => {
  await browser?.stop();
});

async function openFile(page, file) {
  const [chooser] = await Promise.all([page.waitForFileChooser(), menu(page, 'File', 'Open')]);
  await chooser.accept([file]);
}

async function withPage(options, body) {
  const page = await browser.page(options);
  try {
    await body(page);
  } catch (error) {
    error.message += `\n--- browser log ---\n${browser.log()}`;
    throw error;
  } finally {
    await page.kovraContext.close();
  }
}

test('every fixture the desktop opens is opened and saved back as the desktop saves it', async () => {
  await withPage({ before: withoutSavePicker }, async (page) => {
    for (const file of fixtures.filter(opens)) {
      await openFile(page, file);
      await page.waitForFunction(() => document.title === 'Kovra');
      const { bytes } = await saveAsDownload(browser, page);
      assert.deepEqual(bytes, cliBytes('image', file), file);
    }
  });
});

test('a file the desktop refuses gives its Open Error and leaves the program', async () => {
  await withPage({ before: withoutSavePicker }, async (page) => {
    await mouseDrag(page, aria('Red'), aria('Step 1'));
    for (const file of fixtures.filter((f) => !opens(f))) {
      const chooser = page.waitForFileChooser();
      await menu(page, 'File', 'Open');
      // Unsaved changes: the question comes first.
      await (await page.waitForSelector(aria('No'))).click();
      await (await chooser).accept([file]);
      const message = await page.waitForSelector('dialog p.notice');
      const text = await message.evaluate((p) => p.textContent);
      assert.match(text, /^Open Error : ./, file);
      await page.click(aria('OK'));
      assert.equal(await page.evaluate(() => document.title), '*Kovra');
    }
    const { bytes } = await saveAsDownload(browser, page);
    const red = new core.Program();
    red.edit(editOf(core, 'placeColor', { at: 0, tile: 'led:1' }));
    assert.deepEqual(bytes, [...red.fileImage()], 'step 1 is still Red');
    red.delete();
  });
});

// The File System Access API as Chrome gives it, recording what is written
// into the file handle the user picked.
function recordingSavePicker() {
  window.savedFiles = [];
  window.showSaveFilePicker = async (options) => {
    const file = { options, bytes: null };
    window.savedFiles.push(file);
    return { createWritable: async () => {
      const parts = [];
      return { write: async (data) => parts.push(...new Uint8Array(data)), close: async () => { file.bytes = parts; } };
    } };
  };
}

test('Save As through the File System Access API writes the 76 bytes and clears the unsaved mark', async () => {
  await withPage({ before: recordingSavePicker }, async (page) => {
    await mouseDrag(page, aria('Green'), aria('Step 4'));
    await menu(page, 'File', 'Save As');
    await page.waitForFunction(() => document.title === 'Kovra');
    await mouseDrag(page, aria('Blue'), aria('Step 5'));
    await page.keyboard.down('Control');
    await page.keyboard.press('s');
    await page.keyboard.up('Control');
    await page.waitForFunction(() => document.title === 'Kovra');
    const saved = await page.evaluate(() => window.savedFiles.map((f) => ({ name: f.options.suggestedName, bytes: f.bytes,
      again: 'startIn' in f.options })));
    assert.equal(saved.length, 2);
    assert.equal(saved[0].name, 'program.dat');
    assert.equal(saved[1].again, true, 'the second save starts at the file saved before');
    const expected = new core.Program();
    expected.edit(editOf(core, 'placeColor', { at: 3, tile: 'led:3' }));
    const first = [...expected.fileImage()];
    expected.edit(editOf(core, 'placeColor', { at: 4, tile: 'led:5' }));
    const second = [...expected.fileImage()];
    expected.delete();
    assert.deepEqual(saved[0].bytes, cliBytes('image', tempFile('first.dat', new Uint8Array(first))));
    assert.deepEqual(saved[1].bytes, cliBytes('image', tempFile('second.dat', new Uint8Array(second))));
  });
});

test('leaving with unsaved changes asks; the program is offered back on the next visit', async () => {
  const page = await browser.page({ before: withoutSavePicker });
  try {
    await mouseDrag(page, aria('Purple'), aria('Step 2'));
    await menu(page, 'Display', 'Sensor control B');
    const asked = new Promise((ok) => page.once('dialog', async (dialog) => {
      ok(dialog.type());
      await dialog.accept();
    }));
    await page.reload({ waitUntil: 'load' });
    assert.equal(await asked, 'beforeunload');
    await page.waitForSelector('body[data-ready=true]');
    await page.click(aria('Restore'));
    await page.waitForFunction(() => document.title === '*Kovra');
    // The desktop's recovery image keeps what a program file cannot: the shown panel.
    assert.equal(await page.$eval('.sensorB', (b) => b.hidden), false);
    const { bytes } = await saveAsDownload(browser, page);
    const purple = new core.Program();
    purple.edit(editOf(core, 'placeColor', { at: 1, tile: 'led:6' }));
    purple.edit(editOf(core, 'toggleSoundPanel', {}));
    assert.deepEqual(bytes, [...purple.fileImage()], 'step 2 is Purple again');
    purple.delete();
    await page.reload({ waitUntil: 'load' });
    await page.waitForSelector('body[data-ready=true]');
    assert.equal(await page.$('dialog'), null, 'nothing to offer after a save');
  } catch (error) {
    error.message += `\n--- browser log ---\n${browser.log()}`;
    throw error;
  } finally {
    await page.kovraContext.close();
  }
});
