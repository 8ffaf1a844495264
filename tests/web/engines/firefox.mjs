// Firefox ESR over WebDriver BiDi, the protocol it speaks itself: Debian's firefox-esr on the
// run's display, with a profile of its own that turns touch events on (a desktop without a
// touch screen has them off) and sends every address but loopback to a closed port.
import fs from "node:fs";
import path from "node:path";
import { Bidi } from "./bidi.mjs";
import { RemotePage, endProcess, started } from "./driver.mjs";

const preferences = {
  "dom.w3c_touch_events.enabled": 1,
  "network.proxy.type": 1,
  "network.proxy.http": "127.0.0.1",
  "network.proxy.http_port": 9,
  "network.proxy.ssl": "127.0.0.1",
  "network.proxy.ssl_port": 9,
  "network.proxy.share_proxy_settings": true,
  "browser.shell.checkDefaultBrowser": false,
  "datareporting.policy.dataSubmissionEnabled": false,
  "toolkit.telemetry.reportingpolicy.firstRun": false,
};

async function bidiAddress(browser) {
  const end = Date.now() + 60000;
  for (;;) {
    const found = /WebDriver BiDi listening on (ws:\/\/\S+)/.exec(browser.output);
    if (found) {
      return found[1];
    }
    if (browser.exitCode !== null || Date.now() > end) {
      throw new Error(`firefox-esr did not start its remote agent: ${browser.output.slice(-2000)}`);
    }
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

export async function open({ phone, machine }) {
  const profile = path.join(machine.folder, "firefox");
  fs.mkdirSync(profile);
  fs.writeFileSync(path.join(profile, "user.js"), Object.entries(preferences)
    .map(([name, value]) => `user_pref(${JSON.stringify(name)}, ${JSON.stringify(value)});\n`).join(""));
  const browser = started("firefox-esr", ["--remote-debugging-port=0", "--profile", profile, "--no-remote",
    "--new-instance", "about:blank"], { env: { ...machine.env(), MOZ_CRASHREPORTER_DISABLE: "1" } });
  let bidi;
  try {
    bidi = await Bidi.connect(`${await bidiAddress(browser)}/session`);
    await bidi.send("session.new", { capabilities: { alwaysMatch: { unhandledPromptBehavior: { default: "ignore" } } } });
    const { contexts } = await bidi.send("browsingContext.getTree", {});
    const context = contexts[0].context;
    await bidi.send("browsingContext.setViewport", { context, viewport: { width: phone.width, height: phone.height },
      devicePixelRatio: phone.scale });
    await bidi.send("session.subscribe", { events: ["log.entryAdded"] });
    let shown = "about:blank";
    const action = (source) => bidi.send("input.performActions", { context, actions: [source] })
      .then(() => bidi.send("input.releaseActions", { context }));
    const page = new RemotePage({
      navigate: async (url) => {
        shown = (await bidi.send("browsingContext.navigate", { context, url, wait: "complete" })).url;
      },
      reload: async () => {
        shown = (await bidi.send("browsingContext.reload", { context, wait: "complete" })).url || shown;
      },
      run: async (expression) => {
        const answer = await bidi.send("script.evaluate", { expression, target: { context }, awaitPromise: true });
        if (answer.type === "exception") {
          throw new Error(answer.exceptionDetails.text);
        }
        return answer.result.value;
      },
      tap: (x, y) => action({ type: "pointer", id: "finger", parameters: { pointerType: "touch" },
        actions: [{ type: "pointerMove", x, y }, { type: "pointerDown", button: 0 }, { type: "pause", duration: 50 },
          { type: "pointerUp", button: 0 }] }),
      press: (value) => action({ type: "key", id: "keyboard", actions: [{ type: "keyDown", value },
        { type: "keyUp", value }] }),
      screenshot: async () => (await bidi.send("browsingContext.captureScreenshot", { context })).data,
      url: () => shown,
    });
    bidi.on("log.entryAdded", (entry) => {
      const type = entry.type === "console" ? (entry.method === "warn" ? "warning" : entry.method) : "error";
      page.emitConsole(type, entry.text);
    });
    return {
      page,
      close: async () => {
        page.stop();
        await bidi.send("browser.close", {}).catch(() => {});
        bidi.close();
        await endProcess(browser, 10000);
      },
    };
  } catch (error) {
    bidi?.close();
    await endProcess(browser);
    throw error;
  }
}
