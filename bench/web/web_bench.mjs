// The browser app as a phone user on a mid phone meets it: Debian's chromium at 390×844, pixel
// ratio 3, touch, the CPU slowed 4×, 150 ms round trip, 1.6 Mbit/s down, 750 kbit/s up, a cold
// cache for every run. The built site is served as a static host serves it (tools/web/serve.py:
// precompressed files, caching headers). Prints each figure as the median of the runs.
//
//   node bench/web/web_bench.mjs SITE_FOLDER [--runs 3] [--port 8141] [--engines chromium,firefox,webkit]
//
// Figures: the launch screen's first paint; the interactive title (drawn, 診断スタート tappable,
// the launch screen gone) and the bytes transferred before it; a repeat visit and an offline
// one; the frame interval's 95th percentile while a question types itself out, beside a bare
// WebGL page with the same drawing buffer; the longest main-thread task of the reveal (the
// screenshot is taken then).
//
// Then the same title in every engine (tests/web/engines/driver.mjs: Chromium, Firefox ESR and
// WebKitGTK at a phone's size, unthrottled: the other engines have no throttling), cold (a new
// profile) and repeat (the service worker's copy), each as a ratio to Chromium in the same run.
import { spawn, execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { commandLine } from "./args.mjs";
// The browser rounds' way of finding an object and tapping it, and what a person taps next.
import { locate, pageLog, steps, tapWhenStill, until, waitFor } from "../../tests/web/app.mjs";
import { launch as launchEngine, serveSite } from "../../tests/web/engines/driver.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
// Playwright is the browser tests' own installation (tests/web: npm ci).
const require = createRequire(path.join(root, "tests/web/package.json"));
const { chromium } = require("playwright-core");

const { option, site } = commandLine(process.argv, root);
const runs = Number(option("--runs", "3"));
const port = Number(option("--port", "8141"));
const address = `http://127.0.0.1:${port}/`;
const bareAddress = "http://bare.invalid/bare-webgl.html";
const network = { offline: false, latency: 150, downloadThroughput: (1.6e6 / 8), uploadThroughput: (750e3 / 8) };

function startServer() {
  const server = spawn("python3", [path.join(root, "tools/web/serve.py"), "--dir", site, "--port", String(port)],
    { env: { ...process.env, MIVORA_WEB_QUIET: "1" }, stdio: ["ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    server.stderr.on("data", (chunk) => { if (String(chunk).includes("serving")) resolve(server); });
    server.on("exit", (code) => reject(new Error(`the server ended (${code})`)));
  });
}

function chromiumPath() {
  return execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
}

async function launch() {
  const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-bench-"));
  const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
    "--disable-component-update", "--disable-sync", "--mute-audio"];
  if (process.getuid && process.getuid() === 0) {
    flags.push("--no-sandbox");
  }
  const context = await chromium.launchPersistentContext(dataDir, {
    executablePath: chromiumPath(), headless: true, args: flags,
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  // Nothing leaves this machine: the cloud and any other address are answered here.
  await context.route((url) => url.hostname !== "127.0.0.1", (route) => route.fulfill({ status: 204, body: "" }));
  return { context, dataDir };
}

// Written into every page before its own scripts: when the title became interactive, the long
// tasks, and the frame times on request.
function probe() {
  window.__bench = { longTasks: [], titleAt: null, startedAt: null };
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      window.__bench.longTasks.push({ start: entry.startTime, duration: entry.duration });
    }
  }).observe({ type: "longtask", buffered: true });
  function check() {
    if (window.__bench.startedAt === null && typeof Module !== "undefined" && Module.calledRun) {
      window.__bench.startedAt = performance.now();
    }
    try {
      const launch = document.getElementById("launch");
      if (typeof Module !== "undefined" && Module.calledRun && launch && launch.classList.contains("hidden") &&
        !JSON.parse(Module.ccall("mivora_locate", "string", ["string"], ["PlayButton"])).error) {
        window.__bench.titleAt = performance.now();
        return;
      }
    } catch (e) { /* not started yet */ }
    requestAnimationFrame(check);
  }
  requestAnimationFrame(check);
  window.__benchFrames = (ms) => new Promise((done) => {
    const times = [];
    const end = performance.now() + ms;
    function frame(t) {
      times.push(t);
      if (t < end) {
        requestAnimationFrame(frame);
      } else {
        const gaps = times.slice(1).map((t, i) => t - times[i]).sort((a, b) => a - b);
        done(gaps[Math.min(gaps.length - 1, Math.floor(gaps.length * 0.95))]);
      }
    }
    requestAnimationFrame(frame);
  });
}

