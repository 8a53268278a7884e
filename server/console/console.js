// The operator console: lists gift-card requests, shows a player, approves or rejects.
// Everything it knows comes from /admin/api/ with the token pasted at sign-in, which stays in
// this tab's session storage only.
"use strict";

const TOKEN_KEY = "trivexa-admin-token";
const SYMBOLS = { Doller: "$", Ruppes: "\u20B9" };

const view = {
  state: "pending",
  requests: new Map(),
  current: null,
  pendingDecision: null,
};

function $(id) { return document.getElementById(id); }

function element(tag, text, className) {
  const node = document.createElement(tag);
  if (text !== undefined && text !== null) node.textContent = text;
  if (className) node.className = className;
  return node;
}

// ---- talking to the server ----

class ApiError extends Error {
  constructor(status, message) {
    super(message);
    this.status = status;
  }
}

async function api(method, path) {
  const token = sessionStorage.getItem(TOKEN_KEY);
  const response = await fetch("api/" + path, {
    method,
    headers: { Authorization: "Bearer " + token },
    cache: "no-store",
    credentials: "omit",
  });
  if (response.status === 401) {
    signOut("The token was not accepted.");
    throw new ApiError(401, "not signed in");
  }
  if (response.status === 429) {
    const wait = response.headers.get("Retry-After") || "a few";
    signOut("Too many failed tries from here: wait " + wait + " s and sign in again.");
    throw new ApiError(429, "slowed down");
  }
  let body = null;
  try { body = await response.json(); } catch (ignored) { body = null; }
  if (!response.ok) throw new ApiError(response.status, (body && body.error) || response.statusText);
  return body;
}

// ---- formatting ----

function money(value, currencyType) {
  if (value === null || value === undefined) return "\u2014";
  const symbol = SYMBOLS[currencyType] || "";
  const rounded = Math.round(value * 100) / 100;
  return symbol + (Number.isInteger(rounded) ? String(rounded) : rounded.toFixed(2));
}

// Enough of the number to tell requests apart, not enough to read it over a shoulder.
function maskMobile(mobile) {
  const plus = mobile.startsWith("+") ? "+" : "";
  const digits = mobile.slice(plus.length);
  if (digits.length <= 5) return plus + digits;
  return plus + digits.slice(0, 2) + "\u2022".repeat(digits.length - 5) + digits.slice(-3);
}

function age(unixSeconds) {
  if (!unixSeconds) return "\u2014";
  const seconds = Math.max(0, Date.now() / 1000 - unixSeconds);
  if (seconds < 90) return Math.round(seconds) + " s";
  if (seconds < 5400) return Math.round(seconds / 60) + " min";
  if (seconds < 172800) return Math.round(seconds / 3600) + " h";
  return Math.round(seconds / 86400) + " d";
}

function when(unixSeconds) {
  if (!unixSeconds) return "\u2014";
  return new Date(unixSeconds * 1000).toLocaleString();
}

function stateBadge(state) { return element("span", state, "state " + state); }

// ---- sign in and out ----

function signOut(message) {
  sessionStorage.removeItem(TOKEN_KEY);
  $("requests").hidden = true;
  $("detail").hidden = true;
  $("sign-out").hidden = true;
  $("login").hidden = false;
  $("login-error").hidden = !message;
  $("login-error").textContent = message || "";
  $("token").focus();
}

async function signIn(event) {
  event.preventDefault();
  const token = $("token").value.trim();
  if (!token) return;
  sessionStorage.setItem(TOKEN_KEY, token);
  $("token").value = "";
  await showList();
}

// ---- the list ----

async function showList() {
  $("login").hidden = true;
  $("detail").hidden = true;
  $("requests").hidden = false;
  $("sign-out").hidden = false;
  for (const tab of document.querySelectorAll(".states button"))
    tab.setAttribute("aria-selected", String(tab.dataset.state === view.state));
  $("list-status").textContent = "Loading\u2026";
  let requests;
  try {
    requests = await api("GET", "redemptions?state=" + encodeURIComponent(view.state));
  } catch (error) {
    if (error.status !== 401 && error.status !== 429) $("list-status").textContent = "Could not load: " + error.message;
    return;
  }
  view.requests = new Map(requests.map((r) => [r.id, r]));
  renderList(requests);
}

function cell(row, label, content, className) {
  const td = element("td", null, className);
  td.dataset.label = label;
  if (content instanceof Node) td.append(content);
  else td.textContent = content;
  row.append(td);
  return td;
}

function hintsCell(hints) {
  const box = document.createDocumentFragment();
  if (hints.length === 0) box.append(element("span", "\u2014"));
  for (const hint of hints) box.append(element("span", hint, "hint"));
  return box;
}

