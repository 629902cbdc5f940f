// A page script as the site ships it: the source without its comment lines,
// which the player's browser need not download. Lines that hold code keep
// whatever they hold.
//
// Usage: node web/shipped_script.mjs SOURCE OUT (also imported by write_page.mjs)
import { readFile, writeFile } from "node:fs/promises";
import { fileURLToPath } from "node:url";

export function shippedScript(source) {
    return `${source.split("\n").filter((line) => !/^\s*\/\//.test(line)).join("\n").trim()}\n`;
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
    const [source, out] = process.argv.slice(2);
    await writeFile(out, shippedScript(await readFile(source, "utf-8")));
}
