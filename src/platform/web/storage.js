// The data folder in the browser's storage. Before the program starts, the folder is filled
// from IndexedDB (so the user record, Capture/ and the outbox are there when the database
// opens); every change to it marks it, and the frame after a change writes it back. Leaving
// or hiding the page writes it back at once.
var mivoraStorage = {
  folder: "/mivora-data",
  changed: false,
  saving: false,
  saves: 0,
  ready: false,
  closed: false,
};

// The folder is read as soon as the runtime's file system exists, while the program is still
// downloading and compiling: opening IndexedDB takes a while on a slow phone, and the program's
// start waits for the folder.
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
  mivoraStorage.read = (Module["mivoraLiveTab"] || Promise.resolve()).then(function () {
    return new Promise(function (resolve) {
      FS.syncfs(true, function (error) {
        if (error) {
          console.warn("The saved data could not be read: " + error);
        }
        // Filling the folder is no change of its own.
        mivoraStorage.changed = false;
        mivoraStorage.ready = true;
        resolve();
      });
    });
  });
});

Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  if (mivoraStorage.ready) {
    return;
  }
  addRunDependency("mivora-storage");
  mivoraStorage.read.then(function () {
    removeRunDependency("mivora-storage");
  });
});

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
    } else if (mivoraStorage.changed) {
      // Changed while saving; a hidden page runs no more frames to notice.
      Module["mivoraPersist"](false);
    }
  });
};

// A tab that has handed the app to another saves nothing more: its copy is out of date.
Module["mivoraCloseStorage"] = function () {
  mivoraStorage.closed = true;
};

// True once everything written so far is in IndexedDB.
Module["mivoraSaved"] = function () {
  return mivoraStorage.ready && !mivoraStorage.changed && !mivoraStorage.saving;
};

document.addEventListener("visibilitychange", function () {
  if (document.visibilityState === "hidden") {
    Module["mivoraPersist"](true);
  }
});
window.addEventListener("pagehide", function () {
  Module["mivoraPersist"](true);
});