function renderList(requests) {
  const body = $("request-table").querySelector("tbody");
  body.replaceChildren();
  $("list-status").textContent = requests.length === 0
    ? "No " + (view.state === "all" ? "" : view.state + " ") + "requests."
    : requests.length + (requests.length === 1 ? " request" : " requests");
  for (const r of requests) {
    const row = element("tr");
    row.tabIndex = 0;
    row.dataset.id = r.id;
    cell(row, "#", String(r.id), "number");
    cell(row, "State", stateBadge(r.state));
    cell(row, "Device", r.device, "device");
    cell(row, "Mobile", maskMobile(r.mobile), "number");
    cell(row, "Value", money(r.value, r.currency_type), "number");
    cell(row, "Payment", r.payment_type);
    cell(row, "Age", age(r.created_at), "number");
    cell(row, "Balance now", money(r.balance_now, r.currency_type), "number");
    cell(row, "Hints", hintsCell(r.hints));
    row.addEventListener("click", () => showDetail(r.id));
    row.addEventListener("keydown", (event) => { if (event.key === "Enter") showDetail(r.id); });
    body.append(row);
  }
}

// ---- one request ----

function facts(list, pairs) {
  list.replaceChildren();
  for (const [name, value] of pairs) list.append(element("dt", name), element("dd", value));
}

function renderRequest(r) {
  $("detail-title").textContent = "Request " + r.id + ": " + money(r.value, r.currency_type) + " by " + r.payment_type;
  $("detail-state").replaceWith(Object.assign(stateBadge(r.state), { id: "detail-state" }));
  facts($("detail-facts"), [
    ["Mobile number", r.mobile],
    ["Device", r.device],
    ["Asked", when(r.created_at) + " (" + age(r.created_at) + " ago)"],
    ["Decided", when(r.decided_at)],
    ["Balance now", money(r.balance_now, r.currency_type)],
  ]);
  const hints = $("detail-hints");
  hints.replaceChildren(...r.hints.map((hint) => element("li", hint)));
  $("decision").hidden = r.state !== "pending";
  $("confirm").hidden = true;
}

function renderPlayer(player, currencyType) {
  const summary = player.summary;
  if (summary) {
    facts($("player-facts"), [
      ["Coins", String(summary.coins)],
      ["Money", money(summary.doller, currencyType)],
      ["Lives", String(summary.lives)],
      ["Medals", summary.medals.gold + " gold, " + summary.medals.silver + " silver, " + summary.medals.bronze + " bronze"],
    ]);
  } else {
    facts($("player-facts"), [["Record", "none stored"]]);
  }
  const levels = $("levels").querySelector("tbody");
  levels.replaceChildren();
  for (const category of (summary ? summary.levels : [])) {
    const row = element("tr");
    row.append(element("td", "Category " + category.category), element("td", category.finished + " / " + category.levels));
    levels.append(row);
  }
  const audit = $("audit");
  audit.replaceChildren();
  if (player.audit.length === 0) audit.append(element("li", "No decisions on this device's requests yet."));
  for (const entry of player.audit)
    audit.append(element("li", "Request " + entry.request + " " + entry.state + " " + when(entry.at) + " from " + entry.address));
  drawChart($("chart"), player.history, currencyType);
}

async function showDetail(id) {
  const r = view.requests.get(id);
  if (!r) return;
  view.current = r;
  $("requests").hidden = true;
  $("detail").hidden = false;
  $("decision-error").hidden = true;
  renderRequest(r);
  window.scrollTo(0, 0);
  try {
    renderPlayer(await api("GET", "players/" + encodeURIComponent(r.device)), r.currency_type);
  } catch (error) {
    if (error.status === 404) renderPlayer({ summary: null, history: [], audit: [] }, r.currency_type);
    else if (error.status !== 401 && error.status !== 429) showDecisionError("Could not load the player: " + error.message);
  }
}

// ---- approve and reject, each confirmed first ----

function askToDecide(action) {
  const r = view.current;
  view.pendingDecision = action;
  const verb = action === "approve" ? "Approve" : "Reject";
  $("confirm-text").textContent = verb + " request " + r.id + ": " + money(r.value, r.currency_type) + " by " +
    r.payment_type + " to " + r.mobile + "?";
  $("confirm-yes").textContent = "Yes, " + action;
  $("confirm-yes").className = action;
  $("confirm").hidden = false;
  $("confirm-yes").focus();
}

function showDecisionError(message) {
  $("decision-error").textContent = message;
  $("decision-error").hidden = false;
}