async function throttle(page, offline = false) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Network.enable");
  await cdp.send("Network.emulateNetworkConditions", { ...network, offline });
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 4 });
  return cdp;
}

async function untilTitle(page, seconds = 60) {
  await page.waitForFunction(() => window.__bench && window.__bench.titleAt !== null, null,
    { timeout: seconds * 1000, polling: 100 });
  return page.evaluate(() => window.__bench.titleAt);
}

// Calls that reached the second part of the program before it had joined: each read it on the
// spot, the page standing still meanwhile. A start recorded as it should be makes none.
async function restCalledEarly(page) {
  return (await pageLog(page, 0)).filter((line) => line.includes("placeholder function called")).length;
}

// Bytes on the wire before the title: the page and every resource finished by then.
async function bytesBefore(page, at) {
  return page.evaluate((at) => {
    const nav = performance.getEntriesByType("navigation")[0];
    let sum = nav ? nav.transferSize : 0;
    for (const entry of performance.getEntriesByType("resource")) {
      if (entry.responseEnd <= at) {
        sum += entry.transferSize;
      }
    }
    return sum;
  }, at);
}

// Waits and taps the way the browser rounds do, at the bench's own pace.
const polling = { every: 100 };
const stillness = { every: 80, tries: 30 };

// Answers every question until the reveal's screenshot is written; the longest task from the
// last answer to a second after the capture.
async function playToReveal(page) {
  let revealFrom = null;
  // The console shows only warnings and errors; the page keeps every line of the app's log.
  const captured = () => page.evaluate(() => Module.mivoraLog(0).some((l) => l.includes("Capture path:")));
  for (let taps = 0; !(await captured()); taps++) {
    if (taps > 200) {
      throw new Error("no capture after 200 taps");
    }
    let tapped = false;
    for (const { target, answer } of steps) {
      if (!(await locate(page, target)).error) {
        tapped = await tapWhenStill(page, target, stillness);
        if (tapped && answer) {
          revealFrom = await page.evaluate(() => performance.now());
        }
        if (tapped) {
          break;
        }
      }
    }
    await page.waitForTimeout(tapped ? 250 : 150);
  }
  await page.waitForTimeout(1500);
  return page.evaluate((from) => {
    const tasks = window.__bench.longTasks.filter((t) => t.start >= from);
    return tasks.reduce((max, t) => Math.max(max, t.duration), 0);
  }, revealFrom || 0);
}

const bareWebGl = `<!doctype html><meta name="viewport" content="width=device-width, initial-scale=1">
<style>html,body{margin:0;height:100%;overflow:hidden}canvas{position:fixed;inset:0;width:100vw;height:100vh}</style>
<canvas id="c"></canvas><script>
const c = document.getElementById("c");
const ratio = Math.min(2, devicePixelRatio);
c.width = Math.round(innerWidth * ratio); c.height = Math.round(innerHeight * ratio);
const gl = c.getContext("webgl");
const vs = gl.createShader(gl.VERTEX_SHADER);
gl.shaderSource(vs, "attribute vec2 p; varying vec2 u; void main(){ u = p * 0.5 + 0.5; gl_Position = vec4(p, 0, 1); }");
gl.compileShader(vs);
const fs = gl.createShader(gl.FRAGMENT_SHADER);
gl.shaderSource(fs, "precision mediump float; varying vec2 u; uniform sampler2D t; void main(){ gl_FragColor = texture2D(t, u); }");
gl.compileShader(fs);
const prog = gl.createProgram(); gl.attachShader(prog, vs); gl.attachShader(prog, fs); gl.linkProgram(prog); gl.useProgram(prog);
const buf = gl.createBuffer(); gl.bindBuffer(gl.ARRAY_BUFFER, buf);
gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1,-1, 1,-1, -1,1, 1,1]), gl.STATIC_DRAW);
gl.enableVertexAttribArray(0); gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
const tex = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, tex);
gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
const pixels = new Uint8Array(c.width * c.height * 4).map((_, i) => (i * 37) & 255);
gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, c.width, c.height, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
function frame() { gl.clearColor(1, 0.97, 0.93, 1); gl.clear(gl.COLOR_BUFFER_BIT); gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4); requestAnimationFrame(frame); }
requestAnimationFrame(frame);
</script>`;

