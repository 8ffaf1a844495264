// The site as it is deployed, tried as a security reviewer would: every answer carries the
// security headers and names no server software; the page's settings hold no secret; a whole
// diagnosis runs under the page's security policy without one violation, its result and its
// analytics leaving for the database and the relay its settings name (and nowhere else, without
// any secret); a start without settings shows nothing on the console; the result pages are
// precompressed, their cards small JPEGs kept a year under hashed names.
//
// The pages are driven through goto, reload, evaluate, touchscreen.tap, keyboard.press,
// screenshot, waitForTimeout and on("console") only, which every engine's driver offers.
//
//   MIVORA_WEB_SITE   the built site (default: build-web/site)
//   MIVORA_WEB_SHOTS  where screenshots go (default: build-web/shots)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawnSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { cloudPeer, locate, pageLog, serve, steps, tap, tapWhenStill, until, waitFor } from "./app.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const built = path.resolve(process.env.MIVORA_WEB_SITE || path.join(root, "build-web/site"));
const shots = path.resolve(process.env.MIVORA_WEB_SHOTS || path.join(root, "build-web/shots"));
const scratch = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-policy-"));
// The built site as it is, and a copy deployed with a database and an analytics relay (this
// machine's cloud peer) at the address preview readers are told.
const plainSite = path.join(scratch, "plain");
const cloudSite = path.join(scratch, "cloud");
const publicAddress = "https://example.com/mivora/";
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };

let cloud, plain, deployed, browser;

function buildSite(...args) {
  return spawnSync("python3", [path.join(root, "tools/web/build_site.py"), ...args], { encoding: "utf8" });
}

before(async () => {
  assert.ok(fs.existsSync(path.join(built, "index.html")), `no site at ${built}: run scripts/web build`);
  fs.mkdirSync(shots, { recursive: true });
  cloud = await cloudPeer();
  const peer = `http://127.0.0.1:${cloud.port}`;
  fs.cpSync(built, plainSite, { recursive: true });
  fs.cpSync(built, cloudSite, { recursive: true });
  const settings = path.join(scratch, "settings.json");
  fs.writeFileSync(settings, JSON.stringify({ databaseUrl: peer, analyticsRelayUrl: peer + "/relay",
    analyticsAppId: "1:0:web:policy" }));
  const configured = buildSite("--site", cloudSite, "--settings", settings, "--base", publicAddress);
  assert.equal(configured.status, 0, configured.stderr);
  plain = await serve(plainSite);
  deployed = await serve(cloudSite);
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  browser = await chromium.launch({ executablePath, args: ["--no-sandbox", "--mute-audio"] });
});

after(async () => {
  await browser?.close();
  plain?.child.kill();
  deployed?.child.kill();
  cloud?.server.close();
  fs.rmSync(scratch, { recursive: true, force: true });
});

function get(address, name, encoding = "br") {
  const { hostname, port } = new URL(address);
  return new Promise((resolve, reject) => {
    http.get({ hostname, port, path: "/" + name, headers: { "Accept-Encoding": encoding } }, (response) => {
      response.resume();
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers }));
    }).on("error", reject);
  });
}

// A fresh phone whose console is kept: "type: text" lines. Everything it asks of another host
// than this machine is answered empty (there is none here).
async function phonePage() {
  const context = await browser.newContext(phone);
  await context.route((url) => url.hostname !== "127.0.0.1", (route) => route.fulfill({ status: 204, body: "" }));
  const page = await context.newPage();
  const messages = [];
  page.on("console", (message) => messages.push(`${message.type()}: ${message.text()}`));
  return { context, page, messages };
}

const violations = (page) => page.evaluate(() => window.mivoraPolicyViolations);
// Warnings and errors. Chromium's own note that the sound library plays through a deprecated
// node (SDL's audio for the web) is the browser's, about the library, and needs nobody.
const loud = (messages) => messages.filter((line) => /^(error|warning):/.test(line) &&
  !line.startsWith("warning: The ScriptProcessorNode is deprecated."));
const refusals = (messages) => messages.filter((line) => /Content Security Policy|Refused to/i.test(line));

