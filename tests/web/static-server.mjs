// A plain static file server on a loopback port, as any web server would serve build/web/: the browser
// test stops and starts it to take the network away.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.webmanifest': 'application/manifest+json', '.png': 'image/png',
};

export class StaticServer {
  constructor(dir) {
    this.dir = path.resolve(dir);
    this.port = 0;
    this.server = null;
  }

  get url() { return `http://127.0.0.1:${this.port}/`; }

  start() {
    this.server = http.createServer((req, res) => {
      const name = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
      const file = path.resolve(this.dir, '.' + (name.endsWith('/') ? name + 'index.html' : name));
      if (!file.startsWith(this.dir + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
        res.writeHead(404).end();
        return;
      }
      res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream',
                           'Content-Length': fs.statSync(file).size, 'Cache-Control': 'no-cache' });
      fs.createReadStream(file).pipe(res);
    });
    this.server.keepAliveTimeout = 100;
    return new Promise((resolve) => this.server.listen(this.port, '127.0.0.1', () => {
      this.port = this.server.address().port;
      resolve();
    }));
  }

  stop() {
    if (!this.server) return Promise.resolve();
    const s = this.server;
    this.server = null;
    s.closeAllConnections();
    return new Promise((resolve) => s.close(() => resolve()));
  }
}
