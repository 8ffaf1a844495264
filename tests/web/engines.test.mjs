// The phone app in every browser engine: Chromium, Firefox ESR and WebKitGTK (Safari's engine),
// each at a phone's size, through the one driver of tests/web/engines/driver.mjs. Each engine
// opens the site a static host serves, wakes the sound with the first tap (and the title's music,
// asked for before, then plays), plays a whole diagnosis by taps to the result's detail, reloads
// five times keeping the user, the count of diagnoses, the screenshot's bytes and the outbox, and
// starts with the host gone from what the service worker keeps.
//
//   MIVORA_WEB_SITE     the built site (default: build-web/site)
//   MIVORA_WEB_SHOTS    where screenshots and logs go (default: build-web/shots)
//   MIVORA_WEB_ENGINES  which engines play, a comma list (default: chromium,firefox,webkit)
import { after, before, describe, test } from "node:test";
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chosenEngines, launch, serveSite } from "./engines/driver.mjs";
import { locate, pageLog, steps, tapWhenStill, until as untilIn, waitFor as waitForIn } from "./app.mjs";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const built = path.resolve(process.env.MIVORA_WEB_SITE || path.join(root, "build-web/site"));
const shots = path.resolve(process.env.MIVORA_WEB_SHOTS || path.join(root, "build-web/shots"));
const folder = "/mivora-data";

// What the data folder holds that a reload must keep: the screenshots with their bytes' digest,
// and the names of everything at its top (the outbox among them, and no file set aside).
function keptFiles(dataFolder) {
  const digest = (bytes) => {
    let hash = 0x811c9dc5;
    for (let i = 0; i < bytes.length; i++) {
      hash = Math.imul(hash ^ bytes[i], 0x01000193) >>> 0;
    }
    return `${bytes.length} bytes, fnv ${hash.toString(16)}`;
  };
  const names = (at) => FS.readdir(at).filter((name) => name !== "." && name !== "..").sort();
  const captures = {};
  if (FS.analyzePath(dataFolder + "/Capture").exists) {
    for (const name of names(dataFolder + "/Capture")) {
      captures[name] = digest(FS.readFile(dataFolder + "/Capture/" + name));
    }
  }
  const outbox = FS.analyzePath(dataFolder + "/outbox.db");
  return { top: names(dataFolder), captures, outboxBytes: outbox.exists ? FS.stat(dataFolder + "/outbox.db").size : 0 };
}

// The loudest sample the program's sound sends out over about a second: above zero once music
// plays. The analyser listens beside the speakers, on the node the program fills.
function loudness() {
  const audio = Module.SDL2 && Module.SDL2.audio;
  if (!audio || !audio.scriptProcessorNode) {
    return 0;
  }
  const analyser = Module.SDL2.audioContext.createAnalyser();
  analyser.fftSize = 2048;
  audio.scriptProcessorNode.connect(analyser);
  const samples = new Float32Array(analyser.fftSize);
  let loudest = 0;
  return new Promise((resolve) => {
    let looks = 0;
    const look = setInterval(() => {
      analyser.getFloatTimeDomainData(samples);
      samples.forEach((s) => { loudest = Math.max(loudest, Math.abs(s)); });
      if (++looks >= 20) {
        clearInterval(look);
        audio.scriptProcessorNode.disconnect(analyser);
        resolve(loudest);
      }
    }, 50);
  });
}

// The screenshot's top and bottom two rows and left and right two columns: how much of each is
// near black (the title has none at its edges).
async function edgeRows(png) {
  const picture = new Image();
  picture.src = "data:image/png;base64," + png;
  await picture.decode();
  const canvas = document.createElement("canvas");
  canvas.width = picture.naturalWidth;
  canvas.height = picture.naturalHeight;
  const context = canvas.getContext("2d");
  context.drawImage(picture, 0, 0);
  const { width, height } = canvas;
  const lines = [["top", 0, 0, width, 1], ["top+1", 0, 1, width, 1], ["bottom", 0, height - 1, width, 1],
    ["bottom-1", 0, height - 2, width, 1], ["left", 0, 0, 1, height], ["right", width - 1, 0, 1, height]];
  return lines.map(([name, x, y, w, h]) => {
    const data = context.getImageData(x, y, w, h).data;
    let dark = 0;
    for (let i = 0; i < data.length; i += 4) {
      dark += data[i] + data[i + 1] + data[i + 2] < 60 ? 1 : 0;
    }
    return { name, dark: dark > (w * h) / 2 };
  });
}

