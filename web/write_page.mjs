// Writes the site's index.html from its template (web/index.html): the
// window's first frame drawn into the page by the built module itself, so
// that the page shows the window before the module has arrived, which then
// adopts it (kuorina.js). Run by scripts/build-web.sh under node.
//
// The module starts once in node on a page of plain objects for each
// arrangement, as a browser's page would start it: whatever it makes and
// writes there goes into the markup as it is (every element, attribute,
// text and inline style) at the window's arrangement, and every style that
// another arrangement writes otherwise goes into a media query of that
// arrangement, from the rule that gives each screen its arrangement (read
// out of the page writer's build of the module). A length that scales with
// a phone's arrangement is written against its scale, --u, from two starts
// at two scales (and checked against a third). The cover each arrangement
// shows is preloaded for the screens it is shown on, in the file of their
// density. Nothing here knows any element, style or length of the window.
//
// Usage: node web/write_page.mjs TEMPLATE START_SCRIPT SITE_MODULE WRITER_MODULE OUT
import { readFile, writeFile } from "node:fs/promises";
import { shippedScript } from "./shipped_script.mjs";

const [templatePath, startPath, modulePath, writerPath, outPath] = process.argv.slice(2);
if (!outPath) {
    console.error("usage: write_page.mjs TEMPLATE START_SCRIPT SITE_MODULE WRITER_MODULE OUT");
    process.exit(2);
}

const TAGS = ["div", "input", "button"];
const BODY = -1;
const VOID_TAGS = new Set(["input"]);
// A desktop's screen with a mouse: the window at 100 %.
const DESKTOP = { width: 1280, height: 1024, coarse: false };
// The scales a phone's arrangement is started at to find how its lengths
// scale, and the one that checks it. Each multiplies every length of the
// arrangements (whole and half pixels) without rounding.
const SCALES = [1, 1.5];
const CHECK_SCALE = 0.8;
// The first frame's own stylesheet, which the module drops once it places
// the elements itself (kuorina.js).
const SHEET_ID = "kuorina-first-frame";

class Failure extends Error {}
const fail = (message) => {
    throw new Failure(message);
};

// The page the module writes into: elements by id, in the order made.
function blankPage() {
    const body = { id: BODY, tag: "body", children: [], attributes: new Map(), styles: new Map() };
    return { nodes: new Map([[BODY, body]]), body, title: null, focused: -1, clicks: new Set() };
}

function pageCalls(page, memory) {
    const decoder = new TextDecoder();
    const text = (pointer, length) => decoder.decode(new Uint8Array(memory().buffer, pointer, length));
    const nodeOf = (id) => page.nodes.get(id) ?? fail(`the module writes to element ${id} before making it`);
    return {
        create(id, parent, tag) {
            if (page.nodes.has(id)) fail(`the module makes element ${id} twice`);
            const node = { id, tag: TAGS[tag] ?? fail(`no tag ${tag}`), children: [], attributes: new Map(),
                styles: new Map(), text: null, parent };
            page.nodes.set(id, node);
            nodeOf(parent).children.push(node);
        },
        setStyle(id, name, nameLength, value, valueLength) {
            const styles = nodeOf(id).styles;
            const [key, shown] = [text(name, nameLength), text(value, valueLength)];
            if (shown === "") styles.delete(key);
            else styles.set(key, shown);
        },
        setText(id, pointer, length) {
            nodeOf(id).text = text(pointer, length);
        },
        setAttribute(id, name, nameLength, value, valueLength) {
            nodeOf(id).attributes.set(text(name, nameLength), text(value, valueLength));
        },
        removeAttribute(id, name, nameLength) {
            nodeOf(id).attributes.delete(text(name, nameLength));
        },
        setTitle(pointer, length) {
            page.title = text(pointer, length);
        },
        focus(id) {
            page.focused = id;
        },
        blur(id) {
            if (page.focused === id) page.focused = -1;
        },
        reveal() {},
        takeClicks(id) {
            page.clicks.add(id);
        },
        focused: () => page.focused,
        select() {},
        readText(id, fold, pointer, capacity) {
            const encoded = new TextEncoder().encode(nodeOf(id).text ?? "");
            if (encoded.length <= capacity) new Uint8Array(memory().buffer).set(encoded, pointer);
            return encoded.length;
        },
        armTimer() {},
        stopTimer() {},
        now: () => 0,
        beep() {},
    };
}

