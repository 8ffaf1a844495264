// The page's side of the browser hosts: what the program's log shows on the console, the share
// sheet with its fallbacks and the notice that says what happened, the screenshot encoded by the
// browser off the frame, and one live tab per site. Runs before the program starts.

// --- the console ----------------------------------------------------------------------------
// The console is what a curious user opens. Like the desktop's terminal it shows only what the
// program tells the user ("[Level] mivora: ...", each once) and the runtime's own words (an abort,
// an uncaught exception). The full log (the flow, the user record, the intents, an offline cloud)
// stays in the page for tests and for whoever asks Module.mivoraLog(), the newest lines kept.
var mivoraLog = { lines: [], limit: 20000, level: "Info", shown: false, told: {}, continuing: false };
Module["mivoraLog"] = function (from) {
  return mivoraLog.lines.slice(from || 0);
};
Module["printErr"] = function (text) {
  var line = /^\[(Info|Warning|Error)\] (mivora: )?/.exec(text);
  if (line) {
    // A message of several lines arrives in one go and keeps the level of its first line.
    mivoraLog.level = line[1];
    mivoraLog.shown = !!line[2] && !mivoraLog.told[text];
    mivoraLog.told[text] = mivoraLog.told[text] || !!line[2];
    if (!mivoraLog.continuing) {
      mivoraLog.continuing = true;
      Promise.resolve().then(function () { mivoraLog.continuing = false; });
    }
  } else if (!mivoraLog.continuing) {
    mivoraLog.level = "Warning";
    mivoraLog.shown = true;
  }
  mivoraLog.lines.push(text);
  if (mivoraLog.lines.length > mivoraLog.limit) {
    mivoraLog.lines.splice(0, mivoraLog.lines.length - mivoraLog.limit);
  }
  if (!mivoraLog.shown) {
    return;
  }
  if (mivoraLog.level === "Error") {
    console.error(text);
  } else if (mivoraLog.level === "Warning") {
    console.warn(text);
  } else {
    console.log(text);
  }
};

// --- notices --------------------------------------------------------------------------------
// A short line at the top of the app, inside the safe area and clear of the buttons at the
// bottom, gone after a few seconds.
Module["mivoraNotice"] = function (text) {
  var box = document.getElementById("mivora-notice");
  if (!box) {
    box = document.createElement("div");
    box.id = "mivora-notice";
    box.setAttribute("role", "status");
    box.style.cssText = "position:fixed;left:50%;transform:translateX(-50%);z-index:10;" +
      "top:calc(16px + env(safe-area-inset-top, 0px));width:max-content;max-width:calc(100vw - 48px);" +
      "box-sizing:border-box;padding:12px 18px;border-radius:14px;background:#1f2a44;color:#fff8ee;" +
      "font:15px/1.5 'Noto Sans CJK JP','Hiragino Sans',sans-serif;text-align:center;" +
      "box-shadow:0 4px 16px rgba(31,42,68,.25);pointer-events:none;transition:opacity .3s";
    document.body.appendChild(box);
  }
  box.textContent = text;
  box.style.opacity = "1";
  clearTimeout(Module["mivoraNotice"].timer);
  Module["mivoraNotice"].timer = setTimeout(function () { box.style.opacity = "0"; }, 4000);
};

// --- the share sheet ------------------------------------------------------------------------
// The picture, the text and the link where the browser can share files; the text and the link
// where it can share only those; otherwise the text and the link are copied and the picture
// saved, and a notice says so. A share sheet the user closes is no failure.
Module["mivoraShare"] = function (text, url, path) {
  var file = null;
  if (path) {
    try {
      file = new File([FS.readFile(path)], path.substring(path.lastIndexOf("/") + 1), { type: "image/png" });
    } catch (e) {
      file = null;
    }
  }
  var attempts = [];
  if (navigator.share) {
    var full = { text: text };
    if (url) {
      full.url = url;
    }
    if (file) {
      full.files = [file];
    }
    if (file && navigator.canShare && navigator.canShare(full)) {
      attempts.push({ data: full, how: "picture" });
    }
    var words = { text: text };
    if (url) {
      words.url = url;
    }
    if (!navigator.canShare || navigator.canShare(words)) {
      attempts.push({ data: words, how: "text" });
    }
  }
  var copy = function () {
    var all = url ? text.replace(/\s*$/, "") + "\n" + url : text;
    if (file) {
      mivoraDownload(file);
    }
    var said = function (copied) {
      Module["mivoraNotice"](copied
        ? (file ? "文章をコピーし、画像を保存しました" : "文章をコピーしました")
        : (file ? "画像を保存しました（文章はコピーできませんでした）" : "文章をコピーできませんでした"));
    };
    if (navigator.clipboard && navigator.clipboard.writeText) {
      navigator.clipboard.writeText(all).then(function () { said(true); }, function () { said(false); });
    } else {
      said(false);
    }
    return "copied";
  };
  var next = function (i) {
    if (i >= attempts.length) {
      copy();
      return;
    }
    navigator.share(attempts[i].data).catch(function (e) {
      if (e && e.name === "AbortError") {
        return; // the user closed the sheet
      }
      next(i + 1);
    });
  };
  if (attempts.length === 0) {
    return copy();
  }
  next(0);
  return attempts[0].how;
};

