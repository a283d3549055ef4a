// The built site served over HTTP on 127.0.0.1, as a static server would: browsers load modules
// and the .wasm only over HTTP, and compile the .wasm while it streams only as application/wasm.
// Each file carries a validator (an ETag of its content), so that a browser revalidates what it
// holds and a file it has is answered "304 Not Modified" without its bytes.
import { createHash } from 'node:crypto';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { createServer } from 'node:http';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { SITE } from './paths.js';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.ico': 'image/x-icon',
  '.txt': 'text/plain; charset=utf-8',
};

// Compressed, when asked to, as a production server sends them.
const COMPRESSED = new Set(['.html', '.js', '.mjs', '.wasm', '.json', '.webmanifest', '.css', '.svg']);

// Serves the folder on a free port; answers { url, close(), sent }: sent lists every answer, as
// { path, status }, in order. With compress, text and the .wasm go gzipped to a browser that
// takes that.
export async function serveSite(folder = SITE, { compress = false } = {}) {
  const root = path.resolve(folder);
  const sent = [];
  if (!existsSync(path.join(root, 'index.html'))) {
    throw new Error(`no site in ${root}: build it with "bash scripts/web.sh"`);
  }
  const server = createServer(async (request, response) => {
    const { pathname } = new URL(request.url, 'http://127.0.0.1');
    const name = decodeURIComponent(pathname).replace(/\/$/, '/index.html');
    const file = path.join(root, path.normalize(name));
    const answer = (status, headers) => {
      sent.push({ path: pathname, status });
      return response.writeHead(status, headers);
    };
    if (
      !file.startsWith(root + path.sep) ||
      (request.method !== 'GET' && request.method !== 'HEAD')
    ) {
      answer(403).end();
      return;
    }
    let body;
    try {
      body = await readFile(file);
    } catch {
      answer(404).end();
      return;
    }
    const tag = `"${createHash('sha256').update(body).digest('hex').slice(0, 16)}"`;
    if (request.headers['if-none-match'] === tag) {
      answer(304, { ETag: tag, 'Cache-Control': 'no-cache' }).end();
      return;
    }
    const headers = {
      'Content-Type': TYPES[path.extname(file)] ?? 'application/octet-stream',
      'Cache-Control': 'no-cache',
      ETag: tag,
    };
    if (compress && COMPRESSED.has(path.extname(file))) {
      headers.Vary = 'Accept-Encoding';
      if (/\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
        body = gzipSync(body, { level: 9 });
        headers['Content-Encoding'] = 'gzip';
      }
    }
    headers['Content-Length'] = body.length;
    answer(200, headers);
    response.end(request.method === 'HEAD' ? undefined : body);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(0, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/`,
    sent,
    close() {
      server.closeAllConnections();
      return new Promise((resolve) => server.close(resolve));
    },
  };
}