test("every answer carries the security headers, none names the server, and caching follows the names", async () => {
  const policy = /^\/\*\n {2}Content-Security-Policy: (.*)$/m.exec(fs.readFileSync(path.join(cloudSite, "_headers"), "utf8"))[1];
  const port = cloud.port;
  for (const directive of ["default-src 'self'", "img-src 'self' data: blob:", "worker-src 'self' blob:",
    "object-src 'none'", "base-uri 'none'", "frame-ancestors 'none'",
    `connect-src 'self' http://127.0.0.1:${port}`]) {
    assert.ok(policy.split("; ").includes(directive), `${directive} in ${policy}`);
  }
  const scripts = policy.split("; ").find((d) => d.startsWith("script-src "));
  assert.match(scripts, /^script-src 'self' 'wasm-unsafe-eval'( 'sha256-[A-Za-z0-9+/=]+')+$/, "inline scripts by hash only");
  assert.doesNotMatch(policy, /'unsafe-inline'|'unsafe-eval'|\s\*/);

  const index = fs.readFileSync(path.join(cloudSite, "index.html"), "utf8");
  const wasm = /"wasm":"([^"]+)"/.exec(index)[1];
  const card = fs.readdirSync(path.join(cloudSite, "results")).find((name) => /^16-6\.[0-9a-f]{10}\.jpg$/.test(name));
  const cases = [
    { name: "", cache: /^no-cache$/ },
    { name: wasm, cache: /^public, max-age=31536000, immutable$/ },
    { name: "results/16-6.html", cache: /^no-cache$/, coding: "br" },
    { name: `results/${card}`, cache: /^public, max-age=31536000, immutable$/, type: "image/jpeg" },
    { name: "mivora-settings.json", cache: /^no-cache$/ },
  ];
  for (const c of cases) {
    const answer = await get(deployed.address, c.name);
    assert.equal(answer.status, 200, c.name);
    assert.equal(answer.headers["content-security-policy"], policy, c.name);
    assert.equal(answer.headers["referrer-policy"], "strict-origin-when-cross-origin", c.name);
    assert.match(answer.headers["permissions-policy"], /(^|, )camera=\(\)(,|$)/, c.name);
    assert.equal(answer.headers["x-content-type-options"], "nosniff", c.name);
    assert.equal(answer.headers.server, undefined, `${c.name}: no server banner`);
    assert.match(answer.headers["cache-control"], c.cache, c.name || "index.html");
    if (c.coding) {
      assert.equal(answer.headers["content-encoding"], c.coding, c.name);
    }
    if (c.type) {
      assert.equal(answer.headers["content-type"], c.type, c.name);
    }
  }
  assert.equal((await get(deployed.address, "missing.html")).headers.server, undefined, "not on an error either");
});

test("the page's settings hold addresses and ids only, and the build refuses a secret", () => {
  const settings = JSON.parse(fs.readFileSync(path.join(cloudSite, "mivora-settings.json"), "utf8"));
  assert.deepEqual(Object.keys(settings).sort(), ["analyticsAppId", "analyticsRelayUrl", "databaseUrl", "shareUrl"]);
  assert.deepEqual(JSON.parse(fs.readFileSync(path.join(plainSite, "mivora-settings.json"), "utf8")), {},
    "a build without settings ships an empty file, so the page's request for it finds one");
  const secret = path.join(scratch, "secret.json");
  fs.writeFileSync(secret, JSON.stringify({ databaseUrl: "https://example.firebaseio.com", databaseAuth: "token" }));
  const refused = buildSite("--site", plainSite, "--settings", secret);
  assert.equal(refused.status, 1);
  assert.match(refused.stderr, /names databaseAuth: every file of the site is public/);
  assert.deepEqual(JSON.parse(fs.readFileSync(path.join(plainSite, "mivora-settings.json"), "utf8")), {});
});

test("the result pages carry the card as an absolute address where the site's address is known, and none without", () => {
  const tags = (file) => Object.fromEntries([...fs.readFileSync(file, "utf8").matchAll(/<meta (?:property|name)="([^"]+)" content="([^"]*)">/g)]
    .map((m) => [m[1], m[2]]));
  const known = tags(path.join(cloudSite, "results/16-6.html"));
  assert.match(known["og:image"], /^https:\/\/example\.com\/mivora\/results\/16-6\.[0-9a-f]{10}\.jpg$/);
  assert.equal(known["og:url"], `${publicAddress}results/16-6.html`);
  assert.equal(known["twitter:card"], "summary_large_image");
  const unknown = tags(path.join(plainSite, "results/16-6.html"));
  assert.equal(unknown["og:image"], undefined);
  assert.equal(unknown["og:url"], undefined);
  assert.equal(unknown["twitter:card"], "summary");
  assert.equal(unknown["og:title"], known["og:title"]);
  for (const name of fs.readdirSync(path.join(plainSite, "results")).filter((n) => n.endsWith(".jpg"))) {
    const bytes = fs.readFileSync(path.join(plainSite, "results", name));
    assert.ok(bytes.length <= 80 * 1024, `${name}: ${bytes.length} bytes`);
    assert.deepEqual([...bytes.subarray(0, 3)], [0xff, 0xd8, 0xff], `${name} is a JPEG`);
  }
});

