// The page's timings in headless chromium (SwiftShader), each the median
// of a few fresh tabs: first frame after navigation, against a bare WebGL 2
// page that clears and shows one frame; frames per second on the menu and
// on level 3/10 (the heaviest board of the first theme); the wasm heap.
"use strict";
const path = require("path");
const fs = require("fs");
const os = require("os");
const { serve } = require("../../tests/web/serve.js");
const { launch } = require("../../tests/web/browser.js");

const RUNS = Number(process.env.RUNS || 5);
const median = (xs) => xs.slice().sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

const BARE = `<!doctype html><canvas id=c width=1280 height=720></canvas><script>
const gl = document.getElementById("c").getContext("webgl2");
requestAnimationFrame(() => { gl.clearColor(0.3, 0.5, 0.8, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  requestAnimationFrame(() => { window.firstFrameAt = performance.now(); }); });
</script>`;

async function frameRate(page, seconds) {
  return page.evaluate(async (s) => {
    let frames = 0;
    const start = performance.now();
    await new Promise((done) => {
      const tick = () => {
        ++frames;
        if (performance.now() - start < s * 1000) requestAnimationFrame(tick);
        else done();
      };
      requestAnimationFrame(tick);
    });
    return frames / ((performance.now() - start) / 1000);
  }, seconds);
}

(async () => {
  const web = path.resolve(process.argv[2] || "build/web");
  const bareDir = fs.mkdtempSync(path.join(os.tmpdir(), "skarnel-bare-"));
  fs.writeFileSync(path.join(bareDir, "index.html"), BARE);
  const game = await serve(web);
  const bare = await serve(bareDir);
  const browser = await launch();
  const firsts = [], bares = [], menus = [], levels = [], heaps = [];
  for (let i = 0; i < RUNS; ++i) {
    // One after the other, the two pages meet the same machine load.
    let context = await browser.createBrowserContext();
    let page = await context.newPage();
    await page.goto(bare.url);
    await page.waitForFunction(() => window.firstFrameAt);
    bares.push(await page.evaluate(() => window.firstFrameAt));
    await context.close();

    context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.goto(game.url);
    await page.waitForFunction(() => Module.pageState && Module.pageState.firstFrameAt, { timeout: 60000 });
    firsts.push(await page.evaluate(() => Module.pageState.firstFrameAt));
    await sleep(4000);
    menus.push(await frameRate(page, 3));
    heaps.push(await page.evaluate(() => Module.HEAP8.length));
    await context.close();

    context = await browser.createBrowserContext();
    page = await context.newPage();
    await page.goto(game.url + "?level=0/10");
    await page.waitForFunction(() => Module.pageState && Module.pageState.firstFrameAt, { timeout: 60000 });
    await sleep(3000);
    levels.push(await frameRate(page, 3));
    heaps.push(await page.evaluate(() => Module.HEAP8.length));
    await context.close();
  }
  await browser.close();
  game.server.close();
  bare.server.close();
  const f = median(firsts), b = median(bares);
  console.log(`first frame: ${f.toFixed(0)} ms, bare WebGL 2 page ${b.toFixed(0)} ms: ` +
              `${(f / b).toFixed(2)} times (goal at most 1.3); medians of ${RUNS}`);
  console.log(`menu: ${median(menus).toFixed(1)} fps; level 0/10: ${median(levels).toFixed(1)} fps ` +
              `(SwiftShader, 1280 x 720)`);
  console.log(`wasm heap at its peak: ${(Math.max(...heaps) / 1048576).toFixed(0)} MB`);
})();
