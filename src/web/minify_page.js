// Minifies the page's one inline script in place with terser (Debian's node-terser): names
// inside functions shortened, dead code dropped; the script's top-level names are kept, since
// scripts outside the page read some of them.
// Usage: node minify_page.js PAGE.html (with NODE_PATH reaching /usr/share/nodejs).
'use strict';
const fs = require('fs');
const {minify} = require('terser');

async function main() {
  const path = process.argv[2];
  const html = fs.readFileSync(path, 'utf8');
  const scripts = [...html.matchAll(/<script>([\s\S]*?)<\/script>/g)];
  if (scripts.length !== 1) throw new Error(`${path}: ${scripts.length} inline scripts, not 1`);
  const script = scripts[0];
  const result = await minify(script[1], {compress: {passes: 2}, mangle: true});
  const at = script.index + '<script>'.length;
  fs.writeFileSync(path, html.slice(0, at) + result.code + html.slice(at + script[1].length));
}

main().catch((failure) => {
  console.error(`minify_page: ${failure.message}`);
  process.exit(1);
});
