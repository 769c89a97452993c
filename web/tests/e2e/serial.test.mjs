// SPDX-License-Identifier: GPL-3.0-or-later
// The light over Web Serial, against the real emulator on pseudo-terminals:
// connecting asks only when the pupil presses "Connect a light" and with the
// adapter's filter; transfer, Start and Stop give the desktop's verdicts for
// the fault modes a real line matters for (kovra-cli against an emulator of
// the same mode is the judge; every verdict to the millisecond is the
// protocol's table, tests/protocol/exchange-cases.json, run by the units);
// the frames on the wire are kovra-cli frame's; a read error on a port that
// stays usable; unplugging during a transfer; the all-lights transfer to
// one, three and twenty lights, and when it is offered; the first answering
// port is the light; commands take turns, none sent twice; a port held
// elsewhere is named.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { join } from 'node:path';
import { after, before, describe, test } from 'node:test';
import { promisify } from 'node:util';
import { Browser, aria, cli, cliBytes, fixturesDir, menu } from '../harness.mjs';
import { injectSerial, SerialBridge, startEmulators, startMixedEmulators } from '../serialbridge.mjs';

const fixture = join(fixturesDir, 'worked-example.dat');
const stopFrame = [4, 101, 255, 154, 5];
const startFrame = [4, 100, 255, 155, 5];

let browser;
before(async () => {
  browser = await Browser.start();
});
after(async () => {
  await browser?.stop();
});

// A page with `count` emulated lights (options for the emulator), `granted` of
// them granted before; body gets the page and the bridge.
async function withLights(count, granted, options, body, held = {}) {
  await withEmulators(await startEmulators(count, options), granted, body, held);
}

// A page with lights of different kinds, one per entry of optionsPerLight, all granted before.
async function withMixedLights(optionsPerLight, body) {
  await withEmulators(await startMixedEmulators(optionsPerLight), optionsPerLight.length, body);
}

// held: for a port another program or tab holds, the [name, message] its open() rejects with.
async function withEmulators(emulators, granted, body, held = {}) {
  let bridge;
  const page = await browser.page({
    before: injectSerial, beforeArgs: [emulators.paths.length, granted, held],
    setup: async (p) => {
      bridge = new SerialBridge(p, emulators.paths);
      await bridge.install();
    },
  });
  try {
    // The plug-in check of the ports granted before has ended (commands wait for it).
    if (granted > 0)
      await page.waitForSelector(`.transfer[data-checked="${granted}"]`);
    await body(page, bridge, emulators);
  } catch (error) {
    error.message += `\n--- browser log ---\n${browser.log()}`;
    throw error;
  } finally {
    await page.kovraContext.close();
    bridge?.closeAll();
    emulators.stop();
  }
}

// Opens a file into the empty program, and waits until its steps show (the
// title alone says nothing: it reads "Kovra" before and after).
async function open(page, file) {
  const changed = (was) => [...document.querySelectorAll('[aria-description]')].map((e) => e.getAttribute('aria-description'))
    .join('|') !== was;
  const before = await page.evaluate(() => [...document.querySelectorAll('[aria-description]')]
    .map((e) => e.getAttribute('aria-description')).join('|'));
  const [chooser] = await Promise.all([page.waitForFileChooser(), menu(page, 'File', 'Open')]);
  await chooser.accept([file]);
  await page.waitForFunction(changed, {}, before);
  await page.waitForFunction(() => document.title === 'Kovra');
}

async function verdict(page, row = 0) {
  const status = await page.waitForSelector(`#transferWindow .transferRow:nth-child(${row + 1}) .status[data-outcome]`);
  return status.evaluate((s) => ({ text: s.textContent, outcome: s.dataset.outcome, late: s.dataset.late === 'true' }));
}

async function closeTransferWindow(page) {
  await page.click('#transferWindow .buttons button');
  await page.waitForSelector('#transferWindow', { hidden: true });
}

// The Run menu's items as the pupil sees them now.
async function runMenuItems(page) {
  await page.click(aria('Run', 'menuitem'));
  const items = await page.$$eval('[role=menu] [role=menuitem]', (els) => els.map((e) => e.getAttribute('aria-label')));
  await page.keyboard.press('Escape');
  return items;
}

async function noticeText(page) {
  const text = await (await page.waitForSelector('dialog p.notice')).evaluate((p) => p.textContent);
  await page.click(aria('OK'));
  return text;
}

const runCli = promisify(execFile);

