// Makes the floor page of the web bench: the game's page exactly as it stands
// once the module has built the window (the same elements with the same
// styles, stylesheet, font and picture), saved as static markup with no
// script and no module. Whatever the game's page costs beyond it is the
// module's own.
import { copyFile, mkdir, writeFile } from "node:fs/promises";
import { join } from "node:path";

// What the floor page loads besides itself: what the window shows.
const FLOOR_FILES = ["kuorina.css", "kuorina-gothic.woff2", "kuorina-gothic-bold.woff2", "cover.png", "cover-2x.png",
    "cover-3x.png", "icon-32.png", "manifest.webmanifest", "icon-192.png", "icon-512.png", "icon-16.png",
    "icon-maskable-512.png", "apple-touch-icon.png"];

// `page` shows the game's site, fully loaded; writes the floor into `floorDir`.
export async function writeFloorPage(page, siteDir, floorDir) {
    const markup = await page.evaluate(() => {
        const copy = document.documentElement.cloneNode(true);
        for (const script of copy.querySelectorAll("script")) script.remove();
        // Nor does it ask for the module the game's head preloads.
        for (const link of copy.querySelectorAll('link[rel="preload"][href$=".wasm"]')) link.remove();
        // One arrangement, the one the page shows, in the elements' own
        // styles: not the other arrangements of the game's first frame.
        copy.querySelector("#kuorina-first-frame")?.remove();
        // A text box's text is a property the markup does not hold.
        const boxes = document.querySelectorAll("input, textarea");
        copy.querySelectorAll("input, textarea").forEach((box, i) => {
            if (box.tagName === "TEXTAREA") box.textContent = boxes[i].value;
            else box.setAttribute("value", boxes[i].value);
        });
        return "<!DOCTYPE html>\n" + copy.outerHTML;
    });
    if (!markup.includes('class="window"')) throw new Error("the game's page shows no window to copy");
    await mkdir(floorDir, { recursive: true });
    await writeFile(join(floorDir, "index.html"), markup);
    for (const file of FLOOR_FILES) await copyFile(join(siteDir, file), join(floorDir, file));
}
