// The number box's reading and writing in the WebAssembly module, which
// reads decimals with wasi-libc's strtod where the other builds use
// fast_float, against node's own conversions (ECMAScript's Number() reads
// a decimal correctly rounded, and a number's text is its shortest
// round-trip digits): where conversions go wrong, as the native
// differential test tries them (tests/layout/number_text_differential_test.cpp),
// powers of two and ten, subnormals, the exact midpoints between
// neighbouring doubles and texts just either side, very long texts, and
// seeded random values and texts.
//
// Each run prints its seed. KUORINA_NUMBER_SEED=<n> replays a run and
// KUORINA_NUMBER_COUNT=<n> sets how many random values (and a third as
// many random texts) it tries.
import { test } from "./bounded_test.mjs";
import assert from "node:assert/strict";
import { loadModule } from "./module_support.mjs";
import { seededRandom } from "./seeded_random.mjs";

const SEED = Number(process.env.KUORINA_NUMBER_SEED || Math.floor(Math.random() * 2 ** 32));
const COUNT = Number(process.env.KUORINA_NUMBER_COUNT || 300_000);
console.log(`KUORINA_NUMBER_SEED=${SEED} replays this run`);
const MISMATCHES_SHOWN = 10;

const game = await loadModule();

// 64 random bits from two draws of the seeded generator.
function randomBits(random) {
    return (BigInt(Math.floor(random() * 2 ** 32)) << 32n) | BigInt(Math.floor(random() * 2 ** 32));
}
const view = new DataView(new ArrayBuffer(8));
const fromBits = (bits) => (view.setBigUint64(0, bits), view.getFloat64(0));
const toBits = (value) => (view.setFloat64(0, value), view.getBigUint64(0));
const nextUp = (value) => (value === 0 ? Number.MIN_VALUE : fromBits(toBits(value) + 1n));
const nextDown = (value) => fromBits(toBits(value) - 1n);

function randomFinite(random) {
    for (;;) {
        const value = fromBits(randomBits(random));
        if (Number.isFinite(value) && value !== 0) return value;
    }
}

// What the number box must read from a plain decimal text, by node's own
// reader: the number, or none (NaN) where it lies beyond a double's range
// either way; a zero written with any exponent is a zero.
function expectedNumber(text) {
    const value = Number(text);
    if (!Number.isFinite(value)) return NaN;
    if (value === 0 && /[1-9]/.test(text.split(/e/i)[0])) return NaN;
    return value;
}

// The digits and the power of ten of the first, of node's shortest text
// of a number ("1.2345e-7", "123.45").
function shortestDigits(value) {
    const [mantissa, exponent = "0"] = Math.abs(value).toExponential().split("e");
    return { negative: value < 0, digits: mantissa.replace(".", ""), exponent: Number(exponent) };
}

// The same of a text in the box's plain form (digits, a point only before
// a fraction, no exponent), or null where it is not in that form.
function plainDigits(text) {
    const match = /^(-?)(0|[1-9]\d*)(?:\.(\d*[1-9]))?$/.exec(text);
    if (!match) return null;
    const all = match[2] + (match[3] ?? "");
    const first = all.search(/[1-9]/);
    if (first < 0) return null;
    return { negative: match[1] === "-", digits: all.slice(first).replace(/0+$/, ""),
        exponent: match[2].length - 1 - first };
}

class Differences {
    tried = 0;
    mismatches = [];
    read(text) {
        this.tried += 1;
        const read = game.readNumber(text);
        const expected = expectedNumber(text);
        if (Object.is(read, expected)) return;
        this.mismatches.push(`"${text.length > 80 ? `${text.slice(0, 80)}... (${text.length} chars)` : text}" reads as ${read}, node's as ${expected}`);
    }
    write(value) {
        if (value === 0) return;
        this.tried += 1;
        const text = game.writeNumber(value);
        const digits = plainDigits(text);
        const expected = shortestDigits(value);
        if (digits && digits.negative === expected.negative && digits.digits === expected.digits &&
            digits.exponent === expected.exponent) return;
        this.mismatches.push(`${value} is written "${text.length > 80 ? `${text.slice(0, 80)}...` : text}"`);
    }
    writeWithNeighbours(value) {
        this.write(value);
        this.write(nextDown(value));
        this.write(nextUp(value));
    }
    assertNone() {
        assert.equal(this.mismatches.length, 0,
            `${this.mismatches.length} of ${this.tried} differ:\n${this.mismatches.slice(0, MISMATCHES_SHOWN).join("\n")}`);
    }
}

