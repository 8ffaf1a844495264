// The data folder in the browser's storage. Before the program starts, the folder is filled
// from IndexedDB (so the user record, Capture/ and the outbox are there when the database
// opens); every change to it marks it, and the frame after a change writes it back. Leaving
// or hiding the page writes it back at once.
//
// A read that fails is tried again; one that fails every time leaves the folder empty and the
// run is told so (Module.mivoraStorageFailed): it takes nothing in the folder for the truth and
// nothing of it is ever written back, so what is kept stays as it is for the next start.
var mivoraStorage = {
  folder: "/mivora-data",
  changed: false,
  saving: false,
  saves: 0,
  ready: false, // the folder holds what was kept
  failed: false, // what was kept could not be read: this run saves nothing
  closed: false,
  tries: 3,
};

// What IndexedDB keeps, path -> entry, read into the page's memory as soon as the runtime's
// file system exists, while the program is still downloading and compiling: opening IndexedDB
// takes a while on a slow phone. Nothing is written into the folder here: the program's memory,
// which the file system's writes need, does not exist yet.
function mivoraReadKept(folder) {
  return new Promise(function (resolve, reject) {
    // A connection that failed is not reused (Safari's can be lost for good).
    delete IDBFS.dbs[folder];
    IDBFS.getDB(folder, function (error, db) {
      if (error) {
        reject(error);
        return;
      }
      try {
        var entries = {};
        var transaction = db.transaction([IDBFS.DB_STORE_NAME], "readonly");
        transaction.onerror = function (event) {
          event.preventDefault();
          reject(transaction.error || new Error("the read was refused"));
        };
        transaction.onabort = function () {
          reject(transaction.error || new Error("the read was cut off"));
        };
        transaction.oncomplete = function () {
          resolve(entries);
        };
        transaction.objectStore(IDBFS.DB_STORE_NAME).openCursor().onsuccess = function (event) {
          var cursor = event.target.result;
          if (cursor) {
            entries[cursor.primaryKey] = cursor.value;
            cursor.continue();
          }
        };
      } catch (e) {
        reject(e);
      }
    });
  });
}

// The kept entries written into the folder, folders before what they hold, each file with its
// time (the next save sends only what changed since). A file's stream is closed whatever
// happens: one left open would keep its number, and the program's standard streams, opened
// after this, would take others, so the program's log would land in that file.
function mivoraFill(folder, entries) {
  Object.keys(entries).sort().forEach(function (path) {
    var entry = entries[path];
    if (path.indexOf(folder + "/") !== 0) {
      return;
    }
    if (FS.isDir(entry.mode)) {
      FS.mkdirTree(path, entry.mode);
    } else if (FS.isFile(entry.mode)) {
      FS.mkdirTree(path.substring(0, path.lastIndexOf("/")));
      var stream = FS.open(path, 577 /* O_WRONLY | O_CREAT | O_TRUNC */, entry.mode);
      try {
        FS.write(stream, entry.contents, 0, entry.contents.length, 0, true);
      } finally {
        FS.close(stream);
      }
    } else {
      throw new Error(path + " is neither a file nor a folder");
    }
    FS.chmod(path, entry.mode);
    FS.utime(path, entry.timestamp, entry.timestamp);
  });
}

// Everything in the folder, gone: a fill cut off half-way must not pass for what was kept.
function mivoraEmpty(path) {
  FS.readdir(path).forEach(function (name) {
    if (name === "." || name === "..") {
      return;
    }
    var inside = path + "/" + name;
    if (FS.isDir(FS.lstat(inside).mode)) {
      mivoraEmpty(inside);
      FS.rmdir(inside);
    } else {
      FS.unlink(inside);
    }
  });
}

function mivoraStorageSaid(level, text) {
  Module["printErr"]("[" + level + "] " + text);
}

