// Plays the browser build in Debian's chromium, as a phone would: a portrait viewport with
// touch, real touch events on the canvas, a loopback cloud peer. Nothing leaves this machine:
// every request to another address is answered here and recorded.
//
//   MIVORA_WEB_SITE   the built page (default: build-web/site)
//   MIVORA_WEB_SHOTS  where screenshots go (default: build-web/shots)
//   MIVORA_WEB_SLOWDOWN  the CPU slowed this many times for the diagnosis (a mid phone: 4)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { cloudPeer, locate as locateIn, pageLog, steps, tap as tapIn, tapWhenStill, until as untilIn,
  waitFor as waitForIn } from "./app.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.resolve(process.env.MIVORA_WEB_SITE || path.join(root, "build-web/site"));
const shots = path.resolve(process.env.MIVORA_WEB_SHOTS || path.join(root, "build-web/shots"));
const phone = { width: 390, height: 844 };

const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json", ".jpg": "image/jpeg" };

function startSite(cloudPort) {
  return listen(http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    if (url.pathname === "/mivora-settings.json") {
      // With the credentials a desktop would take, which a page must not: its file is public.
      response.writeHead(200, { "Content-Type": "application/json" })
        .end(JSON.stringify({ databaseUrl: `http://127.0.0.1:${cloudPort}`, analyticsRelayUrl: `http://127.0.0.1:${cloudPort}`,
          analyticsAppId: "1:0:web:test", databaseAuth: "loopback-token", analyticsSecret: "loopback-secret" }));
      return;
    }
    const file = path.join(site, url.pathname === "/" ? "index.html" : path.normalize(url.pathname));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  }));
}

function listen(server) {
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

const state = { logs: [], pulled: 0, console: [], popups: [], outside: [] };
let browser, context, page, siteServer, cloud, address;

function chromiumPath() {
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

// Loopback only: anything else (LINE, the store) is answered here and recorded.
async function keepOnLoopback(target) {
  await target.route((url) => url.hostname !== "127.0.0.1", (route) => {
    state.outside.push(route.request().url());
    route.fulfill({ status: 200, contentType: "text/plain", body: "intercepted" });
  });
}

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no page at ${site}: run scripts/web build`);
  // The cloud database and the analytics relay: accept everything, allow the page's origin.
  cloud = await cloudPeer();
  siteServer = await startSite(cloud.port);
  address = `http://127.0.0.1:${siteServer.address().port}/`;
  browser = await chromium.launch({ executablePath: chromiumPath(), args: ["--no-sandbox", "--mute-audio",
    "--autoplay-policy=user-gesture-required"] });
  context = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await keepOnLoopback(context);
  context.on("page", (popup) => state.popups.push(popup));
  page = await context.newPage();
  watchConsole(page);
  // A new document starts its log afresh.
  page.on("framenavigated", (frame) => { if (frame === page.mainFrame()) state.pulled = 0; });
});

// What a user who opens the console would see, from every page of the round.
function watchConsole(target) {
  target.on("console", (message) => state.console.push(`${message.type()}: ${message.text()}`));
  target.on("pageerror", (error) => {
    state.console.push("pageerror: " + error.message);
    state.logs.push("pageerror: " + error.message);
  });
}

// The app's log lines: the console shows only warnings and errors, the page keeps every line.
async function pullLog() {
  const fresh = await pageLog(page, state.pulled);
  state.pulled += fresh.length;
  state.logs.push(...fresh);
}

after(async () => {
  fs.writeFileSync(path.join(shots, "log.txt"), state.logs.join("\n") + "\n");
  fs.writeFileSync(path.join(shots, "console.log"), state.console.join("\n") + "\n");
  await browser?.close();
  siteServer?.close();
  cloud?.server.close();
});

// --- talking to the app --------------------------------------------------------------------

function locate(target) {
  return locateIn(page, target);
}

// Every wait reads the app's log as it goes, and a wait that gives up leaves a screenshot
// and the last lines of that log.
const waiting = (seconds) => ({
  seconds,
  beforeEach: pullLog,
  explain: async () => {
    await page.screenshot({ path: path.join(shots, "failure.png") }).catch(() => {});
    return `last log lines:\n${state.logs.slice(-15).join("\n")}`;
  },
});

function until(what, check, seconds = 15) {
  return untilIn(what, check, waiting(seconds));
}