// The exact midpoint between a positive double and the next one up, as
// decimal digits and a power of ten (digits × 10^exponent).
function midpoint(value) {
    const bits = toBits(value);
    const biased = Number((bits >> 52n) & 0x7ffn);
    const fraction = bits & ((1n << 52n) - 1n);
    const significand = biased === 0 ? fraction : fraction | (1n << 52n);
    // value = significand × 2^power, the midpoint (2 significand + 1) × 2^(power − 1)
    const power = (biased === 0 ? 1 : biased) - 1075;
    const odd = 2n * significand + 1n;
    const half = power - 1;
    return half >= 0 ? { digits: (odd << BigInt(half)).toString(), exponent: 0 }
        : { digits: (odd * 5n ** BigInt(-half)).toString(), exponent: half };
}

function readAroundMidpoint(differences, value) {
    const { digits, exponent } = midpoint(value);
    const below = (BigInt(digits) * 10000n - 1n).toString();
    for (const sign of ["", "-"]) {
        differences.read(`${sign}${digits}e${exponent}`);
        differences.read(`${sign}${digits}0001e${exponent - 4}`);
        differences.read(`${sign}${below}e${exponent - 4}`);
    }
}

test("the module writes powers of two, of ten and subnormals with node's shortest digits", () => {
    const differences = new Differences();
    for (let exponent = -1074; exponent <= 1023; exponent++) {
        const power = 2 ** exponent;
        differences.writeWithNeighbours(power);
        differences.writeWithNeighbours(-power);
    }
    for (let exponent = -323; exponent <= 308; exponent++) differences.writeWithNeighbours(Number(`1e${exponent}`));
    for (let bits = 1n; bits <= 2000n; bits++) differences.write(fromBits(bits));
    differences.write(Number.MAX_VALUE);
    differences.write(-Number.MAX_VALUE);
    const random = seededRandom(SEED);
    for (let k = 0; k < COUNT / 10; k++) differences.write(randomFinite(random));
    differences.assertNone();
});

test("the module reads the midpoints between doubles, and texts just past them, as node rounds them", () => {
    const differences = new Differences();
    readAroundMidpoint(differences, 0);
    for (let exponent = -1074; exponent <= 1023; exponent++) {
        readAroundMidpoint(differences, nextDown(2 ** exponent));
        readAroundMidpoint(differences, 2 ** exponent);
    }
    readAroundMidpoint(differences, Number.MAX_VALUE);
    const random = seededRandom(SEED + 1);
    for (let k = 0; k < COUNT / 30; k++) readAroundMidpoint(differences, Math.abs(randomFinite(random)));
    differences.assertNone();
});

test("the module reads powers of ten in every form, and beyond a double's range none", () => {
    const differences = new Differences();
    for (let exponent = -400; exponent <= 400; exponent++) {
        differences.read(`1e${exponent}`);
        differences.read(`-1E${exponent}`);
        differences.read(exponent < 0 ? `0.${"0".repeat(-exponent - 1)}1` : `1${"0".repeat(exponent)}`);
        differences.read(`0.0000000001e${exponent + 10}`);
        differences.read(`10000000000e${exponent - 10}`);
    }
    differences.assertNone();
    // Written down: none either way past the range, a zero still a zero.
    for (const text of ["1e999", "1e-999", "-1e400", "0.1e-400"]) assert.ok(Number.isNaN(game.readNumber(text)), text);
    for (const text of ["0e999", "0.000e-999"]) assert.equal(game.readNumber(text), 0, text);
});

test("the module reads very long texts and random ones as node does", () => {
    const differences = new Differences();
    const random = seededRandom(SEED + 2);
    const between = (low, high) => low + Math.floor(random() * (high - low + 1));
    const digitsOf = (length) => Array.from({ length }, () => String.fromCharCode(48 + between(0, 9))).join("");
    for (let k = 0; k < 300; k++) {
        const digits = digitsOf(between(18, 5000));
        differences.read(digits);
        differences.read(`0.${digits}`);
        const middle = Math.floor(digits.length / 2);
        differences.read(`${digits.slice(0, middle)}.${digits.slice(middle)}e${between(-700, 400)}`);
        const [mantissa, exponent] = Math.abs(randomFinite(random)).toExponential().split("e");
        differences.read(`${mantissa}${mantissa.includes(".") ? "" : "."}${"0".repeat(digits.length)}1e${exponent}`);
        differences.read(`${"0".repeat(digits.length)}${mantissa}e${exponent}`);
    }
    for (let k = 0; k < COUNT / 3; k++) {
        let text = random() < 0.5 ? "-" : "";
        let digits = digitsOf(between(1, 40));
        if (random() < 0.5) {
            const at = between(0, digits.length);
            digits = `${digits.slice(0, at)}.${digits.slice(at)}`;
        }
        text += digits;
        if (random() < 0.5) text += `${random() < 0.5 ? "e" : "E"}${between(-360, 330)}`;
        if (text === "." || text === "-.") continue;
        differences.read(text);
        differences.read(randomFinite(random).toExponential());
    }
    differences.assertNone();
});
