// Chromium through Playwright, whose page is the original of the driver's page (driver.mjs):
// Debian's chromium, headless, as a phone with touch. Every address but loopback is answered
// here with nothing.
import { execFileSync } from "node:child_process";
import { chromium } from "playwright-core";

export async function open({ phone }) {
  const executablePath = execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim();
  const browser = await chromium.launch({ executablePath,
    args: ["--no-sandbox", "--mute-audio", "--autoplay-policy=user-gesture-required"] });
  const context = await browser.newContext({ viewport: { width: phone.width, height: phone.height },
    deviceScaleFactor: phone.scale, isMobile: true, hasTouch: true });
  await context.route((url) => url.hostname !== "127.0.0.1", (route) => route.fulfill({ status: 204, body: "" }));
  const page = await context.newPage();
  return { page, close: () => browser.close() };
}