function waitFor(target, seconds = 15) {
  return waitForIn(page, target, waiting(seconds));
}

function tap(target, seconds = 15) {
  return tapIn(page, target, waiting(seconds));
}

function count(text) {
  return state.logs.filter((line) => line.includes(text)).length;
}

function logIndex(text, from = 0) {
  return state.logs.findIndex((line, i) => i >= from && line.includes(text));
}

async function waitLog(text, seconds, from = 0) {
  await until(`log "${text}"`, async () => logIndex(text, from) >= 0, seconds);
  return state.logs[logIndex(text, from)];
}

async function shot(name) {
  const file = path.join(shots, name);
  await page.screenshot({ path: file });
  return file;
}

async function active(targets) {
  for (const target of targets) {
    if (!(await locate(target)).error) {
      return target;
    }
  }
  return null;
}

async function saved() {
  await until("the data folder saved to IndexedDB", () => page.evaluate(() => Module.mivoraSaved()));
}

// --- the round -----------------------------------------------------------------------------

test("the title's first frame fills the phone's screen (its time is printed, a budget rather than a test)", async () => {
  const started = Date.now();
  await page.goto(address);
  await waitFor("PlayButton", 20);
  const firstFrameMs = await page.evaluate(() => performance.now());
  console.log(`first title frame: ${Math.round(firstFrameMs)} ms after navigation (wall ${Date.now() - started} ms)`);
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    const r = c.getBoundingClientRect();
    return { width: r.width, height: r.height, bufferWidth: c.width, bufferHeight: c.height };
  });
  assert.deepEqual([canvas.width, canvas.height], [phone.width, phone.height]);
  assert.deepEqual([canvas.bufferWidth, canvas.bufferHeight], [phone.width * 2, phone.height * 2]);
  const frames = await page.evaluate(async () => {
    const first = Module._mivora_frames();
    await new Promise((done) => setTimeout(done, 1000));
    return Module._mivora_frames() - first;
  });
  console.log(`frames in one second on the title: ${frames}`);
  state.userId = (await waitLog("Id: ", 5)).match(/Id: ([-0-9a-f]{36})/)[1];
  await shot("title.png");
});

test("analytics events leave for the relay through the browser's fetch; the public file's secrets are not used", async () => {
  const posted = (name) => cloud.requests.find((r) => r.method === "POST" && r.body.includes(`"${name}"`));
  await until("app_open and sign_up at the loopback peer", async () => posted("app_open") && posted("sign_up"), 15);
  assert.equal(posted("app_open").url, "/mp/collect?firebase_app_id=1%3A0%3Aweb%3Atest", "the relay adds the secret");
  assert.ok(posted("sign_up").body.includes(state.userId), "sign_up names the new user");
  assert.ok(!state.logs.some((line) => /loopback-(secret|token)/.test(line)), "the secrets are never logged");
  const told = state.console.filter((line) => line.includes("mivora-settings.json"));
  assert.equal(told.length, 1, told.join("\n"));
  assert.match(told[0], /^warning: \[Warning\] mivora: databaseAuth and analyticsSecret in mivora-settings.json are not used/);
});

// The result enumerations in the order of their numbers, as the log names them.
const animalTypes = ["Namakemono", "Hashibirokou", "Fenneku", "Cat", "Okojo", "Okapi", "Buffalo", "Dog",
  "Monkey", "Kujira", "Iruka", "Penguin", "Kame", "Fox", "Kamonohashi", "Suzume"];
const colorTypes = ["Book", "Glasses", "Heart", "Paker", "Barbel", "Sun"];

// The address a share of this round's result carries: its own page beside the app.
function resultPage() {
  return `${address}results/${state.result.animal}-${state.result.color}.html`;
}

async function nextStep() {
  for (const step of steps) {
    if (!(await locate(step.when || step.target)).error && !(await locate(step.target)).error) {
      return step;
    }
  }
  return null;
}

