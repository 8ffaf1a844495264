// The browser app as a deployed site: served by tools/web/serve.py the way a static host serves
// it, opened in Debian's chromium as a phone (390×844, pixel ratio 3, touch). Offline starts after
// a first visit, installability, the launch screen and its retry (a failed download or pictures
// that do not decode), the picture decoders' pixels, scenes that wait for their resources, the
// program's second part joining late or on the spot, a settings file that never comes, and a new
// version offered on the title only.
//
//   MIVORA_WEB_SITE   the built site (default: build-web/site)
//   MIVORA_WEB_SHOTS  where screenshots go (default: build-web/shots)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { locate, pageLog, serve, tap as tapIn, until as untilIn, waitFor } from "./app.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const built = path.resolve(process.env.MIVORA_WEB_SITE || path.join(root, "build-web/site"));
// A copy, so the update test can publish a new version without touching the build.
const shots = path.resolve(process.env.MIVORA_WEB_SHOTS || path.join(root, "build-web/shots"));
const site = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-site-"));
const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true };
let server, address, browser, executablePath;

before(async () => {
  assert.ok(fs.existsSync(path.join(built, "index.html")), `no site at ${built}: run scripts/web build`);
  fs.cpSync(built, site, { recursive: true });
  fs.mkdirSync(shots, { recursive: true });
  ({ child: server, address } = await serve(site));
  executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  browser = await chromium.launch({ executablePath, args: ["--no-sandbox", "--mute-audio", "--disable-quic"] });
});

after(async () => {
  await browser?.close();
  server?.kill();
  fs.rmSync(site, { recursive: true, force: true });
});

// A private window unless a profile folder is given (Chromium installs nothing from a private one).
async function phoneContext(profile) {
  const context = profile
    ? await chromium.launchPersistentContext(profile, { executablePath, ...phone,
      args: ["--no-sandbox", "--mute-audio", "--disable-quic"] })
    : await browser.newContext(phone);
  // Only this machine: the cloud and every other address get an empty answer.
  await context.route((url) => url.hostname !== "127.0.0.1", (route) => route.fulfill({ status: 204, body: "" }));
  return context;
}

const until = (what, check, seconds = 20) => untilIn(what, check, { seconds, every: 100 });
const onScreen = (page, target) => waitFor(page, target, { seconds: 20, every: 100 });

// A returning user may be asked for a review on the title first; "later" puts it away.
async function startDiagnosis(page) {
  await onScreen(page, "PlayButton");
  await page.waitForTimeout(800);
  if (!(await locate(page, "ReviewWindow/LaterButton")).error) {
    await tap(page, "ReviewWindow/LaterButton");
    await until("the review prompt gone", async () => (await locate(page, "ReviewWindow/LaterButton")).error, 10);
  }
  await tap(page, "PlayButton");
  await onScreen(page, "QuestionPanel");
}

// Buttons settle after their entrance.
const tap = (page, target) => tapIn(page, target, { seconds: 20, every: 100, pause: 600 });

const launchShown = (page) => page.evaluate(() => !document.getElementById("launch").classList.contains("hidden"));
const workerReady = (page) => until("the service worker in control", () =>
  page.evaluate(() => !!navigator.serviceWorker.controller), 60);

test("the host serves precompressed files with long caching for hashed names only", async () => {
  const index = JSON.parse(/Module\.mivoraSite = (\{.*?\});/s.exec(fs.readFileSync(path.join(site, "index.html"), "utf8"))[1]);
  const get = (name, encoding) => new Promise((resolve, reject) => {
    const { hostname, port } = new URL(address);
    // The path goes out as written, dot segments included, the way a hostile client sends it.
    http.get({ hostname, port, path: "/" + name, headers: { "Accept-Encoding": encoding } }, (response) => {
      let bytes = 0;
      response.on("data", (chunk) => (bytes += chunk.length));
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, bytes }));
    }).on("error", reject);
  });
  const cases = [
    { name: index.wasm, encoding: "gzip, deflate, br", coding: "br", cache: /max-age=31536000, immutable/ },
    { name: index.wasm, encoding: "gzip", coding: "gzip", cache: /immutable/ },
    { name: index.wasm, encoding: "br;q=0, identity", coding: undefined, cache: /immutable/ },
    { name: "", encoding: "br", coding: "br", cache: /^no-cache$/ },
    { name: "sw.js", encoding: "br", coding: "br", cache: /^no-cache$/ },
  ];
  for (const c of cases) {
    const answer = await get(c.name, c.encoding);
    assert.equal(answer.status, 200, c.name);
    assert.equal(answer.headers["content-encoding"], c.coding, `${c.name} for ${c.encoding}`);
    assert.match(answer.headers["cache-control"], c.cache, c.name || "index.html");
    assert.equal(answer.bytes, Number(answer.headers["content-length"]));
  }
  assert.equal((await get(index.wasm, "br")).headers["content-type"], "application/wasm");
  for (const name of ["../index.html", "_headers", index.wasm + ".br", "missing.js"]) {
    assert.equal((await get(name, "")).status, 404, name);
  }
});

