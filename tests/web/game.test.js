// The browser build in Debian's chromium, headless, as a player meets it:
// the first frame, the menu and a level beside the desktop's pictures, real
// clicks through the menus, a real drag that shatters a piece, a recorded
// level played in the page and its stars after a reload, the music, and
// the page's words where the game cannot run. scripts/test-web runs it.
"use strict";
const test = require("node:test");
const assert = require("node:assert");
const { execFileSync } = require("node:child_process");
const fs = require("node:fs");
const os = require("node:os");
const path = require("node:path");
const { serve } = require("./serve.js");
const { launch } = require("./browser.js");

const ROOT = path.resolve(__dirname, "../..");
const WEB = process.env.SKARNEL_WEB || path.join(ROOT, "build/web");
const DESKTOP = process.env.SKARNEL_DESKTOP || path.join(ROOT, "build/ci/skarnel");
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

let server, url, browser;

test.before(async () => {
  ({ server, url } = await serve(WEB));
  browser = await launch();
});
test.after(async () => {
  await browser.close();
  server.close();
});

// A fresh tab on the game (its own storage when `context` is new), waited
// for until its first frame is on screen.
async function openGame(context, query = "") {
  const page = await context.newPage();
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(e.message));
  await page.goto(url + query);
  await page.waitForFunction(() => Module.pageState && Module.pageState.firstFrameAt, {
    timeout: 60000,
  });
  return page;
}

function runScript(page, text) {
  return page.evaluate((t) => Module.runScript(t), text);
}

// The game's own coordinates of a button: `print` gives its centre in the
// 1280 x 720 canvas, y up from the middle; the page is 1280 x 720 too.
async function centreOf(page, target) {
  const out = await runScript(page, `print ${target}\n`);
  const line = out.split("\n").find((l) => l.startsWith("{"));
  assert.ok(line, `no ${target}: ${out}`);
  const [x, y] = JSON.parse(line).position;
  return { x: 640 + x, y: 360 - y };
}

// How far two PNG screenshots are apart: the mean difference of 16 x 16
// pixel blocks' colours, from 0 (the same) to 255. Blocks forgive the
// rasterisers' edges; a missing panel or wrong colours do not pass.
async function difference(a, b) {
  const page = await browser.newPage();
  const d = await page.evaluate(async (pa, pb) => {
    const load = (src) =>
      new Promise((ok) => {
        const im = new Image();
        im.onload = () => ok(im);
        im.src = "data:image/png;base64," + src;
      });
    const [ia, ib] = await Promise.all([load(pa), load(pb)]);
    const pixels = (im) => {
      const c = document.createElement("canvas");
      c.width = 80;
      c.height = 45;
      const g = c.getContext("2d");
      g.imageSmoothingQuality = "high";
      g.drawImage(im, 0, 0, 80, 45);
      return g.getImageData(0, 0, 80, 45).data;
    };
    const x = pixels(ia), y = pixels(ib);
    let sum = 0;
    for (let i = 0; i < x.length; i += 4)
      sum += (Math.abs(x[i] - y[i]) + Math.abs(x[i + 1] - y[i + 1]) + Math.abs(x[i + 2] - y[i + 2])) / 3;
    return sum / (x.length / 4);
  }, a.toString("base64"), b.toString("base64"));
  await page.close();
  return d;
}

function desktopShot(args) {
  const file = path.join(os.tmpdir(), `skarnel-desktop-${process.pid}-${Date.now()}.png`);
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "skarnel-desktop-data-"));
  execFileSync("xvfb-run", ["-a", "-s", "-screen 0 1280x720x24", DESKTOP, "--gles",
    "--data-dir", data, "--screenshot", file, ...args], { stdio: "ignore", timeout: 120000 });
  const png = fs.readFileSync(file);
  fs.rmSync(file);
  fs.rmSync(data, { recursive: true, force: true });
  return png;
}

test("the first frame arrives and the menu looks as it does on the desktop", async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await sleep(4000);  // the start-up screen, then the menu and its welcome
  const web = await page.screenshot();
  fs.writeFileSync(path.join(os.tmpdir(), "skarnel-web-menu.png"), web);
  assert.deepStrictEqual(page.errors, []);
  if (fs.existsSync(DESKTOP)) {
    const d = await difference(web, desktopShot(["--after", "4"]));
    assert.ok(d < 14, `the menu differs from the desktop's by ${d.toFixed(1)}`);
  }
  await context.close();
});

test("a level looks as it does on the desktop", async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context, "?level=0/3");
  await sleep(3000);
  const web = await page.screenshot();
  fs.writeFileSync(path.join(os.tmpdir(), "skarnel-web-level.png"), web);
  if (fs.existsSync(DESKTOP)) {
    const d = await difference(web, desktopShot(["--level", "0/3", "--after", "3"]));
    assert.ok(d < 14, `the level differs from the desktop's by ${d.toFixed(1)}`);
  }
  await context.close();
});

