// SPDX-License-Identifier: GPL-3.0-or-later
// The built site: one static folder under 1 MB before compression, a web
// app manifest, a service worker that keeps every file, and no address of
// any other server in it.
import assert from 'node:assert/strict';
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join, relative } from 'node:path';
import { test } from 'node:test';
import { distDir } from '../harness.mjs';

function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}
const files = filesUnder(distDir);

test('the whole download is under 1 MB', () => {
  const bytes = files.reduce((sum, f) => sum + statSync(f).size, 0);
  assert.ok(bytes < 1024 * 1024, `${bytes} bytes`);
});

test('index.html is at the root, with the manifest', () => {
  const index = readFileSync(join(distDir, 'index.html'), 'utf8');
  assert.match(index, /rel="manifest" href="manifest.webmanifest"/);
  const manifest = JSON.parse(readFileSync(join(distDir, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.display, 'standalone');
  assert.equal(manifest.start_url, './');
  assert.ok(manifest.icons.every((icon) => files.includes(join(distDir, icon.src))));
});

test('the service worker keeps every file of the site', () => {
  const worker = readFileSync(join(distDir, 'sw.js'), 'utf8');
  const kept = JSON.parse(/const files = (\[.*\]);/.exec(worker)[1]);
  const site = files.map((f) => relative(distDir, f)).filter((f) => f !== 'sw.js');
  assert.deepEqual(kept.filter((f) => f !== './').sort(), site.sort());
  assert.match(worker, /const cacheName = 'kovra-[0-9a-f]{12}'/);
});

test('no file names another server', () => {
  for (const file of files.filter((f) => /\.(html|js|mjs|css|json|webmanifest)$/.test(f))) {
    const text = readFileSync(file, 'utf8');
    assert.doesNotMatch(text, /https?:\/\/(?!www\.w3\.org\/)[a-z0-9.-]+/i, file);
  }
});
