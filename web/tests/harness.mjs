// SPDX-License-Identifier: GPL-3.0-or-later
// What the browser tests share: web/dist served on 127.0.0.1, Debian's
// headless chromium driven by puppeteer-core (never a downloaded browser),
// the page's console kept back and shown only when a test fails, and the
// desktop's kovra-cli to say what the bytes must be.
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readFileSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';
import puppeteer from 'puppeteer-core';
import { serve } from '../serve.mjs';

export const webDir = join(dirname(fileURLToPath(import.meta.url)), '..');
export const rootDir = join(webDir, '..');
export const distDir = process.env.KOVRA_WEB_DIST ?? join(webDir, 'dist');
// The interface's modules one by one, as tsc writes them (./scripts/web does).
export const jsDir = process.env.KOVRA_WEB_JS ?? join(rootDir, 'build-web/js');
export const cli = process.env.KOVRA_CLI ?? join(rootDir, 'build/app/kovra-cli');
export const emulator = process.env.KOVRA_EMULATOR ?? join(rootDir, 'build/tools/kovra-light-emulator');
export const fixturesDir = join(rootDir, 'tests/fuzz-corpus/fuzz_programfile');

// The 76 or 79 bytes kovra-cli prints for a file, as numbers.
export function cliBytes(command, file) {
  const text = execFileSync(cli, [command, file], { encoding: 'utf8' });
  return text.trim().split(/\s+/).map(Number);
}

export function cliPlay(file, seconds) {
  return execFileSync(cli, ['play', file, '--seconds', String(seconds)], { encoding: 'utf8' });
}

export function tempFile(name, bytes) {
  const dir = mkdtempSync(join(tmpdir(), 'kovra-web-'));
  const path = join(dir, name);
  if (bytes)
    writeFileSync(path, bytes);
  return path;
}

export function readBytes(path) {
  return [...readFileSync(path)];
}

export class Browser {
  static async start() {
    const self = new Browser();
    self.server = await serve(distDir, 0);
    self.base = `http://127.0.0.1:${self.server.address().port}/`;
    self.browser = await puppeteer.launch({
      executablePath: process.env.KOVRA_CHROMIUM ?? '/usr/bin/chromium',
      headless: true,
      args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run', '--lang=en-US'],
      dumpio: false,
    });
    self.logs = [];
    return self;
  }

  // A fresh page with the editor ready; opts.lang picks the language,
  // opts.before runs before the page's scripts (evaluateOnNewDocument).
  async page(opts = {}) {
    const context = await this.browser.createBrowserContext();
    const page = await context.newPage();
    await page.setViewport({ width: opts.width ?? 1280, height: opts.height ?? 900, hasTouch: opts.hasTouch ?? false });
    page.on('console', (m) => this.logs.push(`console.${m.type()}: ${m.text()}`));
    page.on('pageerror', (e) => this.logs.push(`pageerror: ${e.message}`));
    if (opts.before)
      await page.evaluateOnNewDocument(opts.before, ...(opts.beforeArgs ?? []));
    if (opts.setup)
      await opts.setup(page);
    const query = new URLSearchParams({ nosw: '1', ...(opts.lang ? { lang: opts.lang } : {}) });
    await page.goto(`${this.base}?${query}`, { waitUntil: 'load' });
    await page.waitForSelector('body[data-ready=true]');
    page.kovraContext = context;
    return page;
  }

  // The page's console so far, for a failing test's message.
  log() {
    return this.logs.join('\n');
  }

  async stop() {
    await this.browser?.close();
    await new Promise((ok) => this.server?.close(ok));
  }
}

// The centre of the element a selector finds.
export async function centre(page, selector) {
  const el = await page.waitForSelector(selector);
  const box = await el.boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

export const aria = (name, role = 'button') => `::-p-aria([name="${name}"][role="${role}"])`;

// A mouse drag from one control to another, in small moves as a hand makes it.
export async function mouseDrag(page, from, to) {
  const a = await centre(page, from);
  const b = await centre(page, to);
  await page.mouse.move(a.x, a.y);
  await page.mouse.down();
  for (let i = 1; i <= 8; i++)
    await page.mouse.move(a.x + ((b.x - a.x) * i) / 8, a.y + ((b.y - a.y) * i) / 8);
  await page.mouse.up();
}

export async function touchDrag(page, from, to) {
  const a = await centre(page, from);
  const b = await centre(page, to);
  await page.touchscreen.touchStart(a.x, a.y);
  for (let i = 1; i <= 8; i++)
    await page.touchscreen.touchMove(a.x + ((b.x - a.x) * i) / 8, a.y + ((b.y - a.y) * i) / 8);
  await page.touchscreen.touchEnd();
}

// Runs a menu command as a pupil does: the menu, then its item.
export async function menu(page, title, item) {
  await page.click(aria(title, 'menuitem'));
  await page.click(`::-p-aria([name="${item}"])`);
}

// Save As without the File System Access API: the download of program.dat, read back.
export async function saveAsDownload(browser, page) {
  const dir = tempFile('x', null).replace(/\/x$/, '');
  const session = await browser.browser.target().createCDPSession();
  await session.send('Browser.setDownloadBehavior', {
    behavior: 'allow', downloadPath: dir, browserContextId: page.kovraContext.id, eventsEnabled: true });
  const done = new Promise((ok) => session.on('Browser.downloadProgress', (e) => e.state === 'completed' && ok(e)));
  await menu(page, 'File', 'Save As');
  const event = await done;
  await session.detach();
  return { bytes: readBytes(join(dir, 'program.dat')), event };
}

// The page without the File System Access API, as Firefox and Safari are.
export function withoutSavePicker() {
  delete window.showSaveFilePicker;
  delete Window.prototype.showSaveFilePicker;
}
