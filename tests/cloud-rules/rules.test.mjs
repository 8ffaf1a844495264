// The realtime database's rules (packaging/cloud/database.rules.json), evaluated by an
// independent implementation of the rules language: a visitor, who holds no credentials, may add
// one record under Results with exactly the six values of a result, and nothing else; nobody
// reads anything. The ranges of the animal and the colour come from the master data, those of
// the profile values from the profile questions' weights (tests/question checks the app's own).
import { test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { createRequire } from "node:module";

const require = createRequire(import.meta.url);
const targaryen = require("targaryen");

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const rules = JSON.parse(fs.readFileSync(path.join(root, "packaging/cloud/database.rules.json"), "utf8"));
const masterData = (name) => JSON.parse(fs.readFileSync(path.join(root, "assets/MasterData", `${name}.json`), "utf8"));

// The ids of a result table, which must run from 1 without a gap: the record stores them as they are.
function idRange(name) {
  const ids = masterData(name).map((row) => row.Id).sort((a, b) => a - b);
  assert.deepEqual(ids, ids.map((_, i) => i + 1), `${name}'s ids run from 1 without a gap`);
  return [1, ids.length];
}

const ranges = {
  Gender: [1, 2],      // 男性, 女性
  BloodType: [1, 4],   // A 1, B 2, AB 3, O 4
  BirthMonth: [1, 12],
  AnimalType: idRange("MAnimalResults"),
  ColorType: idRange("MColorResults"),
};

const record = { UUserId: "0f8fad5b-d9cb-469f-a165-70867728950e", Gender: 2, BloodType: 4, BirthMonth: 12,
  AnimalType: 16, ColorType: 6 };
const stored = { Results: { "-existingRecordKey0": { ...record, Gender: 1 } } };
// A visitor of the page: no credentials at all.
const visitor = targaryen.database(rules, stored).as(null);
const newKey = "-NqzB1yK3rX8u0vQ2w7A";

// The app's own upload: one multi-path update at the root naming "/Results/<new key>".
function upload(value, key = newKey) {
  return visitor.update("/", { [`/Results/${key}`]: value });
}

function assertUpload(value, allowed, what) {
  const result = upload(value);
  assert.equal(result.allowed, allowed, `${what}\n${result.info}`);
}

test("a new record with the six values of a result is added, as the app uploads it and as a plain write", () => {
  assertUpload(record, true, "the app's upload");
  assert.deepEqual(upload(record).newDatabase.snapshot(`/Results/${newKey}`).val(), record);
  assert.equal(visitor.write(`/Results/${newKey}`, record).allowed, true);
});

test("an existing record cannot be overwritten, changed or deleted", () => {
  const key = "-existingRecordKey0";
  const cases = [
    ["overwritten by the app's upload", () => upload(record, key)],
    ["overwritten by a write", () => visitor.write(`/Results/${key}`, record)],
    ["one value changed", () => visitor.write(`/Results/${key}/Gender`, 2)],
    ["one value changed by an update", () => visitor.update(`/Results/${key}`, { Gender: 2 })],
    ["deleted", () => visitor.write(`/Results/${key}`, null)],
    ["deleted by an update", () => visitor.update("/", { [`/Results/${key}`]: null })],
    ["one value deleted", () => visitor.write(`/Results/${key}/UUserId`, null)],
    ["all results replaced", () => visitor.write("/Results", { [newKey]: record })],
    ["all results deleted", () => visitor.write("/Results", null)],
  ];
  for (const [what, attempt] of cases) {
    const result = attempt();
    assert.equal(result.allowed, false, `${what}\n${result.info}`);
  }
});

test("a record with a value too many or too few is refused", () => {
  assertUpload({ ...record, Age: 30 }, false, "an extra value");
  assertUpload({ ...record, UUserId: { nested: "x" } }, false, "a value with children");
  for (const key of Object.keys(record)) {
    const { [key]: _, ...rest } = record;
    assertUpload(rest, false, `without ${key}`);
  }
  // A value written on its own under a new key is a record without the other five.
  assert.equal(visitor.write(`/Results/${newKey}/Gender`, 1).allowed, false);
  assertUpload(true, false, "not a record at all");
});

test("every value must be of its type: numbers whole, the user id a string of at most 64 characters", () => {
  for (const key of Object.keys(ranges)) {
    assertUpload({ ...record, [key]: String(record[key]) }, false, `${key} as text`);
    assertUpload({ ...record, [key]: record[key] - 0.5 }, false, `${key} not whole`);
    assertUpload({ ...record, [key]: true }, false, `${key} as a boolean`);
  }
  assertUpload({ ...record, UUserId: 7 }, false, "the user id as a number");
  assertUpload({ ...record, UUserId: "x".repeat(64) }, true, "a user id of 64 characters");
  assertUpload({ ...record, UUserId: "x".repeat(65) }, false, "a user id of 65 characters");
});

test("each range takes both of its ends and nothing beyond either", () => {
  for (const [key, [lowest, highest]] of Object.entries(ranges)) {
    assertUpload({ ...record, [key]: lowest }, true, `${key} ${lowest}`);
    assertUpload({ ...record, [key]: highest }, true, `${key} ${highest}`);
    assertUpload({ ...record, [key]: lowest - 1 }, false, `${key} ${lowest - 1}`);
    assertUpload({ ...record, [key]: highest + 1 }, false, `${key} ${highest + 1}`);
  }
});

test("nothing can be read, and nothing written anywhere else", () => {
  for (const where of ["/", "/Results", "/Results/-existingRecordKey0", "/Results/-existingRecordKey0/UUserId"]) {
    assert.equal(visitor.read(where).allowed, false, `read ${where}`);
  }
  const cases = [
    ["beside Results", () => visitor.write("/Users/someone", { name: "x" })],
    ["at the root", () => visitor.write("/", { Results: { [newKey]: record } })],
    ["beside Results in the app's update", () => visitor.update("/", { [`/Results/${newKey}`]: record, "/Other/x": 1 })],
  ];
  for (const [what, attempt] of cases) {
    const result = attempt();
    assert.equal(result.allowed, false, `${what}\n${result.info}`);
  }
});