function mivoraDownload(file) {
  var link = document.createElement("a");
  link.href = URL.createObjectURL(file);
  link.download = file.name;
  document.body.appendChild(link);
  link.click();
  link.remove();
  setTimeout(function () { URL.revokeObjectURL(link.href); }, 60000);
}

// --- the screenshot -------------------------------------------------------------------------
// The frame just drawn is read from the program's own WebGL context while it is still on the
// canvas: that hands over the bytes as the graphics card holds them and nothing more. Asking the
// canvas for a bitmap instead makes the page turn the whole frame over and convert it on its own
// thread, which on a slow phone costs a long stall. A worker turns the rows upright, scales the
// picture to the size sharing needs and encodes the PNG with the browser's own encoder, so
// neither the conversion nor the encoding runs on the page's thread. The file is written under a
// temporary name and renamed into place, and the program is told how it went. Where the context
// cannot be read the canvas's bitmap is sent instead; browsers without workers that draw do the
// whole work on the page.
var mivoraCaptureWidth = 720;
// `spare`: the buffer the next frame is read into; the encoder hands each one back when done.
var mivoraEncoder = { worker: null, jobs: {}, spare: null };

var mivoraEncoderCode = "(" + function () {
  // The bytes as WebGL reads them have the bottom row first. The screen is opaque; whatever the
  // drawing left in the alpha bytes must not show through.
  function upright(job) {
    var rows = new Uint8Array(job.rgba);
    var image = new ImageData(job.fullWidth, job.fullHeight);
    var data = image.data;
    var stride = job.fullWidth * 4;
    for (var y = 0; y < job.fullHeight; y++) {
      var from = (job.fullHeight - 1 - y) * stride;
      data.set(rows.subarray(from, from + stride), y * stride);
    }
    for (var alpha = 3; alpha < data.length; alpha += 4) {
      data[alpha] = 255;
    }
    var canvas = new OffscreenCanvas(job.fullWidth, job.fullHeight);
    canvas.getContext("2d").putImageData(image, 0, 0);
    return canvas;
  }

  onmessage = function (event) {
    var job = event.data;
    var canvas = new OffscreenCanvas(job.width, job.height);
    var context = canvas.getContext("2d", { alpha: false });
    context.imageSmoothingQuality = "high";
    if (job.bitmap) {
      context.drawImage(job.bitmap, 0, 0, job.width, job.height);
      job.bitmap.close();
    } else {
      context.drawImage(upright(job), 0, 0, job.width, job.height);
    }
    canvas.convertToBlob({ type: "image/png" })
      .then(function (blob) { return blob.arrayBuffer(); })
      .then(function (buffer) {
        var back = job.rgba ? [buffer, job.rgba] : [buffer];
        postMessage({ id: job.id, buffer: buffer, rgba: job.rgba }, back);
      },
        function (error) { postMessage({ id: job.id, error: String(error) }); });
  };
} + ")();";

function mivoraEncoderWorker() {
  if (mivoraEncoder.worker === null) {
    mivoraEncoder.worker = false;
    if (typeof Worker === "function" && typeof OffscreenCanvas === "function" && typeof createImageBitmap === "function") {
      try {
        mivoraEncoder.worker = new Worker(URL.createObjectURL(new Blob([mivoraEncoderCode], { type: "text/javascript" })));
        mivoraEncoder.worker.onmessage = function (event) {
          if (event.data.rgba) {
            mivoraEncoder.spare = event.data.rgba;
          }
          var job = mivoraEncoder.jobs[event.data.id];
          delete mivoraEncoder.jobs[event.data.id];
          if (job) {
            event.data.buffer ? job.resolve(event.data.buffer) : job.reject(new Error(event.data.error));
          }
        };
        // A page that may not start workers: the captures waiting fail, later ones stay here.
        mivoraEncoder.worker.onerror = function () {
          mivoraEncoder.worker = false;
          Object.keys(mivoraEncoder.jobs).forEach(function (id) {
            mivoraEncoder.jobs[id].reject(new Error("the encoder could not start"));
          });
          mivoraEncoder.jobs = {};
        };
      } catch (e) {
        mivoraEncoder.worker = false;
      }
    }
  }
  return mivoraEncoder.worker;
}

