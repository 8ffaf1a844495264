// The browser build for someone who does not see the screen, uses no pointer, or zooms the page:
// a whole diagnosis played through the accessibility tree alone (find a button by its name,
// activate it, read the question and the result from the tree), and again with the keyboard
// alone; axe-core on every screen on the way; the page zoomed to 200 % and pinched, still playable.
// Debian's chromium, the site served as a static host serves it, everything else answered here.
//
// The rounds talk to the page through the helpers of app.mjs and these page methods only: goto,
// reload, evaluate, touchscreen.tap, keyboard.press, screenshot, waitForTimeout, on("console").
// What only Chromium offers (its accessibility tree and input through the DevTools protocol) is
// kept in the functions named chromium…, so the rounds can run in other engines without them.
//
//   MIVORA_WEB_SITE   the built page (default: build-web/site)
//   MIVORA_WEB_SHOTS  where screenshots go (default: build-web/shots)
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { chromium } from "playwright-core";
import { locate, pageLog, serve, tap, tapWhenStill, until, waitFor } from "./app.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = path.resolve(process.env.MIVORA_WEB_SITE || path.join(root, "build-web/site"));
const shots = path.resolve(process.env.MIVORA_WEB_SHOTS || path.join(root, "build-web/shots"));
const phone = { width: 390, height: 844 };
const axeSource = fs.readFileSync(path.join(here, "node_modules/axe-core/axe.min.js"), "utf8");

let browser, server, view;

// The site as built, with settings that name a page to review on, so the review prompt comes
// after the first diagnosis: links to every file, and a settings file of its own.
function siteWithReviewPrompt() {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-a11y-"));
  for (const name of fs.readdirSync(site)) {
    if (!name.startsWith("mivora-settings.json")) {
      fs.symlinkSync(path.join(site, name), path.join(folder, name));
    }
  }
  const settings = JSON.parse(fs.readFileSync(path.join(site, "mivora-settings.json"), "utf8"));
  settings.reviewUrl = "https://example.com/review";
  fs.writeFileSync(path.join(folder, "mivora-settings.json"), JSON.stringify(settings));
  return folder;
}

