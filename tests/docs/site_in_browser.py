#!/usr/bin/env python3
# site_in_browser.py: opens the built documentation site in headless Chromium.
# SPDX-License-Identifier: MIT
"""Opens the built documentation site in headless Chromium.

  site_in_browser.py HTML_DIR SCREENSHOT_DIR   the site's front page, the MMDebug
                                               page, two manual pages and a search
  site_in_browser.py --self-test WORK_DIR      proves that a console error and an
                                               uncaught exception are caught

Each page must load without a console error, an uncaught exception or a
resource that fails to load, and is kept as a screenshot (PNG) in
SCREENSHOT_DIR. The search box must find MMDebug's mmDebug. The site is served
on 127.0.0.1 from HTML_DIR, as a web server would, for the time of the check
(its search results are a frame, which a file:// page may not read). Chromium
(Debian's
`chromium`, from the PATH) is driven over its DevTools protocol on a pipe
(--remote-debugging-pipe), with nothing but Python's standard library.
"""

import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time


class Browser:
    """One headless Chromium, its protocol on file descriptors 3 (in) and 4 (out)."""

    def __init__(self):
        executable = shutil.which("chromium") or shutil.which("chromium-browser")
        if executable is None:
            sys.exit("chromium is not on the PATH")
        self.profile = tempfile.mkdtemp(prefix="mmlib-chromium-")
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                 "--disable-background-networking", "--disable-component-update",
                 "--disable-sync", "--hide-scrollbars", "--remote-debugging-pipe",
                 f"--user-data-dir={self.profile}", "--window-size=1280,1000"]
        # Chromium's sandbox refuses to run as root; anyone else keeps it.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        to_browser_read, self.to_browser = os.pipe()
        self.from_browser, from_browser_write = os.pipe()
        self.process = subprocess.Popen(
            [executable] + flags + ["about:blank"],
            pass_fds=(3, 4), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL,
            preexec_fn=lambda: (os.dup2(to_browser_read, 3), os.dup2(from_browser_write, 4)))
        os.close(to_browser_read)
        os.close(from_browser_write)
        self.buffer = b""
        self.next_id = 0
        self.events = []

    def send(self, method, params=None, session=None, timeout=30):
        self.next_id += 1
        message = {"id": self.next_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self.to_browser, json.dumps(message).encode() + b"\0")
        wanted = self.next_id
        deadline = time.monotonic() + timeout
        while True:
            reply = self.receive(deadline)
            if reply is None:
                raise RuntimeError(f"no answer to {method} within {timeout} s")
            if reply.get("id") == wanted:
                if "error" in reply:
                    raise RuntimeError(f"{method}: {reply['error']}")
                return reply.get("result", {})

    def receive(self, deadline):
        """The next message, keeping events; None when the deadline passes."""
        import select
        while b"\0" not in self.buffer:
            left = deadline - time.monotonic()
            if left <= 0:
                return None
            ready, _, _ = select.select([self.from_browser], [], [], left)
            if ready:
                chunk = os.read(self.from_browser, 1 << 20)
                if not chunk:
                    raise RuntimeError("chromium closed its protocol pipe")
                self.buffer += chunk
        raw, self.buffer = self.buffer.split(b"\0", 1)
        message = json.loads(raw)
        if "method" in message:
            self.events.append(message)
        return message

    def wait(self, seconds):
        deadline = time.monotonic() + seconds
        while self.receive(deadline) is not None:
            pass

    def wait_for_event(self, method, session, seconds):
        deadline = time.monotonic() + seconds
        while True:
            if any(e["method"] == method and e.get("sessionId") == session for e in self.events):
                return True
            if self.receive(deadline) is None:
                return False

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except (RuntimeError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def problems_in(events, session):
    """Console errors, uncaught exceptions and failed loads among the events."""
    found = []
    for event in events:
        if event.get("sessionId") != session:
            continue
        params = event["params"]
        if event["method"] == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            text = details.get("exception", {}).get("description") or details.get("text")
            found.append(f"uncaught exception: {text}")
        elif event["method"] == "Runtime.consoleAPICalled" and params["type"] in ("error",
                                                                                  "assert"):
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            found.append(f"console.{params['type']}: {text}")
        elif event["method"] == "Log.entryAdded" and params["entry"]["level"] == "error":
            entry = params["entry"]
            # The browser asks any server for one; the site links none.
            if entry.get("url", "").endswith("/favicon.ico"):
                continue
            found.append(f"{entry['source']} error: {entry['text']} {entry.get('url', '')}")
    return found


def open_page(browser, url):
    """Loads url in a new tab; returns the tab's session."""
    target = browser.send("Target.createTarget", {"url": "about:blank"})["targetId"]
    session = browser.send("Target.attachToTarget", {"targetId": target, "flatten": True})[
        "sessionId"]
    for domain in ("Runtime", "Log", "Page"):
        browser.send(f"{domain}.enable", session=session)
    browser.send("Page.navigate", {"url": url}, session=session)
    if not browser.wait_for_event("Page.loadEventFired", session, 30):
        raise RuntimeError(f"{url} did not load within 30 s")
    browser.wait(1.5)  # the navigation tree and the search index load after the page
    return session


def evaluate(browser, session, expression):
    result = browser.send("Runtime.evaluate", {"expression": expression, "returnByValue": True},
                          session=session)
    return result.get("result", {}).get("value")


def screenshot(browser, session, path):
    data = browser.send("Page.captureScreenshot", {"format": "png"}, session=session)["data"]
    with open(path, "wb") as out:
        out.write(base64.b64decode(data))


def type_into_search(browser, session, text):
    evaluate(browser, session, "document.getElementById('MSearchField').focus()")
    for character in text:
        browser.send("Input.dispatchKeyEvent", {"type": "keyDown", "text": character,
                                                "key": character}, session=session)
        browser.send("Input.dispatchKeyEvent", {"type": "keyUp", "key": character},
                     session=session)
    browser.wait(1.5)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def serve(directory):
    """Serves directory on a free port of 127.0.0.1 from a thread; returns the server."""
    handler = functools.partial(QuietHandler, directory=directory)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def check_site(html_dir, screenshot_dir):
    os.makedirs(screenshot_dir, exist_ok=True)
    server = serve(os.path.abspath(html_dir))
    base = f"http://127.0.0.1:{server.server_address[1]}/"
    # The front page and the MMDebug page; a page of code blocks and one of
    # tables beside them.
    pages = [("index", "index.html", "libMMLib"),
             ("MMDebug", "classMMDebug.html", "MMDebug Class Reference"),
             ("getting-started", "getting_started.html", "Getting started"),
             ("building", "building.html", "Building and installing")]
    failures = []
    browser = Browser()
    try:
        for name, file_name, title in pages:
            path = os.path.join(os.path.abspath(html_dir), file_name)
            if not os.path.isfile(path):
                failures.append(f"{file_name}: not in {html_dir}")
                continue
            session = open_page(browser, base + file_name)
            shown = evaluate(browser, session, "document.querySelector('.title') ? "
                             "document.querySelector('.title').textContent : ''")
            if title not in (shown or ""):
                failures.append(f"{file_name}: its title is '{shown}', not '{title}'")
            if not evaluate(browser, session, "!!document.getElementById('nav-tree-contents')"):
                failures.append(f"{file_name}: no navigation tree")
            failures += [f"{file_name}: {p}" for p in problems_in(browser.events, session)]
            shot = os.path.join(screenshot_dir, f"screenshot-{name}.png")
            screenshot(browser, session, shot)
            print(f"{file_name}: loaded, no console error; {shot}")
            if name == "index":
                type_into_search(browser, session, "mmDeb")
                found = evaluate(browser, session,
                                 "(function(){var w=document.getElementById('MSearchResultsWindow');"
                                 "if(!w||w.style.display!=='block')return '';"
                                 "var f=document.getElementById('MSearchResults');"
                                 "var d=f&&f.contentDocument?f.contentDocument:document;"
                                 "return (d.body?d.body.innerText:'');})()")
                shot = os.path.join(screenshot_dir, "screenshot-search.png")
                screenshot(browser, session, shot)
                if "mmDebug" in (found or ""):
                    print(f"search 'mmDeb': finds mmDebug; {shot}")
                else:
                    failures.append(f"the search box finds no mmDebug (it shows '{found}')")
                failures += [f"search: {p}" for p in problems_in(browser.events, session)
                             if f"{file_name}: {p}" not in failures]
    finally:
        browser.close()
        server.shutdown()
    return failures


def self_test(work):
    """A page with a console error and one with an uncaught exception must both fail."""
    os.makedirs(work, exist_ok=True)
    cases = {"console_error.html": "<script>console.error('injected console error')</script>",
             "exception.html": "<script>undefinedFunction()</script>",
             "missing_script.html": "<script src='no_such_file.js'></script>",
             "clean.html": "<p>clean</p>"}
    browser = Browser()
    failures = []
    try:
        for name, body in cases.items():
            path = os.path.join(os.path.abspath(work), name)
            with open(path, "w") as page:
                page.write(f"<!DOCTYPE html><html><head><title>t</title></head><body>{body}"
                           "</body></html>")
            session = open_page(browser, "file://" + path)
            found = problems_in(browser.events, session)
            expected_clean = name == "clean.html"
            if bool(found) == expected_clean:
                failures.append(f"{name}: caught {found or 'nothing'}")
            print(f"{name}: {'; '.join(found) if found else 'nothing caught'}")
    finally:
        browser.close()
    return failures


def main(argv):
    if len(argv) == 3 and argv[1] == "--self-test":
        failures = self_test(argv[2])
    elif len(argv) == 3:
        failures = check_site(argv[1], argv[2])
    else:
        sys.exit(__doc__)
    for failure in failures:
        print(f"FAILED: {failure}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
