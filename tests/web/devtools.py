"""A headless Chromium driven through its DevTools protocol, for the browser test.

Plain sockets only (a WebSocket client of a few lines), so the test needs nothing beyond
Python and Debian's chromium. Every wait is bounded; everything listens on 127.0.0.1 only.
"""

import base64
import json
import os
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request


class DevToolsError(RuntimeError):
    pass


class NavigatedError(DevToolsError):
    """A command that met a page going away (a reload): asked again, it meets the new one."""


def print_console_tail(page, test_name, lines=30):
    """After a failed browser test: the page's last console lines, which usually say why."""
    print(f"{test_name}: the page's last console lines:\n  " +
          "\n  ".join(page.console[-lines:]))


def find_chromium():
    """The browser named by $CHROMIUM, else chromium on PATH; None when there is none."""
    named = os.environ.get("CHROMIUM")
    if named:
        return shutil.which(named)
    return shutil.which("chromium")


class WebSocket:
    """Just enough of RFC 6455 for one DevTools connection: text frames, client masking."""

    def __init__(self, url, timeout):
        if not url.startswith("ws://127.0.0.1:"):
            raise DevToolsError("refusing a DevTools address off this machine: " + url)
        host_port, path = url[len("ws://"):].split("/", 1)
        host, port = host_port.split(":")
        self.sock = socket.create_connection((host, int(port)), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (f"GET /{path} HTTP/1.1\r\nHost: {host_port}\r\nUpgrade: websocket\r\n"
                   f"Connection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
                   "Sec-WebSocket-Version: 13\r\n\r\n")
        self.sock.sendall(request.encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise DevToolsError("DevTools closed the connection during the handshake")
            response += chunk
        head, self.buffer = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise DevToolsError("DevTools refused the WebSocket: " + head.decode(errors="replace"))

    def send(self, text):
        payload = text.encode()
        header = bytearray([0x81])
        if len(payload) < 126:
            header.append(0x80 | len(payload))
        elif len(payload) < 1 << 16:
            header.append(0x80 | 126)
            header += struct.pack(">H", len(payload))
        else:
            header.append(0x80 | 127)
            header += struct.pack(">Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(bytes(header) + mask + masked)

    def _read(self, n):
        while len(self.buffer) < n:
            chunk = self.sock.recv(1 << 16)
            if not chunk:
                raise DevToolsError("DevTools closed the connection")
            self.buffer += chunk
        data, self.buffer = self.buffer[:n], self.buffer[n:]
        return data

    def receive(self):
        """The next whole text message (fragments joined; pings answered)."""
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack(">H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack(">Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise DevToolsError("DevTools closed the connection")
            if opcode == 0x9:
                self.sock.sendall(bytes([0x8A, 0x80 | len(payload)]) + b"\0\0\0\0" + payload)
                continue
            message += payload
            if first & 0x80:
                return message.decode()

    def close(self):
        self.sock.close()


class Page:
    """One page of the browser: commands, console lines, the browser's log, page errors."""

    def __init__(self, ws_url, timeout=30):
        self.ws = WebSocket(ws_url, timeout)
        self.next_id = 0
        self.console = []
        self.log = []
        self.errors = []
        self.responses = []  # (url, status, encoding) of each response, once Network is enabled

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params["args"])
            self.console.append(text)
        elif method == "Network.responseReceived":
            response = params["response"]
            headers = {k.lower(): v for k, v in response.get("headers", {}).items()}
            self.responses.append((response["url"], response["status"],
                                   headers.get("content-encoding", "")))
        elif method == "Log.entryAdded":  # the browser's own lines (after Log.enable)
            self.log.append(params["entry"])
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get("description", details["text"]))

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.receive())
            if message.get("id") == ident:
                if "error" in message:
                    error = message["error"]
                    text = str(error.get("message", ""))
                    if "navigated" in text or "context" in text.lower():
                        raise NavigatedError(f"{method}: {error}")
                    raise DevToolsError(f"{method}: {error}")
                return message.get("result", {})
            self._event(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            if "context" in str(result["exceptionDetails"]).lower():
                raise NavigatedError(f"{expression}: {result['exceptionDetails']}")
            raise DevToolsError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, what, check, timeout):
        """Polls `check()` until it returns something true, at most `timeout` seconds."""
        deadline = time.monotonic() + timeout
        while True:
            try:
                value = check()
            except NavigatedError:
                value = None  # the page is between two documents
            if value:
                return value
            if self.errors:
                raise DevToolsError(f"page error while waiting for {what}: {self.errors[0]}")
            if time.monotonic() > deadline:
                raise DevToolsError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(0.05)

    def touch(self, kind, points):
        """One touch event; `points` lists every finger still down as (id, x, y) CSS pixels."""
        self.call("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"id": i, "x": x, "y": y, "radiusX": 4, "radiusY": 4, "force": 1}
                               for i, x, y in points])


class Browser:
    """Headless Chromium with its own empty profile, on a DevTools port of 127.0.0.1."""

    def __init__(self, executable, width, height, startup_timeout=30):
        self.profile = tempfile.mkdtemp(prefix="tw-chromium-")
        args = [executable, "--headless=new", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update",
                "--disable-sync", "--disable-extensions", "--disable-quic", "--mute-audio",
                # WebGL without a GPU: the software one, as a phone without WebGL would not be
                # played at all.
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                f"--window-size={width},{height}", f"--user-data-dir={self.profile}",
                "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0"]
        # Chromium's sandbox cannot start as root; for other users it stays on.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.append("--no-sandbox")
        args.append("about:blank")
        self.process = subprocess.Popen(args, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                        stderr=subprocess.PIPE, text=True)
        self.stderr_lines = []
        found = threading.Event()
        self.devtools = None

        def read_stderr():
            for line in self.process.stderr:
                self.stderr_lines.append(line.rstrip())
                if "DevTools listening on ws://" in line and not found.is_set():
                    self.devtools = line.split("ws://", 1)[1].split("/", 1)[0]
                    found.set()
            found.set()

        threading.Thread(target=read_stderr, daemon=True).start()
        if not found.wait(startup_timeout) or not self.devtools:
            self.close()
            raise DevToolsError("chromium did not start its DevTools:\n" +
                                "\n".join(self.stderr_lines[-20:]))

    def first_page(self, timeout=30):
        with urllib.request.urlopen(f"http://{self.devtools}/json/list", timeout=timeout) as r:
            targets = json.load(r)
        pages = [t for t in targets if t.get("type") == "page"]
        if not pages:
            raise DevToolsError("chromium has no page")
        return Page(pages[0]["webSocketDebuggerUrl"], timeout)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(10)
        shutil.rmtree(self.profile, ignore_errors=True)