test("a whole diagnosis by taps reaches the result detail and uploads the result", async () => {
  await page.evaluate(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => window.longTasks.push(...list.getEntries()
      .map((t) => ({ start: t.startTime, duration: t.duration })))).observe({ type: "longtask" });
  });
  // MIVORA_WEB_SLOWDOWN=4 plays the round on a CPU slowed as a mid phone's would be.
  if (process.env.MIVORA_WEB_SLOWDOWN) {
    const cdp = await context.newCDPSession(page);
    await cdp.send("Emulation.setCPUThrottlingRate", { rate: Number(process.env.MIVORA_WEB_SLOWDOWN) });
  }
  await tap("PlayButton");
  await waitFor("QuestionPanel", 10);
  const sound = await page.evaluate(() => Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state);
  assert.equal(sound, "running", "the first tap wakes the sound");
  let answers = 0;
  for (let taps = 0; (await locate("ResultDetail/LineButton")).error; taps++) {
    assert.ok(taps < 100, `the detail comes within 100 taps (${answers} answers)`);
    const step = await until("something to tap", nextStep, 30);
    if (step.answer && answers === 0) {
      await page.waitForTimeout(2000); // the question types itself out
      await shot("question.png");
    }
    // Every answer sounds its click; a tap that a hiding control ignored is simply tried again.
    await pullLog();
    const clicks = count("Play: Sounds/se_click");
    if (!(await tapWhenStill(page, step.target))) {
      continue;
    }
    if (step.answer) {
      try {
        await until("the click of the answer", async () => count("Play: Sounds/se_click") > clicks, 3);
        answers++;
      } catch {
        continue;
      }
    }
    await page.waitForTimeout(200);
  }
  assert.equal(answers, 23, "three profile questions and twenty from the tables");
  const resultLine = await waitLog("ColorType:", 5);
  console.log(`result line: ${resultLine}`);
  assert.match(resultLine, /ColorType: \w+, AnimalType: \w+/);
  const [, colorName, animalName] = resultLine.match(/ColorType: (\w+), AnimalType: (\w+)/);
  state.result = { color: colorTypes.indexOf(colorName) + 1, animal: animalTypes.indexOf(animalName) + 1 };
  await waitLog("Capture path:", 5);
  // The longest task of the page while the screenshot was taken and encoded (a figure, printed).
  const asked = await page.evaluate(() => performance.now());
  await until("the screenshot file", () => page.evaluate(() =>
    FS.readdir("/mivora-data/Capture").some((name) => /^tavelin_\d+\.png$/.test(name))), 5);
  const written = await page.evaluate(() => performance.now());
  const longest = (from, to) => page.evaluate(([a, b]) => Math.max(0, ...window.longTasks
    .filter((t) => t.start + t.duration >= a && t.start <= b).map((t) => t.duration)), [from, to]);
  const during = await longest(asked - 1000, written);
  const before = await longest(asked - 3000, asked - 1000);
  const copy = await page.evaluate(() => Module.mivoraCaptureMs);
  console.log(`screenshot: written ${Math.round(written - asked)} ms after it was asked for (±50 ms); ` +
    `copying the canvas took ${copy.toFixed(1)} ms of its frame; longest task meanwhile ${Math.round(during)} ms, ` +
    `in the two seconds of reveal before it ${Math.round(before)} ms`);
  await page.waitForTimeout(800);
  await shot("result.png");
  await until("the result in the cloud", async () => cloud.requests.some((r) => r.method === "PATCH"), 15);
  const upload = cloud.requests.find((r) => r.method === "PATCH");
  assert.match(upload.body, /"Results\/[-\w]{20}"/);
  assert.equal(upload.url, "/.json?print=silent", "without a token: the database's rules let a visitor add a result");
});

test("the LINE button opens LINE's message address, escaped", async () => {
  const popup = context.waitForEvent("page", { timeout: 10000 });
  await tap("ResultDetail/LineButton");
  const opened = await popup;
  await opened.waitForLoadState("domcontentloaded").catch(() => {});
  const url = opened.url();
  console.log(`LINE popup: ${url.slice(0, 120)}…`);
  assert.match(url, /^https:\/\/[^/]+\/R\/msg\/text\/\?/);
  const message = decodeURIComponent(url.slice(url.indexOf("?") + 1));
  assert.match(message, /ルネフィの結果/);
  assert.doesNotMatch(url.slice(url.indexOf("?") + 1), /[ \n「」]/, "the message is escaped");
  assert.ok(message.endsWith(`\n${resultPage()}\n`), `the last line is the result's page: ${message.slice(-80)}`);
  assert.ok(state.outside.some((u) => u.startsWith(url.slice(0, 30))), "the popup was answered on loopback");
  await opened.close();
});

