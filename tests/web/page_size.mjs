// SPDX-License-Identifier: GPL-3.0-or-later
// The page's size as it is served: its bytes, and gzipped at level 9, as a server would send it.
import {gzipSync} from 'node:zlib';

// The goals the page is held to, in bytes.
export const MOST_BYTES = 150 * 1024;
export const MOST_GZIPPED = 60 * 1024;

/** @param {string} html the page as read in latin1, one character a byte */
export function pageSize(html) {
  const bytes = Buffer.from(html, 'latin1');
  return {total: bytes.length, gzip: gzipSync(bytes, {level: 9}).length};
}
