// Records which of the program's functions the start runs, for tools/web/split_program.py.
//
//   node tools/web/start_profile.mjs SITE FIRST_VISIT_PROFILE REPEAT_VISIT_PROFILE SLOW_REPEAT_PROFILE
//        [--engines-dir DIR]
//
// SITE is a site built with the recording copy of the program. The page is opened in Debian's
// chromium as a first visit and again as two repeat visits (the saved data read back). Each time it
// runs to the title and takes the first tap, whose scene change then waits: the questions' pack
// is held back, so nothing of the questions runs. The first visit runs on a CPU slowed as a mid
// phone's and is tapped as soon as the button stands still, as an eager user does, while the
// title still settles; the repeat visits stay on the title a moment first, one at this machine's
// speed and one slowed again: what the title's first frames do depends on what is in by then.
// What ran is written from the program's own counters (`__write_profile`), one file per visit.
// With --engines-dir, Firefox and WebKitGTK, where installed (tests/web/engines/driver.mjs), each
// make a first and a repeat visit too, written there as ENGINE-first.data and ENGINE-repeat.data:
// their start takes paths of its own, and a function of the second part that it calls first
// would have the page stop to load that part, which a service worker cannot answer offline.
import { execFileSync } from "node:child_process";
import { createRequire } from "node:module";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

import { serve, tapWhenStill, until, waitFor } from "../../tests/web/app.mjs";
import { launch, serveSite } from "../../tests/web/engines/driver.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const require = createRequire(path.join(root, "tests/web/package.json"));
const { chromium } = require("playwright-core");

const [site, firstOut, repeatOut, slowRepeatOut, enginesFlag, enginesDir] = process.argv.slice(2);
if (!site || !firstOut || !repeatOut || !slowRepeatOut) {
  console.error("usage: start_profile.mjs SITE FIRST_VISIT_PROFILE REPEAT_VISIT_PROFILE SLOW_REPEAT_PROFILE");
  process.exit(2);
}
// A moment on the title: what the title does while it waits for a touch is part of the start.
const ON_TITLE_MS = 1500;
// How much slower than this machine a mid phone runs the page.
const PHONE_CPU_SLOWDOWN = 4;
// The scene change after the tap runs until it waits for the held pack.
const AFTER_TAP_MS = 1500;
// Far more than the program has functions: four bytes each, after an eight-byte header.
const PROFILE_BYTES = 8 + 4 * 262144;

async function toTitleAndTap(page, onTitleMs) {
  await until("the title", () => page.evaluate(() => {
    const launch = document.getElementById("launch");
    return typeof Module !== "undefined" && Module.calledRun && launch.classList.contains("hidden");
  }).catch(() => false), { seconds: 60 });
  await waitFor(page, "PlayButton", { seconds: 30 });
  await page.waitForTimeout(onTitleMs);
  if (!(await tapWhenStill(page, "PlayButton"))) {
    throw new Error("the title's button went away before the tap");
  }
  await page.waitForTimeout(AFTER_TAP_MS);
}

async function writeProfile(page, file) {
  const bytes = await page.evaluate((size) => {
    const top = stackSave();
    const at = stackAlloc(size);
    const written = Module.asm.__write_profile(at, size);
    const copy = Array.from(HEAPU8.subarray(at, at + written));
    stackRestore(top);
    return copy;
  }, PROFILE_BYTES);
  if (bytes.length <= 8) {
    throw new Error("the page wrote no profile: is this the recording copy of the program?");
  }
  fs.writeFileSync(file, Buffer.from(bytes));
}

// The engines beside Chromium that this machine has.
function otherEngines() {
  const has = (command) => {
    try {
      execFileSync("sh", ["-c", `command -v ${command}`], { stdio: "ignore" });
      return true;
    } catch {
      return false;
    }
  };
  return [["firefox", "firefox-esr"], ["webkit", "WebKitWebDriver"]]
    .filter(([, command]) => has(command) && has("Xvfb")).map(([engine]) => engine);
}

// A first visit and a repeat visit in another engine, the questions' pack missing from the site.
async function recordIn(engine) {
  const held = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-profile-site-"));
  fs.cpSync(site, held, { recursive: true });
  for (const name of fs.readdirSync(held).filter((n) => /^question\.[0-9a-f]+\.pack/.test(n))) {
    fs.rmSync(path.join(held, name));
  }
  const served = await serveSite(held);
  const browser = await launch(engine, { sound: false });
  try {
    await browser.page.goto(served.address);
    await toTitleAndTap(browser.page, 0);
    await writeProfile(browser.page, path.join(enginesDir, `${engine}-first.data`));
    await browser.page.evaluate(() => Module.mivoraPersist(true));
    await until("the saved data", () => browser.page.evaluate(() => Module.mivoraSaved()), { seconds: 20 });
    await browser.page.reload();
    await toTitleAndTap(browser.page, ON_TITLE_MS);
    await writeProfile(browser.page, path.join(enginesDir, `${engine}-repeat.data`));
  } finally {
    await browser.close();
    await served.close();
    fs.rmSync(held, { recursive: true, force: true });
  }
}

if (enginesFlag === "--engines-dir" && enginesDir) {
  fs.mkdirSync(enginesDir, { recursive: true });
  for (const engine of otherEngines()) {
    // The record is what the split guesses from: an engine that stumbles leaves its guesses out
    // (and the browser rounds then see its start call into the second part) rather than the build.
    await recordIn(engine).catch((error) => console.error(`start_profile: no record in ${engine}: ${error.message}`));
  }
}

const { child: server, address: url } = await serve(site);
const dataDir = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-profile-"));
const flags = ["--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
  "--disable-component-update", "--disable-sync", "--mute-audio"];
if (process.getuid && process.getuid() === 0) {
  flags.push("--no-sandbox");
}
let context;
try {
  context = await chromium.launchPersistentContext(dataDir, {
    executablePath: execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim(),
    headless: true, args: flags, serviceWorkers: "block",
    viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true, hasTouch: true,
  });
  await context.route((address) => address.hostname !== "127.0.0.1",
    (route) => route.fulfill({ status: 204, body: "" }));
  // Held, never answered: the questions' scene waits for it.
  await context.route(/\/question\.[0-9a-f]+\.pack$/, () => {});
  const page = context.pages()[0] || await context.newPage();
  const cdp = await context.newCDPSession(page);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: PHONE_CPU_SLOWDOWN });
  await page.goto(url);
  await toTitleAndTap(page, 0);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await writeProfile(page, firstOut);
  // Saved before the reload, so the second visit reads what the first one kept.
  await page.evaluate(() => Module.mivoraPersist(true));
  await until("the saved data", () => page.evaluate(() => Module.mivoraSaved()), { seconds: 20 });
  await page.reload();
  await toTitleAndTap(page, ON_TITLE_MS);
  await writeProfile(page, repeatOut);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: PHONE_CPU_SLOWDOWN });
  await page.reload();
  await toTitleAndTap(page, ON_TITLE_MS);
  await cdp.send("Emulation.setCPUThrottlingRate", { rate: 1 });
  await writeProfile(page, slowRepeatOut);
} finally {
  if (context) {
    await context.close();
  }
  server.kill();
  fs.rmSync(dataDir, { recursive: true, force: true });
}
