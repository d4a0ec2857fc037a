// SPDX-License-Identifier: GPL-3.0-or-later
// The page's Content-Security-Policy, as tight as the page allows: nothing loads from anywhere,
// only its own inline script and styles run, each by the hash of its text, the module compiles
// ('wasm-unsafe-eval'), and images come only from data: and blob: addresses. Written into the
// page as a <meta> at its head's start, after every other change to its text.
import {createHash} from 'node:crypto';

const META = /<meta http-equiv="Content-Security-Policy" content="([^"]*)">\n?/;
const CHARSET = '<meta charset="utf-8">\n';

/** @param {string} text */
export function hashOf(text) {
  return `'sha256-${createHash('sha256').update(text, 'utf8').digest('base64')}'`;
}

// The texts of the page's inline elements of one tag (scripts with a src are not inline).
function inlineTexts(html, tag) {
  const pattern = new RegExp(`<${tag}>([\\s\\S]*?)</${tag}>`, 'g');
  return [...html.matchAll(pattern)].map((match) => match[1]);
}

// The policy for the page's text; `styles` are the style sheets its script adds.
export function pagePolicy(html, styles = []) {
  return {
    'default-src': ["'none'"],
    'script-src': [...inlineTexts(html, 'script').map(hashOf), "'wasm-unsafe-eval'"],
    'style-src': [...inlineTexts(html, 'style'), ...styles].map(hashOf),
    'img-src': ['data:', 'blob:'],
    'base-uri': ["'none'"],
    'form-action': ["'none'"],
  };
}

// The site's page: the page's policy, its scripts hashed anew (the site adds one that
// registers the service worker), with its manifest, the manifest's icons (which the browser
// fetches as the page's images) and its service worker from its own origin.
export function sitePolicy(html) {
  const page = policyOf(html);
  if (!page) throw new Error('the page has no Content-Security-Policy to start from');
  return {...page, 'script-src': pagePolicy(html)['script-src'],
    'img-src': [...page['img-src'], "'self'"], 'manifest-src': ["'self'"],
    'worker-src': ["'self'"]};
}

export function policyText(policy) {
  return Object.entries(policy).map(([name, sources]) => [name, ...sources].join(' '))
    .join('; ');
}

// The policy the page's <meta> holds, or null when it has none.
export function policyOf(html) {
  const meta = html.match(META);
  if (!meta) return null;
  return Object.fromEntries(meta[1].split(';').map((directive) => directive.trim().split(/\s+/))
    .map(([name, ...sources]) => [name, sources]));
}

// The page with its <meta> holding the policy, in place of any it had, first in its head but
// for the character set, so that it covers every element after it.
export function withPolicy(html, policy) {
  const without = html.replace(META, '');
  const at = without.indexOf(CHARSET);
  if (at < 0) throw new Error(`no ${CHARSET.trim()} to put the policy after`);
  const meta = `<meta http-equiv="Content-Security-Policy" content="${policyText(policy)}">\n`;
  return without.slice(0, at + CHARSET.length) + meta + without.slice(at + CHARSET.length);
}