async function decide() {
  const r = view.current;
  const action = view.pendingDecision;
  $("confirm").hidden = true;
  if (!r || !action) return;
  $("approve").disabled = $("reject").disabled = true;
  try {
    const decided = await api("POST", "redemptions/" + r.id + "/" + action);
    view.requests.set(decided.id, decided);
    view.current = decided;
    renderRequest(decided);
    renderPlayer(await api("GET", "players/" + encodeURIComponent(decided.device)), decided.currency_type);
  } catch (error) {
    if (error.status === 409) showDecisionError("Already decided elsewhere: " + error.message + ".");
    else if (error.status !== 401 && error.status !== 429) showDecisionError("Not done: " + error.message);
  } finally {
    $("approve").disabled = $("reject").disabled = false;
    view.pendingDecision = null;
  }
}

// ---- the balance chart: a small SVG line, server entries marked ----

const SVG = "http://www.w3.org/2000/svg";

function svg(tag, attributes) {
  const node = document.createElementNS(SVG, tag);
  for (const [name, value] of Object.entries(attributes)) node.setAttribute(name, String(value));
  return node;
}

function drawChart(box, history, currencyType) {
  box.replaceChildren();
  if (history.length === 0) {
    box.append(element("p", "No balance recorded yet.", "empty"));
    return;
  }
  const width = 560, height = 200, left = 48, right = 12, top = 12, bottom = 28;
  const times = history.map((h) => h.at);
  const values = history.map((h) => h.doller);
  const t0 = Math.min(...times), t1 = Math.max(...times);
  const low = Math.min(0, ...values), high = Math.max(...values, low + 1);
  // Changes within a minute would sit on one spot: then they are spread out in their order.
  const byOrder = t1 - t0 < 60;
  const span = width - left - right;
  const x = (t, i) => left + (byOrder ? (history.length === 1 ? span / 2 : (i / (history.length - 1)) * span)
                                      : ((t - t0) / (t1 - t0)) * span);
  const y = (v) => top + (1 - (v - low) / (high - low)) * (height - top - bottom);

  const chart = svg("svg", { viewBox: "0 0 " + width + " " + height, role: "img" });
  chart.append(svg("title", {}));
  chart.firstChild.textContent = "Balance over time, " + history.length + " changes";
  chart.append(svg("line", { x1: left, y1: y(low), x2: width - right, y2: y(low), class: "axis" }));
  chart.append(svg("line", { x1: left, y1: top, x2: left, y2: height - bottom, class: "axis" }));
  for (const [value, anchorY] of [[high, y(high) + 4], [low, y(low) + 4]]) {
    const label = svg("text", { x: left - 6, y: anchorY, "text-anchor": "end" });
    label.textContent = money(value, currencyType);
    chart.append(label);
  }
  for (const [t, anchor] of [[t0, "start"], [t1, "end"]]) {
    const label = svg("text", { x: anchor === "start" ? left : width - right, y: height - 8, "text-anchor": anchor });
    label.textContent = t1 - t0 < 86400 ? new Date(t * 1000).toLocaleTimeString() : new Date(t * 1000).toLocaleDateString();
    chart.append(label);
  }
  // Steps: a balance holds until the next change.
  let path = "M" + x(times[0], 0) + " " + y(values[0]);
  for (let i = 1; i < history.length; ++i) path += " H" + x(times[i], i) + " V" + y(values[i]);
  chart.append(svg("path", { d: path, class: "line" }));
  history.forEach((h, i) => {
    const dot = svg("circle", { cx: x(times[i], i), cy: y(values[i]), r: 3.5, class: "dot " + h.source });
    const tip = svg("title", {});
    tip.textContent = when(h.at) + ": " + money(h.doller, currencyType) + " (" + h.source + ")";
    dot.append(tip);
    chart.append(dot);
  });
  box.append(chart);
}

// ---- wiring ----

function start() {
  $("login-form").addEventListener("submit", signIn);
  $("sign-out").addEventListener("click", () => signOut(""));
  $("refresh").addEventListener("click", showList);
  $("back").addEventListener("click", showList);
  $("approve").addEventListener("click", () => askToDecide("approve"));
  $("reject").addEventListener("click", () => askToDecide("reject"));
  $("confirm-yes").addEventListener("click", decide);
  $("confirm-no").addEventListener("click", () => { $("confirm").hidden = true; view.pendingDecision = null; });
  for (const tab of document.querySelectorAll(".states button")) {
    tab.addEventListener("click", () => {
      view.state = tab.dataset.state;
      showList();
    });
  }
  if (sessionStorage.getItem(TOKEN_KEY)) showList();
  else signOut("");
}

start();
