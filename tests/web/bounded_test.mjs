// node:test's test, describe and hooks with every test and hook bounded in
// time: one that hangs fails after a while under its own name, and the run
// goes on. Every web test file takes them from here. (node's --test-timeout
// would bound each file as a whole, and name only the file.)
import * as nodeTest from "node:test";

// Many times what any test takes on a busy two-core machine, and far short
// of a hang. A test that needs longer says so in its options, as the
// monkeys do by their count of events.
export const TEST_TIMEOUT_MS = 120_000;
export const HOOK_TIMEOUT_MS = 60_000;

function bounded(define, timeout) {
    return (name, options, fn) => {
        if (typeof options === "function") [options, fn] = [{}, options];
        return define(name, { timeout, ...options }, fn);
    };
}

function boundedHook(define) {
    return (fn, options = {}) => define(fn, { timeout: HOOK_TIMEOUT_MS, ...options });
}

export const test = bounded(nodeTest.test, TEST_TIMEOUT_MS);
export const describe = nodeTest.describe;
export const before = boundedHook(nodeTest.before);
export const after = boundedHook(nodeTest.after);
export const beforeEach = boundedHook(nodeTest.beforeEach);
export const afterEach = boundedHook(nodeTest.afterEach);
