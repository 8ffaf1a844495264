// The page's loader (written into index.html by the site builder). It downloads the program, the
// few resources it reads before it starts and then the title's, with a progress bar that follows
// the bytes, shows an error with a retry when the network fails, fetches the rest of the program
// and the later screens' resources once the title is up, in idle time, caps the drawing buffer's pixel ratio, and runs the service worker that keeps the app for
// offline starts and offers a new version on the title.
(function () {
  "use strict";
  var site = Module.mivoraSite;
  var launch = document.getElementById("launch");
  var fill = launch.querySelector(".fill");
  var note = launch.querySelector(".note");
  var retry = launch.querySelector("button");
  var updateBox = document.getElementById("update");
  var received = {}; // download key -> bytes so far
  var late = {}; // pack name -> { pack, promise, failed }
  var shownFor = null; // the keys the bar follows
  var starting = true; // the launch screen has not yet made way for the app
  var registration = null;

  // A phone at pixel ratio 3 would draw 2.25 times the pixels of ratio 2 for a sharpness nobody
  // sees at arm's length, and every frame pays for them.
  (function capPixelRatio() {
    var own = Object.getOwnPropertyDescriptor(window, "devicePixelRatio");
    var inherited = Object.getOwnPropertyDescriptor(Object.getPrototypeOf(window), "devicePixelRatio");
    var real = own || inherited;
    if (!real || !real.get) {
      return;
    }
    Object.defineProperty(window, "devicePixelRatio", {
      configurable: true,
      get: function () { return Math.min(2, real.get.call(window) || 1); },
    });
  })();

  // True when the service worker answers this page: everything is at hand, nothing on the line.
  function keptByWorker() {
    return "serviceWorker" in navigator && !!navigator.serviceWorker.controller;
  }

  // Work that the screen up now does not need waits for a moment the page has nothing else to
  // do, one piece at a time; once a scene waits for it, nothing waits any more.
  var hurried = false;
  var hurry = null;
  var hurryNow = new Promise(function (resolve) { hurry = resolve; });
  function idle() {
    if (hurried) {
      return Promise.resolve();
    }
    return Promise.race([hurryNow, new Promise(function (resolve) {
      if (typeof requestIdleCallback === "function") {
        requestIdleCallback(function () { resolve(); }, { timeout: 2000 });
      } else {
        setTimeout(resolve, 50);
      }
    })]);
  }

  function bytesOf(keys) {
    var sum = 0;
    keys.forEach(function (key) { sum += received[key] || 0; });
    return sum;
  }

  function show(keys, total) {
    shownFor = { keys: keys, total: total };
    launch.classList.remove("hidden");
    redraw();
  }

  function redraw() {
    if (!shownFor) {
      return;
    }
    var share = Math.min(1, bytesOf(shownFor.keys) / Math.max(1, shownFor.total));
    fill.style.width = (share * 100).toFixed(1) + "%";
    launch.setAttribute("aria-valuenow", String(Math.round(share * 100)));
  }

  function count(key, bytes) {
    received[key] = (received[key] || 0) + bytes;
    redraw();
  }

  function failWith(error, again) {
    console.log("Download failed: " + (error && error.message ? error.message : error));
    launch.classList.remove("hidden");
    launch.classList.add("failed");
    note.textContent = "読み込めませんでした。\n通信の状態を確かめて、もう一度お試しください。";
    retry.hidden = false;
    retry.onclick = again;
  }

  function fetchOk(url) {
    return fetch(url).then(function (response) {
      if (!response.ok) {
        throw new Error(url + ": HTTP " + response.status);
      }
      return response;
    });
  }

  // The body of url as one array of its known size, counted as it arrives.
  function download(url, key, size) {
    var pack = packNamed(key);
    received[key] = 0;
    return fetchOk(url).then(function (response) {
      var reader = response.body.getReader();
      var out = new Uint8Array(size);
      var at = 0;
      function next() {
        return reader.read().then(function (part) {
          if (part.done) {
            if (at !== size) {
              throw new Error(url + ": " + at + " of " + size + " bytes");
            }
            return out;
          }
          if (at + part.value.length > size) {
            throw new Error(url + ": longer than " + size + " bytes");
          }
          out.set(part.value, at);
          at += part.value.length;
          count(key, part.value.length);
          if (pack && Module.mivoraPictures) {
            // Each picture goes to its decoder as soon as its last byte is in, while the rest
            // of the pack still arrives.
            Module.mivoraPictures.arriving(pack, out, at);
          }
          return next();
        });
      }
      return next();
    });
  }

  // The program is compiled while it downloads, from the moment the page opens; the bytes pass
  // through a counter on the way. Kept by the service worker, it is compiled as it is instead: the
  // browser then reuses the machine code it compiled last time, which a counted copy of the bytes
  // would not let it. The runtime asks for the instance once its script is in.
  var compiled = null;
  function compileProgram() {
    var kept = keptByWorker();
    received.wasm = 0;
    compiled = fetchOk(site.wasm).then(function (response) {
      if (kept) {
        return WebAssembly.compileStreaming(response).then(function (module) {
          count("wasm", site.wasmBytes);
          return module;
        });
      }
      var counted = response.body.pipeThrough(new TransformStream({
        transform: function (chunk, sink) {
          count("wasm", chunk.length);
          if (received.wasm >= site.wasmBytes * TITLE_LEAD) {
            startTitlePack();
          }
          sink.enqueue(chunk);
        },
        flush: startTitlePack,
      }));
      return WebAssembly.compileStreaming(
        new Response(counted, { headers: { "Content-Type": "application/wasm" } }));
    });
    compiled.catch(function (error) {
      failWith(error, function () { location.reload(); });
    });
  }

  var programInstantiated;
  var programReady = new Promise(function (resolve) { programInstantiated = resolve; });
  function instantiate(imports, done) {
    // The first part calls this before each call into the rest (see tools/web/wasm_placeholders.py).
    imports.placeholder = { join: joinBeforeCall };
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        performance.mark("mivora-compiled"); // read by the bench
        done(instance, module);
        programInstantiated();
      });
    }).catch(function (error) {
      failWith(error, function () { location.reload(); });
    });
    return {};
  }

  // --- the rest of the program ---------------------------------------------------------------
  // The program ships in two parts: what the start runs, and the rest (the later screens, the
  // sound decoder, what the libraries do later). The rest is asked for once the title's pack is
  // in, while the start's own work leaves the line idle, and joins the running program as soon
  // as both are ready. The later screens' packs are handed over only after it, so their scenes
  // never start without it.
  var rest = { module: null, joined: false };
  var restJoined = Promise.resolve();

  function restImports() {
    return { primary: Module.asm };
  }

  // Settles when the rest has joined, or when this try failed: the later packs then go ahead
  // and whatever needs the rest loads it on the spot (below), while it is tried again.
  function startRest() {
    return fetchOk(site.rest).then(function (response) {
      return WebAssembly.compileStreaming(response);
    }).then(function (module) {
      rest.module = module;
      return programReady;
    }).then(function () {
      if (!rest.joined) {
        return WebAssembly.instantiate(rest.module, restImports()).then(function () { rest.joined = true; });
      }
    }).catch(function (error) {
      console.log("The rest of the program is not in yet: " + (error && error.message ? error.message : error));
      if (!rest.module) {
        setTimeout(function () {
          if (!rest.joined) {
            startRest();
          }
        }, 5000);
      }
    });
  }

  // The bytes of url, read before this returns.
  function readNow(url) {
    var request = new XMLHttpRequest();
    request.open("GET", url, false);
    request.overrideMimeType("text/plain; charset=x-user-defined");
    request.send();
    if (request.status !== 200) {
      throw new Error(url + ": HTTP " + request.status);
    }
    var text = request.responseText;
    var bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) {
      bytes[i] = text.charCodeAt(i) & 0xff;
    }
    return bytes;
  }

  // What the first part's placeholders call, with the table slot they stand for, before they call
  // what the slot holds: a no-op once the rest has joined, which fills the slots. Before, the call
  // cannot wait, so the rest joins now, read and compiled on the spot if need be.
  function joinBeforeCall(slot) {
    if (rest.joined) {
      return;
    }
    // A note for the page's log: the start ran into the rest sooner than its record said.
    Module.printErr("[Info] placeholder function called: " + slot + "; the rest joins now");
    var module = rest.module || new WebAssembly.Module(readNow(site.rest));
    rest.joined = true;
    new WebAssembly.Instance(module, restImports());
  }

  function loadScript() {
    var script = document.createElement("script");
    script.src = site.script;
    script.onload = function () { count("script", site.scriptBytes); };
    script.onerror = function () { failWith(site.script, function () { location.reload(); }); };
    document.body.appendChild(script);
  }

  // --- the packs after the title's ----------------------------------------------------------

  function fetchLate(pack) {
    var entry = late[pack.name];
    entry.failed = false;
    entry.promise = idle().then(function () {
      return download(pack.url, pack.name, pack.bytes);
    }).then(function (bytes) {
      return restJoined.then(idle).then(function () {
        return Module.mivoraPackArrived(pack, bytes); // settled once its pictures are decoded
      });
    }).then(function () {
      entry.done = true;
      if (waitingFor.length) {
        clearFailure();
      }
    }, function (error) {
      entry.failed = true;
      console.log("Download failed: " + error.message);
      if (waitingFor.some(function (name) { return name === pack.name; })) {
        failWith(error, retryLate);
      }
      // Tried again by itself, sooner when the network comes back.
      entry.timer = setTimeout(function () { fetchLate(pack); }, 5000);
    });
    return entry.promise;
  }

  function clearFailure() {
    launch.classList.remove("failed");
    retry.hidden = true;
    note.textContent = "読み込み中…";
  }

  function retryLate() {
    clearFailure();
    Object.keys(late).forEach(function (name) {
      var entry = late[name];
      if (entry.failed) {
        clearTimeout(entry.timer);
        fetchLate(entry.pack);
      }
    });
  }

  function fetchLatePacks() {
    // One after another, in the order the screens come.
    var chain = Promise.resolve();
    packsFor("late").forEach(function (pack) {
      late[pack.name] = { pack: pack };
      chain = chain.then(function () {
        return fetchLate(pack).then(function () {}, function () {
          return new Promise(function (resolve) {
            var check = setInterval(function () {
              if (late[pack.name].done) {
                clearInterval(check);
                resolve();
              }
            }, 500);
          });
        });
      });
    });
    return chain;
  }
  window.addEventListener("online", retryLate);

  // The app waits for packs before a scene: the launch screen shows how far they are.
  var waitingFor = [];
  Module.mivoraWaiting = function (names) {
    waitingFor = names;
    if (names.length && !hurried) {
      hurried = true;
      hurry();
    }
    if (starting) {
      return; // the launch screen's bar already counts the title's pack
    }
    if (!names.length) {
      shownFor = null;
      clearFailure();
      launch.classList.add("hidden");
      return;
    }
    var total = 0;
    site.packs.forEach(function (pack) {
      if (names.indexOf(pack.name) >= 0) {
        total += pack.bytes;
      }
    });
    clearFailure();
    show(names, total);
    if (names.some(function (name) { return late[name] && late[name].failed; })) {
      failWith("offline", retryLate);
    }
  };

  // --- the title, the service worker and new versions ----------------------------------------

  function onTitle() {
    if (!Module.calledRun) {
      return false;
    }
    try {
      return !JSON.parse(Module.ccall("mivora_locate", "string", ["string"], ["PlayButton"])).error;
    } catch (e) {
      return false;
    }
  }

  function whenTitleUp(then) {
    var check = setInterval(function () {
      if (onTitle()) {
        clearInterval(check);
        then();
      }
    }, 250);
  }

  function offerUpdate() {
    updateBox.hidden = !(registration && registration.waiting && navigator.serviceWorker.controller && onTitle());
  }

  function takeUpdate() {
    updateBox.hidden = true;
    if (Module.mivoraPersist) {
      Module.mivoraPersist(true);
    }
    var tries = 0;
    var saved = setInterval(function () {
      if ((Module.mivoraSaved && Module.mivoraSaved()) || ++tries > 40) {
        clearInterval(saved);
        navigator.serviceWorker.addEventListener("controllerchange", function () { location.reload(); });
        registration.waiting.postMessage("mivora-update");
      }
    }, 50);
  }

  // The manifest has the browser fetch the app's icons at once. Linked once the title is up, they
  // take nothing from the title's bytes, and the app can be installed from then on.
  function linkManifest() {
    var link = document.createElement("link");
    link.rel = "manifest";
    link.href = "manifest.webmanifest";
    document.head.appendChild(link);
  }

  function startWorker() {
    if (!("serviceWorker" in navigator)) {
      return;
    }
    navigator.serviceWorker.register("sw.js", { updateViaCache: "none" }).then(function (r) {
      registration = r;
      if (navigator.serviceWorker.controller) {
        r.update().catch(function () {});
      }
    }).catch(function (error) {
      console.log("The app cannot be kept offline: " + error.message);
    });
    updateBox.querySelector("button").onclick = takeUpdate;
    setInterval(offerUpdate, 500);
  }

  var firstScreenDrawn;
  var firstScreen = new Promise(function (resolve) { firstScreenDrawn = resolve; });

  function hideWhenDrawn() {
    var arrived = packsFor("start").every(function (pack) { return pack.arrived; });
    // The program draws nothing under the launch screen and says when it has drawn its first
    // screen.
    if (arrived && Module.calledRun && Module._mivora_shown && Module._mivora_shown() && !waitingFor.length) {
      starting = false;
      shownFor = null;
      launch.classList.add("hidden");
      performance.mark("mivora-first-screen"); // read by the bench in every engine
      firstScreenDrawn();
      return;
    }
    requestAnimationFrame(hideWhenDrawn);
  }

  function packNamed(name) {
    return site.packs.filter(function (pack) { return pack.name === name; })[0];
  }

  function packsFor(when) {
    return site.packs.filter(function (pack) { return pack.when === when; });
  }

  // The program's start is mostly its own work (the window, its GL context, the stores), during
  // which the title's pack arrives: it is asked for a little before the program's last byte, so
  // that its request's round trip passes while those bytes arrive instead of leaving the line
  // idle. Kept by the service worker, everything is at hand and all is asked for at once.
  var TITLE_LEAD = 0.95; // the share of the program's bytes in when the title's pack is asked for
  var titleStarted = false;
  var titleStarts = [];
  function startTitlePack() {
    if (titleStarted) {
      return;
    }
    titleStarted = true;
    titleStarts.forEach(function (begin) { begin(); });
  }

  function firstDownloads() {
    Module.mivoraDownloads = {};
    var sum = site.wasmBytes + site.scriptBytes;
    var keys = ["wasm", "script"];
    packsFor("boot").concat(packsFor("start")).forEach(function (pack) {
      keys.push(pack.name);
      sum += pack.bytes;
      var later = pack.when === "start";
      Module.mivoraDownloads[pack.name] = new Promise(function (resolve) {
        var begin = function () { resolve(download(pack.url, pack.name, pack.bytes)); };
        if (later) {
          titleStarts.push(begin);
        } else {
          begin();
        }
      });
      Module.mivoraDownloads[pack.name].catch(function (error) {
        failWith(error, function () { location.reload(); });
      });
    });
    show(keys, sum);
    if (keptByWorker()) {
      startTitlePack();
    }
  }

  Module.mivoraLoader = {
    start: function () {
      startLoading();
    },
  };

  function startLoading() {
    firstDownloads();
    compileProgram();
    Module.instantiateWasm = instantiate;
    // The program's work that only slows the start down (the cloud client's first turn) waits
    // until its first screen is drawn, then for a moment the page has nothing else to do.
    Module.mivoraAfterStart = function (work) {
      firstScreen.then(function () {
        if (typeof requestIdleCallback === "function") {
          requestIdleCallback(work, { timeout: 1000 });
        } else {
          setTimeout(work, 0);
        }
      });
    };
    // The title's pack arrived but cannot be used (a picture in it does not decode).
    Module.mivoraFailed = function (error) {
      failWith(error, function () { location.reload(); });
    };
    loadScript();
    // The picture decoders start once every request is out: starting them takes the page a
    // while, and the packs' first pictures are not in before then anyway.
    Module.mivoraPictures.warm();
    requestAnimationFrame(hideWhenDrawn);
    whenTitleUp(function () {
      linkManifest();
      // Nothing the title does not need comes before it is up: then, one after another and each
      // when the page is idle, the rest of the program and the later screens' packs. The worker
      // is started after them, so that what it keeps comes from the browser's cache instead of
      // a second download.
      var controlled = keptByWorker();
      if (controlled) {
        startWorker();
      }
      restJoined = site.rest ? idle().then(startRest) : Promise.resolve();
      restJoined.then(fetchLatePacks).then(function () {
        if (!controlled) {
          startWorker();
        }
      });
    });
  }
})();