async function oneRun(run) {
  const { context, dataDir } = await launch();
  const page = context.pages()[0] || await context.newPage();
  await context.addInitScript(probe);
  const result = {};
  try {
    await throttle(page);
    await page.goto(address, { waitUntil: "commit" });
    const titleAt = await untilTitle(page);
    result.title = titleAt / 1000;
    result.bytes = await bytesBefore(page, titleAt);
    result.launch = await page.evaluate(() => {
      const paint = performance.getEntriesByName("first-contentful-paint")[0];
      return paint ? paint.startTime / 1000 : NaN;
    });
    result.backing = await page.evaluate(() => [Module.canvas.width, Module.canvas.height].join("×"));
    // Where the time before the title went: the program and the title's pack on the wire, the start.
    Object.assign(result, await page.evaluate(() => {
      const end = (pattern) => {
        const entry = performance.getEntriesByType("resource").find((e) => pattern.test(e.name));
        return entry ? entry.responseEnd / 1000 : NaN;
      };
      const compiled = performance.getEntriesByName("mivora-compiled")[0];
      return { wasmAt: end(/\.wasm$/), titlePackAt: end(/\/title\.[0-9a-f]+\.pack$/),
        compiledAt: compiled ? compiled.startTime / 1000 : NaN, startedAt: window.__bench.startedAt / 1000 };
    }));

    await tapWhenStill(page, "PlayButton", stillness);
    await waitFor(page, "QuestionPanel", { ...polling, seconds: 60 });
    await page.waitForTimeout(300);
    result.frameP95 = await page.evaluate(() => window.__benchFrames(3000));
    result.revealTask = await playToReveal(page);
    result.restEarly = await restCalledEarly(page);

    // The service worker is started once the packs are in; then the repeat visits.
    await page.waitForFunction(() => navigator.serviceWorker && navigator.serviceWorker.controller, null,
      { timeout: 120000, polling: 250 });
    await page.waitForFunction(() => navigator.serviceWorker.ready.then(() => true), null, { timeout: 60000 });
    await page.goto(address, { waitUntil: "commit" });
    result.repeat = (await untilTitle(page)) / 1000;
    const cdp = await throttle(page, true);
    await context.setOffline(true);
    await page.goto(address, { waitUntil: "commit" });
    result.offline = (await untilTitle(page)) / 1000;
    result.restEarly += await restCalledEarly(page);
    await context.setOffline(false);
    await cdp.send("Network.emulateNetworkConditions", network);

    // The bare page comes from an origin of its own: under the app's address the service worker
    // would answer with the app's page, and the figure would be the app's title standing still.
    const bare = await context.newPage();
    await throttle(bare);
    await bare.route(bareAddress, (route) => route.fulfill({ contentType: "text/html", body: bareWebGl }));
    await bare.goto(bareAddress);
    if (!(await bare.evaluate(() => Boolean(document.getElementById("c")) && typeof Module === "undefined"))) {
      throw new Error("the bare WebGL page was not the page that was loaded");
    }
    await bare.waitForTimeout(1000);
    result.bareP95 = await bare.evaluate(() => window.__benchFrames(3000));
  } finally {
    await context.close();
    fs.rmSync(dataDir, { recursive: true, force: true });
  }
  console.error(`run ${run}: ${JSON.stringify(result)}`);
  return result;
}

function median(values) {
  const sorted = values.filter((v) => typeof v === "number" && !Number.isNaN(v)).sort((a, b) => a - b);
  return sorted.length ? sorted[Math.floor(sorted.length / 2)] : NaN;
}

const engines = option("--engines", "chromium,firefox,webkit").split(",").filter(Boolean);

// When the launch screen made way for the title (the loader's mark), in seconds after navigation.
async function firstScreenAt(page) {
  await waitFor(page, "PlayButton", { seconds: 90, every: 100 });
  return until("the first screen's mark", () => page.evaluate(() => {
    const mark = performance.getEntriesByName("mivora-first-screen")[0];
    return mark ? mark.startTime / 1000 : null;
  }), { seconds: 10, every: 100 });
}

