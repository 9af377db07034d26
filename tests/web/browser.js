// Debian's chromium, headless, as the browser test and the benchmark start
// it: SwiftShader for WebGL, no network beyond the test's own server, a
// fresh profile each time.
"use strict";
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

async function launch() {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "skarnel-chromium-"));
  const args = [
    "--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--disable-gpu",
    "--no-first-run", "--disable-background-networking", "--disable-component-update",
    "--disable-sync", `--user-data-dir=${profile}`,
    // Every host but the test's own server resolves to nothing.
    "--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
    // Sound starts without a click here, as after a player's first one.
    "--autoplay-policy=no-user-gesture-required",
    "--window-size=1280,720",
  ];
  // Chromium's sandbox refuses to run as root.
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium", headless: true, args,
    defaultViewport: { width: 1280, height: 720 }, userDataDir: profile,
  });
  browser.on("disconnected", () => {
    try {
      fs.rmSync(profile, { recursive: true, force: true, maxRetries: 5 });
    } catch {
      // chromium may still be writing its last files; the folder is temporary
    }
  });
  return browser;
}

module.exports = { launch };