test("the share sheet gets the picture, the text and the link; then the text and the link; then a copy and a notice", async () => {
  // The share sheet itself is the browser's own window; a stand-in records what it is given,
  // with the picture's size read from its PNG header.
  await page.evaluate(() => {
    window.sharedWith = [];
    window.filesShareable = true;
    navigator.canShare = (data) => !data.files || (window.filesShareable && data.files.every((f) => f.type === "image/png"));
    navigator.share = async (data) => {
      const files = [];
      for (const f of data.files || []) {
        const header = new DataView(await f.slice(0, 24).arrayBuffer());
        const bytes = new Uint8Array(await f.arrayBuffer());
        let binary = "";
        bytes.forEach((b) => (binary += String.fromCharCode(b)));
        files.push({ name: f.name, type: f.type, size: f.size, width: header.getUint32(16), height: header.getUint32(20),
          base64: btoa(binary) });
      }
      window.sharedWith.push({ text: data.text, url: data.url, files });
    };
  });
  await tap("ResultDetail/TwitterButton");
  const shared = await until("the share sheet", () => page.evaluate(() => window.sharedWith[0]), 5);
  assert.match(shared.text, /^ルネフィの結果・・・わたしは「.+」でした！\n/);
  assert.ok(!shared.text.includes("\t") && !shared.text.includes("http"), "the link is a field of its own");
  assert.equal(shared.url, resultPage());
  assert.equal(shared.files.length, 1);
  assert.match(shared.files[0].name, /^tavelin_\d+\.png$/);
  assert.equal(shared.files[0].type, "image/png");
  assert.equal(shared.files[0].width, 720, "encoded at the width sharing needs");
  // A blank or black frame packs into a few kilobytes; the result screen does not.
  assert.ok(shared.files[0].size > 50000, `the picture holds the result screen: ${shared.files[0].size} bytes`);
  fs.writeFileSync(path.join(shots, "shared.png"), Buffer.from(shared.files[0].base64, "base64"));
  assert.ok(Math.abs(shared.files[0].height - Math.round(720 * phone.height / phone.width)) <= 1,
    `the whole screen: ${shared.files[0].width}×${shared.files[0].height}`);

  // A browser that shares text but no files: the text and the link.
  await page.evaluate(() => { window.filesShareable = false; });
  await page.waitForTimeout(1100); // the button takes one tap a second
  await tap("ResultDetail/TwitterButton");
  const words = await until("the text share", () => page.evaluate(() => window.sharedWith[1]), 5);
  assert.deepEqual(words.files, []);
  assert.equal(words.text, shared.text);
  assert.equal(words.url, resultPage());

  // Without a share sheet (Chromium on Linux has none): the text and link are copied, the picture
  // downloaded, and the page says so.
  await context.grantPermissions(["clipboard-read", "clipboard-write"], { origin: address });
  await page.evaluate(() => { delete navigator.share; delete navigator.canShare; });
  const hasShare = await page.evaluate(() => "share" in navigator);
  const download = page.waitForEvent("download", { timeout: 10000 });
  await page.waitForTimeout(1100);
  await tap("ResultDetail/TwitterButton");
  if (!hasShare) {
    const file = await download;
    assert.match(file.suggestedFilename(), /^tavelin_\d+\.png$/);
    const copied = await until("the copied text", () => page.evaluate(() => navigator.clipboard.readText()), 5);
    assert.equal(copied, shared.text.trimEnd() + "\n" + resultPage());
    const notice = await until("the notice", () => page.evaluate(() => {
      const box = document.getElementById("mivora-notice");
      return box && getComputedStyle(box).opacity === "1" && box.textContent;
    }), 5);
    assert.match(notice, /コピー/);
    await shot("share-notice.png");
  } else {
    download.catch(() => {});
    console.log("this chromium has a share sheet of its own; the copy path was not taken");
  }
});

