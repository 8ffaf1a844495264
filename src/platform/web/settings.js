// Deployment settings for the page: mivora-settings.json beside it (same origin, written by the
// site's build), whose string values become the program's environment before it starts, the way
// the desktop reads MIVORA_* variables. Without the file the app runs offline.
// Every file of a site can be downloaded by anyone, this one included: it carries addresses and
// ids only. A database token or an analytics secret found in it is not used, with one warning:
// the database's rules let a visitor add a result without a token, and analytics goes through
// the deployer's relay (analyticsRelayUrl), which adds its secret on the server.
(function () {
  var names = {
    databaseUrl: "MIVORA_DATABASE_URL",
    analyticsRelayUrl: "MIVORA_ANALYTICS_RELAY_URL",
    analyticsAppId: "MIVORA_ANALYTICS_APP_ID",
    adsFill: "MIVORA_ADS_FILL",
    shareUrl: "MIVORA_SHARE_URL",
    reviewUrl: "MIVORA_REVIEW_URL",
  };
  var secrets = ["databaseAuth", "analyticsSecret"];
  // The page has no store page to be reviewed on unless one is named, and a shared result links
  // to its own page beside this one (the site's build writes one per result).
  var folder = location.href.replace(/[?#].*$/, "").replace(/[^/]*$/, "");
  var defaults = {
    MIVORA_SHARE_URL: folder + "results/{animal}-{color}.html",
    MIVORA_REVIEW_URL: "",
  };
  // How long the program, otherwise ready, waits for the file. A phone whose line is up but carries
  // nothing would hold an installed app on its launch screen until the request gave up; after
  // this the run goes on without the file (its cloud records wait in the outbox for a run with it).
  var WAIT_MS = 500;
  Module["preRun"] = Module["preRun"] || [];
  Module["preRun"].push(function () {
    addRunDependency("mivora-settings");
    var settled = false;
    function use(settings) {
      if (settled) {
        return;
      }
      settled = true;
      clearTimeout(late);
      Object.keys(defaults).forEach(function (name) {
        ENV[name] = defaults[name];
      });
      Object.keys(names).forEach(function (key) {
        if (settings && typeof settings[key] === "string") {
          ENV[names[key]] = settings[key];
        }
      });
      var found = secrets.filter(function (key) {
        return settings && typeof settings === "object" && Object.prototype.hasOwnProperty.call(settings, key);
      });
      if (found.length) {
        Module["printErr"]("[Warning] mivora: " + found.join(" and ") + " in mivora-settings.json " +
          (found.length > 1 ? "are" : "is") + " not used: every file of the site is public. The page sends " +
          "results without a token (the database's rules allow it) and analytics through analyticsRelayUrl.");
      }
      removeRunDependency("mivora-settings");
    }
    var late = setTimeout(function () {
      Module["printErr"]("[Info] The settings file did not come within " + WAIT_MS +
                         " ms; this run goes on without it.");
      use({});
    }, WAIT_MS);
    // The page asks for the file as it opens (one round trip fewer before the start); without
    // the page's loader it is asked for here.
    (Module["mivoraSettingsRequest"] || fetch("mivora-settings.json", { cache: "no-store" }))
      .then(function (answer) { return answer.ok ? answer.json() : {}; })
      .catch(function () { return {}; })
      .then(use);
  });
})();
