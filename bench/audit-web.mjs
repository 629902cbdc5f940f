// The web audit's driver (run by bench/audit-web.sh): Lighthouse in its
// mobile and desktop presets on the built site, served as a web host would
// serve it, in Debian's chromium. Prints each preset's four scores and every
// audit that does not pass; never fails on a score.
//
// Usage: node bench/audit-web.mjs SITE_DIR
import * as chromeLauncher from "../tests/web/node_modules/chrome-launcher/dist/index.js";
import lighthouse from "../tests/web/node_modules/lighthouse/core/index.js";
import desktopConfig from "../tests/web/node_modules/lighthouse/core/config/desktop-config.js";
import { CHROMIUM_OPTIONS } from "../tests/web/page_support.mjs";
import { serve } from "./web_host.mjs";

const [siteDir] = process.argv.slice(2);
const CATEGORIES = ["performance", "accessibility", "best-practices", "seo"];
// Audits that say something but score nothing.
const UNSCORED = new Set(["notApplicable", "informative", "manual"]);

async function audit(url, preset) {
    const chrome = await chromeLauncher.launch({
        chromePath: CHROMIUM_OPTIONS.executablePath,
        // As playwright starts it for the tests: as root, Chromium runs only without its sandbox.
        chromeFlags: ["--headless=new", "--no-sandbox", ...CHROMIUM_OPTIONS.args],
    });
    try {
        const config = preset === "desktop" ? desktopConfig : undefined;
        const { lhr } = await lighthouse(url, { port: chrome.port, output: "json", logLevel: "error" }, config);
        return lhr;
    } finally {
        await chrome.kill();
    }
}

const site = await serve(siteDir);
for (const preset of ["mobile", "desktop"]) {
    const lhr = await audit(site.url, preset);
    const scores = CATEGORIES.map((id) => `${lhr.categories[id].title} ${Math.round(lhr.categories[id].score * 100)}`);
    console.log(`${preset} (Lighthouse ${lhr.lighthouseVersion}): ${scores.join(", ")}`);
    for (const id of CATEGORIES) {
        for (const { id: auditId, weight } of lhr.categories[id].auditRefs) {
            const result = lhr.audits[auditId];
            if (UNSCORED.has(result.scoreDisplayMode) || result.score === null || result.score >= 1) continue;
            const value = result.displayValue ? ` (${result.displayValue})` : "";
            // An audit of weight 0 (the insights) is shown but does not count in the score.
            const counts = weight > 0 ? "" : ", weight 0";
            console.log(`  ${lhr.categories[id].title}: ${auditId}, ${result.title}${value}, score ${result.score}${counts}`);
        }
    }
    if (lhr.runWarnings.length) console.log(`  warnings: ${lhr.runWarnings.join("; ")}`);
}
site.close();
