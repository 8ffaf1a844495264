// The resource packs of the site: the title's pack fills /assets before the program starts (the
// page has been downloading it meanwhile), once its pictures are decoded; each later pack is written in when it arrives and the
// program is told, so the scenes waiting for it go on. Until then the program knows which of its
// resources are still on their way.
Module["preRun"] = Module["preRun"] || [];
Module["preRun"].push(function () {
  var first = Module["mivoraSite"].packs[0];
  addRunDependency("mivora-pack-" + first.name);
  Module["mivoraTitlePack"].then(function (bytes) {
    Module["mivoraPictures"].decode(first, bytes).then(function () {
      mivoraUnpack(first, bytes);
      removeRunDependency("mivora-pack-" + first.name);
    }, function (error) {
      Module["mivoraFailed"](error);
    });
  }, function () {
    // The page shows the failure with its retry; the program does not start.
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
  Module["mivoraSite"].packs.slice(1).forEach(function (pack) {
    if (!pack.arrived) {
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
