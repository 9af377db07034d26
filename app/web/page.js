// The page around the game: what the browser must provide before main()
// runs, and what the game asks of it afterwards. Runs before the game's own
// script (emcc --pre-js), in the same scope.

// Where the save lives: the game's data folder in the page's file system,
// kept in the browser's IndexedDB (data_dir_web.cpp names the same folder).
var SKARNEL_SAVE = "/save";

// WebGL 2 is OpenGL ES 3.0. ?level=THEME/LEVEL opens the game on a level,
// as --level does on the desktop.
Module.arguments = ["--gles"];
(function() {
  var level = new URLSearchParams(location.search).get("level");
  if (level) Module.arguments.push("--level", level);
})();
Module.preRun = Module.preRun || [];
Module.pageState = { storage: "unknown", saving: false, again: false, saveFailed: false };

function skarnelSay(text) {
  document.getElementById("words").textContent = text;
  document.getElementById("bar").style.display = "none";
}

Module.setStatus = function(text) {
  // Emscripten reports the download as "Downloading data... (got/total)".
  var m = /\((\d+(?:\.\d+)?)\/(\d+)\)/.exec(text || "");
  if (m) document.getElementById("fill").style.width = (100 * m[1] / m[2]) + "%";
};

// SDL's window in a page is the canvas, through its emscripten driver; the
// game opens a window only where a display is named.
// The content and settings were preloaded at /skarnel; the game finds them
// where the environment names them, as an unpacked copy does on the desktop.
Module.preRun.push(function() {
  ENV.SDL_VIDEODRIVER = "emscripten";
  ENV.SKARNEL_CONTENT = "/skarnel/content";
  ENV.SKARNEL_SETTINGS = "/skarnel/config/settings.json";
});

// What the game prints on stderr goes to the console; the last line is what
// the page says if the game stops before its first frame.
Module.printErr = function(text) {
  console.warn(text);
  Module.pageState.lastError = text;
};
Module.onExit = function(status) {
  if (status !== 0 && !Module.pageState.firstFrameAt)
    skarnelSay("Skarnel could not start. " + (Module.pageState.lastError || ""));
};

// No WebGL2, no game: say so rather than show an empty canvas.
Module.preRun.push(function() {
  var probe = document.createElement("canvas");
  if (!probe.getContext("webgl2")) {
    skarnelSay("Skarnel needs WebGL 2, which this browser does not offer (or has turned off). " +
               "Try a recent Chrome, Firefox, Edge or Safari, with hardware acceleration on.");
    addRunDependency("webgl2");  // never met: the game does not start
  }
});

// One tab at a time: two copies on one save would interleave their writes,
// as two copies on the desktop's data folder would. The lock is held for the
// life of the tab.
Module.preRun.push(function() {
  if (!navigator.locks) return;
  addRunDependency("single-tab");
  navigator.locks.request("skarnel-save", { ifAvailable: true }, function(lock) {
    if (!lock) {
      skarnelSay("Skarnel is already open in another tab. Close it, or switch to it, " +
                 "and reload this page to play here.");
      return;
    }
    removeRunDependency("single-tab");
    return new Promise(function() {});  // never settles: held until the tab goes
  });
});

// The save: read from IndexedDB before main() runs. A browser that keeps
// nothing for the page (private browsing, storage turned off) still plays;
// the game says its progress will not be kept.
Module.preRun.push(function() {
  FS.mkdir(SKARNEL_SAVE);
  try {
    if (typeof indexedDB == "undefined") throw new Error("no IndexedDB");
    FS.mount(IDBFS, {}, SKARNEL_SAVE);
  } catch (e) {
    Module.pageState.storage = "refused: " + e.message;
    return;
  }
  addRunDependency("save");
  FS.syncfs(true, function(err) {
    Module.pageState.storage = err ? "refused: " + err : "ok";
    removeRunDependency("save");
  });
});

// After each commit of the store (and when the page is hidden): copy the
// save to IndexedDB. One copy at a time; a commit during one asks for
// another once it ends.
Module.saveSoon = function() {
  if (Module.pageState.storage !== "ok") return;
  if (Module.pageState.saving) { Module.pageState.again = true; return; }
  Module.pageState.saving = true;
  setTimeout(function() {
    FS.syncfs(false, function(err) {
      Module.pageState.saving = false;
      if (err) {
        console.warn("save: " + err);
        if (!Module.pageState.saveFailed) {
          Module.pageState.saveFailed = true;
          Module.ccall("skarnel_save_failed", null, [], []);
        }
      } else {
        Module.pageState.lastSaved = Date.now();
      }
      if (Module.pageState.again) { Module.pageState.again = false; Module.saveSoon(); }
    });
  }, 0);
};

// A hidden tab pauses the game, as a minimised window does; the browser
// stops its frames meanwhile.
document.addEventListener("visibilitychange", function() {
  if (!Module.pageState.running) return;
  Module.ccall("skarnel_page_hidden", null, ["number"], [document.hidden ? 1 : 0]);
  if (document.hidden) Module.saveSoon();
});
window.addEventListener("pagehide", function() { Module.saveSoon(); });

Module.onRuntimeInitialized = function() { Module.pageState.running = true; };
Module.firstFrameShown = function() {
  document.getElementById("cover").classList.add("done");
  Module.pageState.firstFrameAt = performance.now();
};

// For the browser test and the benchmark: a QA script run in the page
// (docs/scripting.md), and the state of the sound.
Module.runScript = function(text) {
  return Module.ccall("skarnel_run_script", "string", ["string"], [text]);
};
Module.soundState = function() {
  var ctx = typeof AL != "undefined" && AL.currentCtx;
  if (!ctx) return { context: "none", playing: 0 };
  var playing = 0;
  for (var id in ctx.sources) if (ctx.sources[id].state === 0x1012 /* AL_PLAYING */) ++playing;
  return { context: ctx.audioCtx.state, playing: playing };
};
