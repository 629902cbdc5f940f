// scripts/serve-web.sh as a player runs it: a clear word for a port that
// is none, the port the system gave for PORT=0, a plain answer to a path
// no file can have, and a rebuild whenever any input of the build changed.
import { describe, test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { execFile, spawn } from "node:child_process";
import { stat, utimes } from "node:fs/promises";
import { join, resolve } from "node:path";
import { fileURLToPath } from "node:url";
import { promisify } from "node:util";

const ROOT = resolve(fileURLToPath(import.meta.url), "../../..");
const SERVE = join(ROOT, "scripts/serve-web.sh");
const BUILD = join(ROOT, "scripts/build-web.sh");
const STAMP = join(ROOT, "build/web/site/service-worker.js");

const run = (script, args, env = {}) =>
    promisify(execFile)("bash", [script, ...args], { cwd: ROOT, env: { ...process.env, ...env }, timeout: 20_000 })
        .then(({ stdout, stderr }) => ({ code: 0, stdout, stderr }), (error) => ({ code: error.code, stdout: error.stdout, stderr: error.stderr }));

// Starts the server on PORT=0 and returns its address, its log and a stop.
async function startServer(t) {
    const server = spawn("bash", [SERVE], { cwd: ROOT, env: { ...process.env, PORT: "0" }, detached: true });
    let log = "";
    server.stderr.on("data", (chunk) => (log += chunk));
    t.after(() => process.kill(-server.pid));
    const url = await new Promise((found, failed) => {
        let out = "";
        server.stdout.on("data", (chunk) => {
            out += chunk;
            const match = /(http:\/\/127\.0\.0\.1:\d+\/)/.exec(out);
            if (match) found(match[1]);
        });
        server.on("exit", (code) => failed(new Error(`serve-web.sh left (${code}): ${out}${log}`)));
    });
    return { url, log: () => log };
}

describe("the port", () => {
    for (const port of ["abc", "70000", "-1", "80a", "65536"]) {
        test(`PORT=${port} is refused in words, before any build`, async () => {
            const { code, stdout, stderr } = await run(SERVE, [], { PORT: port });
            assert.equal(code, 2);
            assert.match(stderr, /PORT must be a port number from 1 to 65535/);
            assert.doesNotMatch(stdout + stderr, /Traceback|Building/);
        });
    }

    test("PORT=0 serves on a free port, and says which", async (t) => {
        const { url } = await startServer(t);
        assert.doesNotMatch(url, /:0\//);
        const response = await fetch(url);
        assert.equal(response.status, 200);
        assert.match(await response.text(), /kuorina\.js/);
    });
});

test("a path with a NUL in it is a bad request, logged without a traceback", async (t) => {
    const server = await startServer(t);
    const response = await fetch(new URL("kuorina%00.js", server.url));
    assert.equal(response.status, 400);
    assert.equal((await fetch(new URL("kuorina.js", server.url))).status, 200, "the server serves on");
    assert.doesNotMatch(server.log(), /Traceback|ValueError/);
});

describe("the site is rebuilt", () => {
    test("not when nothing changed since it was built", async () => {
        assert.equal((await run(BUILD, ["--check"])).code, 0);
    });

    // An input changed a second after the site was built, then put back.
    for (const input of ["qt/resources/cover.png", "cmake/wasm32-wasi.cmake", "cmake/number_libraries.cmake",
        "CMakeLists.txt", "core/CMakeLists.txt",
        "web/CMakeLists.txt", "tests/layout/typed_number_cases.h", "web/assets/make_font.py", "packaging/icon/kuorina-32.png",
        "web/kuorina.css", "docs/screenshot-phone-portrait.png"]) {
        test(`when ${input} changed`, async (t) => {
            const path = join(ROOT, input);
            const { atime, mtime } = await stat(path);
            t.after(() => utimes(path, atime, mtime));
            const built = (await stat(STAMP)).mtime;
            await utimes(path, atime, new Date(built.getTime() + 1000));
            const { code, stdout } = await run(BUILD, ["--check"]);
            assert.equal(code, 1);
            assert.match(stdout, new RegExp(`${input.replace(/[.]/g, "\\.")} is newer than the site`));
        });
    }
});