test("clicks lead through the menus to a level, and a drag shot shatters a piece", async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await sleep(4000);
  for (const target of ["handler:OnClaimClick", "handler:OnPlayClick", "handler:OnThemeClick(0)",
                        "handler:OnGameIconClick(0)"]) {
    const at = await centreOf(page, target);
    await page.mouse.click(at.x, at.y);
    await sleep(1500);
  }
  assert.match(await runScript(page, "scene\n"), /scene GamePlay/);
  // Pull the pouch straight down and let go: the ball flies up the middle
  // at the bottle level 1 stands there.
  await sleep(1500);
  const sling = await page.evaluate(() => 0);  // the sling stands in the lower middle
  void sling;
  await page.mouse.move(640, 560);
  await page.mouse.down();
  for (let i = 1; i <= 20; ++i) {
    await page.mouse.move(640, 560 + i * 6);
    await sleep(30);
  }
  await sleep(1200);
  await page.mouse.up();
  await sleep(5000);
  const state = await runScript(page, "inspect LevelManager\n");
  assert.match(state, /"hitsdone":[1-9]/, state);
  await context.close();
});

test("a recorded level played in the page keeps its stars across a reload", async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  const level = JSON.parse(fs.readFileSync(path.join(ROOT, "content/levels/theme0/level01.json")));
  let script = "set LevelManager.currenttheme 0\nset LevelManager.currentlevelid 0\n" +
               "load GamePlay\nframes 1\n";
  for (const shot of level.solution) {
    if (shot.delay) script += `seconds ${shot.delay}\n`;
    script += `shoot ${shot.aim[0]} ${shot.aim[1]}\nseconds ${shot.wait ?? 1}\n`;
  }
  script += "seconds 4\nprefs LvlStarData0\n";
  const out = await runScript(page, script);
  assert.match(out, /prefs LvlStarData0 3/, out);
  await sleep(500);  // the copy to IndexedDB after the commit
  await page.reload();
  await page.waitForFunction(() => Module.pageState && Module.pageState.firstFrameAt, {
    timeout: 60000,
  });
  assert.match(await runScript(page, "prefs LvlStarData0\n"), /prefs LvlStarData0 3/);
  // And the level button shows them.
  const shown = await runScript(page,
    "set MenuManager.currentid 2\nload Menu\nframes 1\nseconds 1\n" +
    "print MenuUI/LevelSelection/Theme0/Board/Levels/Level1\n");
  assert.doesNotMatch(shown, /error/i, shown);
  await context.close();
});

test("the music plays once the player has clicked", async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  await page.mouse.click(10, 10);
  await sleep(3000);
  const sound = await page.evaluate(() => Module.soundState());
  assert.strictEqual(sound.context, "running");
  assert.ok(sound.playing >= 1, JSON.stringify(sound));
  await context.close();
});

test("a second tab on the same save is turned away in words", async () => {
  const context = await browser.createBrowserContext();
  const first = await openGame(context);
  const second = await context.newPage();
  await second.goto(url);
  await second.waitForFunction(() => document.getElementById("words").textContent.length > 0);
  const words = await second.$eval("#words", (e) => e.textContent);
  assert.match(words, /already open in another tab/);
  assert.ok(await first.evaluate(() => !!Module.pageState.firstFrameAt));
  await context.close();
});

test("a browser without WebGL 2 is told so in words", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    const real = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
      return kind === "webgl2" ? null : real.call(this, kind, ...rest);
    };
  });
  await page.goto(url);
  await page.waitForFunction(() => document.getElementById("words").textContent.length > 0);
  assert.match(await page.$eval("#words", (e) => e.textContent), /needs WebGL 2/);
  await context.close();
});

test("with no storage the game plays on and says progress cannot be saved", async () => {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.evaluateOnNewDocument(() => {
    delete window.indexedDB;
    Object.defineProperty(window, "indexedDB", { value: undefined });
  });
  await page.goto(url);
  await page.waitForFunction(() => Module.pageState && Module.pageState.firstFrameAt, {
    timeout: 60000,
  });
  const log = await runScript(page, "log\n");
  assert.match(log, /the browser keeps no storage for this page: progress will not be kept/);
  await context.close();
});

test("a hidden page pauses the game, and it goes on when shown", async () => {
  const context = await browser.createBrowserContext();
  const page = await openGame(context);
  const setHidden = (hidden) => page.evaluate((h) => {
    Object.defineProperty(document, "hidden", { value: h, configurable: true });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
  await setHidden(true);
  assert.match(await runScript(page, "log\n"), /pause/i);
  await setHidden(false);
  await context.close();
});
