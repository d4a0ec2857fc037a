// SPDX-License-Identifier: GPL-3.0-or-later
// Finishes the page's one inline script as emscripten wrote it: the module's bytes (a data:
// address in the runtime) deflated and moved to a variable at the very start, so that the page
// can begin inflating and compiling them before the rest of the script runs (deflated, their
// base64 is half as long, and gzip finds less left to take); then the whole minified with terser
// (Debian's node-terser), which shortens names inside functions and drops dead code. The
// script's top-level names stay, since scripts outside the page read some of them. The HTML
// and style sheet around it lose their comments and indentation. Last, the
// page's Content-Security-Policy (page_policy.mjs), which names the final script and styles,
// and the style sheets the script adds (the files given after the page), by their hashes.
// Usage: node finish_page.js PAGE.html [STYLE.css ...] (with NODE_PATH reaching
// /usr/share/nodejs).
'use strict';
const fs = require('fs');
const zlib = require('zlib');
const {minify} = require('terser');

const MODULE = /"data:application\/octet-stream;base64,[A-Za-z0-9+/=]+"/g;

// The page's own HTML and style sheet without their comments and indentation, which only the
// sources need; the licence line stays. A line end still parts what the indentation parted.
function compactShell(html) {
  return html
    .replace(/<!--(?! SPDX-License-Identifier)[\s\S]*?-->\n?/g, '')
    .replace(/<style>[\s\S]*?<\/style>/g, (style) => style.replace(/\/\*[\s\S]*?\*\/\n?/g, ''))
    .replace(/\n[ \t]+/g, '\n');
}

async function main() {
  const [path, ...stylePaths] = process.argv.slice(2);
  const {pagePolicy, withPolicy} = await import('./page_policy.mjs');
  const html = fs.readFileSync(path, 'utf8');
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)];
  if (scripts.length !== 1) throw new Error(`${path}: ${scripts.length} inline scripts, not 1`);
  const script = scripts[0];
  const modules = script[1].match(MODULE) || [];
  if (modules.length !== 1) throw new Error(`${path}: ${modules.length} modules inside, not 1`);
  const prefix = modules[0].slice(0, modules[0].indexOf(',') + 1);
  const bytes = Buffer.from(modules[0].slice(prefix.length, -1), 'base64');
  const deflated = zlib.deflateSync(bytes, {level: zlib.constants.Z_BEST_COMPRESSION});
  const moved = `var pocketModuleAddress = ${prefix}${deflated.toString('base64')}";\n` +
    'var pocketModuleDeflated = true;\n' +
    script[1].replace(MODULE, 'pocketModuleAddress');
  const result = await minify(moved, {compress: {passes: 2}, mangle: true});
  const at = script.index + '<script>'.length;
  const finished = compactShell(html.slice(0, at)) + result.code +
    compactShell(html.slice(at + script[1].length));
  const styles = stylePaths.map((style) => fs.readFileSync(style, 'utf8'));
  fs.writeFileSync(path, withPolicy(finished, pagePolicy(finished, styles)));
}

main().catch((failure) => {
  console.error(`finish_page: ${failure.message}`);
  process.exit(1);
});
