// Talking to the app inside a page, shared by the browser rounds, the web bench and the build's
// record of the start: the site served on loopback, where an object is, the app's log, and the
// one way to wait for an object and touch it.
import { spawn } from "node:child_process";
import http from "node:http";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");

// `folder` served by tools/web/serve.py on a free loopback port, as a static host serves it:
// { child, address }.
export function serve(folder) {
  const child = spawn("python3", [path.join(root, "tools/web/serve.py"), "--dir", folder, "--port", "0"],
    { env: { ...process.env, MIVORA_WEB_QUIET: "1" }, stdio: ["ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    child.stderr.on("data", (chunk) => {
      const port = /127\.0\.0\.1:(\d+)/.exec(String(chunk));
      if (port) {
        resolve({ child, address: `http://127.0.0.1:${port[1]}/` });
      }
    });
    child.on("exit", (code) => reject(new Error(`serve.py ended (${code})`)));
  });
}

// The cloud on loopback: the database's REST face and an analytics relay in one, answering every
// PATCH and POST from any origin with an empty JSON object. { server, port, requests } once it
// listens; each request is kept as { method, url, body }.
export function cloudPeer() {
  const requests = [];
  const server = http.createServer((request, response) => {
    let body = "";
    request.on("data", (chunk) => (body += chunk));
    request.on("end", () => {
      response.setHeader("Access-Control-Allow-Origin", "*");
      response.setHeader("Access-Control-Allow-Methods", "PATCH, POST, OPTIONS");
      response.setHeader("Access-Control-Allow-Headers", "Content-Type");
      if (request.method === "OPTIONS") {
        response.writeHead(204).end();
        return;
      }
      requests.push({ method: request.method, url: request.url, body });
      response.writeHead(200, { "Content-Type": "application/json" }).end("{}");
    });
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1",
    () => resolve({ server, port: server.address().port, requests })));
}

// Where the object named by `target` (a name or a path's last segments) is, in CSS pixels;
// { error } while the program has not started, the page is between documents, or the object
// is not there.
export function locate(page, target) {
  return page.evaluate((t) => {
    if (typeof Module === "undefined" || !Module.calledRun) {
      return { error: "not started" };
    }
    return JSON.parse(Module.ccall("mivora_locate", "string", ["string"], [t]));
  }, target).catch((error) => ({ error: String(error.message || error) }));
}

// The app's log lines from line `from` on. The console shows only warnings and errors; the
// page keeps every line.
export function pageLog(page, from) {
  return page.evaluate((start) => (typeof Module !== "undefined" && Module.mivoraLog
    ? Module.mivoraLog(start) : []), from).catch(() => []);
}

// What a person does next on whatever is on screen, in the order a person would see it: the
// ad's close button while an ad covers the screen, the review's "later", a message's close,
// the first answer of whichever control is up, then the taps through the reveal.
export const steps = [
  { target: "AdCloseButton", when: "AdCard" },
  { target: "ReviewWindow/LaterButton" },
  { target: "MessageWindow/CloseButton" },
  { target: "AnswerTwo/Answer0", answer: true },
  { target: "AnswerFour/Answer0", answer: true },
  { target: "AnswerTwelve/Answer0", answer: true },
  { target: "TapMessage" },
  { target: "TouchArea" },
];

// Runs `check` every `every` ms until it gives something truthy, and returns that. After
// `seconds` it throws, naming what it waited for and adding what `explain` says (a caller's
// screenshot and last log lines). `beforeEach` runs before every check (a caller's log pull).
export async function until(what, check, { seconds = 15, every = 50, beforeEach, explain } = {}) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    if (beforeEach) {
      await beforeEach();
    }
    const value = await check();
    if (value) {
      return value;
    }
    if (Date.now() > end) {
      const more = explain ? await explain() : "";
      throw new Error(`gave up waiting for ${what}${more ? "; " + more : ""}`);
    }
    await new Promise((done) => setTimeout(done, every));
  }
}

// Until the object is there; where it is. Takes the options of `until`.
export function waitFor(page, target, options = {}) {
  return until(target, async () => {
    const where = await locate(page, target);
    return where.error ? null : where;
  }, options);
}

// Where the object comes to rest: located again every `every` ms until two readings agree
// (answer buttons slide in), at most `tries` times. Null when it went away meanwhile.
export async function still(page, target, { every = 60, tries = 40 } = {}) {
  let last = await locate(page, target);
  if (last.error) {
    return null;
  }
  for (let i = 0; i < tries; i++) {
    await page.waitForTimeout(every);
    const now = await locate(page, target);
    if (now.error) {
      return null;
    }
    if (Math.abs(now.x - last.x) < 0.5 && Math.abs(now.y - last.y) < 0.5) {
      break;
    }
    last = now;
  }
  return last;
}

// A real touch at the object's centre once it stands still; false when it went away first.
export async function tapWhenStill(page, target, options = {}) {
  const where = await still(page, target, options);
  if (!where) {
    return false;
  }
  await page.touchscreen.tap(where.x, where.y);
  return true;
}

// Waits for the object (the options of `until`), lets it finish its entrance for `pause` ms
// when asked, and touches it once it stands still; throws when it went away first.
export async function tap(page, target, { pause = 0, every, tries, ...waiting } = {}) {
  await waitFor(page, target, waiting);
  if (pause > 0) {
    await page.waitForTimeout(pause);
  }
  if (!(await tapWhenStill(page, target, { every, tries }))) {
    throw new Error(`${target} went away before it could be tapped`);
  }
}