async function instantiate(bytes) {
    let exports;
    const page = blankPage();
    const memory = () => exports.memory;
    // The C library's calls, should a build make any: none is answered.
    const wasi = new Proxy({}, { get: () => () => 8 });
    // A page call that writes nothing into the page (the clock, storage, a
    // scroll) does nothing here and answers 0.
    const calls = new Proxy(pageCalls(page, memory), { get: (known, name) => known[name] ?? (() => 0) });
    const { instance } = await WebAssembly.instantiate(bytes, { page: calls, wasi_snapshot_preview1: wasi });
    exports = instance.exports;
    exports._initialize?.();
    return { exports, page };
}

// The page as the module starts it on a viewport.
async function startedPage(bytes, { width, height, coarse }) {
    const { exports, page } = await instantiate(bytes);
    // The browser's text at its standard size, and no classic scrollbar.
    exports.kuorina_start(width, height, coarse ? 1 : 0, 0, 1, 0);
    return page;
}

// The writer's build of the module, read out as JSON.
async function writerModule(bytes) {
    const { exports } = await instantiate(bytes);
    const json = (pointer) => JSON.parse(new TextDecoder().decode(
        new Uint8Array(exports.memory.buffer, pointer, exports.kuorina_writer_json_length())));
    return {
        rules: json(exports.kuorina_writer_rules()),
        choice: ({ width, height, coarse }) => json(exports.kuorina_writer_choice(width, height, coarse ? 1 : 0)),
    };
}

// --- What differs between two starts ---------------------------------------

// The elements in the order of the page: each parent before its children.
function inTreeOrder(page) {
    const order = [];
    const walk = (node) => {
        for (const child of node.children) {
            order.push(child);
            walk(child);
        }
    };
    walk(page.body);
    return order;
}

// Two starts must make the same elements with the same texts, attributes
// and clicks: only styles may differ with the arrangement.
function assertSameElements(window, other, what) {
    const describe = (page) => JSON.stringify({
        title: page.title, focused: page.focused, clicks: [...page.clicks].sort((a, b) => a - b),
        body: [...page.body.attributes],
        nodes: inTreeOrder(page).map((node) => [node.id, node.parent, node.tag, node.text, [...node.attributes]]),
    });
    if (describe(window) !== describe(other)) {
        fail(`the ${what} makes other elements, texts or attributes than the window: only styles can say it before the module`);
    }
}

