// One driver for the browser rounds in every engine: Chromium (Playwright), Firefox (WebDriver
// BiDi, tests/web/engines/firefox.mjs) and WebKitGTK (W3C WebDriver, webkit.mjs). Each adapter
// gives a page object with the part of Playwright's Page that the rounds use, so a round written
// against Playwright runs in all three when it keeps to it:
//
//   await page.goto(url)                 loads the address, settles at its load event
//   await page.reload()                  loads the page shown again, likewise
//   await page.evaluate(fn, arg)         fn(arg) in the page, awaited; fn a function or an
//                                        expression's text; arg and the result travel as JSON
//   await page.touchscreen.tap(x, y)     a trusted tap at CSS pixels of the viewport: a touch
//                                        where the engine has touch (Chromium, Firefox), a mouse
//                                        click where it has none (WebKitGTK turns touch into mouse)
//   await page.keyboard.press(key)       a trusted key press: "Enter", "Escape", "Tab",
//                                        "Backspace", " ", "ArrowUp"... or one character
//   await page.screenshot({ path })      the viewport as PNG, written to path when given; the bytes
//   await page.waitForTimeout(ms)
//   page.on("console", (m) => ...)       each console message, m.type() and m.text();
//                                        WebKitGTK's WebDriver has no console: there a probe
//                                        script the site server puts first in the page collects
//                                        them (serveSite's `probe`), read as the round goes on
//   page.url()
//
// Beside the page: launch(engine, { phone, sound }) → { engine, page, phone, close() } starts the
// browser at a phone's size (Firefox and WebKitGTK under an Xvfb display of their own, with a
// sound server of their own so that the page's audio can run, unless sound is false); serveSite(folder, { probe }) serves a copy of a
// built site the way a static host does (tools/web/serve.py), and offline(true/false) takes the
// host away and back on the same address, the way a phone loses its network.
import { spawn } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");

export const engineNames = ["chromium", "firefox", "webkit"];

// The engines a run plays: MIVORA_WEB_ENGINES (a comma list), else all three.
export function chosenEngines() {
  const asked = (process.env.MIVORA_WEB_ENGINES || engineNames.join(",")).split(",").map((e) => e.trim())
    .filter(Boolean);
  for (const name of asked) {
    if (!engineNames.includes(name)) {
      throw new Error(`no engine named ${name}: ${engineNames.join(", ")}`);
    }
  }
  return asked;
}

// A phone's screen in each engine. MiniBrowser's window goes no narrower than 447 px, and
// Xvfb's screen has one device pixel per CSS pixel there.
export const phones = {
  chromium: { width: 390, height: 844, scale: 2 },
  firefox: { width: 390, height: 844, scale: 2 },
  webkit: { width: 447, height: 844, scale: 1 },
};

export async function launch(engine, options = {}) {
  const adapter = await import(`./${engine}.mjs`);
  const phone = options.phone || phones[engine];
  const machine = engine === "chromium" ? null : await Machine.start({ sound: options.sound !== false });
  try {
    const opened = await adapter.open({ phone, machine, ...options });
    return {
      engine,
      page: opened.page,
      phone,
      display: machine?.display,
      async close() {
        await opened.close().catch(() => {});
        await machine?.stop();
      },
    };
  } catch (error) {
    await machine?.stop();
    throw error;
  }
}

// --- the machine: a display and a sound server of the run's own ----------------------------

// Started child processes, ended by their own ids when the round ends, and by this process's end
// however it comes (a round that was stopped leaves no display, sound server or browser behind).
const children = new Set();
process.on("exit", () => {
  for (const child of children) {
    child.kill("SIGKILL");
  }
});
for (const signal of ["SIGINT", "SIGTERM"]) {
  process.once(signal, () => process.exit(130));
}

function started(command, args, options = {}) {
  const child = spawn(command, args, { stdio: ["ignore", "pipe", "pipe"], ...options });
  children.add(child);
  child.on("exit", () => children.delete(child));
  child.output = "";
  const keep = (chunk) => {
    child.output = (child.output + chunk).slice(-20000);
  };
  child.stdout?.on("data", keep);
  child.stderr?.on("data", keep);
  child.ended = new Promise((resolve) => child.on("exit", resolve));
  return child;
}

export async function endProcess(child, graceMs = 3000) {
  if (!child || child.exitCode !== null || child.signalCode !== null) {
    return;
  }
  child.kill("SIGTERM");
  const ended = await Promise.race([child.ended.then(() => true),
    new Promise((resolve) => setTimeout(() => resolve(false), graceMs))]);
  if (!ended) {
    child.kill("SIGKILL");
    await child.ended;
  }
}

