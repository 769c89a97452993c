// SPDX-License-Identifier: GPL-3.0-or-later
// Puts the site together in one static folder: the interface compiled from
// TypeScript, the core from emscripten, the desktop's artwork, the desktop's
// translations read from translations/*.ts, the manifest and the service
// worker with the list of every file it keeps for offline use.
//   node web/build.mjs --core build-web/core --out web/dist
import { execFileSync } from 'node:child_process';
import { createHash } from 'node:crypto';
import { copyFileSync, existsSync, mkdirSync, readdirSync, readFileSync, rmSync, statSync, writeFileSync } from 'node:fs';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { build } from 'esbuild';
import { editDeclarationsTs } from './app/coretypes.mjs';
import { parseTs } from './app/tsfile.mjs';

const web = dirname(fileURLToPath(import.meta.url));
const root = join(web, '..');
const args = process.argv.slice(2);
const option = (name, fallback) => {
  const at = args.indexOf(name);
  return at >= 0 ? args[at + 1] : fallback;
};
const core = option('--core', join(root, 'build-web/core'));
const out = option('--out', join(web, 'dist'));
const js = option('--js', join(root, 'build-web/js'));

rmSync(out, { recursive: true, force: true });
// Modules of sources since removed must not linger for node's tests to find.
rmSync(js, { recursive: true, force: true });
mkdirSync(join(out, 'core'), { recursive: true });
mkdirSync(join(out, 'art'), { recursive: true });
mkdirSync(join(out, 'i18n'), { recursive: true });

// The page's declarations of the core's edits, written from the core's own
// list, so that an edit the core does not declare, or one given the wrong
// arguments, does not compile.
const coreModule = await import(pathToFileURL(join(core, 'kovracore.mjs')).href);
const coreForTypes = await coreModule.default({ wasmBinary: readFileSync(join(core, 'kovracore.wasm')) });
writeFileSync(join(web, 'app/src/coreedits.ts'), editDeclarationsTs(coreForTypes.editDeclarations()));

// tsc checks the types and writes the modules one by one for node's unit
// tests; the page gets them as one minified module, so it waits for one fetch.
try {
  execFileSync(process.execPath, [join(web, 'node_modules/typescript/bin/tsc'), '-p', join(web, 'app/tsconfig.json'),
    '--outDir', js], { stdio: 'inherit' });
} catch {
  console.error('web/build.mjs: the TypeScript did not compile');
  process.exit(1);
}
await build({
  entryPoints: [join(web, 'app/src/main.ts')], bundle: true, format: 'esm', target: 'es2022', minify: true,
  outfile: join(out, 'js/main.js'), legalComments: 'none', logLevel: 'warning',
});

for (const file of ['style.css', 'print.css'])
  copyFileSync(join(web, 'app', file), join(out, file));
for (const file of ['kovracore.mjs', 'kovracore.wasm'])
  copyFileSync(join(core, file), join(out, 'core', file));
const art = join(root, 'editor/look/art');
for (const file of readdirSync(art).filter((f) => f.endsWith('.svg')))
  copyFileSync(join(art, file), join(out, 'art', file));

// The desktop's translations, as {"Context|source": "translation"}.
const languages = ['en'];
for (const file of readdirSync(join(root, 'translations')).filter((f) => /^kovra_\w+\.ts$/.test(f))) {
  const language = file.slice('kovra_'.length, -'.ts'.length);
  // The browser's own words (web_<language>.ts) join the desktop's.
  const own = join(root, 'translations', `web_${language}.ts`);
  const table = parseTs(readFileSync(join(root, 'translations', file), 'utf8'));
  if (existsSync(own))
    Object.assign(table, parseTs(readFileSync(own, 'utf8')));
  writeFileSync(join(out, 'i18n', `${language}.json`), JSON.stringify(table));
  languages.push(language);
}

// index.html names every module and the wasm up front, so the browser
// fetches them at once instead of one import after another, and carries the
// list of languages so that no fetch waits for it.
const modules = readdirSync(join(out, 'js')).filter((f) => f.endsWith('.js')).sort();
const preloads = [...modules.map((m) => `<link rel="modulepreload" href="js/${m}">`),
  '<link rel="modulepreload" href="core/kovracore.mjs">',
  '<link rel="preload" href="core/kovracore.wasm" as="fetch" type="application/wasm" crossorigin>'].join('\n');
writeFileSync(join(out, 'index.html'), readFileSync(join(web, 'app/index.html'), 'utf8')
  .replace('<!-- preloads -->', preloads)
  .replace('<!-- languages -->', `<meta name="kovra-languages" content="${languages.join(',')}">`));
writeFileSync(join(out, 'manifest.webmanifest'), JSON.stringify({
  name: 'Kovra', short_name: 'Kovra', start_url: './', scope: './', display: 'standalone',
  background_color: '#113e8c', theme_color: '#113e8c',
  icons: [{ src: 'art/app-icon.svg', sizes: 'any', type: 'image/svg+xml' }],
}, null, 1));

// Every file of the site, so the service worker keeps them all; its name
// changes with their contents, so a new build replaces the old cache.
function filesUnder(folder) {
  return readdirSync(folder).flatMap((name) => {
    const path = join(folder, name);
    return statSync(path).isDirectory() ? filesUnder(path) : [path];
  });
}
const files = filesUnder(out).map((f) => relative(out, f).split('\\').join('/')).sort();
const hash = createHash('sha256');
for (const file of files)
  hash.update(file).update(readFileSync(join(out, file)));
const worker = readFileSync(join(web, 'app/sw.js'), 'utf8')
  .replace('__CACHE_NAME__', `kovra-${hash.digest('hex').slice(0, 12)}`)
  .replace('__FILES__', JSON.stringify(['./', ...files]));
writeFileSync(join(out, 'sw.js'), worker);
