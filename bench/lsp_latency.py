#!/usr/bin/env python3
"""The language server's time from a change to its published diagnostics.

    bench/lsp_latency.py CHAIN65_LSP FOLDER [FILE] [--changes N]

FOLDER holds a chain (the benchmark's full program: bench/gen.py --sizes
full); FILE (default GFX.ASM) is opened, then changed N times (default 40),
each change adding a comment line at its end and waiting for the server's
diagnostics of it. Prints the median, least and greatest time, and the
server's peak resident set as /usr/bin/time tells it (Debian package time).
A tool for people, not a test: it asserts nothing.
"""
import argparse
import json
import os
import shutil
import subprocess
import time


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("server")
    parser.add_argument("folder")
    parser.add_argument("file", nargs="?", default="GFX.ASM")
    parser.add_argument("--changes", type=int, default=40)
    args = parser.parse_args()
    folder = os.path.abspath(args.folder)
    command = [args.server]
    if shutil.which("time") or os.path.exists("/usr/bin/time"):
        command = ["/usr/bin/time", "-v"] + command
    server = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                              stderr=subprocess.PIPE)

    def send(message):
        body = json.dumps(message).encode()
        server.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        server.stdin.flush()

    def receive():
        header = b""
        while not header.endswith(b"\r\n\r\n"):
            header += server.stdout.read(1)
        length = int(header.split(b":")[1].split(b"\r")[0])
        return json.loads(server.stdout.read(length))

    uri = "file://" + os.path.join(folder, args.file)

    def published():
        while True:
            m = receive()
            if m.get("method") == "textDocument/publishDiagnostics" and m["params"]["uri"] == uri:
                return m["params"]["diagnostics"]

    send({"jsonrpc": "2.0", "id": 1, "method": "initialize", "params": {"capabilities": {}}})
    receive()
    with open(os.path.join(folder, args.file), "rb") as f:
        text = f.read().decode("latin-1")
    send({"jsonrpc": "2.0", "method": "textDocument/didOpen",
          "params": {"textDocument": {"uri": uri, "languageId": "asm", "version": 1, "text": text}}})
    published()
    times = []
    for version in range(2, args.changes + 2):
        start = time.perf_counter()
        send({"jsonrpc": "2.0", "method": "textDocument/didChange",
              "params": {"textDocument": {"uri": uri, "version": version},
                         "contentChanges": [{"text": text + "; change %d\r\n" % version}]}})
        diagnostics = published()
        times.append((time.perf_counter() - start) * 1000)
    send({"jsonrpc": "2.0", "id": 2, "method": "shutdown"})
    receive()
    send({"jsonrpc": "2.0", "method": "exit"})
    server.stdin.close()
    server.wait()
    times.sort()
    print("change to diagnostics: median %.2f ms, least %.2f ms, greatest %.2f ms (%d changes, "
          "%d diagnostics)" % (times[len(times) // 2], times[0], times[-1], len(times),
                               len(diagnostics)))
    for line in server.stderr.read().decode().splitlines():
        if "Maximum resident set size" in line:
            print("peak resident set: %s kB" % line.split(":")[1].strip())


if __name__ == "__main__":
    main()