// A style value split into its numbers, each with its unit, and what lies
// between them; quoted strings (the pictures' file names) are kept whole.
function numbersOf(value) {
    const parts = [];
    const pieces = value.split(/("(?:[^"\\]|\\.)*")/);
    for (const [i, piece] of pieces.entries()) {
        if (i % 2) {
            parts.push(piece);
            continue;
        }
        let at = 0;
        // Not the digits of a colour (#c0c0c0) or of a name.
        for (const match of piece.matchAll(/(?<![\w#.-])(-?(?:\d+\.?\d*|\.\d+)(?:e[-+]?\d+)?)([a-z%]*)/gi)) {
            parts.push(piece.slice(at, match.index), { text: match[0], number: Number(match[1]), unit: match[2] });
            at = match.index + match[0].length;
        }
        parts.push(piece.slice(at));
    }
    return parts;
}

const cssNumber = (number) => String(Number(number.toFixed(6)));

// The length `a` × scale + `b` px, against the arrangement's scale.
function scaledLength(a, b) {
    if (a === 0) return `${cssNumber(b)}px`;
    const scaled = a === 1 ? "var(--u)" : `${cssNumber(a)}*var(--u)`;
    if (b === 0) return `calc(${scaled})`;
    return `calc(${scaled} ${b < 0 ? "-" : "+"} ${cssNumber(Math.abs(b))}px)`;
}

// A style of an arrangement, from its values at SCALES[0] and SCALES[1]:
// its lengths against the scale, checked at CHECK_SCALE (a length the
// module rounds to 1/64 of a pixel may differ by that); any other number
// that changes with the scale (a picture's density) at the arrangement's
// own size.
// The lengths that may grow with a phone's arrangement, in CSS pixels a unit.
const PIXELS_OF_UNIT = { px: 1, rem: 16 };

function styleAcrossScales(values, checked, what) {
    const [first, second] = values.map(numbersOf);
    const third = checked === undefined ? null : numbersOf(checked);
    const shape = (parts) => parts.map((part) => (typeof part === "string" ? part : `#${part.unit}`)).join("");
    if (shape(first) !== shape(second) || (third && shape(third) !== shape(first))) {
        fail(`${what} takes another form at another scale: ${values.join(" / ")}`);
    }
    const [low, high] = SCALES;
    return first.map((part, i) => {
        if (typeof part === "string") return part;
        const other = second[i].number;
        if (!(part.unit in PIXELS_OF_UNIT) || other === part.number) return part.text;
        // A length that grows with the scale is said in pixels: a text in
        // rem at the browser's standard text size, the first frame's.
        const pixels = PIXELS_OF_UNIT[part.unit];
        const a = ((other - part.number) * pixels) / (high - low);
        const b = part.number * pixels - a * low;
        if (third && Math.abs(a * CHECK_SCALE + b - third[i].number * pixels) > 1 / 64 + 1e-9) {
            fail(`${what} does not grow with the scale: ${values.join(" / ")} / ${checked}`);
        }
        return scaledLength(a, b);
    }).join("");
}

// --- The markup -------------------------------------------------------------

const escapeText = (text) => text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;");
const escapeAttribute = (text) => text.replace(/&/g, "&amp;").replace(/"/g, "&quot;");
const inlineStyle = (styles) => [...styles].map(([name, value]) => `${name}:${value}`).join(";");

function attributesOf(node, focused) {
    const attributes = [...node.attributes];
    // A text box's text is its value; the markup holds it as the default
    // value, which the module makes its value again when it adopts the box.
    if (node.tag === "input" && node.text) attributes.push(["value", node.text]);
    // The element the module focuses has the focus from the first frame,
    // given as the page lays itself out (a script's would lay it out first).
    if (node.id === focused) attributes.push(["autofocus", ""]);
    if (node.styles.size) attributes.push(["style", inlineStyle(node.styles)]);
    return attributes.map(([name, value]) => ` ${name}="${escapeAttribute(value)}"`).join("");
}

function markupOf(node, focused) {
    const open = `<${node.tag}${attributesOf(node, focused)}>`;
    if (VOID_TAGS.has(node.tag)) return open;
    const inside = node.tag === "input" ? "" : escapeText(node.text ?? "") +
        node.children.map((child) => markupOf(child, focused)).join("");
    return `${open}${inside}</${node.tag}>`;
}

// A selector for an element the first frame's stylesheet places: a class
// it alone has among the window's elements, or its place under its parent.
function selectors(page, template) {
    const classesOf = (node) => (node.attributes.get("class") ?? "").split(/\s+/).filter(Boolean);
    const nodes = inTreeOrder(page);
    // Classes no other element has all of, nor the template's own markup.
    const ownClasses = (node) => {
        const classes = classesOf(node);
        const shared = nodes.some((other) => other !== node && classes.every((name) => classesOf(other).includes(name)));
        return classes.length && !shared && !template.includes(`class="${classes.join(" ")}"`) ? classes : null;
    };
    const known = new Map([[BODY, "body"]]);
    const selectorOf = (id) => {
        if (known.has(id)) return known.get(id);
        const node = page.nodes.get(id);
        const classes = ownClasses(node);
        let selector;
        if (classes) selector = `${node.tag}.${classes.join(".")}`;
        else if (node.parent === BODY) fail(`element ${id} of the page's body has no class of its own to be found by`);
        else selector = `${selectorOf(node.parent)}>:nth-child(${page.nodes.get(node.parent).children.indexOf(node) + 1})`;
        known.set(id, selector);
        return selector;
    };
    return selectorOf;
}

// --- The rule as media queries ---------------------------------------------

function ruleCondition(rule) {
    const parts = [];
    if (rule.coarsePointer) parts.push("(pointer: coarse)");
    if (rule.widthBelow > 0) parts.push(`(width < ${cssNumber(rule.widthBelow)}px)`);
    if (rule.minWidth > 0) parts.push(`(width >= ${cssNumber(rule.minWidth)}px)`);
    if (rule.minHeight > 0) parts.push(`(height >= ${cssNumber(rule.minHeight)}px)`);
    if (rule.aspectAbove > 0) parts.push(`(aspect-ratio > ${cssNumber(rule.aspectAbove)}/1)`);
    return parts;
}

const not = (parts) => `(not ${parts.length === 1 ? parts[0] : `(${parts.join(" and ")})`})`;

// The screens an arrangement is shown on: those of each of its rules that
// meet none of the rules before it (the window: those that meet no rule).
function mediaOf(rules, arrangement) {
    const shownBy = rules.flatMap((rule, at) => rule.arrangement === arrangement ? [at] : []);
    const queries = (shownBy.length ? shownBy : [rules.length]).map((at) => {
        const earlier = rules.slice(0, at).filter((rule) => rule.arrangement !== arrangement);
        return [...(at < rules.length ? ruleCondition(rules[at]) : []), ...earlier.map((rule) => not(ruleCondition(rule)))];
    });
    if (queries.some((parts) => !parts.length)) return "all";
    return queries.map((parts) => parts.join(" and ")).join(", ");
}

// The pictures a page's styles show, each an image-set of files and the
// densities they are drawn for.
function pictureSets(page) {
    const sets = new Map();
    for (const node of page.nodes.values()) {
        for (const value of node.styles.values()) {
            const match = /^image-set\((.*)\)$/.exec(value);
            if (!match) continue;
            const files = [...match[1].matchAll(/url\("([^"]+)"\)\s+([\d.]+)x/g)].map(([, file, density]) => ({ file, density: Number(density) }));
            sets.set(value, files.sort((a, b) => a.density - b.density));
        }
    }
    return [...sets.values()];
}

// The file of a set that each screen's density takes (the first at least as
// dense as the screen, else the densest), for the preload scanner to fetch
// at once on the screens of `media`.
function picturePreloads(files, media) {
    return files.map(({ file }, i) => {
        const range = [];
        if (i > 0) range.push(`(resolution > ${cssNumber(files[i - 1].density)}dppx)`);
        if (i < files.length - 1) range.push(`(resolution <= ${cssNumber(files[i].density)}dppx)`);
        // Each query of the list takes the density's range.
        const on = media.split(", ").map((query) => [query === "all" ? "" : query, ...range].filter(Boolean).join(" and "))
            .join(", ");
        return `<link rel="preload" href="${escapeAttribute(file)}" as="image" media="${escapeAttribute(on)}">`;
    });
}

// --- The page ---------------------------------------------------------------

async function main() {
    const [template, start, moduleBytes, writerBytes] = await Promise.all([
        readFile(templatePath, "utf-8"), readFile(startPath, "utf-8"), readFile(modulePath), readFile(writerPath)]);
    const writer = await writerModule(writerBytes);
    const { rules, smallestScale } = writer.rules;

    if (writer.choice(DESKTOP).arrangement !== "window") fail("a desktop's screen gets no window at 100 %");
    const window = await startedPage(moduleBytes, DESKTOP);
    const selectorOf = selectors(window, template);

    const blocks = [];
    const preloads = [];
    for (const set of pictureSets(window)) preloads.push(...picturePreloads(set, mediaOf(rules, "window")));
    // Each phone arrangement once, from the first rule that gives it.
    const arrangements = rules.filter((rule, at) => rules.findIndex((other) => other.arrangement === rule.arrangement) === at);
    for (const rule of arrangements) {
        // The arrangement's screen at each scale, which must get it.
        const screen = (scale) => ({ width: rule.width * scale, height: rule.playHeight * scale, coarse: rule.coarsePointer });
        const pages = [];
        for (const scale of [...SCALES, CHECK_SCALE]) {
            const choice = writer.choice(screen(scale));
            if (choice.arrangement !== rule.arrangement || choice.scale !== scale) {
                fail(`a ${screen(scale).width} × ${screen(scale).height} screen gets ${choice.arrangement} at ${choice.scale}, ` +
                    `not ${rule.arrangement} at ${scale}`);
            }
            const page = await startedPage(moduleBytes, screen(scale));
            assertSameElements(window, page, `${rule.arrangement} arrangement`);
            pages.push(page);
        }
        const [low, high, check] = pages;
        const smallest = `${cssNumber(smallestScale)}px`;
        const declarations = [`:root{--u:max(${smallest},min(100vw / ${cssNumber(rule.width)},max(100svh / ${cssNumber(rule.playHeight)},${smallest})))}`];
        for (const node of [window.body, ...inTreeOrder(window)]) {
            const names = new Set([...node.styles.keys(), ...low.nodes.get(node.id).styles.keys()]);
            const changed = [];
            for (const name of names) {
                const values = [low, high].map((page) => page.nodes.get(node.id).styles.get(name));
                const shown = node.styles.get(name);
                if (values.every((value) => value === shown)) continue;
                const what = `${rule.arrangement}'s ${name} of element ${node.id}`;
                if (values.some((value) => value === undefined)) fail(`${what} is removed: the first frame cannot say so`);
                changed.push(`${name}:${styleAcrossScales(values, check.nodes.get(node.id).styles.get(name), what)}!important`);
            }
            if (changed.length) declarations.push(`${selectorOf(node.id)}{${changed.join(";")}}`);
        }
        const media = mediaOf(rules, rule.arrangement);
        blocks.push(`@media ${media}{\n${declarations.join("\n")}\n}`);
        for (const set of pictureSets(low)) preloads.push(...picturePreloads(set, media));
    }

    const roots = window.body.children;
    const drawn = {
        roots: roots.length,
        ids: inTreeOrder(window).map((node) => node.id),
        clicks: [...window.clicks],
    };
    const windowMarkup = [
        `<style id="${SHEET_ID}">\n${blocks.join("\n")}\n</style>`,
        ...roots.map((root) => markupOf(root, window.focused)),
        `<script>kuorinaPageStart.windowDrawn(${JSON.stringify(drawn)});</script>`,
    ].join("\n");

    const replace = (text, marker, by) => {
        if (!text.includes(marker)) fail(`the template has no ${marker}`);
        return text.replace(marker, () => by);
    };
    let html = replace(template, '<script src="page_start.js"></script>', `<script>\n${shippedScript(start)}</script>`);
    html = replace(html, "<!-- the window's first frame -->", windowMarkup);
    html = replace(html, "<!-- the covers' preloads -->", preloads.join("\n"));
    if (window.title !== null) html = html.replace(/<title>[^<]*<\/title>/, () => `<title>${escapeText(window.title)}</title>`);
    if (window.body.attributes.size || window.body.styles.size) html = html.replace("<body>", () => `<body${attributesOf(window.body, null)}>`);
    await writeFile(outPath, html);
    console.log(`write_page: ${outPath}, the window in ${drawn.ids.length} elements, ${arrangements.length} phone arrangements`);
}

try {
    await main();
} catch (error) {
    if (!(error instanceof Failure)) throw error;
    console.error(`write_page: ${error.message}`);
    process.exit(1);
}
