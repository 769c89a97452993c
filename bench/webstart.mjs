// SPDX-License-Identifier: GPL-3.0-or-later
// The browser edition's start-up: how long web/dist takes in headless
// chromium from navigation until the editor takes input (its 'kovra-ready'
// mark), against a blank page that loads and starts the same wasm module.
// Each run is a fresh browser context (nothing cached); the two pages
// alternate; medians. Prints Markdown table rows; exits 1 when the editor
// takes more than 1.5 times the blank page's time.
//   node bench/webstart.mjs [--runs N]
import { copyFileSync, mkdirSync, mkdtempSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { dirname, join } from 'node:path';
import { fileURLToPath } from 'node:url';

const root = join(dirname(fileURLToPath(import.meta.url)), '..');
const { default: puppeteer } = await import(join(root, 'web/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js'));
const { serve } = await import(join(root, 'web/serve.mjs'));
const dist = join(root, 'web/dist');
const runsAt = process.argv.indexOf('--runs');
const runs = runsAt > 0 ? Number(process.argv[runsAt + 1]) : 15;
const target = 1.5;

// The reference: an empty page that loads and starts the same core.
const blank = mkdtempSync(join(tmpdir(), 'kovra-blank-'));
mkdirSync(join(blank, 'core'));
for (const file of ['kovracore.mjs', 'kovracore.wasm'])
  copyFileSync(join(dist, 'core', file), join(blank, 'core', file));
writeFileSync(join(blank, 'index.html'), `<!DOCTYPE html><html><head><meta charset="utf-8"><title>blank</title>
<script type="module">
import KovraCore from './core/kovracore.mjs';
const core = await KovraCore();
new core.Program().delete();
document.body.dataset.ready = 'true';
performance.mark('kovra-ready');
</script></head><body></body></html>`);

const editorServer = await serve(dist, 0);
const blankServer = await serve(blank, 0);
const browser = await puppeteer.launch({
  executablePath: process.env.KOVRA_CHROMIUM ?? '/usr/bin/chromium', headless: true,
  args: ['--no-sandbox', '--disable-gpu', '--disable-dev-shm-usage', '--no-first-run'],
});

async function once(server) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(`http://127.0.0.1:${server.address().port}/?nosw=1`, { waitUntil: 'load' });
  await page.waitForSelector('body[data-ready=true]');
  const ms = await page.evaluate(() => performance.getEntriesByName('kovra-ready')[0].startTime);
  await context.close();
  return ms;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};

const editor = [];
const reference = [];
try {
  await once(editorServer);
  await once(blankServer);
  for (let i = 0; i < runs; i++) {
    editor.push(await once(editorServer));
    reference.push(await once(blankServer));
  }
} finally {
  await browser.close();
  editorServer.close();
  blankServer.close();
}
const e = median(editor);
const r = median(reference);
const ratio = e / r;
console.log('| Browser edition: start-up to input (headless chromium, median of ' + runs + ') | '
  + `${e.toFixed(1)} ms | blank page starting the same wasm: ${r.toFixed(1)} ms | ${ratio.toFixed(2)}x | `
  + `≤ ${target}x ${ratio <= target ? 'met' : 'MISSED'} |`);
process.exit(ratio <= target ? 0 : 1);
