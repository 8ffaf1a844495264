// The packs' pictures, decoded by the browser's own decoder in workers, off the page's thread.
// Written into the page beside the loader, so that each picture is decoded as soon as its bytes
// are in, before the program's script has arrived. A pack counts as arrived only once every
// picture in it is decoded, so a scene never waits on a picture mid-frame and never shows a
// missing one. The program takes each picture's pixels once (BrowserImageDecoder) and the page
// lets go of them then.
//
// The pixels are read through WebGL, which hands back the decoded bytes as they are (straight
// alpha, no colour conversion). A 2D canvas stores premultiplied pixels, which would change the
// colour of faint edge pixels; it is used only where a worker has no WebGL. The workers also put
// each pixel's bytes in the order the program's sprites keep them, so that the page's thread
// only copies them.
var mivoraPictureTypes = { png: "image/png", webp: "image/webp" };

var mivoraPictureWorkerCode = "(" + function () {
  var gl = null;
  var texture = null;
  var framebuffer = null;

  function context() {
    if (gl === null) {
      try {
        gl = new OffscreenCanvas(1, 1).getContext("webgl", { antialias: false, depth: false, premultipliedAlpha: false }) || false;
      } catch (e) {
        gl = false;
      }
      if (gl) {
        texture = gl.createTexture();
        framebuffer = gl.createFramebuffer();
      }
    }
    return gl;
  }

  function viaWebGl(bitmap) {
    context();
    if (!gl || gl.isContextLost() || Math.max(bitmap.width, bitmap.height) > gl.getParameter(gl.MAX_TEXTURE_SIZE)) {
      return null;
    }
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    gl.pixelStorei(gl.UNPACK_FLIP_Y_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, false);
    gl.pixelStorei(gl.UNPACK_COLORSPACE_CONVERSION_WEBGL, gl.NONE);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, gl.RGBA, gl.UNSIGNED_BYTE, bitmap);
    gl.bindFramebuffer(gl.FRAMEBUFFER, framebuffer);
    gl.framebufferTexture2D(gl.FRAMEBUFFER, gl.COLOR_ATTACHMENT0, gl.TEXTURE_2D, texture, 0);
    if (gl.checkFramebufferStatus(gl.FRAMEBUFFER) !== gl.FRAMEBUFFER_COMPLETE) {
      return null;
    }
    // The texture's first row is the picture's top row, and so is the first row read back.
    var rgba = new Uint8Array(bitmap.width * bitmap.height * 4);
    gl.readPixels(0, 0, bitmap.width, bitmap.height, gl.RGBA, gl.UNSIGNED_BYTE, rgba);
    return gl.getError() === gl.NO_ERROR ? rgba : null;
  }

  function via2d(bitmap) {
    var context = new OffscreenCanvas(bitmap.width, bitmap.height).getContext("2d");
    context.drawImage(bitmap, 0, 0);
    return new Uint8Array(context.getImageData(0, 0, bitmap.width, bitmap.height).data.buffer);
  }

  // The program's sprites hold 0xAARRGGBB words, which its little-endian memory keeps as the
  // bytes blue, green, red, alpha: red and blue change places.
  function toSpriteOrder(rgba) {
    for (var i = 0, n = rgba.length; i < n; i += 4) {
      var red = rgba[i];
      rgba[i] = rgba[i + 2];
      rgba[i + 2] = red;
    }
    return rgba;
  }

  onmessage = function (event) {
    var job = event.data;
    if (job.warm) {
      // Made while the pack is still on its way: a GL context takes a while on a slow phone.
      context();
      return;
    }
    createImageBitmap(new Blob([job.bytes], { type: job.type }),
      { premultiplyAlpha: "none", colorSpaceConversion: "none" })
      .then(function (bitmap) {
        var bgra = toSpriteOrder(viaWebGl(bitmap) || via2d(bitmap));
        var answer = { id: job.id, width: bitmap.width, height: bitmap.height, bgra: bgra };
        bitmap.close();
        postMessage(answer, [bgra.buffer]);
      })
      .catch(function (error) {
        postMessage({ id: job.id, error: String(error && error.message ? error.message : error) });
      });
  };
} + ")();";