before(async () => {
  fs.mkdirSync(shots, { recursive: true });
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no page at ${site}: run scripts/web build`);
  view = siteWithReviewPrompt();
  server = await serve(view);
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  browser = await chromium.launch({ executablePath, args: ["--no-sandbox", "--mute-audio"] });
});

after(async () => {
  await browser?.close();
  server?.child.kill();
  if (view) {
    fs.rmSync(view, { recursive: true, force: true });
  }
});

// A phone's page (or the page at another zoom, `viewport` in CSS pixels) on loopback only;
// `options` are the context's own (the user's reduced-motion setting, say).
async function openPage(viewport = phone, scale = 2, options = {}) {
  const context = await browser.newContext({ viewport, deviceScaleFactor: scale, isMobile: true, hasTouch: true,
    ...options });
  await context.route((url) => url.hostname !== "127.0.0.1",
    (route) => route.fulfill({ status: 200, contentType: "text/plain", body: "intercepted" }));
  const page = await context.newPage();
  const errors = [];
  page.on("console", (message) => {
    if (message.type() === "error" && !/Firebase/.test(message.text())) {
      errors.push(message.text());
    }
  });
  await page.goto(server.address);
  await waitFor(page, "PlayButton", { seconds: 30 });
  return { context, page, errors };
}

function count(lines, text) {
  return lines.filter((line) => line.includes(text)).length;
}

// --- the mirror as the page's DOM holds it -----------------------------------------------------

// What the mirror over the canvas says now: its items in reading order (a dialog's inside it),
// the one with the focus, what its live region said last, and where each button is (CSS pixels).
function mirrored(page) {
  return page.evaluate(() => {
    const root = document.getElementById("mivora-semantics");
    const empty = { items: [], focused: null, said: "" };
    if (!root) {
      return empty;
    }
    const roles = { BUTTON: "button", H1: "heading", P: "text" };
    const live = root.lastElementChild;
    const describe = (element) => {
      const box = element.getBoundingClientRect();
      return { role: element.getAttribute("role") || roles[element.tagName] || element.tagName,
        name: (element.getAttribute("aria-label") || element.textContent).replace(/\n/g, "").trim(),
        enabled: !element.disabled, box: { x: box.x, y: box.y, width: box.width, height: box.height } };
    };
    const items = [...root.querySelectorAll("button, h1, p, [role]")].filter((e) => e !== live).map(describe);
    const focus = document.activeElement;
    return { items, focused: focus && focus !== root && root.contains(focus) ? describe(focus) : null,
      said: live.textContent };
  }).catch(() => ({ items: [], focused: null, said: "" }));
}

// The mirror once nothing on it moves: two readings a moment apart that agree.
async function resting(page) {
  let last = await mirrored(page);
  for (let tries = 0; tries < 40; tries++) {
    await page.waitForTimeout(120);
    const now = await mirrored(page);
    if (JSON.stringify(now) === JSON.stringify(last)) {
      return now;
    }
    last = now;
  }
  return last;
}

const named = (screen, role, name) => screen.items.find((i) => i.role === role && i.name === name);
const pressable = (screen, name) => screen.items.find((i) => i.role === "button" && i.enabled && i.name === name);
const questionScreen = (screen) => screen.items.some((i) => i.role === "progressbar");

// What a person does next on what the screen says, the first that applies: the ad's close button
// while an ad covers the screen, the review prompt's "later", a message's close button, the
// taps through the reveal and home from the detail; on a question, its first answer.
const ways = ["広告を閉じる", "あとで", "とじる", "タップして結果を見る！", "タップでくわしく見る", "ホーム"];
function nextPress(screen) {
  const way = ways.find((name) => pressable(screen, name));
  if (way) {
    return way;
  }
  const answer = questionScreen(screen) && screen.items.find((i) => i.role === "button" && i.enabled);
  return answer ? answer.name : null;
}

// axe-core's findings on the page as it is, the serious and critical ones.
async function axeFindings(page) {
  await page.evaluate(`window.axe || (function () { ${axeSource}\n })()`);
  return page.evaluate(async () => {
    const results = await window.axe.run(document, { resultTypes: ["violations"] });
    return results.violations.filter((v) => v.impact === "serious" || v.impact === "critical")
      .map((v) => `${v.id} (${v.impact}): ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`);
  });
}

// Runs axe once on each kind of screen the round meets: its dialog, or which roles it shows.
function axeEveryScreen(page) {
  const seen = new Set();
  const findings = [];
  return {
    findings,
    async check(screen) {
      const dialog = screen.items.find((i) => i.role === "dialog");
      const key = dialog ? `dialog ${dialog.name.slice(0, 12)}` : [...new Set(screen.items.map((i) => i.role))].join(" ") +
        ` ${screen.items.filter((i) => i.role === "button").length}`;
      if (screen.items.length === 0 || seen.has(key)) {
        return;
      }
      seen.add(key);
      for (const finding of await axeFindings(page)) {
        findings.push(`${key}: ${finding}`);
      }
    },
    screens: seen,
  };
}

// --- Chromium only: its accessibility tree through the DevTools protocol ----------------------

// The tree as a screen reader gets it: buttons (pressable or not), headings, the paragraphs'
// words, the progress bar, dialogs; each button with the DOM node an activation goes to.
async function chromiumAccessibleScreen(cdp) {
  const { nodes } = await cdp.send("Accessibility.getFullAXTree");
  const byId = new Map(nodes.map((n) => [n.nodeId, n]));
  const property = (n, name) => (n.properties || []).find((p) => p.name === name)?.value?.value;
  const words = (n) => (n.childIds || []).map((id) => byId.get(id)).filter(Boolean)
    .map((c) => (c.role?.value === "StaticText" ? c.name?.value || "" : words(c))).join("");
  const items = [];
  let said = "";
  for (const n of nodes) {
    if (n.ignored) {
      continue;
    }
    const role = n.role?.value;
    const name = (n.name?.value || "").replace(/\n/g, "").trim();
    if (property(n, "live") === "polite") {
      said = words(n).replace(/\n/g, "");
    } else if (role === "button") {
      items.push({ role, name, enabled: !property(n, "disabled"), node: n.backendDOMNodeId });
    } else if (role === "heading" || role === "dialog" || role === "progressbar" || role === "image") {
      items.push({ role: role === "image" ? "img" : role, name, enabled: true });
    } else if (role === "paragraph") {
      items.push({ role: "text", name: words(n).replace(/\n/g, "").trim(), enabled: true });
    }
  }
  return { items, said };
}

// What a screen reader's activation does: the element's own click, nothing about a pointer.
async function chromiumActivate(cdp, item) {
  const { object } = await cdp.send("DOM.resolveNode", { backendNodeId: item.node });
  await cdp.send("Runtime.callFunctionOn", { objectId: object.objectId, functionDeclaration: "function () { this.click(); }" });
  await cdp.send("Runtime.releaseObject", { objectId: object.objectId });
}

// Two fingers that spread apart over the point, from 80 to 200 pixels apart: a pinch that zooms
// the page in about two and a half times.
async function chromiumPinch(cdp, x, y) {
  const fingers = (spread) => [{ x: x - spread, y, id: 1 }, { x: x + spread, y, id: 2 }];
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(40).slice(0, 1) });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: fingers(40) });
  for (let step = 1; step <= 12; step++) {
    await cdp.send("Input.dispatchTouchEvent", { type: "touchMove", touchPoints: fingers(40 + 5 * step) });
    await new Promise((done) => setTimeout(done, 16));
  }
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// The result's names, as the master data gives them, from the log's line of it.
function resultNames(lines) {
  const line = lines.find((l) => /ColorType: \w+, AnimalType: \w+/.test(l));
  assert.ok(line, "the result was logged");
  const [, colorName, animalName] = line.match(/ColorType: (\w+), AnimalType: (\w+)/);
  const animalTypes = ["Namakemono", "Hashibirokou", "Fenneku", "Cat", "Okojo", "Okapi", "Buffalo", "Dog",
    "Monkey", "Kujira", "Iruka", "Penguin", "Kame", "Fox", "Kamonohashi", "Suzume"];
  const colorTypes = ["Book", "Glasses", "Heart", "Paker", "Barbel", "Sun"];
  const table = (name) => JSON.parse(fs.readFileSync(path.join(root, `assets/MasterData/${name}.json`), "utf8"));
  const color = table("MColorResults").find((c) => c.Id === colorTypes.indexOf(colorName) + 1).MColorName;
  const animal = table("MAnimalResults").find((a) => a.Id === animalTypes.indexOf(animalName) + 1).MAnimalName;
  return { color, animal };
}

// --- the rounds ------------------------------------------------------------------------------

test("a whole diagnosis through the accessibility tree alone: each question read before it is answered, the result heard", async () => {
  const { context, page, errors } = await openPage();
  const cdp = await context.newCDPSession(page);
  const read = () => chromiumAccessibleScreen(cdp);
  let screen = await until("診断スタート in the tree", async () => {
    const now = await read();
    return pressable(now, "診断スタート") && now;
  });
  assert.deepEqual(screen.items.filter((i) => i.role === "button").map((i) => i.name), ["リンク", "診断スタート"],
    "the help links are under the help button, not offered");
  assert.ok(named(screen, "heading", "ルネフィ どうぶつ性格診断"));
  await chromiumActivate(cdp, pressable(screen, "診断スタート"));

  const questions = [];
  const said = new Set();
  let heading = null;
  let detail = null;
  let lastQuestion = null;
  for (let presses = 0; !pressable(screen, "あとで"); presses++) {
    assert.ok(presses < 120, `the round ends within 120 activations (${questions.length} questions)`);
    screen = await until("something to press", async () => {
      const now = await read();
      const next = nextPress(now);
      if (!next || ways.includes(next)) {
        return next && now;
      }
      // A question is answered once it has been read: its words are in the tree.
      const question = now.items.find((i) => i.role === "text");
      return question && question.name !== lastQuestion && now;
    }, { seconds: 30 });
    if (screen.said) {
      said.add(screen.said);
    }
    if (!ways.includes(nextPress(screen))) {
      lastQuestion = screen.items.find((i) => i.role === "text").name;
      questions.push(lastQuestion);
    }
    if (pressable(screen, "タップでくわしく見る")) {
      heading = screen.items.find((i) => i.role === "heading");
    }
    if (pressable(screen, "ホーム")) {
      detail = screen;
    }
    if (pressable(screen, "あとで")) {
      break;
    }
    await chromiumActivate(cdp, pressable(screen, nextPress(screen)));
    await page.waitForTimeout(300);
  }
  assert.equal(questions.length, 23, "three profile questions and twenty from the tables");
  assert.equal(questions[0], "あなたの性別はどちらですか？");
  assert.ok(said.has(questions[0]), `the question is announced: ${[...said].join(" / ")}`);
  const { color, animal } = resultNames(await pageLog(page, 0));
  assert.equal(heading?.name, `${color} ${animal}`, "the result's heading");
  assert.ok(said.has(`${color} ${animal}`), "the result is announced when it appears");
  assert.ok(named(detail, "heading", `あなたのどうぶつは ${animal}`), "the detail's heading");
  assert.ok(detail.items.some((i) => i.role === "text" && i.name.startsWith(`あなたは${color}${animal}！`)),
    "the description is in the tree");
  assert.deepEqual(detail.items.filter((i) => i.role === "button").map((i) => i.name), ["ホーム", "シェア", "LINE"]);
  assert.ok(named(screen, "dialog", "レビューのお願い"), "the review prompt is a dialog, named by its title");
  assert.deepEqual(errors, []);
  await context.close();
});

test("a whole diagnosis with the keyboard alone, with calmer motion; axe finds nothing serious on any screen", async () => {
  const { context, page, errors } = await openPage(phone, 2, { reducedMotion: "reduce" });
  const axe = axeEveryScreen(page);
  const read = async () => {
    const screen = await mirrored(page);
    await axe.check(screen);
    return screen;
  };
  const press = (key) => page.keyboard.press(key);
  const soon = (what, check, seconds = 15) => until(what, async () => {
    const screen = await read();
    return check(screen) && screen;
  }, { seconds, every: 100 });
  // Tab until the button of that name has the focus.
  async function focusOn(name) {
    for (let tabs = 0; tabs < 40; tabs++) {
      const screen = await read();
      if (screen.focused?.name === name) {
        return screen;
      }
      await press("Tab");
    }
    throw new Error(`Tab never reached ${name}: ${JSON.stringify((await read()).items.map((i) => i.name))}`);
  }

  // The help row and the play guide: the dialog takes the focus, Escape closes it, the focus comes back.
  await soon("the title", (s) => pressable(s, "診断スタート"));
  await focusOn("リンク");
  await press("Enter");
  await soon("the help row out", (s) => pressable(s, "あそびかた"));
  await focusOn("あそびかた");
  await page.screenshot({ path: path.join(shots, "a11y-focus-ring.png") });
  await press("Enter");
  let screen = await soon("the play guide, with the focus", (s) => s.focused?.role === "dialog" && pressable(s, "とじる"));
  assert.ok(screen.items.some((i) => i.role === "text" && i.name.startsWith("質問の答えとして")), "the guide is read");
  await press("Escape");
  await soon("the focus back on あそびかた", (s) => !s.items.some((i) => i.role === "dialog") && s.focused?.name === "あそびかた");
  await press("Escape");
  await soon("the help row put away", (s) => !named(s, "button", "あそびかた"));

  await focusOn("診断スタート");
  await press("Enter");
  let answers = 0;
  let revealed = null;
  for (let keys = 0; ; keys++) {
    assert.ok(keys < 400, `the round ends within 400 keys (${answers} answers)`);
    screen = await soon("something to press", (s) => nextPress(s) || s.items.some((i) => i.role === "dialog"), 30);
    const next = nextPress(screen);
    if (pressable(screen, "あとで")) {
      // Escape answers the prompt with "later", as on the desktop.
      await page.screenshot({ path: path.join(shots, "a11y-review.png") });
      await press("Escape");
      await soon("the prompt gone", (s) => !named(s, "dialog", "レビューのお願い"));
      break;
    }
    if (next === "広告を閉じる" || next === "ホーム") {
      // Escape closes the ad and takes the detail home.
      await press("Escape");
      await soon("the screen after it", (s) => !pressable(s, next), 10);
      continue;
    }
    if (next === "タップして結果を見る！") {
      revealed = Date.now();
    }
    if (next === "タップでくわしく見る" && revealed) {
      revealed = Date.now() - revealed;
    }
    if (!ways.includes(next)) {
      // After an answer the focus lands on the next question's first answer by itself, once the
      // answers have come to rest; a key pressed on answers still leaving would only be heard.
      screen = await resting(page);
      if (!(screen.focused?.role === "button" && screen.focused.enabled)) {
        await press("Tab");
        continue;
      }
      const before = count(await pageLog(page, 0), "Play: Sounds/se_click");
      const answered = screen.focused;
      await press("Enter");
      await until("the click of the answer", async () => count(await pageLog(page, 0), "Play: Sounds/se_click") > before,
        { seconds: 5 });
      answers++;
      await soon("the answers leaving", (s) => !s.focused || s.focused.box.x !== answered.box.x ||
        s.focused.box.y !== answered.box.y || s.focused.name !== answered.name, 5);
      continue;
    }
    await focusOn(next);
    await press("Enter");
    await soon("the screen after it", (s) => !pressable(s, next), 15);
  }
  assert.equal(answers, 23, "three profile questions and twenty from the tables");
  const lines = await pageLog(page, 0);
  assert.ok(count(lines, "House ad closed") >= 2, "the ads were closed with Escape");
  assert.ok(revealed > 0 && revealed < 4000, `with calmer motion the reveal is over in moments (${revealed} ms)`);
  console.log(`axe-core on ${axe.screens.size} kinds of screen: ${[...axe.screens].join(" | ")}`);
  assert.ok(axe.screens.size >= 8, "axe looked at every kind of screen");
  assert.deepEqual(axe.findings, []);
  assert.deepEqual(errors, []);
  await context.close();
});

test("zoomed to 200 %, the page still fits and plays by touch; a pinch presses nothing, a double tap on a button is one tap", async () => {
  // 200 %: half the CSS pixels, twice the device pixels each.
  const zoomed = { width: phone.width / 2, height: phone.height / 2 };
  const { context, page } = await openPage(zoomed, 4);
  const fits = (screen) => screen.items.filter((i) => i.role === "button").every((i) => i.box.x >= 0 && i.box.y >= 0 &&
    i.box.x + i.box.width <= zoomed.width + 0.5 && i.box.y + i.box.height <= zoomed.height + 0.5);
  assert.ok(fits(await mirrored(page)), "every button of the title is on the page");
  await tap(page, "PlayButton");
  for (const answer of ["AnswerTwo/Answer0", "AnswerTwelve/Answer0"]) {
    await waitFor(page, answer, { seconds: 10 });
    await page.waitForTimeout(600);
    assert.ok(fits(await mirrored(page)), `every answer of ${answer} is on the page`);
    assert.ok(await tapWhenStill(page, answer), `${answer} answered by touch`);
  }
  await waitFor(page, "AnswerFour/Answer0", { seconds: 10 });
  await page.screenshot({ path: path.join(shots, "a11y-zoomed.png") });
  await context.close();

  await chromiumPinchAndDoubleTap();
});

// Chromium only: the pinch and the double tap go through the DevTools protocol's touch input.
async function chromiumPinchAndDoubleTap() {
  const { context, page } = await openPage();
  const cdp = await context.newCDPSession(page);
  const scale = () => page.evaluate(() => visualViewport.scale);
  const play = await locate(page, "PlayButton");
  const clicks = () => pageLog(page, 0).then((lines) => count(lines, "Play: Sounds/se_click"));
  await chromiumPinch(cdp, play.x, play.y);
  // Until the zoomed view stands still.
  const view = () => page.evaluate(() => [visualViewport.scale, visualViewport.offsetLeft, visualViewport.offsetTop].join());
  let before = "";
  await until("the zoom at rest", async () => {
    const now = await view();
    const rest = now === before;
    before = now;
    return rest;
  }, { every: 200 });
  assert.ok(await scale() > 1.3, `the page zoomed in: ${await scale()}`);
  assert.equal(await clicks(), 0, "the pinch over 診断スタート pressed nothing");
  assert.ok(!(await locate(page, "PlayButton")).error, "still on the title");
  await page.screenshot({ path: path.join(shots, "a11y-pinched.png") });
  // A pinch lands where its fingers take it; the taps below want the button in the zoomed view:
  // twice the size, the view's corner where the button is in it.
  await cdp.send("Emulation.setPageScaleFactor", { pageScaleFactor: 2 });
  await page.waitForTimeout(300);
  // On the zoomed page a finger lands where the button is seen (the protocol's touch points are
  // measured from the zoomed view's corner, in the page's own pixels).
  const seen = (where) => page.evaluate(([x, y]) => [x - visualViewport.offsetLeft, y - visualViewport.offsetTop],
    [where.x, where.y]);
  const visual = await seen(play);
  await page.touchscreen.tap(visual[0], visual[1]);
  await waitFor(page, "AnswerTwo/Answer0", { seconds: 10 });
  await page.waitForTimeout(800);
  const zoom = await scale();
  const answer = await locate(page, "AnswerTwo/Answer0");
  const at = await seen(answer);
  await page.touchscreen.tap(at[0], at[1]);
  await page.touchscreen.tap(at[0], at[1]);
  await waitFor(page, "AnswerTwelve/Answer0", { seconds: 10 });
  await page.waitForTimeout(1500);
  assert.equal(await scale(), zoom, "the double tap did not zoom");
  assert.ok(!(await locate(page, "AnswerTwelve/Answer0")).error, "one answer: the birth month is asked next");
  await context.close();
}