for (const engine of chosenEngines()) {
  describe(`in ${engine}`, { concurrency: false }, () => {
    let browser, page, site;
    const state = { logs: [], pulled: 0, console: [], kept: null };

    before(async () => {
      assert.ok(fs.existsSync(path.join(built, "index.html")), `no site at ${built}: run scripts/web build`);
      fs.mkdirSync(shots, { recursive: true });
      site = await serveSite(built, { probe: engine === "webkit" });
      browser = await launch(engine);
      page = browser.page;
      page.on("console", (message) => state.console.push(`${message.type()}: ${message.text()}`));
    });

    after(async () => {
      fs.writeFileSync(path.join(shots, `${engine}-log.txt`), state.logs.join("\n") + "\n");
      fs.writeFileSync(path.join(shots, `${engine}-console.log`), state.console.join("\n") + "\n");
      await browser?.close();
      await site?.close();
    });

    // The app's log of the page shown; a new document starts it afresh.
    async function pullLog() {
      const fresh = await pageLog(page, state.pulled);
      state.pulled += fresh.length;
      state.logs.push(...fresh);
    }

    const waiting = (seconds) => ({
      seconds,
      every: 100,
      beforeEach: pullLog,
      explain: async () => {
        await page.screenshot({ path: path.join(shots, `${engine}-failure.png`) }).catch(() => {});
        return `${engine}; last log lines:\n${state.logs.slice(-15).join("\n")}`;
      },
    });
    const until = (what, check, seconds = 20) => untilIn(what, check, waiting(seconds));
    const waitFor = (target, seconds = 20) => waitForIn(page, target, waiting(seconds));

    // The page's log from here on: the lines of the document about to open.
    function newDocument() {
      state.pulled = 0;
      return state.logs.length;
    }

    async function logLine(pattern, from, seconds = 20) {
      const found = () => state.logs.slice(from).find((line) => pattern.test(line));
      await until(`a log line like ${pattern}`, async () => found(), seconds);
      return found();
    }

    // The user as the title read it: its id and its count of diagnoses.
    async function user(from) {
      const id = (await logLine(/Id: [-0-9a-f]{36}/, from)).match(/Id: ([-0-9a-f]{36})/)[1];
      const count = Number((await logLine(/ExeCount: \d+/, from)).match(/ExeCount: (\d+)/)[1]);
      return { id, count };
    }

    // The page at rest: the later screens' packs in.
    function settled(from) {
      return logLine(/Resources arrived: result/, from, 60);
    }

    function saved() {
      return until("the data folder saved to IndexedDB", () => page.evaluate(() => Module.mivoraSaved()));
    }

    // What must not happen at a start: the saved data unread or set aside, or a call into the
    // program's second part before it is in (the page stands still to read it, and offline in
    // WebKit it cannot).
    function startFaults(from) {
      return state.logs.slice(from).filter((line) =>
        /could not be read|is damaged|was not read|placeholder function called/.test(line));
    }

    test("the title comes up at a phone's size; the first tap wakes the sound and the title's music plays", async () => {
      const from = newDocument();
      await page.goto(site.address);
      await waitFor("PlayButton", 60);
      const canvas = await page.evaluate(() => {
        const box = Module.canvas.getBoundingClientRect();
        return { css: [Math.round(box.width), Math.round(box.height)], buffer: [Module.canvas.width, Module.canvas.height] };
      });
      const phone = browser.phone;
      assert.deepEqual(canvas.css, [phone.width, phone.height]);
      assert.deepEqual(canvas.buffer, [phone.width * phone.scale, phone.height * phone.scale]);
      state.user = await user(from);
      assert.equal(state.user.count, 0, "a new user");
      assert.deepEqual(startFaults(from), []);
      await page.waitForTimeout(500);
      const rows = await page.evaluate(edgeRows, (await page.screenshot({ path: path.join(shots, `${engine}-title.png`) }))
        .toString("base64"));
      assert.deepEqual(rows.filter((row) => row.dark), [], `no black row at the edges: ${JSON.stringify(rows)}`);

      // A tap where the title has nothing to press.
      await page.touchscreen.tap(phone.width * 0.1, phone.height * 0.05);
      await until("the sound running", () => page.evaluate(() =>
        Boolean(Module.SDL2 && Module.SDL2.audioContext && Module.SDL2.audioContext.state === "running")), 10);
      const loudest = await until("the title's music", async () => {
        const level = await page.evaluate(loudness);
        return level > 0.001 ? level : null;
      }, 10);
      console.log(`${engine}: the title's music peaks at ${loudest.toFixed(3)} after the first tap`);
    });

    async function nextStep() {
      for (const step of steps) {
        if (!(await locate(page, step.when || step.target)).error && !(await locate(page, step.target)).error) {
          return step;
        }
      }
      return null;
    }

    test("a whole diagnosis by taps reaches the result's detail and keeps its screenshot", async () => {
      await tapWhenStill(page, "PlayButton");
      await waitFor("QuestionPanel", 20);
      let answers = 0;
      for (let taps = 0; (await locate(page, "ResultDetail/LineButton")).error; taps++) {
        assert.ok(taps < 120, `the detail comes within 120 taps (${answers} answers)`);
        const step = await until("something to tap", nextStep, 40);
        await pullLog();
        const clicks = state.logs.filter((line) => line.includes("Play: Sounds/se_click")).length;
        if (!(await tapWhenStill(page, step.target, { every: 80, tries: 40 }))) {
          continue;
        }
        if (step.answer) {
          try {
            await until("the click of the answer", async () =>
              state.logs.filter((line) => line.includes("Play: Sounds/se_click")).length > clicks, 5);
            answers++;
          } catch {
            continue;
          }
        }
        await page.waitForTimeout(200);
      }
      assert.equal(answers, 23, "three profile questions and twenty from the tables");
      assert.match(await logLine(/ColorType: \w+, AnimalType: \w+/, 0), /ColorType/);
      await until("the screenshot file", () => page.evaluate((at) =>
        FS.analyzePath(at + "/Capture").exists && FS.readdir(at + "/Capture").some((n) => /^tavelin_1\.png$/.test(n)), folder));
      await page.waitForTimeout(800);
      await page.screenshot({ path: path.join(shots, `${engine}-result.png`) });
      await saved();
      state.kept = await page.evaluate(keptFiles, folder);
      const shot = state.kept.captures["tavelin_1.png"];
      assert.ok(shot && Number(shot.split(" ")[0]) > 50000, `the screenshot holds the result screen: ${shot}`);
      assert.ok(state.kept.top.includes("outbox.db") && state.kept.outboxBytes > 0, JSON.stringify(state.kept));
    });

    test("five reloads keep the user, the count of diagnoses, the screenshot's bytes and the outbox", async () => {
      assert.ok(state.kept, "the diagnosis was played");
      for (let reload = 1; reload <= 5; reload++) {
        const from = newDocument();
        await page.reload();
        await waitFor("PlayButton", 60);
        assert.deepEqual(await user(from), { id: state.user.id, count: 1 }, `reload ${reload}: the same user, one diagnosis`);
        const kept = await page.evaluate(keptFiles, folder);
        assert.deepEqual(kept.captures, state.kept.captures, `reload ${reload}: the screenshot as it was`);
        assert.deepEqual(kept.top.filter((name) => name.includes(".corrupt-")), [], `reload ${reload}: nothing set aside`);
        assert.ok(kept.top.includes("outbox.db") && kept.outboxBytes > 0, `reload ${reload}: ${JSON.stringify(kept)}`);
        assert.deepEqual(startFaults(from), [], `reload ${reload}`);
      }
    });

    test("with the host gone, the app starts from what the service worker keeps, as the same user", async () => {
      await until("the service worker in control", () => page.evaluate(() =>
        Boolean(navigator.serviceWorker && navigator.serviceWorker.controller)), 60);
      await settled(0);
      await saved();
      await site.offline(true);
      try {
        const from = newDocument();
        await page.reload();
        await waitFor("PlayButton", 60);
        assert.deepEqual(await user(from), { id: state.user.id, count: 1 });
        await page.screenshot({ path: path.join(shots, `${engine}-offline.png`) });
      } finally {
        await site.offline(false);
      }
    });
  });
}