// What a person does next, as the other rounds find it: the first answer of whichever control
// is up, then the taps through the reveal, until the detail is open.
async function playToTheDetail(page) {
  await waitFor(page, "PlayButton", { seconds: 30 });
  await page.waitForTimeout(800);
  for (let taps = 0; (await locate(page, "ResultDetail/LineButton")).error; taps++) {
    assert.ok(taps < 120, "the detail comes within 120 taps");
    const step = await until("something to tap", async () => {
      for (const candidate of [...steps, { target: "PlayButton" }]) {
        if (!(await locate(page, candidate.when || candidate.target)).error && !(await locate(page, candidate.target)).error) {
          return candidate;
        }
      }
      return null;
    }, { seconds: 30, every: 100 });
    await tapWhenStill(page, step.target);
    await page.waitForTimeout(step.answer ? 300 : 500);
  }
}

test("a whole diagnosis runs under the security policy without a violation, its result and events reaching the cloud without a secret", { timeout: 240000 }, async () => {
  const { context, page, messages } = await phonePage();
  try {
    await page.goto(deployed.address);
    await playToTheDetail(page);
    await page.screenshot({ path: path.join(shots, "policy-detail.png") });
    // Sharing hands the screenshot on (here, without a share sheet: a copy and a download).
    await tap(page, "ResultDetail/TwitterButton", { seconds: 10 });
    await page.waitForTimeout(1500);
    await until("the result and the events at the cloud", async () =>
      cloud.requests.some((r) => r.method === "PATCH") && cloud.requests.some((r) => r.url.startsWith("/relay/mp/collect")),
    { seconds: 20 });
    assert.deepEqual(await violations(page), []);
    // Again from the service worker's copy, the saved data read back.
    await page.reload();
    await waitFor(page, "PlayButton", { seconds: 30 });
    await page.waitForTimeout(1000);
    assert.deepEqual(await violations(page), [], "a repeat visit runs under the policy too");
    assert.deepEqual(loud(messages), [], "the console has nothing to say");
    // A shared result's page, opened where the app is installed, is that page under the policy.
    await page.goto(`${deployed.address}results/16-6.html`);
    await page.waitForTimeout(500);
    const named = (table) => JSON.parse(fs.readFileSync(path.join(root, "assets/MasterData", table + ".json"), "utf8"))
      .find((row) => row.Id === (table === "MColorResults" ? 6 : 16));
    assert.equal(await page.evaluate(() => document.querySelector("h1").textContent),
      `わたしは「${named("MColorResults").MColorName}${named("MAnimalResults").MAnimalName}」でした！`);
    assert.deepEqual(refusals(messages), []);

    const patch = cloud.requests.find((r) => r.method === "PATCH");
    assert.match(patch.url, /^\/\.json\?print=silent$/, "a record goes without a token");
    assert.match(patch.body, /^\{"Results\/[-\w]{20}":\{"UUserId":"[-0-9a-f]{36}","Gender":\d+,"BloodType":\d+,"BirthMonth":\d+,"AnimalType":\d+,"ColorType":\d+\}\}$/);
    for (const event of cloud.requests.filter((r) => r.method === "POST")) {
      assert.equal(event.url, "/relay/mp/collect?firebase_app_id=1%3A0%3Aweb%3Apolicy", "events go to the relay, without a secret");
    }
  } finally {
    await context.close();
  }
});

test("a start without settings says nothing on the console, though the page's log has it all", async () => {
  const { context, page, messages } = await phonePage();
  try {
    await page.goto(plain.address);
    await waitFor(page, "PlayButton", { seconds: 30 });
    await page.waitForTimeout(1500);
    assert.deepEqual(loud(messages), []);
    const log = await pageLog(page, 0);
    assert.ok(log.some((line) => line === "[Error] Could not resolve all Firebase dependencies: UnavailableMissing"),
      "the offline start is in the page's log");
    assert.deepEqual(await violations(page), []);
  } finally {
    await context.close();
  }
});