test("the result's page shows the friend's result in its preview tags and card, and opens the app", async () => {
  // Built with the site's address, the pages name it for preview readers; without, the page shares
  // its own address and the pages carry no preview picture.
  const settings = JSON.parse(fs.readFileSync(path.join(site, "mivora-settings.json"), "utf8"));
  const base = settings.shareUrl ? settings.shareUrl.slice(0, settings.shareUrl.indexOf("results/")) : null;
  const name = `${state.result.animal}-${state.result.color}`;
  const colors = JSON.parse(fs.readFileSync(path.join(root, "assets/MasterData/MColorResults.json"), "utf8"));
  const animals = JSON.parse(fs.readFileSync(path.join(root, "assets/MasterData/MAnimalResults.json"), "utf8"));
  const result = colors.find((c) => c.Id === state.result.color).MColorName +
    animals.find((a) => a.Id === state.result.animal).MAnimalName;

  const friend = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await keepOnLoopback(friend);
  const view = await friend.newPage();
  const answer = await view.goto(resultPage());
  assert.equal(answer.status(), 200);
  const tags = await view.evaluate(() => Object.fromEntries([...document.querySelectorAll("meta[property], meta[name]")]
    .map((m) => [m.getAttribute("property") || m.getAttribute("name"), m.getAttribute("content")])));
  assert.equal(tags["og:title"], `ルネフィの結果：${result}`);
  assert.equal(tags["twitter:title"], tags["og:title"]);
  assert.match(tags["og:description"], new RegExp(`わたしは「${result}」でした！`));
  if (base) {
    assert.equal(tags["og:url"], `${base}results/${name}.html`);
    assert.match(tags["og:image"], new RegExp(`^${base}results/${name}\\.[0-9a-f]{10}\\.jpg$`), "an absolute address");
    assert.equal(tags["twitter:image"], tags["og:image"]);
    assert.equal(tags["twitter:card"], "summary_large_image");
    assert.deepEqual([tags["og:image:width"], tags["og:image:height"]], ["1200", "630"]);
  } else {
    assert.equal(tags["og:image"], undefined, "no preview picture without an absolute address");
    assert.equal(tags["twitter:card"], "summary");
  }

  const card = await view.evaluate(async () => {
    const img = document.querySelector("main img");
    await img.decode();
    return { width: img.naturalWidth, height: img.naturalHeight };
  });
  assert.deepEqual(card, { width: 1200, height: 630 });
  await view.screenshot({ path: path.join(shots, "result-page.png"), fullPage: true });
  await view.click("a.start");
  await view.waitForURL(address);
  await view.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun, null, { timeout: 20000 });
  await friend.close();
});

test("the user record and the screenshot are still there after a reload", async () => {
  await saved();
  const before = await page.evaluate(() => FS.readdir("/mivora-data/Capture"));
  const capture = before.find((name) => /^tavelin_\d+\.png$/.test(name));
  assert.ok(capture, `a screenshot in Capture/: ${before}`);
  const from = state.logs.length;
  await page.reload();
  await waitFor("PlayButton", 20);
  const after = await page.evaluate(() => FS.readdir("/mivora-data/Capture"));
  assert.ok(after.includes(capture), `${capture} survives the reload`);
  const png = await page.evaluate((name) => Array.from(FS.readFile("/mivora-data/Capture/" + name).slice(0, 8)), capture);
  assert.deepEqual(png, [0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]);
  // The record is logged a line at a time: its id, then its fields.
  const id = await waitLog("Id: ", 10, from);
  assert.match(id, new RegExp(`Id: ${state.userId}`), "the same user after the reload");
  const count = await waitLog("ExeCount: ", 10, logIndex("Id: ", from));
  assert.match(count, /ExeCount: 1\b/, "the play button's count was kept");
  // This is the second visit of the title, when a store app would ask for a review; the page
  // has no store page to review on.
  await page.waitForTimeout(1000);
  assert.ok((await locate("ReviewWindow/LaterButton")).error, "no review prompt without a page to review on");
});

