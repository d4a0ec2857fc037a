// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the installable site: the page with its manifest linked and the service worker's
// registration added, the files given (manifest, icons) beside it, and the service worker,
// whose cache is named after a hash of every file it keeps.
// Arguments: the page, the registration script, the service worker's template, the site's
// folder, then the files to put beside the page.
import {createHash} from 'node:crypto';
import {mkdir, readFile, rm, writeFile} from 'node:fs/promises';
import {basename, join} from 'node:path';
import {sitePolicy, withPolicy} from '../page_policy.mjs';

const [pagePath, registerPath, workerPath, siteDir, ...extraPaths] = process.argv.slice(2);
const HEAD = '</head>';
const BODY = '</body>';

// The page's own text is left as it is; only the head and the end of the body gain a line,
// and its security policy allows the added script, the manifest and the service worker.
function sitePage(page, register) {
  const head = page.indexOf(HEAD);
  const body = page.lastIndexOf(BODY);
  if (head < 0 || body < head) throw new Error(`${pagePath}: no ${HEAD} and ${BODY} to add to`);
  const links = '<link rel="manifest" href="manifest.webmanifest">\n' +
    '<meta name="theme-color" content="#000000">\n';
  const site = page.slice(0, head) + links + page.slice(head, body) +
    `<script>\n${register}</script>\n` + page.slice(body);
  return withPolicy(site, sitePolicy(site));
}

const files = new Map();
files.set('index.html', Buffer.from(sitePage(await readFile(pagePath, 'utf8'),
  await readFile(registerPath, 'utf8'))));
for (const path of extraPaths) files.set(basename(path), await readFile(path));

const names = [...files.keys()].sort();
const hash = createHash('sha256');
for (const name of names) hash.update(`${name}\0${files.get(name).length}\0`).update(files.get(name));
const worker = (await readFile(workerPath, 'utf8'))
  .replace('@SITE_HASH@', hash.digest('hex').slice(0, 16))
  .replace('@SITE_FILES@', JSON.stringify(names));

// A file left from an older build would be served beside the new ones.
await rm(siteDir, {recursive: true, force: true});
await mkdir(siteDir, {recursive: true});
for (const name of names) await writeFile(join(siteDir, name), files.get(name));
await writeFile(join(siteDir, 'service-worker.js'), worker);