// What the desktop's link says for the same command to an emulator of the
// same mode. kovra-cli runs beside this process, never blocking it: this
// process relays the other pages' lines, and a relay held up for seconds
// delivers answers past their windows and their debts.
async function desktopOutcome(command, options) {
  const emulators = await startEmulators(1, options);
  try {
    const args = command === 'send' ? ['send', fixture] : [command];
    let text;
    try {
      text = (await runCli(cli, [...args, '--port', emulators.paths[0]], { encoding: 'utf8' })).stdout;
    } catch (error) {
      text = String(error.stderr);
    }
    const late = /answered late/.test(text);
    const outcome = /^(Transferred|Start|Stop)(: the light answered late.*)?$/m.test(text) ? 'accepted'
      : /no answer/.test(text) ? 'noAnswer'
        : /refused/.test(text) ? 'refused'
          : /garbled/.test(text) ? 'garbled'
            : /was lost/.test(text) ? 'connectionLost'
              : /cannot open/.test(text) ? 'portUnavailable' : `unknown: ${text}`;
    return { outcome, late };
  } finally {
    emulators.stop();
  }
}

test('nothing is asked before "Connect a light"; then the adapter\'s filter, and the strip shows the light', async () => {
  await withLights(1, 0, [], async (page, bridge) => {
    assert.deepEqual(await page.evaluate(() => window.serialRequests), []);
    assert.deepEqual(bridge.written[0], [], 'nothing sent before a port was chosen');
    assert.match(await page.$eval('.transfer', (s) => s.className), /absent/);
    assert.equal(await page.$eval('.transferText', (t) => t.textContent), 'Connect the main body to your PC');
    await page.click(aria('Connect a light'));
    await page.waitForSelector('.transfer.present');
    assert.deepEqual(await page.evaluate(() => window.serialRequests), [{ filters: [{ usbVendorId: 0x067b }] }]);
    // The desktop's plug-in check: probes, then a quiet Stop.
    assert.deepEqual(bridge.written[0][0], [8, 65, 255, 190, 9]);
    assert.deepEqual(bridge.written[0].at(-1), stopFrame);
  });
});

test('a port granted before is found at start; transfer, Start and Stop; the frames are kovra-cli frame\'s', async () => {
  await withLights(1, 1, [], async (page, bridge) => {
    await page.waitForSelector('.transfer.present');
    await open(page, fixture);
    bridge.written[0] = [];
    await page.keyboard.press('F8');
    assert.deepEqual(await verdict(page), { text: 'Transferred', outcome: 'accepted', late: false });
    assert.deepEqual(bridge.written[0], [stopFrame, cliBytes('frame', fixture)]);
    await closeTransferWindow(page);
    await menu(page, 'Run', 'Start');
    assert.equal(await noticeText(page), 'Start');
    await menu(page, 'Run', 'Stop');
    assert.equal(await noticeText(page), 'Stop');
    assert.deepEqual(bridge.written[0].slice(-2), [[4, 100, 255, 155, 5], stopFrame]);
  });
});

describe('frames on the wire', { concurrency: true }, () => {
for (const fixtureName of ['full.dat', 'pairs-ad.dat', 'odd-bytes.dat']) {
  test(`the program frame of ${fixtureName} on the wire is kovra-cli frame's`, async () => {
    await withLights(1, 1, [], async (page, bridge) => {
      const file = join(fixturesDir, fixtureName);
      // Beside the other tests a check may miss its window; the page asks again each second.
      await page.waitForSelector('.transfer.present', { timeout: 15000 });
      await open(page, file);
      await page.click(aria('Data transfer'));
      assert.equal((await verdict(page)).outcome, 'accepted');
      assert.deepEqual(bridge.written[0].find((w) => w.length === 79), cliBytes('frame', file));
    });
  });
}
});

// Silent, garbled, cut-off and chatty lights are judged by the table alone;
// these need the real line: a write the device never takes, a line that
// hangs up, stray and foreign bytes through Web Serial's reads. The slow
// light answers after 1.5 s: late for Start, and within the late-answer
// limit however long the relay takes on a busy machine; that near the
// transfer's window (1.256 s) its late flag is the table's to say (kovra-cli
// measures from after the drain, which a busy machine may end late), so only
// the transfer's verdict is compared.
const faults = [
  { mode: 'refusing', options: ['--mode', 'refusing'] },
  { mode: 'slow', options: ['--mode', 'slow'], transferLateAtEdge: true },
  { mode: 'hang-up', options: ['--mode', 'hang-up'] },
  { mode: 'wrong-family', options: ['--mode', 'wrong-family'] },
  { mode: 'stray-byte', options: ['--mode', 'stray-byte'] },
  { mode: 'deaf', options: ['--mode', 'deaf'] },
];
// Each mode has emulators of its own; two run side by side. More at once on
// two cores delays the relay's bytes past a 256 ms answer window, and the
// page then judges late what the light answered in time (with a wrong-family
// light, a probe's late answer then leaves a debt that the next Start's
// answer pays).
describe('fault modes', { concurrency: 2 }, () => {
for (const fault of faults) {
  test(`fault mode ${fault.mode}: the desktop's verdicts`, async () => {
    const [expectedTransfer, expectedStart] = await Promise.all([desktopOutcome('send', fault.options),
      fault.mode === 'hang-up' ? null : desktopOutcome('start', fault.options)]);
    await withLights(1, 1, fault.options, async (page) => {
      await open(page, fixture);
      if (expectedStart) {
        await page.keyboard.press('F5');
        const words = { noAnswer: 'No answer', refused: 'Refused', garbled: 'Bad answer', connectionLost: 'Connection lost',
          accepted: '' };
        const said = expectedStart.outcome === 'accepted' ? 'Start' : `Not started: ${words[expectedStart.outcome]}`;
        const text = await noticeText(page);
        assert.ok(text.startsWith(said), `${text} begins ${said}`);
        assert.equal(/answered late, after \d\.\d s$/.test(text), expectedStart.late, text);
      }
      await page.keyboard.press('F8');
      const shown = await verdict(page);
      assert.equal(shown.outcome, expectedTransfer.outcome);
      if (!fault.transferLateAtEdge)
        assert.equal(shown.late, expectedTransfer.late);
    });
  });
}
});

