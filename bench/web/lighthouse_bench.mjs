// Lighthouse's mobile audit of the built site (its default: a mid phone, the CPU slowed 4×, a
// slow 4G line, simulated), in Debian's chromium, a new profile for every run. The site is
// served as a static host serves it (tools/web/serve.py). Prints the median of the runs for the
// performance score and the timings it is made of, and the main-thread tasks Lighthouse saw.
//
//   (cd bench/web && npm ci)        once: Lighthouse, pinned in bench/web/package-lock.json
//   node bench/web/lighthouse_bench.mjs [SITE_FOLDER] [--runs 3] [--json FILE]
import { spawn, execFileSync } from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { commandLine } from "./args.mjs";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const { option, site } = commandLine(process.argv, root);
const runs = Number(option("--runs", "3"));
const jsonOut = option("--json", null);
const lighthouse = path.join(here, "node_modules/.bin/lighthouse");

function startServer() {
  const server = spawn("python3", [path.join(root, "tools/web/serve.py"), "--dir", site, "--port", "0"],
    { env: { ...process.env, MIVORA_WEB_QUIET: "1" }, stdio: ["ignore", "ignore", "pipe"] });
  return new Promise((resolve, reject) => {
    server.stderr.on("data", (chunk) => {
      const match = String(chunk).match(/serving .* on (http:\/\/127\.0\.0\.1:\d+\/)/);
      if (match) {
        resolve({ server, address: match[1] });
      }
    });
    server.on("exit", (code) => reject(new Error(`the server ended (${code})`)));
  });
}

function audit(address) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mivora-lighthouse-"));
  const flags = ["--headless=new", "--disable-gpu", "--no-first-run", "--disable-background-networking",
    "--mute-audio", `--user-data-dir=${profile}`];
  if (process.getuid && process.getuid() === 0) {
    flags.push("--no-sandbox");
  }
  try {
    const out = execFileSync(lighthouse, [address, "--output=json", "--output-path=stdout", "--quiet",
      "--only-categories=performance", `--chrome-flags=${flags.join(" ")}`],
    { env: { ...process.env, CHROME_PATH: execFileSync("sh", ["-c", "command -v chromium"], { encoding: "utf8" }).trim() },
      maxBuffer: 256 << 20, encoding: "utf8" });
    return JSON.parse(out);
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

function figures(report) {
  const audits = report.audits;
  const value = (id) => audits[id] && audits[id].numericValue;
  const tasks = ((audits["long-tasks"] || {}).details || {}).items || [];
  const requests = ((audits["network-requests"] || {}).details || {}).items || [];
  return {
    performance: Math.round(report.categories.performance.score * 100),
    fcp: value("first-contentful-paint"),
    lcp: value("largest-contentful-paint"),
    tbt: value("total-blocking-time"),
    tti: value("interactive"),
    si: value("speed-index"),
    cls: value("cumulative-layout-shift"),
    longTasks: tasks.length,
    longestTask: tasks.reduce((most, task) => Math.max(most, task.duration || 0), 0),
    requests: requests.length,
    bytes: requests.reduce((sum, r) => sum + (r.transferSize || 0), 0),
  };
}

const median = (values) => {
  const sorted = values.slice().sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

if (!fs.existsSync(lighthouse)) {
  console.error("lighthouse is not installed: (cd bench/web && npm ci)");
  process.exit(1);
}
const { server, address } = await startServer();
const all = [];
try {
  for (let run = 0; run < runs; ++run) {
    const report = audit(address);
    const f = figures(report);
    all.push(f);
    console.error(`lighthouse: run ${run + 1}: performance ${f.performance}, LCP ${(f.lcp / 1000).toFixed(2)} s, ` +
      `TBT ${Math.round(f.tbt)} ms, TTI ${(f.tti / 1000).toFixed(2)} s, ${f.longTasks} long tasks ` +
      `(longest ${Math.round(f.longestTask)} ms), ${f.requests} requests, ${(f.bytes / 1e6).toFixed(2)} MB`);
  }
} finally {
  server.kill();
}
const pick = (key) => median(all.map((f) => f[key]));
const rows = [
  ["Lighthouse mobile: performance", `${pick("performance")}`, "≥ 90"],
  ["Lighthouse mobile: largest contentful paint", `${(pick("lcp") / 1000).toFixed(2)} s`, "≤ 2.5 s"],
  ["Lighthouse mobile: total blocking time", `${Math.round(pick("tbt"))} ms`, "≤ 300 ms"],
  ["Lighthouse mobile: time to interactive", `${(pick("tti") / 1000).toFixed(2)} s`, "—"],
  ["Lighthouse mobile: first contentful paint", `${(pick("fcp") / 1000).toFixed(2)} s`, "—"],
  ["Lighthouse mobile: long tasks / the longest", `${pick("longTasks")} / ${Math.round(pick("longestTask"))} ms`,
    "none over 200 ms"],
  ["Lighthouse mobile: requests / bytes", `${pick("requests")} / ${(pick("bytes") / 1e6).toFixed(2)} MB`, "—"],
];
console.log(`| figure (median of ${runs}) | value | target |`);
console.log("| --- | --- | --- |");
rows.forEach((r) => console.log(`| ${r.join(" | ")} |`));
if (jsonOut) {
  fs.writeFileSync(jsonOut, JSON.stringify(all, null, 2));
}
