// Talking to the app inside a page, shared by the browser rounds.

// Where the object named by `target` (a name or a path's last segments) is, in CSS pixels;
// { error } while the program has not started or the object is not there.
export function locate(page, target) {
  return page.evaluate((t) => {
    if (typeof Module === "undefined" || !Module.calledRun) {
      return { error: "not started" };
    }
    return JSON.parse(Module.ccall("mivora_locate", "string", ["string"], [t]));
  }, target);
}

// The app's log lines from line `from` on. The console shows only warnings and errors; the
// page keeps every line.
export function pageLog(page, from) {
  return page.evaluate((start) => (typeof Module !== "undefined" && Module.mivoraLog
    ? Module.mivoraLog(start) : []), from).catch(() => []);
}
