// Signs in to the operator console in the installed headless browser, finds a pending request
// with its hint, approves it and sees the state change. With SCREENSHOT_DIR set, also saves a
// picture of the list and of the detail view there.
//
// node console_test.mjs SERVER_BINARY SOURCE_DIR
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { randomBytes } from "node:crypto";
import { tmpdir } from "node:os";
import path from "node:path";
import puppeteer from "puppeteer-core";

const [serverBinary, sourceDir] = process.argv.slice(2);
const chromium = process.env.CHROMIUM || "/usr/bin/chromium";
const screenshots = process.env.SCREENSHOT_DIR;
const token = randomBytes(24).toString("hex");
const work = mkdtempSync(path.join(tmpdir(), "trivexa-console-"));

function fail(message) {
  throw new Error(message);
}

function startServer() {
  const server = spawn(serverBinary, [
    "--listen", "127.0.0.1:0", "--data-dir", path.join(work, "data"), "--no-access-log",
    "--content-dir", path.join(sourceDir, "server/tests/fixtures/content"),
    "--redeem-settings", path.join(sourceDir, "assets/redeem_settings.json"),
    "--console-dir", path.join(sourceDir, "server/console"),
  ], { env: { ...process.env, TRIVEXA_ADMIN_TOKEN: token }, stdio: ["ignore", "pipe", "inherit"] });
  return new Promise((resolve, reject) => {
    let seen = "";
    const timer = setTimeout(() => reject(new Error("server did not start")), 10000);
    server.stdout.on("data", (chunk) => {
      seen += chunk;
      const found = seen.match(/listening on 127\.0\.0\.1:(\d+)/);
      if (found) {
        clearTimeout(timer);
        resolve({ server, base: "http://127.0.0.1:" + found[1] });
      }
    });
    server.on("exit", (code) => reject(new Error("server exited with " + code)));
  });
}

async function save(base, device, doller, coins) {
  const record = JSON.parse(readFileSync(path.join(sourceDir, "assets/default_record.json"), "utf8"));
  record.Doller = doller;
  record.Coin = coins;
  const answer = await fetch(base + "/players/" + device + ".json", { method: "PUT", body: JSON.stringify(record) });
  if (answer.status !== 204) fail("save of " + device + " answered " + answer.status);
}

async function redeem(base, device, value, mobile) {
  const form = new URLSearchParams({
    mobile_no: mobile, currency: String(value), payment_type: "Paypal", is_indian: "False",
    currency_type: "Doller", android_id: device, status: "0",
  });
  const answer = await fetch(base + "/Games_and_Apps/trivexa/database.php", { method: "POST", body: form });
  const text = await answer.text();
  if (!text.startsWith("1")) fail("redemption of " + device + " refused: " + text);
  return Number(text.split(" ")[1]);
}

async function decide(base, id, action) {
  const answer = await fetch(base + "/admin/api/redemptions/" + id + "/" + action,
                             { method: "POST", headers: { Authorization: "Bearer " + token } });
  if (answer.status !== 200) fail(action + " over the API answered " + answer.status);
}

// Three players: one whose money jumped in one save and who shares a number, one with a
// rejected request before, one already paid.
async function seed(base) {
  for (const [doller, coins] of [[0, 100], [1, 2600], [2, 900], [42, 1200]])
    await save(base, "a71f09c2e4d85b36", doller, coins);
  for (const [doller, coins] of [[1, 4800], [2, 2300], [3, 2900]]) await save(base, "5c0d2e9b7a14f803", doller, coins);
  await decide(base, await redeem(base, "5c0d2e9b7a14f803", 1, "+447700900123"), "reject");
  await save(base, "e3b8c4170f6a92d5", 5, 900);
  await decide(base, await redeem(base, "e3b8c4170f6a92d5", 5, "+15551234567"), "approve");
  const suspect = await redeem(base, "a71f09c2e4d85b36", 5, "+15551234567");
  await redeem(base, "5c0d2e9b7a14f803", 2, "+447700900123");
  return suspect;
}

// However the browser or the server gets stuck, the test ends well inside ctest's limit.
function watchdog(server) {
  setTimeout(() => {
    console.error("console test failed: no end after 120 s");
    server.kill("SIGKILL");
    process.exit(1);
  }, 120000).unref();
}

async function run() {
  const { server, base } = await startServer();
  watchdog(server);
  const args = ["--headless", "--disable-gpu", "--no-first-run", "--disable-background-networking",
                "--disable-component-update", "--disable-sync"];
  if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
  let browser;
  try {
    const suspect = await seed(base);
    browser = await puppeteer.launch({
      executablePath: chromium, headless: true, args, userDataDir: path.join(work, "profile"), timeout: 60000,
    });
    const page = await browser.newPage();
    const problems = [];
    page.on("console", (message) => { if (message.type() === "error") problems.push(message.text()); });
    page.on("pageerror", (error) => problems.push(error.message));
    await page.setViewport({ width: 1180, height: 760 });
    await page.goto(base + "/admin/", { waitUntil: "load" });

    await page.waitForSelector("#token", { visible: true });
    await page.type("#token", token);
    await page.click("#login-form button[type=submit]");

    const row = "#request-table tbody tr[data-id='" + suspect + "']";
    await page.waitForSelector(row, { visible: true });
    const rowText = await page.$eval(row, (node) => node.innerText);
    if (!rowText.includes("Doller rose by 40 in one save; play adds at most 5 at once"))
      fail("the pending request lacks its hint: " + rowText);
    if (!rowText.includes("$37")) fail("the balance now is not shown: " + rowText);
    if (await page.$eval(row, (node) => node.innerText.includes("+15551234567"))) fail("the list shows the whole number");
    if (screenshots) await page.screenshot({ path: path.join(screenshots, "console_list.png"), fullPage: true });

    await page.click(row);
    await page.waitForSelector("#decision", { visible: true });
    await page.waitForSelector("#chart svg circle");
    const facts = await page.$eval("#detail-facts", (node) => node.innerText);
    if (!facts.includes("+15551234567")) fail("the detail view lacks the whole number: " + facts);
    if (screenshots) await page.screenshot({ path: path.join(screenshots, "console_detail.png"), fullPage: true });

    await page.click("#approve");
    await page.waitForSelector("#confirm", { visible: true });
    await page.click("#confirm-yes");
    await page.waitForFunction(() => document.querySelector("#detail-state").textContent === "approved");
    await page.waitForFunction(() => document.querySelector("#audit").innerText.includes("approved"));
    if (await page.$eval("#decision", (node) => !node.hidden)) fail("a decided request still offers the buttons");

    const ledger = await (await fetch(base + "/admin/api/redemptions?state=approved",
                                      { headers: { Authorization: "Bearer " + token } })).json();
    if (!ledger.some((r) => r.id === suspect)) fail("the server does not hold the approval");
    if (screenshots) {
      await page.setViewport({ width: 390, height: 844 });
      await page.click("#back");
      await page.waitForSelector("#request-table tbody tr", { visible: true });
      await page.screenshot({ path: path.join(screenshots, "console_phone.png"), fullPage: true });
    }
    if (problems.length > 0) fail("the page reported errors: " + problems.join("; "));
    console.log("console test passed: request " + suspect + " approved in the browser");
  } finally {
    if (browser) await browser.close();
    server.kill("SIGTERM");
    rmSync(work, { recursive: true, force: true });
  }
}

run().catch((error) => {
  console.error("console test failed: " + error.message);
  process.exit(1);
});