// A cold start in a new profile, then, once the service worker keeps the site and the later
// packs are in, a repeat visit.
async function engineRun(engine, address) {
  const browser = await launchEngine(engine, { sound: false });
  try {
    const page = browser.page;
    await page.goto(address);
    const cold = await firstScreenAt(page);
    await until("the service worker and the later packs", () => page.evaluate(() =>
      Boolean(navigator.serviceWorker.controller) && Module.mivoraLog(0).some((l) => l.includes("Resources arrived: result"))),
    { seconds: 90, every: 200 });
    await page.reload();
    return { cold, repeat: await firstScreenAt(page) };
  } finally {
    await browser.close();
  }
}

async function engineRows() {
  const served = await serveSite(site);
  const results = {};
  try {
    for (let run = 1; run <= runs; run++) {
      for (const engine of engines) {
        const result = await engineRun(engine, served.address);
        console.error(`${engine} run ${run}: ${JSON.stringify(result)}`);
        (results[engine] = results[engine] || []).push(result);
      }
    }
  } finally {
    await served.close();
  }
  const of = (engine, key) => median((results[engine] || []).map((r) => r[key]));
  console.log(`\nweb bench, engines: median of ${runs} loads each, unthrottled, at a phone's size, this machine`);
  for (const key of ["cold", "repeat"]) {
    for (const engine of engines) {
      const ratio = of(engine, key) / of("chromium", key);
      console.log(`${`interactive title, ${key}, ${engine}`.padEnd(38)} ${`${of(engine, key).toFixed(2)} s`.padStart(12)}` +
        `   ${Number.isNaN(ratio) ? "" : `${ratio.toFixed(2)}× Chromium (≤ 1.5×)`}`);
    }
  }
}

// Only the engines' rows (the phone profile's take minutes).
if (process.argv.includes("--engines-only")) {
  await engineRows();
  process.exit(0);
}

const server = await startServer();
try {
  const results = [];
  for (let run = 1; run <= runs; run++) {
    results.push(await oneRun(run));
  }
  const m = (key) => median(results.map((r) => r[key]));
  const rows = [
    ["launch screen (first paint)", `${m("launch").toFixed(2)} s`, "≤ 1 s"],
    ["interactive title, cold", `${m("title").toFixed(2)} s`, "≤ 5 s (never above 8 s)"],
    ["  program downloaded", `${m("wasmAt").toFixed(2)} s`, ""],
    ["  title's pack downloaded", `${m("titlePackAt").toFixed(2)} s`, ""],
    ["  program compiled and instantiated", `${m("compiledAt").toFixed(2)} s`, ""],
    ["  program started (main)", `${m("startedAt").toFixed(2)} s`, ""],
    ["bytes before the title", `${(m("bytes") / 1e6).toFixed(3)} MB`, "≤ 0.8 MB (never above 1.5 MB)"],
    ["repeat visit", `${m("repeat").toFixed(2)} s`, "≤ 1.5 s"],
    ["repeat visit, offline", `${m("offline").toFixed(2)} s`, "≤ 1.5 s"],
    ["frame interval p95, question typing", `${m("frameP95").toFixed(1)} ms`, "≤ the bare WebGL page's"],
    ["frame interval p95, bare WebGL page", `${m("bareP95").toFixed(1)} ms`, "(same buffer, same profile)"],
    ["longest task of the reveal", `${m("revealTask").toFixed(0)} ms`, "≤ 100 ms"],
    ["drawing buffer", results[0].backing, "pixel ratio capped at 2"],
    ["calls into the program's rest before it joined", `${Math.max(...results.map((r) => r.restEarly))}`, "0 (the most in one run)"],
  ];
  console.log(`web bench: median of ${runs} cold loads, 390×844 DPR 3, 4× CPU, 150 ms RTT, 1.6/0.75 Mbit/s`);
  for (const [what, value, target] of rows) {
    console.log(`${what.padEnd(38)} ${value.padStart(12)}   ${target}`);
  }
} finally {
  server.kill();
}
if (engines.length) {
  await engineRows();
}