function mivoraEncodeInWorker(worker, job, transfer) {
  return new Promise(function (resolve, reject) {
    mivoraEncoder.jobs[job.id] = { resolve: resolve, reject: reject };
    worker.postMessage(job, transfer);
  });
}

// A buffer of `bytes` for a frame's pixels: the one made ahead or handed back, else a new one.
function mivoraFrameBuffer(bytes) {
  var spare = mivoraEncoder.spare;
  mivoraEncoder.spare = null;
  return spare && spare.byteLength === bytes ? spare : new ArrayBuffer(bytes);
}

// A capture is coming: start the encoder and make the frame's buffer now, in a quiet frame.
Module["mivoraPrepareCapture"] = function () {
  var gl = Module["ctx"];
  if (!mivoraEncoderWorker() || !gl || gl.isContextLost()) {
    return;
  }
  var bytes = gl.drawingBufferWidth * gl.drawingBufferHeight * 4;
  if (!mivoraEncoder.spare || mivoraEncoder.spare.byteLength !== bytes) {
    mivoraEncoder.spare = new ArrayBuffer(bytes);
  }
};

// The drawn frame's bytes from the program's context, or null when they cannot be read.
function mivoraReadFrame() {
  var gl = Module["ctx"];
  if (!gl || typeof gl.readPixels !== "function" || gl.isContextLost()) {
    return null;
  }
  var width = gl.drawingBufferWidth;
  var height = gl.drawingBufferHeight;
  var bound = gl.getParameter(gl.FRAMEBUFFER_BINDING);
  var rgba = new Uint8Array(mivoraFrameBuffer(width * height * 4));
  if (bound !== null) {
    gl.bindFramebuffer(gl.FRAMEBUFFER, null);
  }
  gl.readPixels(0, 0, width, height, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
  if (bound !== null) {
    gl.bindFramebuffer(gl.FRAMEBUFFER, bound);
  }
  return gl.getError() === gl.NO_ERROR ? { width: width, height: height, rgba: rgba } : null;
}

// The page's own way: copy, scale and encode here (the copy waits for the graphics card).
function mivoraEncodeOnPage(source, w, h) {
  var copy = document.createElement("canvas");
  copy.width = w;
  copy.height = h;
  var context = copy.getContext("2d", { alpha: false });
  context.imageSmoothingQuality = "high";
  context.drawImage(source, 0, 0, w, h);
  return new Promise(function (resolve, reject) {
    copy.toBlob(function (blob) { blob ? resolve(blob.arrayBuffer()) : reject(new Error("no picture")); }, "image/png");
  });
}

// Taken now, while this frame is still on the canvas.
function mivoraEncodeFrame(source, id, w, h) {
  var worker = mivoraEncoderWorker();
  if (!worker) {
    return mivoraEncodeOnPage(source, w, h);
  }
  var frame = mivoraReadFrame();
  if (frame) {
    return mivoraEncodeInWorker(worker, { id: id, rgba: frame.rgba.buffer, fullWidth: frame.width,
      fullHeight: frame.height, width: w, height: h }, [frame.rgba.buffer]);
  }
  return createImageBitmap(source).then(function (bitmap) {
    return mivoraEncodeInWorker(worker, { id: id, bitmap: bitmap, width: w, height: h }, [bitmap]);
  });
}

Module["mivoraCaptureCanvas"] = function (path, id) {
  var done = function (ok, why) {
    if (!ok) {
      console.warn("Screen capture failed: " + path + ": " + why);
    }
    Module["_mivora_capture_written"](id, ok ? 1 : 0);
  };
  var encoded;
  try {
    var source = Module["canvas"];
    var scale = Math.min(1, mivoraCaptureWidth / source.width);
    var w = Math.max(1, Math.round(source.width * scale));
    var h = Math.max(1, Math.round(source.height * scale));
    var started = performance.now();
    encoded = mivoraEncodeFrame(source, id, w, h);
    // What the frame paid for the picture, for the browser round.
    Module["mivoraCaptureMs"] = performance.now() - started;
  } catch (e) {
    setTimeout(function () { done(false, e && e.message ? e.message : String(e)); }, 0);
    return;
  }
  encoded
    .then(function (buffer) {
      var folder = path.substring(0, path.lastIndexOf("/"));
      var temporary = folder + "/." + path.substring(path.lastIndexOf("/") + 1) + ".part";
      try {
        FS.mkdirTree(folder);
        FS.writeFile(temporary, new Uint8Array(buffer));
        FS.rename(temporary, path);
      } catch (e) {
        try { FS.unlink(temporary); } catch (ignored) {}
        throw e;
      }
      done(true);
    })
    .catch(function (e) { done(false, e && e.message ? e.message : String(e)); });
};

// --- one live tab ---------------------------------------------------------------------------
// Two tabs of the app would each play and save over the other's data. The first tab holds a
// lock; a later one waits and says so, with a button to move the app there. Moving asks the
// live tab to save and stop, and only then does the new tab read the saved data and start.
(function () {
  var lockName = "mivora-live-tab";
  var moveKey = "mivora-move-here";
  var channel = typeof BroadcastChannel === "function" ? new BroadcastChannel("mivora-tabs") : null;
  var release = null;
  var ready;
  Module["mivoraLiveTab"] = new Promise(function (resolve) { ready = resolve; });

  function screen(text, button, onTap) {
    var box = document.getElementById("mivora-elsewhere");
    if (!box) {
      box = document.createElement("div");
      box.id = "mivora-elsewhere";
      box.style.cssText = "position:fixed;inset:0;z-index:20;display:flex;flex-direction:column;" +
        "align-items:center;justify-content:center;gap:24px;padding:32px;box-sizing:border-box;" +
        "background:#fff8ee;color:#1f2a44;text-align:center;" +
        "font:18px/1.7 'Noto Sans CJK JP','Hiragino Sans',sans-serif";
      document.body.appendChild(box);
    }
    box.textContent = "";
    var words = document.createElement("p");
    words.style.cssText = "margin:0;white-space:pre-line";
    words.textContent = text;
    var action = document.createElement("button");
    action.id = "mivora-move-here";
    action.textContent = button;
    action.style.cssText = "font:bold 18px/1 'Noto Sans CJK JP','Hiragino Sans',sans-serif;color:#fff;" +
      "background:#f07a5a;border:0;border-radius:28px;padding:16px 32px;min-width:220px";
    action.addEventListener("click", function () { action.disabled = true; onTap(); });
    box.appendChild(words);
    box.appendChild(action);
  }

  function hideScreen() {
    var box = document.getElementById("mivora-elsewhere");
    if (box) {
      box.remove();
    }
  }

  // The lock is held until the promise the callback returns settles.
  function hold() {
    hideScreen();
    ready();
    return new Promise(function (resolve) { release = resolve; });
  }

  function moveHere() {
    if (channel) {
      channel.postMessage({ type: "move-here" });
    }
    navigator.locks.request(lockName, hold);
  }

  // Another tab wants the app: save, stop, and let it go.
  function stopHere() {
    if (!release) {
      return;
    }
    if (Module["pauseMainLoop"]) {
      Module["pauseMainLoop"]();
    }
    var sound = Module["SDL2"] && Module["SDL2"].audioContext;
    if (sound && sound.suspend) {
      sound.suspend();
    }
    if (Module["mivoraPersist"]) {
      Module["mivoraPersist"](true);
    }
    screen("ルネフィは別のタブで開かれました。", "このタブで開く", function () {
      sessionStorage.setItem(moveKey, "1");
      location.reload();
    });
    var waited = 0;
    (function letGo() {
      var saved = !Module["mivoraSaved"] || Module["mivoraSaved"]();
      if (saved || waited > 5000) {
        if (Module["mivoraCloseStorage"]) {
          Module["mivoraCloseStorage"]();
        }
        var free = release;
        release = null;
        free();
        return;
      }
      waited += 50;
      setTimeout(letGo, 50);
    })();
  }

  if (!navigator.locks || !navigator.locks.request) {
    ready(); // no way to tell tabs apart: every tab runs, as before
    return;
  }
  if (channel) {
    channel.onmessage = function (event) {
      if (event.data && event.data.type === "move-here") {
        stopHere();
      }
    };
  }
  navigator.locks.request(lockName, { ifAvailable: true }, function (lock) {
    if (lock) {
      return hold();
    }
    if (sessionStorage.getItem(moveKey)) {
      sessionStorage.removeItem(moveKey);
      moveHere();
    } else {
      screen("ルネフィは別のタブで開いています。\nこのタブで開くと、もう一方のタブは止まります。", "このタブで開く", moveHere);
    }
    return null;
  });
})();
