// WebKitGTK, the engine of Safari, through its WebDriver (WebKitWebDriver, Debian's
// webkit2gtk-driver) driving MiniBrowser on the run's display. Its driver speaks classic
// WebDriver only: no console of the page (the site server puts a probe in the page instead,
// driver.mjs) and no touch (its touch actions arrive as a mouse, so taps are clicks, which
// WebKit's desktop port has anyway: it offers touch events only with a touch screen).
import fs from "node:fs";
import net from "node:net";
import path from "node:path";
import { RemotePage, endProcess, started } from "./driver.mjs";
import { WebDriver } from "./webdriver.mjs";

function miniBrowser() {
  for (const lib of fs.readdirSync("/usr/lib")) {
    const candidate = path.join("/usr/lib", lib, "webkit2gtk-4.1/MiniBrowser");
    if (fs.existsSync(candidate)) {
      return candidate;
    }
  }
  throw new Error("no MiniBrowser: install libwebkit2gtk-4.1-0");
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = net.createServer();
    server.on("error", reject);
    server.listen(0, "127.0.0.1", () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

async function ready(driver, child) {
  const end = Date.now() + 20000;
  for (;;) {
    try {
      await driver.call("GET", "/status");
      return;
    } catch (error) {
      if (child.exitCode !== null || Date.now() > end) {
        throw new Error(`WebKitWebDriver did not start: ${child.output}`);
      }
      await new Promise((resolve) => setTimeout(resolve, 50));
    }
  }
}

// The window is the viewport and MiniBrowser's own bar: sized until the viewport is the phone's.
async function fitWindow(driver, phone) {
  let height = phone.height;
  for (let tries = 0; tries < 3; tries++) {
    await driver.call("POST", "/window/rect", { width: phone.width, height });
    const [width, inner] = await driver.call("POST", "/execute/sync",
      { script: "return [innerWidth, innerHeight]", args: [] });
    if (inner === phone.height) {
      if (width !== phone.width) {
        throw new Error(`the viewport is ${width} px wide, not ${phone.width}`);
      }
      return;
    }
    height += phone.height - inner;
  }
  throw new Error(`the viewport cannot be made ${phone.width}×${phone.height}`);
}

export async function open({ phone, machine }) {
  const port = await freePort();
  const child = started("WebKitWebDriver", [`--port=${port}`], { env: machine.env() });
  const driver = new WebDriver(`http://127.0.0.1:${port}`);
  try {
    await ready(driver, child);
    await driver.start({
      "webkitgtk:browserOptions": { binary: miniBrowser(), args: ["--automation"] },
      // Every address but loopback goes to a closed port.
      proxy: { proxyType: "manual", httpProxy: "127.0.0.1:9", sslProxy: "127.0.0.1:9", noProxy: ["127.0.0.1", "localhost"] },
      timeouts: { script: 120000, pageLoad: 120000 },
      // The driver's own wait for a load sometimes never ends (a reload while the service worker
      // still streams the later packs): the adapter waits for the new document itself.
      pageLoadStrategy: "none",
    });
    await fitWindow(driver, phone);
    let shown = "about:blank";
    const mouse = (x, y) => ({ type: "pointer", id: "mouse", parameters: { pointerType: "mouse" },
      actions: [{ type: "pointerMove", x, y }, { type: "pointerDown", button: 0 }, { type: "pause", duration: 50 },
        { type: "pointerUp", button: 0 }] });
    const act = async (source) => {
      await driver.call("POST", "/actions", { actions: [source] });
      await driver.call("DELETE", "/actions");
    };
    // Marks the document shown, has `go` leave it, and waits until a new one has loaded.
    const loadAfter = async (go) => {
      await driver.call("POST", "/execute/sync", { script: "window.__mivoraLeft = true;", args: [] }).catch(() => {});
      await go();
      const end = Date.now() + 120000;
      for (;;) {
        const state = await driver.call("POST", "/execute/sync",
          { script: "return window.__mivoraLeft ? 'old' : document.readyState", args: [] }).catch(() => "between");
        if (state === "complete") {
          shown = await driver.call("GET", "/url");
          return;
        }
        if (Date.now() > end) {
          throw new Error(`the page did not load: ${state}`);
        }
        await new Promise((resolve) => setTimeout(resolve, 50));
      }
    };
    const page = new RemotePage({
      navigate: (url) => loadAfter(() => driver.call("POST", "/url", { url })),
      // The reload waits for the script's answer: a document gone before it answers never does.
      reload: () => loadAfter(() => driver.call("POST", "/execute/sync",
        { script: "setTimeout(function () { location.reload(); }, 0);", args: [] })),
      run: async (source) => {
        const answer = await driver.call("POST", "/execute/async", { args: [], script:
          `var done = arguments[arguments.length - 1]; ${source}.then(function (text) { done({ text: text }); },
            function (e) { done({ error: String(e && e.message || e) }); });` });
        if (answer.error !== undefined) {
          throw new Error(answer.error);
        }
        return answer.text;
      },
      tap: (x, y) => act(mouse(x, y)),
      press: (value) => act({ type: "key", id: "keyboard", actions: [{ type: "keyDown", value }, { type: "keyUp", value }] }),
      screenshot: () => driver.call("GET", "/screenshot"),
      drainConsole: () => driver.call("POST", "/execute/sync",
        { script: "return window.__mivoraConsole ? window.__mivoraConsole.splice(0) : []", args: [] }),
      url: () => shown,
    });
    return {
      page,
      close: async () => {
        page.stop();
        await driver.end();
        await endProcess(child, 10000);
      },
    };
  } catch (error) {
    await driver.end();
    await endProcess(child);
    throw error;
  }
}