test("the launch screen shows the name at once and offers a retry when the program cannot be fetched", async () => {
  const context = await phoneContext();
  const page = await context.newPage();
  let failing = true;
  await page.route(/\.wasm$/, (route) => (failing ? route.abort("internetdisconnected") : route.fallback()));
  await page.goto(address);
  assert.equal(await page.title(), "ルネフィ");
  assert.match(await page.textContent("#launch .name"), /ルネフィ/);
  await until("the retry", () => page.isVisible("#launch button"));
  await page.screenshot({ path: path.join(shots, "launch-failed.png") });
  assert.match(await page.textContent("#launch .note"), /読み込めませんでした/);
  failing = false;
  await page.click("#launch button");
  await onScreen(page, "PlayButton");
  await until("the launch screen gone", async () => !(await launchShown(page)));
  // The drawing buffer is capped at pixel ratio 2 on a phone of ratio 3.
  const canvas = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
  assert.deepEqual(canvas, [390 * 2, 844 * 2]);
  await context.close();
});

// Nothing is drawn under the launch screen, and it goes on the frame that shows the title: the
// user never sees an empty canvas between the two.
test("the launch screen makes way for the title itself, with nothing drawn under it before", async () => {
  const context = await phoneContext();
  const page = await context.newPage();
  await page.addInitScript(() => {
    let drewThisFrame = false;
    window.__drawnFrames = 0;
    for (const type of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
      for (const name of ["drawArrays", "drawElements"]) {
        const draw = type.prototype[name];
        type.prototype[name] = function (...args) {
          drewThisFrame = true;
          return draw.apply(this, args);
        };
      }
    }
    const count = () => {
      window.__drawnFrames += drewThisFrame ? 1 : 0;
      drewThisFrame = false;
      requestAnimationFrame(count);
    };
    requestAnimationFrame(count);
    document.addEventListener("DOMContentLoaded", () => {
      const launch = document.getElementById("launch");
      new MutationObserver(() => {
        if (launch.classList.contains("hidden") && !window.__atHide) {
          const title = JSON.parse(Module.ccall("mivora_locate", "string", ["string"], ["PlayButton"]));
          window.__atHide = { title: !title.error, drawnFrames: window.__drawnFrames + (drewThisFrame ? 1 : 0) };
        }
      }).observe(launch, { attributes: true });
    });
  });
  await page.goto(address);
  await until("the launch screen gone", () => page.evaluate(() => Boolean(window.__atHide)));
  const atHide = await page.evaluate(() => window.__atHide);
  assert.ok(atHide.title, "the title is on the canvas when the launch screen goes");
  assert.ok(atHide.drawnFrames <= 2, `frames drawn under the launch screen: ${atHide.drawnFrames}`);
  assert.ok(await page.evaluate(() => Module._mivora_frames()) > 5, "the program ran its frames meanwhile");
  await context.close();
});

test("a scene waits on the launch screen for resources still on their way, then opens", async () => {
  const context = await phoneContext();
  const page = await context.newPage();
  let release;
  const held = new Promise((resolve) => (release = resolve));
  await page.route(/\/question\.[0-9a-f]+\.pack$/, async (route) => {
    await held;
    await route.fallback();
  });
  await page.goto(address);
  await tap(page, "PlayButton");
  await until("the wait on the launch screen", () => launchShown(page), 10);
  await page.screenshot({ path: path.join(shots, "scene-waiting.png") });
  await page.waitForTimeout(1500);
  assert.ok((await locate(page, "QuestionPanel")).error, "no question without its pictures");
  assert.ok(await launchShown(page));
  release();
  await onScreen(page, "QuestionPanel");
  await until("the launch screen gone", async () => !(await launchShown(page)));
  await context.close();
});