test("a second tab says the app is open elsewhere; moving it there saves and stops the first", async () => {
  const framesOf = (target) => target.evaluate(() => Module._mivora_frames());
  const second = await context.newPage();
  watchConsole(second);
  await second.goto(address);
  const notice = await second.waitForSelector("#mivora-elsewhere", { timeout: 10000 });
  assert.match(await notice.textContent(), /別のタブで開いています/);
  await second.waitForTimeout(1500);
  assert.equal(await second.evaluate(() => !!Module.calledRun), false, "the second tab has not started the app");
  await second.screenshot({ path: path.join(shots, "second-tab.png") });

  // Something to save: the first tab's user record changes just before the move.
  await page.evaluate(() => FS.writeFile("/mivora-data/moved.txt", "from the first tab"));
  await second.tap("#mivora-move-here");
  await page.waitForSelector("#mivora-elsewhere", { timeout: 10000 });
  assert.match(await page.textContent("#mivora-elsewhere"), /別のタブで開かれました/);
  await waitForIn(second, "PlayButton", { seconds: 20 });
  const stopped = await framesOf(page);
  await page.waitForTimeout(500);
  assert.equal(await framesOf(page), stopped, "the first tab runs no more frames");
  assert.ok(await framesOf(second) > 0);
  assert.equal(await second.evaluate(() => FS.readFile("/mivora-data/moved.txt", { encoding: "utf8" })),
    "from the first tab", "the second tab starts from what the first saved");
  const lines = await second.evaluate(() => Module.mivoraLog(0));
  const id = lines.find((line) => /Id: [-0-9a-f]{36}/.test(line)).match(/Id: ([-0-9a-f]{36})/)[1];
  assert.equal(id, state.userId, "one user, not two");
  await second.close();
});

test("the console stays quiet: no missing file, no intent, no user id", async () => {
  const noisy = state.console.filter((line) => /404|Failed to load|Intent \{|act=android|StartActivity/.test(line) ||
    line.includes(state.userId));
  assert.deepEqual(noisy, []);
});

test("the smallest and the largest phone both show the whole title", async () => {
  for (const viewport of [{ width: 360, height: 640 }, { width: 430, height: 932 }]) {
    const other = await browser.newContext({ viewport, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
    await keepOnLoopback(other);
    const small = await other.newPage();
    await small.goto(address);
    await waitForIn(small, "PlayButton", { seconds: 20 });
    await small.waitForTimeout(500);
    const play = await locateIn(small, "PlayButton");
    const size = await small.evaluate(() => [Module.canvas.clientWidth, Module.canvas.clientHeight]);
    assert.deepEqual(size, [viewport.width, viewport.height]);
    assert.ok(play.x > 0 && play.x < viewport.width && play.y > 0 && play.y < viewport.height,
      `the play button is on screen: ${JSON.stringify(play)}`);
    await small.screenshot({ path: path.join(shots, `title-${viewport.width}x${viewport.height}.png`) });
    await other.close();
  }
});

test("under a notch and a home bar the app stays inside the safe area, the background runs to the edges", async () => {
  const other = await browser.newContext({ viewport: phone, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await keepOnLoopback(other);
  const notched = await other.newPage();
  const cdp = await other.newCDPSession(notched);
  const insets = { top: 47, bottom: 34, left: 0, right: 0 };
  await cdp.send("Emulation.setSafeAreaInsetsOverride", { insets });
  await notched.goto(address);
  await waitForIn(notched, "PlayButton", { seconds: 20 });
  const canvas = await notched.evaluate(() => {
    const r = Module.canvas.getBoundingClientRect();
    return { top: r.top, bottom: r.bottom, left: r.left, right: r.right };
  });
  assert.deepEqual(canvas, { top: insets.top, bottom: phone.height - insets.bottom, left: 0, right: phone.width });
  const cream = await notched.evaluate(() => getComputedStyle(document.body).backgroundColor);
  assert.equal(cream, "rgb(255, 248, 238)", "the page's cream fills the notch and the home bar");
  await notched.screenshot({ path: path.join(shots, "title-notch.png") });
  await other.close();
});

test("a browser without WebAssembly is told so in words", async () => {
  const other = await browser.newContext({ viewport: phone, isMobile: true, hasTouch: true });
  await keepOnLoopback(other);
  await other.addInitScript(() => { delete window.WebAssembly; });
  const old = await other.newPage();
  await old.goto(address);
  await old.waitForTimeout(1000);
  const text = await old.textContent("#status");
  assert.match(text, /WebAssembly に対応していない/);
  await other.close();
});

test("a browser that gives no WebGL context is told so in words", async () => {
  const other = await browser.newContext({ viewport: phone, isMobile: true, hasTouch: true });
  await keepOnLoopback(other);
  await other.addInitScript(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return /webgl/.test(kind) ? null : real.call(this, kind, ...rest);
    };
  });
  const page = await other.newPage();
  await page.goto(address);
  await page.waitForFunction(() => document.getElementById("status").textContent !== "", null, { timeout: 60000 });
  assert.match(await page.textContent("#status"), /WebGL）が使えない/);
  await other.close();
});
