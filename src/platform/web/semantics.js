// The screen in words for the page: the program's reading of what it draws (roles, names, places,
// what a tap could press) mirrored into a small DOM over the canvas, so a screen reader reads every
// screen, finds each button where it is drawn, and the keyboard reaches every button. The program
// hands over a new reading only on frames where it changed (app/web/PageSemantics.cpp); the
// mirror changes only what differs, so the focus stays where it is. Activating a mirrored button
// asks the program to press that very button with a tap at its centre. Runs before the program.
(function () {
  var mirror = { root: null, live: null, elements: {}, reading: null, returnTo: null, focusLost: false,
    focusTimer: 0, lastFocused: null, dialogs: 0 };
  var ring = "3px solid #1f2a44";

  // Out of sight but read: the way a text that must not show is kept for screen readers.
  function hideVisually(element) {
    var s = element.style;
    s.position = "absolute";
    s.width = "1px";
    s.height = "1px";
    s.margin = "-1px";
    s.overflow = "hidden";
    s.clip = "rect(0 0 0 0)";
    s.clipPath = "inset(50%)";
    s.whiteSpace = "nowrap";
  }

  function ensureRoot() {
    if (mirror.root) {
      return mirror.root;
    }
    var root = document.createElement("main");
    root.id = "mivora-semantics";
    var s = root.style;
    s.position = "fixed";
    s.margin = "0";
    s.padding = "0";
    s.overflow = "hidden";
    // Touches go through to the canvas: the app takes its own taps, with their pressed look.
    s.pointerEvents = "none";
    var live = document.createElement("div");
    live.setAttribute("aria-live", "polite");
    live.setAttribute("aria-atomic", "true");
    hideVisually(live);
    root.appendChild(live);
    // Right after the canvas: the launch screen and the messages of the page stay on top of it.
    var canvas = Module["canvas"];
    canvas.parentNode.insertBefore(root, canvas.nextSibling);
    mirror.root = root;
    mirror.live = live;
    return root;
  }

  // A ring that shows where the keyboard is, over whatever the canvas draws there: a dark line
  // with a light one inside it.
  function showFocus(event) {
    var element = event.target;
    if (element.mivoraRole !== "dialog") {
      mirror.lastFocused = element.mivoraId;
    }
    var visible = true;
    try {
      visible = element.matches(":focus-visible");
    } catch (e) {
      visible = true;
    }
    element.style.outline = visible ? ring : "none";
    element.style.boxShadow = visible ? "inset 0 0 0 3px #ffffff" : "none";
  }

  function hideFocus(event) {
    event.target.style.outline = "none";
    event.target.style.boxShadow = "none";
  }

  function press(id) {
    // The first activation may be the page's first input: it wakes the sound as a touch does.
    var sound = Module["SDL2"] && Module["SDL2"].audioContext;
    if (sound && sound.state === "suspended") {
      sound.resume();
    }
    if (Module["calledRun"]) {
      Module["_mivora_semantics_press"](id);
    }
  }

  function make(node) {
    var element;
    if (node.role === "button") {
      element = document.createElement("button");
      element.type = "button";
      var words = document.createElement("span");
      hideVisually(words);
      element.appendChild(words);
      var s = element.style;
      s.background = "transparent";
      s.border = "0";
      s.padding = "0";
      s.borderRadius = "18px";
      s.color = "transparent";
      s.touchAction = "manipulation";
      element.addEventListener("click", function () { press(node.id); });
    } else if (node.role === "heading") {
      element = document.createElement("h1");
      element.tabIndex = -1;
    } else if (node.role === "dialog") {
      element = document.createElement("div");
      element.setAttribute("role", "dialog");
      element.setAttribute("aria-modal", "true");
      element.tabIndex = -1;
    } else if (node.role === "image") {
      element = document.createElement("div");
      element.setAttribute("role", "img");
    } else if (node.role === "progress") {
      element = document.createElement("div");
      element.setAttribute("role", "progressbar");
      element.setAttribute("aria-valuemin", "0");
      element.setAttribute("aria-valuemax", "100");
    } else {
      element = document.createElement("p");
    }
    var style = element.style;
    style.position = "absolute";
    style.margin = "0";
    style.boxSizing = "border-box";
    style.outline = "none";
    if (node.role === "text" || node.role === "heading") {
      // Read, not seen: the canvas shows the words.
      style.opacity = "0";
      style.overflow = "hidden";
      style.whiteSpace = "pre-line";
      style.fontSize = "12px";
    }
    element.addEventListener("focus", showFocus);
    element.addEventListener("blur", hideFocus);
    element.mivoraRole = node.role;
    element.mivoraId = node.id;
    return element;
  }

  function setName(element, node) {
    if (element.mivoraName === node.name) {
      return;
    }
    element.mivoraName = node.name;
    if (node.role === "button") {
      element.firstChild.textContent = node.name;
    } else if (node.role === "text" || node.role === "heading") {
      element.textContent = node.name;
    } else {
      element.setAttribute("aria-label", node.name);
    }
  }

  function place(element, node, origin, scale) {
    var s = element.style;
    s.left = (node.x - origin.x) * scale + "px";
    s.top = (node.y - origin.y) * scale + "px";
    s.width = node.w * scale + "px";
    s.height = node.h * scale + "px";
  }

  // Brings `container`'s mirrored children in line with `nodes`, in their order, reusing what is
  // there; notes every id it keeps and every dialog it makes.
  function sync(container, nodes, origin, scale, kept, opened) {
    nodes.forEach(function (node, index) {
      var element = mirror.elements[node.id];
      if (!element || element.mivoraRole !== node.role) {
        if (element) {
          element.remove();
        }
        element = make(node);
        mirror.elements[node.id] = element;
        if (node.role === "dialog") {
          opened.push(element);
        }
      }
      kept[node.id] = true;
      setName(element, node);
      place(element, node, origin, scale);
      if (node.role === "button" && element.disabled !== !node.enabled) {
        element.disabled = !node.enabled;
      }
      if (node.role === "progress") {
        element.setAttribute("aria-valuenow", String(node.value));
      }
      if (container.children[index] !== element) {
        container.insertBefore(element, container.children[index] || null);
      }
      sync(element, node.children || [], { x: node.x, y: node.y }, scale, kept, opened);
    });
  }

  function focusable(element) {
    return element && element.isConnected && !element.disabled;
  }

  function focus(element) {
    try {
      element.focus({ preventScroll: true });
    } catch (e) {
      element.focus();
    }
  }

  // Where the focus goes on a screen that took it away: its heading, else its first button.
  function firstStop(root) {
    return root.querySelector("h1") || root.querySelector("button:not([disabled])");
  }

  function render() {
    var reading = mirror.reading;
    if (!reading) {
      return;
    }
    var root = ensureRoot();
    var canvas = Module["canvas"];
    var box = canvas.getBoundingClientRect();
    root.style.left = box.left + "px";
    root.style.top = box.top + "px";
    root.style.width = box.width + "px";
    root.style.height = box.height + "px";
    var scale = box.width / Math.max(1, reading.screen[0]);
    var before = document.activeElement;
    var hadFocus = before && before !== document.body && root.contains(before);
    var kept = {};
    var opened = [];
    sync(root, reading.nodes, { x: 0, y: 0 }, scale, kept, opened);
    root.appendChild(mirror.live);
    var closed = false;
    Object.keys(mirror.elements).forEach(function (id) {
      if (!kept[id]) {
        var gone = mirror.elements[id];
        closed = closed || gone.mivoraRole === "dialog";
        gone.remove();
        delete mirror.elements[id];
      }
    });
    if (hadFocus && document.activeElement !== before && focusable(before)) {
      // Moved into its new place in the reading order: it keeps the focus.
      focus(before);
    }
    if (hadFocus && !root.contains(document.activeElement)) {
      mirror.focusLost = true;
    }
    var dialogs = root.querySelectorAll("[role=dialog]").length;
    if (opened.length) {
      // A dialog takes the focus while it is open, and gives it back once it has gone.
      if (mirror.dialogs === 0) {
        // What the dialog covers may have gone a frame before the dialog came.
        mirror.returnTo = hadFocus || mirror.focusLost ? mirror.lastFocused : null;
      }
      focus(opened[opened.length - 1]);
      mirror.focusLost = false;
    } else if (closed && dialogs === 0 && (hadFocus || mirror.focusLost)) {
      // Back where it was before the dialog, once that is there again (what the dialog covered
      // comes back as the dialog goes).
      mirror.focusLost = true;
    }
    mirror.dialogs = dialogs;
    if (mirror.focusLost) {
      // Once the new screen has come to rest (buttons slide in): a moment without a new reading.
      clearTimeout(mirror.focusTimer);
      mirror.focusTimer = setTimeout(function () {
        var back = mirror.returnTo != null ? mirror.elements[mirror.returnTo] : null;
        var next = mirror.focusLost && (focusable(back) ? back : firstStop(root));
        if (next) {
          focus(next);
          mirror.focusLost = false;
          mirror.returnTo = null;
        }
      }, 250);
    }
  }

  var said = "";
  function announce(words) {
    if (!words || !words.length) {
      return;
    }
    var text = words.join("\n");
    // The same words again are only said again when the region changes first.
    mirror.live.textContent = text === said ? "" : text;
    if (text === said) {
      setTimeout(function () { mirror.live.textContent = text; }, 50);
    }
    said = text;
  }

  Module["mivoraSemantics"] = function (json) {
    mirror.reading = JSON.parse(json);
    render();
    announce(mirror.reading.say);
  };

  // The page's keys: Tab and Shift+Tab go from button to button, Enter and Space press the one
  // that has the focus. The program's own key handling (the desktop's keys: digits, Enter for the
  // main button, Escape for the way back) sits on the window and would cancel them: these keys
  // stop at the document. Every other key, and Enter or Space with nothing focused, goes on.
  ["keydown", "keypress", "keyup"].forEach(function (type) {
    document.addEventListener(type, function (event) {
      var onMirror = mirror.root && event.target !== mirror.root && mirror.root.contains(event.target);
      if (event.key === "Tab" || (onMirror && (event.key === "Enter" || event.key === " "))) {
        event.stopPropagation();
      }
    });
  });

  // A zoomed page or a new size moves the canvas: the mirror follows it at once.
  window.addEventListener("resize", render);
  if (window.visualViewport) {
    window.visualViewport.addEventListener("resize", render);
  }
})();