export class Machine {
  static async start({ sound = true } = {}) {
    const machine = new Machine();
    machine.folder = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-engine-"));
    try {
      await machine.startDisplay();
      if (sound) {
        await machine.startSound();
      }
    } catch (error) {
      await machine.stop();
      throw error;
    }
    return machine;
  }

  // Xvfb picks a free display itself and writes its number to the pipe it is given.
  async startDisplay() {
    this.xvfb = started("Xvfb", ["-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
      { stdio: ["ignore", "pipe", "pipe", "pipe"] });
    const number = await new Promise((resolve, reject) => {
      let text = "";
      this.xvfb.stdio[3].on("data", (chunk) => {
        text += chunk;
        if (/\n/.test(text)) {
          resolve(text.trim());
        }
      });
      this.xvfb.on("exit", (code) => reject(new Error(`Xvfb ended (${code}): ${this.xvfb.output}`)));
    });
    this.display = `:${number}`;
  }

  // A sound server with one sink that plays into nothing: the browsers' audio then has a device
  // and its context can run, as on a phone. Its socket is in the run's own folder, so it meets
  // no other sound server of the machine.
  async startSound() {
    const runtime = path.join(this.folder, "pulse");
    fs.mkdirSync(runtime, { mode: 0o700 });
    this.pulseSocket = path.join(runtime, "native");
    const env = { ...process.env, PULSE_RUNTIME_PATH: runtime, XDG_RUNTIME_DIR: runtime, HOME: this.folder };
    this.pulse = started("pulseaudio", ["--daemonize=no", "-n", "--exit-idle-time=-1", "--disallow-exit",
      "--use-pid-file=no", "--disable-shm=true", "--log-target=stderr",
      "-L", "module-null-sink sink_name=mivora",
      "-L", `module-native-protocol-unix socket=${this.pulseSocket} auth-anonymous=1`], { env });
    const end = Date.now() + 15000;
    while (!fs.existsSync(this.pulseSocket)) {
      if (this.pulse.exitCode !== null || Date.now() > end) {
        throw new Error(`the sound server did not start: ${this.pulse.output}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }

  // What a browser started on this machine needs in its environment.
  env() {
    const sound = this.pulseSocket ? { PULSE_SERVER: `unix:${this.pulseSocket}`, PULSE_COOKIE: path.join(this.folder, "no-cookie") }
      : {};
    return { ...process.env, DISPLAY: this.display, ...sound };
  }

  async stop() {
    await endProcess(this.pulse);
    await endProcess(this.xvfb);
    fs.rmSync(this.folder, { recursive: true, force: true });
  }
}

// --- the site ------------------------------------------------------------------------------

// The console probe, first in the page where the engine's driver cannot hear the console: it
// keeps each message (and each page error and refused resource, as the other engines report
// them) until the adapter reads them.
const probeFile = "mivora-console-probe.js";
const probeSource = `(function () {
  var kept = window.__mivoraConsole = [];
  ["log", "info", "warn", "error", "debug"].forEach(function (type) {
    var original = console[type];
    console[type] = function () {
      var text = Array.prototype.map.call(arguments, function (a) {
        if (typeof a === "string") { return a; }
        try { return JSON.stringify(a); } catch (e) { return String(a); }
      }).join(" ");
      kept.push({ type: type === "warn" ? "warning" : type, text: text });
      return original.apply(console, arguments);
    };
  });
  window.addEventListener("error", function (event) {
    kept.push({ type: "error", text: event.message || ("failed to load " + (event.target && event.target.src)) });
  }, true);
  window.addEventListener("unhandledrejection", function (event) {
    kept.push({ type: "error", text: "Uncaught (in promise) " + (event.reason && event.reason.message || event.reason) });
  });
  document.addEventListener("securitypolicyviolation", function (event) {
    kept.push({ type: "error", text: "Refused by the Content Security Policy: " + event.violatedDirective + " " + event.blockedURI });
  });
})();
`;

// A copy of the built site served by tools/web/serve.py on loopback: { address, offline(on), close() }.
export async function serveSite(folder, { probe = false } = {}) {
  const copy = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-site-"));
  fs.cpSync(folder, copy, { recursive: true });
  if (probe) {
    const index = path.join(copy, "index.html");
    const page = fs.readFileSync(index, "utf8");
    fs.writeFileSync(index, page.replace(/<head>/i, `<head>\n<script src="${probeFile}"></script>`));
    fs.writeFileSync(path.join(copy, probeFile), probeSource);
    // The host would send the precompressed page, which has no probe.
    for (const suffix of [".br", ".gz"]) {
      fs.rmSync(index + suffix, { force: true });
    }
  }
  const site = { folder: copy, server: null, port: 0 };
  site.start = async () => {
    const child = started("python3", [path.join(root, "tools/web/serve.py"), "--dir", copy, "--port", String(site.port)],
      { env: { ...process.env, MIVORA_WEB_QUIET: "1" } });
    const port = await new Promise((resolve, reject) => {
      const look = () => {
        const found = /127\.0\.0\.1:(\d+)/.exec(child.output);
        if (found) {
          resolve(Number(found[1]));
        }
      };
      child.stderr.on("data", look);
      child.on("exit", (code) => reject(new Error(`serve.py ended (${code}): ${child.output}`)));
    });
    site.server = child;
    site.port = port;
    site.address = `http://127.0.0.1:${port}/`;
  };
  site.offline = async (off) => {
    if (off) {
      await endProcess(site.server);
      site.server = null;
    } else if (!site.server) {
      await site.start();
    }
  };
  site.close = async () => {
    await endProcess(site.server);
    fs.rmSync(copy, { recursive: true, force: true });
  };
  await site.start();
  return site;
}

// --- the page that the remote adapters share --------------------------------------------------

// Keys as WebDriver names them.
const keyCodes = { Enter: "\uE007", Escape: "\uE00C", Tab: "\uE004", Backspace: "\uE003", Space: " ",
  ArrowLeft: "\uE012", ArrowUp: "\uE013", ArrowRight: "\uE014", ArrowDown: "\uE015", Home: "\uE011", End: "\uE010",
  PageUp: "\uE00E", PageDown: "\uE00F", Shift: "\uE008", Control: "\uE009", Alt: "\uE00A" };

export function keyValue(key) {
  if (keyCodes[key]) {
    return keyCodes[key];
  }
  if ([...key].length !== 1) {
    throw new Error(`no such key: ${key}`);
  }
  return key;
}

// fn(arg) as a script whose value, once awaited, is its result as JSON text.
export function evaluationSource(fn, arg) {
  const call = typeof fn === "function" ? `(${fn.toString()})(${JSON.stringify(arg === undefined ? null : arg)})`
    : `(${fn})`;
  return `Promise.resolve().then(() => ${call}).then((value) => JSON.stringify({ undefined: value === undefined, value }))`;
}

export function evaluationResult(text) {
  const answer = JSON.parse(text);
  return answer.undefined ? undefined : answer.value;
}

// A console message in Playwright's shape.
export function consoleMessage(type, text) {
  return { type: () => type, text: () => text };
}

// The page over a remote protocol. `remote` gives: navigate(url), reload(), run(source) (the
// value of an evaluationSource's promise), tap(x, y), press(value), screenshot() (base64 PNG),
// url(), and optionally drainConsole() (messages kept in the page since the last call).
export class RemotePage {
  constructor(remote) {
    this.remote = remote;
    this.listeners = { console: [] };
    this.touchscreen = { tap: (x, y) => this.remote.tap(Math.round(x), Math.round(y)) };
    this.keyboard = { press: (key) => this.remote.press(keyValue(key)) };
    if (remote.drainConsole) {
      this.drainTimer = setInterval(() => this.drain(), 250);
      this.drainTimer.unref();
    }
  }

  on(event, listener) {
    if (!this.listeners[event]) {
      throw new Error(`this driver's page has no "${event}" event`);
    }
    this.listeners[event].push(listener);
    return this;
  }

  emitConsole(type, text) {
    for (const listener of this.listeners.console) {
      listener(consoleMessage(type, text));
    }
  }

  async drain() {
    if (!this.remote.drainConsole || this.draining) {
      return;
    }
    this.draining = true;
    try {
      for (const message of await this.remote.drainConsole().catch(() => [])) {
        this.emitConsole(message.type, message.text);
      }
    } finally {
      this.draining = false;
    }
  }

  async goto(url) {
    await this.drain();
    await this.remote.navigate(url);
    await this.drain();
  }

  async reload() {
    await this.drain();
    await this.remote.reload();
    await this.drain();
  }

  async evaluate(fn, arg) {
    return evaluationResult(await this.remote.run(evaluationSource(fn, arg)));
  }

  async screenshot({ path: file } = {}) {
    const bytes = Buffer.from(await this.remote.screenshot(), "base64");
    if (file) {
      fs.writeFileSync(file, bytes);
    }
    return bytes;
  }

  waitForTimeout(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
  }

  url() {
    return this.remote.url();
  }

  stop() {
    clearInterval(this.drainTimer);
  }
}

export { started };
