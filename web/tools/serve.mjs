// A small local server for the page: the files of one folder, with the types browsers insist on
// (.wasm as application/wasm, or streaming compilation is refused), a gzip copy where one lies beside a
// file (name.gz) and the browser takes gzip, and nothing outside the folder.
//   node web/tools/serve.mjs [folder] [port] [host]
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { extname, join, normalize, resolve, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.mjs': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.wasm': 'application/wasm', '.data': 'application/octet-stream',
  '.json': 'application/json', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
  '.jsonl': 'text/plain; charset=utf-8', '.txt': 'text/plain; charset=utf-8', '.svg': 'image/svg+xml',
};

export function startServer({ root, port = 8080, host = '127.0.0.1', quiet = false } = {}) {
  const base = resolve(root);
  const server = createServer((req, res) => {
    let path;
    try {
      path = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    } catch {
      res.writeHead(400).end('bad address');
      return;
    }
    if (path.endsWith('/')) path += 'index.html';
    const file = normalize(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      res.writeHead(403).end('outside the site');
      return;
    }
    let stat;
    try {
      stat = statSync(file);
    } catch {
      res.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found: ' + path);
      return;
    }
    if (!stat.isFile()) {
      res.writeHead(404).end('not a file');
      return;
    }
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      // The page checks for a new build itself; the browser must not hold an old one back.
      'Cache-Control': 'no-cache',
    };
    let body = file;
    const gz = file + '.gz';
    if (/\bgzip\b/.test(req.headers['accept-encoding'] || '')) {
      try {
        const gzStat = statSync(gz);
        if (gzStat.isFile() && gzStat.mtimeMs >= stat.mtimeMs) {
          body = gz;
          headers['Content-Encoding'] = 'gzip';
          headers['Vary'] = 'Accept-Encoding';
          stat = gzStat;
        }
      } catch { /* no compressed copy: the file as it is */ }
    }
    headers['Content-Length'] = stat.size;
    res.writeHead(200, headers);
    if (req.method === 'HEAD') return res.end();
    createReadStream(body).pipe(res);
    if (!quiet) console.log(`${req.method} ${path} ${body === gz ? '(gzip)' : ''}`);
  });
  return new Promise((ok, fail) => {
    server.once('error', fail);
    server.listen(port, host, () => ok(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root = 'build-web/site', port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  startServer({ root, port: Number(port), host, quiet: true }).then((s) => {
    const a = s.address();
    console.log(`Tidy Town is served from ${resolve(root)} at http://${a.address}:${a.port}/`);
  }, (e) => {
    console.error(`serve: cannot listen on ${host}:${port}: ${e.message}`);
    process.exit(1);
  });
}