// The program ships in two parts, and the title needs only the first. The rest joins while the
// title is up and the later screens wait for it; a call that reaches it first loads it on the spot.
for (const { rest, late } of [
  { rest: "held back until the tap", late: false },
  { rest: "failing to download at first", late: true },
]) {
  // A page stuck in a read that never ends would hang the round: it fails in time instead.
  test(`with the program's rest ${rest}, the title comes up and the questions follow`, { timeout: 120000 }, async () => {
    const context = await phoneContext();
    const page = await context.newPage();
    const index = JSON.parse(/Module\.mivoraSite = (\{.*?\});/s.exec(fs.readFileSync(path.join(site, "index.html"), "utf8"))[1]);
    assert.ok(index.rest, "the site ships the program in two parts");
    let release;
    const held = new Promise((resolve) => (release = resolve));
    let asked = 0;
    await page.route((url) => url.pathname === "/" + index.rest, async (route) => {
      asked += 1;
      if (late) {
        // The first request fails; the call that needs the rest reads it while the page waits.
        return asked === 1 ? route.abort("internetdisconnected") : route.fallback();
      }
      await held;
      return route.fallback();
    });
    await page.goto(address);
    await onScreen(page, "PlayButton");
    await until("the launch screen gone", async () => !(await launchShown(page)));
    await tap(page, "PlayButton");
    if (!late) {
      await page.waitForTimeout(1500);
      assert.ok((await locate(page, "QuestionPanel")).error, "no question before the rest has joined");
    }
    release();
    await onScreen(page, "QuestionPanel");
    const calledEarly = (await pageLog(page, 0)).some((line) => line.includes("placeholder function called"));
    assert.equal(calledEarly, late, late ? "the rest loaded when first called" : "nothing called the rest early");
    assert.equal(asked, late ? 2 : 1);
    await context.close();
  });
}

// A pack whose pictures the browser cannot decode counts as failed, as a failed download does:
// the launch screen's error with its retry, never a scene with holes. Its bytes arrive in full
// (zeros of the right length), so only the decoding can find the fault.
for (const { pack, retry, scene } of [
  { pack: "title", retry: "the page again", scene: "PlayButton" },
  { pack: "question", retry: "the pack again", scene: "QuestionPanel" },
]) {
  test(`the ${pack} pack with pictures that do not decode shows the error, and its retry fetches ${retry}`,
    async () => {
      const context = await phoneContext();
      const page = await context.newPage();
      let broken = true;
      await page.route(new RegExp(`/${pack}\\.[0-9a-f]+\\.pack$`), async (route) => {
        if (!broken) {
          return route.fallback();
        }
        const response = await route.fetch();
        const zeros = Buffer.alloc((await response.body()).length);
        return route.fulfill({ status: 200, headers: { "content-type": "application/octet-stream" }, body: zeros });
      });
      await page.goto(address);
      if (pack !== "title") {
        await tap(page, "PlayButton");
      }
      await until("the retry", () => page.isVisible("#launch button"));
      assert.match(await page.textContent("#launch .note"), /読み込めませんでした/);
      assert.ok((await locate(page, scene)).error, `no ${scene} without its pictures`);
      broken = false;
      await page.click("#launch button");
      await onScreen(page, scene);
      await until("the launch screen gone", async () => !(await launchShown(page)));
      await context.close();
    });
}

// Three pixels of distinct channels: opaque, faint (its colour must stay as it is: a premultiplying
// decoder would darken it) and nearly clear. As a PNG, red, green, blue, alpha each:
// 11 22 33 ff, fe 01 80 40, 00 00 00 01.
const threePixels = "iVBORw0KGgoAAAANSUhEUgAAAAMAAAABCAYAAAAb4BS0AAAAFUlEQVR4nGMQVDL+/4+xwYGBgYERABl8AybT5vVnAAAAAElFTkSuQmCC";

