// SPDX-License-Identifier: GPL-3.0-or-later
// A tiny static web server for the site's tests: one folder on 127.0.0.1 at a free port,
// nothing kept in the browser's own cache, and a stop that ends every connection at once.
import {readFile} from 'node:fs/promises';
import {createServer} from 'node:http';
import {extname, join, normalize} from 'node:path';

const TYPES = {'.html': 'text/html', '.js': 'text/javascript', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json'};

export async function serveFolder(folder) {
  const server = createServer(async (request, response) => {
    const path = new URL(request.url, 'http://localhost').pathname;
    const name = path.endsWith('/') ? `${path}index.html` : path;
    // Only files inside the folder: a path that climbs out of it is refused.
    const file = normalize(join(folder, name));
    if (!file.startsWith(normalize(folder + '/'))) {
      response.writeHead(403).end();
      return;
    }
    try {
      const body = await readFile(file);
      response.writeHead(200, {'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
        'Cache-Control': 'no-cache'}).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  server.unref();
  await new Promise((listening) => server.listen(0, '127.0.0.1', listening));
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => new Promise((stopped) => {
      server.close(stopped);
      server.closeAllConnections();
    }),
  };
}