Module["mivoraPictures"] = (function () {
  var decoded = {}; // file -> { width, height, bgra }
  var workers = null;
  var jobs = {}; // id -> { resolve, reject }
  var nextId = 0;
  var turn = 0;

  function failAll(why) {
    Object.keys(jobs).forEach(function (id) {
      jobs[id].reject(new Error(why));
    });
    jobs = {};
  }

  function startWorkers() {
    workers = [];
    if (typeof Worker !== "function" || typeof OffscreenCanvas !== "function" || typeof createImageBitmap !== "function") {
      return;
    }
    var url = URL.createObjectURL(new Blob([mivoraPictureWorkerCode], { type: "text/javascript" }));
    // A phone's cores beside the page's own thread; a few, each with its own decoder.
    var count = Math.max(1, Math.min(3, (navigator.hardwareConcurrency || 2) - 1));
    for (var i = 0; i < count; i++) {
      var worker = new Worker(url);
      worker.onmessage = function (event) {
        var job = jobs[event.data.id];
        delete jobs[event.data.id];
        if (job) {
          event.data.error === undefined ? job.resolve(event.data) : job.reject(new Error(event.data.error));
        }
      };
      worker.onerror = function () {
        workers = [];
        failAll("the picture decoder could not start");
      };
      workers.push(worker);
    }
  }

  function decodeOne(file, bytes) {
    if (workers === null) {
      startWorkers();
    }
    if (!workers.length) {
      return Promise.reject(new Error("this browser cannot decode pictures in a worker"));
    }
    var extension = file.substring(file.lastIndexOf(".") + 1).toLowerCase();
    var id = ++nextId;
    var worker = workers[turn++ % workers.length];
    return new Promise(function (resolve, reject) {
      jobs[id] = { resolve: resolve, reject: reject };
      var copy = bytes.slice().buffer; // the pack keeps its own bytes for the files
      worker.postMessage({ id: id, type: mivoraPictureTypes[extension], bytes: copy }, [copy]);
    }).then(function (picture) {
      decoded[file] = { width: picture.width, height: picture.height, bgra: picture.bgra };
    }, function (error) {
      throw new Error(file + ": " + error.message);
    });
  }

  function picturesOf(pack) {
    return pack.files.filter(function (file) {
      return mivoraPictureTypes[file[0].substring(file[0].lastIndexOf(".") + 1).toLowerCase()];
    });
  }

  // The picture's decoding, started once: from the part of the pack that has arrived, or from
  // the whole pack.
  function started(pack, file, bytes) {
    pack.decoding = pack.decoding || {};
    var job = pack.decoding[file[0]];
    if (!job) {
      job = pack.decoding[file[0]] = decodeOne("/assets/" + file[0], bytes.subarray(file[1], file[1] + file[2]));
      job.catch(function () {}); // reported by the pack's decode
    }
    return job;
  }

  return {
    // The pack's first `at` bytes are in: the pictures they hold completely are decoded now.
    arriving: function (pack, bytes, at) {
      if (pack.pictures) {
        return;
      }
      picturesOf(pack).forEach(function (file) {
        if (file[1] + file[2] <= at) {
          started(pack, file, bytes);
        }
      });
    },
    // Every picture of the pack decoded; the same promise for a pack already under way, a new
    // try after a failure.
    decode: function (pack, bytes) {
      if (!pack.pictures) {
        pack.pictures = Promise.all(picturesOf(pack).map(function (file) {
          return started(pack, file, bytes);
        }));
        pack.pictures.catch(function () {
          pack.pictures = null;
          pack.decoding = null;
        });
      }
      return pack.pictures;
    },
    // The decoders started before there is anything to decode: a worker and its GL context take
    // a while on a slow phone.
    warm: function () {
      if (workers === null) {
        startWorkers();
      }
      workers.forEach(function (worker) { worker.postMessage({ warm: true }); });
    },
    get: function (file) {
      return decoded[file];
    },
    release: function (file) {
      delete decoded[file];
    },
  };
})();
