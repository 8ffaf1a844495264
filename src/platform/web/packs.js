// The resource packs of the site. The boot pack (what the program reads before its first scene)
// fills /assets before the program starts; the title's pack is written in once it has arrived and
// its pictures are decoded, most often while the program already runs (its first scenes wait
// for it); each later pack likewise, while the title is up. The page's loader has been downloading them meanwhile. Until a pack is
// in, the program knows which of its resources are still on their way.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  Module["mivoraSite"].packs.forEach(function (pack) {
    var download = Module["mivoraDownloads"][pack.name];
    if (pack.when === "boot") {
      addRunDependency("mivora-pack-" + pack.name);
      download.then(function (bytes) {
        mivoraUnpack(pack, bytes);
        removeRunDependency("mivora-pack-" + pack.name);
      }, function () {
        // The page shows the failure with its retry; the program does not start.
      });
    } else if (pack.when === "start") {
      download.then(function (bytes) {
        Module["mivoraPackArrived"](pack, bytes).catch(function (error) { Module["mivoraFailed"](error); });
      }, function () {});
    }
  });
});

function mivoraUnpack(pack, bytes) {
  pack.files.forEach(function (file) {
    var path = "/assets/" + file[0];
    var folder = path.substring(0, path.lastIndexOf("/"));
    FS.mkdirTree(folder);
    FS.writeFile(path, bytes.subarray(file[1], file[1] + file[2]));
  });
}

function mivoraResourcePaths(pack) {
  var seen = {};
  pack.files.forEach(function (file) {
    seen[file[0].replace(/\.[^./]*$/, "")] = true;
  });
  return Object.keys(seen).join("\n");
}

// Before main: the program learns which packs are still coming, and for which scenes.
Module["onRuntimeInitialized"] = function () {
  Module["mivoraSite"].packs.forEach(function (pack) {
    if (pack.when !== "boot" && !pack.arrived) {
      Module["ccall"]("mivora_pack_expect", null, ["string", "string", "string"],
        [pack.name, pack.scenes.join("\n"), mivoraResourcePaths(pack)]);
    }
  });
};

// Settled once the pack's pictures are decoded and its files are in; a picture that cannot be
// decoded fails it as a failed download would.
Module["mivoraPackArrived"] = function (pack, bytes) {
  return Module["mivoraPictures"].decode(pack, bytes).then(function () {
    mivoraUnpack(pack, bytes);
    pack.arrived = true;
    if (runtimeInitialized) {
      Module["ccall"]("mivora_pack_arrived", null, ["string"], [pack.name]);
    }
  });
};
