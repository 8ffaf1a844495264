// The browser build on a phone that turns and a page that hides: Debian's chromium with touch,
// the page served on loopback, everything else answered here.
//
//   MIVORA_WEB_SITE   the built page (default: build-web/site)
//   MIVORA_WEB_SHOTS  where screenshots go (default: build-web/shots)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { locate as locateIn, pageLog, still as atRest, tap as tapIn, until as untilIn } from "./app.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const site = path.resolve(process.env.MIVORA_WEB_SITE || path.join(root, "build-web/site"));
const shots = path.resolve(process.env.MIVORA_WEB_SHOTS || path.join(root, "build-web/shots"));
const portrait = { width: 390, height: 844 };
const landscape = { width: 844, height: 390 };
const types = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
  ".data": "application/octet-stream", ".json": "application/json" };

const logs = [];
let browser, page, server;

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no page at ${site}: run scripts/web build`);
  server = http.createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const file = path.join(site, url.pathname === "/" ? "index.html" : path.normalize(url.pathname));
    if (!file.startsWith(site + path.sep) || !fs.existsSync(file)) {
      response.writeHead(404).end();
      return;
    }
    response.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(response);
  });
  await new Promise((done) => server.listen(0, "127.0.0.1", done));
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  browser = await chromium.launch({ executablePath, args: ["--no-sandbox", "--mute-audio"] });
  const context = await browser.newContext({ viewport: portrait, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await context.route((url) => url.hostname !== "127.0.0.1",
    (route) => route.fulfill({ status: 200, contentType: "text/plain", body: "intercepted" }));
  page = await context.newPage();
  page.on("console", (message) => logs.push(message.text()));
  page.on("pageerror", (error) => logs.push("pageerror: " + error.message));
  await page.goto(`http://127.0.0.1:${server.address().port}/`);
});

after(async () => {
  await browser?.close();
  server?.close();
});

function locate(target) {
  return locateIn(page, target);
}

// A wait that gives up leaves a screenshot and the last lines of the app's log.
const waiting = (seconds) => ({
  seconds,
  explain: async () => {
    await page.screenshot({ path: path.join(shots, "fit-failure.png") }).catch(() => {});
    return `last log lines:\n${logs.slice(-15).join("\n")}`;
  },
});

function until(what, check, seconds = 15) {
  return untilIn(what, check, waiting(seconds));
}

// Until the object is there and stands still (answers slide in); its centre in CSS pixels.
async function settled(target, seconds = 20) {
  await until(target, async () => !(await locate(target)).error, seconds);
  const where = await atRest(page, target);
  assert.ok(where, `${target} went away before it stood still`);
  return where;
}

function tap(target) {
  return tapIn(page, target, waiting(20));
}

// An answer waits still below the screen before it slides in: give the question its time.
async function answer(target) {
  await settled(target);
  await page.waitForTimeout(2500);
  await tap(target);
}

// The console shows only warnings and errors; the page keeps every line of the app's log.
let pulled = 0;
async function lines(text) {
  const fresh = await pageLog(page, pulled);
  pulled += fresh.length;
  logs.push(...fresh);
  return logs.filter((line) => line.includes(text)).length;
}

test("turned to landscape on the title, the design sits in the middle and every tap lands", async () => {
  await settled("PlayButton");
  await page.setViewportSize(landscape);
  // The portrait design is kept and centred with bars beside it: the play button in the middle.
  const play = await until("the title fitted to landscape", async () => {
    const where = await locate("PlayButton");
    // The page's new size and the program's may arrive a frame apart: wait for both.
    return !where.error && Math.abs(where.x - landscape.width / 2) < 3 && where.y > 0 &&
      where.y < landscape.height ? where : null;
  });
  // Fitted once, it stays fitted: no later frame puts it back at its portrait place.
  const still = await settled("PlayButton");
  assert.ok(Math.abs(still.x - play.x) < 3 && Math.abs(still.y - play.y) < 3,
    `the play button stays where the fit put it: ${JSON.stringify({ play, still })}`);
  await page.screenshot({ path: path.join(shots, "landscape-title.png") });
  await tap("PlayButton");
  await answer("AnswerTwo/Answer1");
  // The twelfth month and the fourth blood type sit lowest, next to the banner.
  await answer("AnswerTwelve/Answer11");
  await answer("AnswerFour/Answer3");
  await settled("AnswerTwo/Answer0");
  await page.screenshot({ path: path.join(shots, "landscape-question.png") });
});

test("turned back upright mid-question, the screen fits again and the round goes on", async () => {
  await page.setViewportSize(portrait);
  await until("the question fitted upright", async () => {
    const where = await locate("AnswerTwo/Answer0");
    return !where.error && where.x > 0 && where.x < portrait.width ? where : null;
  });
  const clicks = await lines("Play: Sounds/se_click");
  await answer("AnswerTwo/Answer0");
  await until("the answer heard", async () => await lines("Play: Sounds/se_click") > clicks);
});

test("hidden, the page falls silent and stops drawing; shown again, both go on", async () => {
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "visibilityState", { value: h ? "hidden" : "visible", configurable: true });
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  const hidden = await lines("Hidden: sound paused, drawing stopped");
  const shown = await lines("Shown: sound and drawing resumed");
  await setHidden(true);
  await until("hidden", async () => await lines("Hidden: sound paused, drawing stopped") > hidden);
  await setHidden(false);
  await until("shown", async () => await lines("Shown: sound and drawing resumed") > shown);
  // Leaving the page (or its freezing) hides it as well.
  await page.evaluate(() => window.dispatchEvent(new Event("pagehide")));
  await until("hidden by pagehide", async () => await lines("Hidden: sound paused, drawing stopped") > hidden + 1);
  await page.evaluate(() => window.dispatchEvent(new Event("pageshow")));
  await until("shown by pageshow", async () => await lines("Shown: sound and drawing resumed") > shown + 1);
  const clicks = await lines("Play: Sounds/se_click");
  await answer("AnswerTwo/Answer1");
  await until("the round goes on after being hidden", async () => await lines("Play: Sounds/se_click") > clicks);
});