test("the page's picture decoders hand each pixel over as it is, in the order the sprites keep it", async () => {
  const context = await phoneContext();
  const page = await context.newPage();
  await page.goto(address);
  await onScreen(page, "PlayButton");
  const pixels = await page.evaluate(async (png) => {
    const bytes = Uint8Array.from(atob(png), (c) => c.charCodeAt(0));
    const pack = { name: "test", files: [["Images/Test/three.png", 0, bytes.length]] };
    await Module.mivoraPictures.decode(pack, bytes);
    const picture = Module.mivoraPictures.get("/assets/Images/Test/three.png");
    return { width: picture.width, height: picture.height, bytes: Array.from(picture.bgra) };
  }, threePixels);
  assert.deepEqual([pixels.width, pixels.height], [3, 1]);
  // Blue, green, red, alpha: one 0xAARRGGBB word each in the program's little-endian memory.
  assert.deepEqual(pixels.bytes, [0x33, 0x22, 0x11, 0xff, 0x80, 0x01, 0xfe, 0x40, 0x00, 0x00, 0x00, 0x01]);
  await context.close();
});

test("after a first visit the app installs and starts with no network at all", async () => {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-profile-"));
  const context = await phoneContext(profile);
  const page = context.pages()[0] || await context.newPage();
  await page.goto(address);
  await onScreen(page, "PlayButton");
  await workerReady(page);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send("Page.getInstallabilityErrors");
  assert.deepEqual(installabilityErrors, []);
  const manifest = await page.evaluate(() => fetch("manifest.webmanifest").then((r) => r.json()));
  assert.equal(manifest.name, "ルネフィ");
  assert.equal(manifest.display, "standalone");
  assert.equal(manifest.orientation, "portrait");
  for (const size of ["192x192", "512x512"]) {
    assert.ok(manifest.icons.some((i) => i.sizes === size && i.purpose === "maskable"), `maskable ${size}`);
  }
  assert.ok(await page.evaluate(() => document.querySelector('link[rel="apple-touch-icon"]') !== null));

  await context.setOffline(true);
  await page.reload();
  await startDiagnosis(page);
  await context.close();
  fs.rmSync(profile, { recursive: true, force: true });
});

// IndexedDB refusing the start's reads of the saved files as often as localStorage's
// "mivora-test-refusals" says, the way Safari's storage can fail after its process was lost.
function refuseReads() {
  const real = IDBObjectStore.prototype.openCursor;
  IDBObjectStore.prototype.openCursor = function () {
    const left = Number(localStorage.getItem("mivora-test-refusals") || 0);
    if (left > 0) {
      localStorage.setItem("mivora-test-refusals", String(left - 1));
      throw new DOMException("the read was refused", "UnknownError");
    }
    return real.apply(this, arguments);
  };
}

test("a read of the saved data that fails is tried again; one that always fails is said and changes nothing kept", async () => {
  const context = await phoneContext();
  await context.addInitScript(refuseReads);
  const page = await context.newPage();
  const idOf = async () => {
    await until("the user record", async () => (await pageLog(page, 0)).some((l) => /ExeCount: \d/.test(l)));
    const log = await pageLog(page, 0);
    return [log.find((l) => /Id: /.test(l)).match(/Id: ([-0-9a-f]{36})/)[1],
      Number(log.find((l) => /ExeCount: /.test(l)).match(/ExeCount: (\d+)/)[1])];
  };
  await page.goto(address);
  await startDiagnosis(page);
  await until("the count saved", () => page.evaluate(() => Module.mivoraSaved()));
  await page.goto(address);
  await onScreen(page, "PlayButton");
  const [id, count] = await idOf();
  assert.equal(count, 1);
  const cases = [
    { refusals: 1, told: false },
    { refusals: 3, told: true },
  ];
  for (const { refusals, told } of cases) {
    await page.evaluate((n) => localStorage.setItem("mivora-test-refusals", String(n)), refusals);
    await page.reload();
    await onScreen(page, "PlayButton");
    const log = await pageLog(page, 0);
    const tries = log.filter((l) => l.includes("The saved data could not be read")).length;
    assert.equal(tries, refusals, `${refusals} refused: each try is said`);
    const [now, nowCount] = await idOf();
    if (!told) {
      assert.deepEqual([now, nowCount], [id, count], "the second try read the user");
      assert.ok((await locate(page, "NoticeWindow/CloseButton")).error, "nothing to say");
      continue;
    }
    assert.notEqual(now, id, "a stand-in for this run only");
    assert.ok(log.some((l) => l.includes("default.db was not read")), log.join("\n"));
    assert.ok(!log.some((l) => /LogEvent: sign_up|is damaged/.test(l)), "nobody new, nothing set aside");
    await onScreen(page, "NoticeWindow/CloseButton");
    await page.waitForTimeout(600);
    await page.screenshot({ path: path.join(shots, "saved-data-unread.png") });
    // This run plays on and saves nothing over what is kept.
    await tap(page, "NoticeWindow/CloseButton");
    await tap(page, "PlayButton");
    await onScreen(page, "QuestionPanel");
    await page.evaluate(() => Module.mivoraPersist(true));
    assert.equal(await page.evaluate(() => Module.mivoraSaved()), true);
  }
  await page.reload();
  await onScreen(page, "PlayButton");
  assert.deepEqual(await idOf(), [id, count], "the user and the count as they were kept");
  const files = await page.evaluate(() => FS.readdir("/mivora-data"));
  assert.deepEqual(files.filter((name) => name.includes(".corrupt-")), []);
  await context.close();
});