// The adapter was granted while its light was off: the page asks again once a
// second, as the desktop's monitor does, finds the light once it answers, and
// a command given then goes out (after any check under way).
test('a light switched on after it was connected is found without another press', async () => {
  await withLights(1, 1, ['--off-for', '4000'], async (page) => {
    // The first check (awaited by withLights) found no light.
    assert.ok(await page.$('.transfer.absent'));
    await page.waitForSelector('.transfer.present', { timeout: 15000 });
    await page.keyboard.press('F5');
    assert.ok((await noticeText(page)).startsWith('Start'));
  });
});

// A framing error (the port stays usable) while Start waits for its answer:
// the read failed, and the line works on for the next command.
test('a read error on a usable port: "Read failed", and the next command goes through', async () => {
  await withLights(1, 1, ['--start-delay', '600'], async (page, bridge) => {
    await page.waitForSelector('.transfer.present', { timeout: 15000 });
    bridge.onWrite = (_id, bytes) => {
      if (bytes[1] === 100)
        setTimeout(() => void page.evaluate(() => window.kovraSerialReadError(0, 'FramingError')), 100);
    };
    await page.keyboard.press('F5');
    assert.equal(await noticeText(page), 'Not started: Read failed');
    bridge.onWrite = null;
    await new Promise((ok) => setTimeout(ok, 1000));
    await page.keyboard.press('F6');
    assert.equal(await noticeText(page), 'Stop');
  });
});

test('unplugging the light (its emulator ended) during a transfer: Connection lost', async () => {
  await withLights(1, 1, ['--program-delay', '800'], async (page, bridge, emulators) => {
    await open(page, fixture);
    bridge.onWrite = (_id, bytes) => {
      if (bytes.length === 79)
        setTimeout(() => emulators.child.kill(), 100);
    };
    await page.keyboard.press('F8');
    assert.deepEqual(await verdict(page), { text: 'Connection lost', outcome: 'connectionLost', late: false });
    await closeTransferWindow(page);
    await page.waitForSelector('.transfer.absent');
  });
});

for (const count of [1, 3, 20]) {
  test(`the all-lights transfer to ${count} light${count > 1 ? 's' : ''}`, async () => {
    await withLights(count, count, [], async (page, bridge) => {
      await open(page, fixture);
      const items = await runMenuItems(page);
      if (count === 1) {
        assert.ok(!items.includes('Data transfer to all lights'), items.join());
        return;
      }
      await menu(page, 'Run', 'Data transfer to all lights');
      // The verdict only: twenty answers relayed at once on two cores may be
      // carried past their window (the window's edge is the table's).
      for (let row = 0; row < count; row++)
        assert.equal((await verdict(page, row)).outcome, 'accepted', `light ${row + 1}`);
      assert.equal(await page.$eval('#transferSummary', (s) => s.textContent), `${count} of ${count} lights took the program`);
      const frame = cliBytes('frame', fixture);
      for (let id = 0; id < count; id++)
        assert.deepEqual(bridge.written[id].find((w) => w.length === 79), frame, `light ${id + 1}`);
    });
  });
}

// Every granted port is probed in the browser's order; the first that answers
// is the light, so a port that does not answer never hides one that does.
test('two granted ports, the first silent: the second is the light, and the transfer goes to it', async () => {
  await withMixedLights([['--mode', 'silent'], []], async (page, bridge) => {
    await page.waitForSelector('.transfer.present');
    await open(page, fixture);
    await page.keyboard.press('F8');
    assert.deepEqual(await verdict(page), { text: 'Transferred', outcome: 'accepted', late: false });
    const programs = bridge.written.map((writes) => writes.filter((w) => w.length === 79));
    assert.deepEqual(programs, [[], [cliBytes('frame', fixture)]]);
    assert.ok(bridge.written[0].length > 0, 'the silent port was probed');
  });
});