Module["preInit"] = Module["preInit"] || [];
Module["preInit"].push(function () {
  var folder = mivoraStorage.folder;
  FS.mkdir(folder);
  FS.mount(IDBFS, {}, folder);
  var inFolder = function (path) {
    return typeof path === "string" && (path === folder || path.indexOf(folder + "/") === 0);
  };
  var mark = function (name, pathOf) {
    var original = FS[name];
    FS[name] = function () {
      if (inFolder(pathOf.apply(null, arguments))) {
        mivoraStorage.changed = true;
      }
      return original.apply(this, arguments);
    };
  };
  var first = function (path) { return path; };
  var ofStream = function (stream) { return stream && stream.path; };
  mark("write", ofStream);
  mark("ftruncate", function (fd) { var s = FS.getStream(fd); return s && s.path; });
  mark("truncate", first);
  mark("unlink", first);
  mark("rmdir", first);
  mark("mkdir", first);
  mark("rename", function (from, to) { return inFolder(from) ? from : to; });

  // Only the live tab reads the saved data, and only once the tab before it has saved.
  var attempt = function (tried) {
    return mivoraReadKept(folder).catch(function (error) {
      tried++;
      if (tried >= mivoraStorage.tries) {
        throw error;
      }
      mivoraStorageSaid("Warning", "The saved data could not be read (" + error + "); trying again.");
      return new Promise(function (resolve) { setTimeout(resolve, 250 * tried * tried); }).then(function () {
        return attempt(tried);
      });
    });
  };
  mivoraStorage.read = (Module["mivoraLiveTab"] || Promise.resolve()).then(function () {
    return attempt(0);
  });
  mivoraStorage.read.catch(function () {}); // said when the folder is filled
});

// The program's memory exists from here on, and nothing has used the folder yet: it is filled
// now, and the program starts once it is.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  addRunDependency("mivora-storage");
  var folder = mivoraStorage.folder;
  mivoraStorage.read.then(function (entries) {
    mivoraFill(folder, entries);
    mivoraStorage.ready = true;
  }).catch(function (error) {
    try {
      mivoraEmpty(folder);
    } catch (ignored) {}
    mivoraStorage.failed = true;
    mivoraStorageSaid("Error", "The saved data could not be read (" + error +
      "); this run keeps nothing and leaves what is saved as it is.");
  }).then(function () {
    // Filling the folder is no change of its own.
    mivoraStorage.changed = false;
    removeRunDependency("mivora-storage");
  });
});

// True when the folder could not be filled with what was kept.
Module["mivoraStorageFailed"] = function () {
  return mivoraStorage.failed;
};

// Called after every frame; also from the page's hide and leave events.
Module["mivoraPersist"] = function (force) {
  if (!mivoraStorage.ready || mivoraStorage.closed || mivoraStorage.saving || !(mivoraStorage.changed || force)) {
    return;
  }
  mivoraStorage.changed = false;
  mivoraStorage.saving = true;
  FS.syncfs(false, function (error) {
    mivoraStorage.saving = false;
    mivoraStorage.saves++;
    if (error) {
      console.warn("The data could not be saved: " + error);
      mivoraStorage.changed = true;
    } else {
      mivoraAskToKeep();
      if (mivoraStorage.changed) {
        // Changed while saving; a hidden page runs no more frames to notice.
        Module["mivoraPersist"](false);
      }
    }
  });
};

// A browser may clear a site's storage to make room, and Safari clears that of a site not added
// to the home screen after a week without a visit: once a diagnosis (its screenshot) is saved,
// the page asks once to be kept.
function mivoraAskToKeep() {
  var capture = mivoraStorage.folder + "/Capture";
  if (mivoraStorage.askedToKeep || !navigator.storage || !navigator.storage.persist ||
      !FS.analyzePath(capture).exists || !FS.readdir(capture).some(function (name) { return /^tavelin_/.test(name); })) {
    return;
  }
  mivoraStorage.askedToKeep = true;
  navigator.storage.persisted().then(function (kept) {
    return kept || navigator.storage.persist();
  }).then(function (kept) {
    mivoraStorageSaid("Info", kept ? "The saved data is kept by the browser." :
      "The browser may clear the saved data when it runs short of space.");
  }, function () {});
}

// A tab that has handed the app to another saves nothing more: its copy is out of date.
Module["mivoraCloseStorage"] = function () {
  mivoraStorage.closed = true;
};

// True once everything written so far is in IndexedDB, or when nothing of this run is saved.
Module["mivoraSaved"] = function () {
  return mivoraStorage.failed || (mivoraStorage.ready && !mivoraStorage.changed && !mivoraStorage.saving);
};

document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden") {
    Module["mivoraPersist"](true);
  }
});
window.addEventListener("pagehide", function () {
  Module["mivoraPersist"](true);
});