// The site through a loopback relay that can hold the settings file's requests unanswered, the
// way a phone's line can be up and carry nothing.
function relayHoldingSettings() {
  const relay = { hold: false, held: [] };
  relay.server = http.createServer((request, response) => {
    if (relay.hold && request.url.startsWith("/mivora-settings.json")) {
      relay.held.push(response);
      return;
    }
    const upstream = http.request(new URL(request.url, address), { method: request.method, headers: request.headers },
      (answer) => { response.writeHead(answer.statusCode, answer.headers); answer.pipe(response); });
    upstream.on("error", () => response.destroy());
    request.pipe(upstream);
  });
  return new Promise((resolve) => relay.server.listen(0, "127.0.0.1", () => {
    relay.address = `http://127.0.0.1:${relay.server.address().port}/`;
    resolve(relay);
  }));
}

test("a repeat visit whose settings file never comes still opens, after a short wait", async () => {
  const relay = await relayHoldingSettings();
  const context = await phoneContext();
  try {
    const page = await context.newPage();
    await page.goto(relay.address);
    await onScreen(page, "PlayButton");
    await workerReady(page);
    relay.hold = true;
    await page.reload();
    await startDiagnosis(page);
    assert.ok(relay.held.length > 0, "the settings file was asked for");
    const log = await pageLog(page, 0);
    assert.ok(log.some((line) => line.includes("The settings file did not come within")), log.join("\n"));
  } finally {
    await context.close();
    relay.held.forEach((response) => response.destroy());
    relay.server.closeAllConnections();
    await new Promise((resolve) => relay.server.close(resolve));
  }
});

test("a new version is offered on the title, never during a diagnosis, and taken when accepted", async () => {
  const context = await phoneContext();
  const page = await context.newPage();
  await page.goto(address);
  await onScreen(page, "PlayButton");
  await workerReady(page);
  await startDiagnosis(page);

  // A new version is published while this user is answering.
  const worker = path.join(site, "sw.js");
  const old = fs.readFileSync(worker, "utf8");
  const oldVersion = /var VERSION = "([^"]+)"/.exec(old)[1];
  fs.writeFileSync(worker, old.replace(`var VERSION = "${oldVersion}"`, 'var VERSION = "next"'));
  for (const suffix of [".br", ".gz"]) {
    fs.rmSync(worker + suffix, { force: true });
  }
  await page.evaluate(() => navigator.serviceWorker.getRegistration().then((r) => r.update()));
  await until("the new version waiting", () => page.evaluate(() =>
    navigator.serviceWorker.getRegistration().then((r) => !!(r && r.waiting))), 30);
  await page.waitForTimeout(1500);
  assert.equal(await page.isVisible("#update"), false, "no offer in the middle of a diagnosis");

  // Next time the title is shown, the offer is there; taking it reloads into the new version.
  await page.reload();
  await onScreen(page, "PlayButton");
  await until("the offer on the title", () => page.isVisible("#update"), 10);
  await page.waitForTimeout(500);
  await page.screenshot({ path: path.join(shots, "update-offer.png") });
  const play = await locate(page, "PlayButton");
  const offer = await page.locator("#update").boundingBox();
  // The button reaches about 30 CSS pixels above and below its centre on this phone.
  assert.ok(play.y + 30 < offer.y || play.y - 30 > offer.y + offer.height,
    `the offer leaves 診断スタート free: ${JSON.stringify({ play, offer })}`);
  await Promise.all([page.waitForEvent("load", { timeout: 20000 }), page.click("#update button")]);
  await onScreen(page, "PlayButton");
  const caches = await page.evaluate(() => caches.keys());
  assert.deepEqual(caches, ["mivora-next"]);
  await context.close();
});