// The transfer to all lights is offered while more than one light answers,
// whatever the number of ports granted.
const answeringSets = [
  { lights: [[], []], offered: true },
  { lights: [[], ['--mode', 'silent']], offered: false },
  { lights: [['--mode', 'silent'], []], offered: false },
];
// One after the other: a probe beside other pages' may miss its window, and a
// light that missed it is not asked again while another answers.
describe('the transfer to all lights is offered', () => {
for (const { lights, offered } of answeringSets) {
  test(`${lights.map((o) => o[1] ?? 'working').join(' and ')}: ${offered ? 'offered' : 'not offered'}`, async () => {
    await withMixedLights(lights, async (page, bridge) => {
      await page.waitForSelector('.transfer.present');
      const items = await runMenuItems(page);
      assert.ok(items.includes('Start'), items.join());
      assert.equal(items.includes('Data transfer to all lights'), offered, `${items.join()} ${JSON.stringify(bridge.written)}`);
    });
  });
}
});

// A command given while another runs waits for it, then runs with its own
// verdict (a command sent over one still under way would end that one as
// interrupted); the same command given again while it runs or waits is not
// sent twice, as on the desktop. The light's late Start keeps the first one
// under way while the next keys come.
const commandRuns = [
  { keys: ['F5', 'F5'], said: ['Start'], frames: [startFrame] },
  { keys: ['F5', 'F6', 'F5'], said: ['Start', 'Stop'], frames: [startFrame, stopFrame] },
  { keys: ['F5', 'F6', 'F6'], said: ['Start', 'Stop'], frames: [startFrame, stopFrame] },
];
for (const { keys, said, frames } of commandRuns) {
  test(`${keys.join(', ')} pressed quickly: ${said.join(', ')}, each in turn with its own verdict`, async () => {
    await withLights(1, 1, ['--start-delay', '600'], async (page, bridge) => {
      await page.waitForSelector('.transfer.present', { timeout: 15000 });
      bridge.written[0] = [];
      for (const key of keys)
        await page.keyboard.press(key);
      await page.waitForFunction((n) => document.querySelectorAll('dialog p.notice').length === n, { timeout: 15000 },
        said.length);
      const texts = await page.$$eval('dialog p.notice', (ps) => ps.map((p) => p.textContent));
      // A late Start says so after a colon.
      assert.deepEqual(texts.map((t) => t.split(':')[0]), said, texts.join(' | '));
      // One more Stop once the notices are closed: a command sent twice would have gone out before it.
      for (let i = 0; i < said.length; i++)
        await page.click(aria('OK'));
      await page.waitForFunction(() => !document.querySelector('dialog p.notice'));
      await page.keyboard.press('F6');
      assert.equal(await noticeText(page), 'Stop');
      assert.deepEqual(bridge.written[0], [...frames, stopFrame]);
    });
  });
}

// Web Serial's open() refuses a port another program or tab holds; the pupil
// is told so, by the error's name.
const heldRefusals = [
  ['InvalidStateError', 'The port is already open.'],
  ['NetworkError', 'Failed to open serial port.'],
];
const heldText = 'The light\'s port is in use by another program or tab. Close it there, then try again.';
for (const refusal of heldRefusals) {
  test(`a port held elsewhere (${refusal[0]}): the strip and Start say so`, async () => {
    await withLights(1, 1, [], async (page, bridge) => {
      assert.equal(await page.$eval('.transferText', (t) => t.textContent), heldText);
      await page.keyboard.press('F5');
      assert.equal(await noticeText(page), heldText);
      assert.deepEqual(bridge.written[0], [], 'nothing reached the light');
    }, { 0: refusal });
  });
}

test('a browser without Web Serial says so in the transfer strip, and editing and saving go on', async () => {
  const page = await browser.page({ before: () => {
    delete Navigator.prototype.serial;
  } });
  try {
    assert.equal(await page.evaluate(() => 'serial' in navigator), false);
    assert.equal(await page.$eval('.transferText', (t) => t.textContent),
      'This browser cannot reach the light: use Chrome or Edge, or save the program and send it with Kovra on a computer');
    assert.equal(await page.$(aria('Connect a light')), null);
    await page.keyboard.press('F8');
    assert.match(await noticeText(page), /^This browser cannot reach the light/);
    await page.click(aria('Red'));
    await page.click(aria('Step 1'));
    assert.match(await page.$eval(aria('Step 1'), (e) => e.getAttribute('aria-description')), /^Red/);
  } finally {
    await page.kovraContext.close();
  }
});
