// A static web host for the benches (bench/run-web.mjs, bench/audit-web.mjs):
// gzip where it helps, validators, and "not modified" for a file the
// browser holds, as a web host would serve the site.
import { createServer } from "node:http";
import { createHash } from "node:crypto";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";
import { gzipSync } from "node:zlib";
import { TYPES } from "../tests/web/page_support.mjs";

// What a static server gzips; PNG and WOFF2 are compressed already.
const GZIPPED = new Set([".html", ".js", ".css", ".wasm", ".webmanifest", ".txt"]);

// A static server as a web host would be: gzip where it helps, validators,
// and "not modified" for a file the browser holds. Counts the bytes of each
// body it sends, by path, into `sent` (swapped by the caller).
export async function serve(folder) {
    const files = new Map();
    const server = createServer(async (request, response) => {
        let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        if (path.endsWith("/")) path += "index.html";
        let file = files.get(path);
        if (!file) {
            try {
                const raw = await readFile(normalize(join(folder, path)));
                const type = extname(path);
                const gzip = GZIPPED.has(type) ? gzipSync(raw, { level: 9 }) : null;
                file = { raw, gzip, type, etag: `"${createHash("sha1").update(raw).digest("hex").slice(0, 16)}"` };
                files.set(path, file);
            } catch {
                response.writeHead(404).end();
                return;
            }
        }
        const headers = { "Content-Type": TYPES[file.type] ?? "application/octet-stream", ETag: file.etag, Vary: "Accept-Encoding" };
        if (request.headers["if-none-match"] === file.etag) {
            site.sent.push({ path, bytes: 0, status: 304 });
            response.writeHead(304, headers).end();
            return;
        }
        const useGzip = file.gzip && /\bgzip\b/.test(request.headers["accept-encoding"] ?? "");
        const body = useGzip ? file.gzip : file.raw;
        if (useGzip) headers["Content-Encoding"] = "gzip";
        site.sent.push({ path, bytes: body.length, raw: file.raw.length, status: 200 });
        response.writeHead(200, headers).end(body);
    });
    await new Promise((done) => server.listen(0, "127.0.0.1", done));
    const site = { url: `http://127.0.0.1:${server.address().port}/`, sent: [], close: () => server.close() };
    return site;
}
