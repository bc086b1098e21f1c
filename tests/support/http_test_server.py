#!/usr/bin/python3
# An HTTP server for the tests, on 127.0.0.1. Prints its port, then answers as the test scripts
# it in <dir>/script.json (read again for every request) and appends every request it gets to
# <dir>/requests.jsonl. With a certificate it speaks TLS. Stops when its standard input closes.
#
# script.json:
#   {"posts": {"<path>": {"<Passo value>": ANSWER, ...}},   POSTs, by their form's Passo field
#    "gets":  {"<path>": ANSWER}}
# ANSWER: {"status": 200, "body": "text", "file": "path whose bytes are the body",
#          "length": true (send Content-Length), "silent": false (never answer),
#          "stall_after": n (send n body bytes, then nothing more),
#          "cut_after": n (send n body bytes, then close the connection),
#          "chunked": true (HTTP/1.1 chunked framing instead of a length; cut_after leaves
#                           the last chunk out)}
import argparse, http.server, json, os, ssl, sys, threading, time
from urllib.parse import parse_qs

LOCK = threading.Lock()


def forever():
    while True:
        time.sleep(3600)


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.0"

    def log_message(self, *args):
        pass

    def record(self, body):
        text = body.decode("utf-8", "replace")
        entry = {"method": self.command, "path": self.path,
                 "headers": {k.lower(): v for k, v in self.headers.items()},
                 "body": text, "form": parse_qs(text, keep_blank_values=True)}
        with LOCK, open(os.path.join(self.server.folder, "requests.jsonl"), "a") as f:
            f.write(json.dumps(entry) + "\n")
        return entry

    def script(self):
        try:
            with open(os.path.join(self.server.folder, "script.json")) as f:
                return json.load(f)
        except FileNotFoundError:
            return {}

    def do_POST(self):
        size = int(self.headers.get("Content-Length") or 0)
        entry = self.record(self.rfile.read(size))
        steps = self.script().get("posts", {}).get(self.path.split("?")[0], {})
        step = (entry["form"].get("Passo") or [""])[0]
        self.answer(steps.get(step))

    def do_GET(self):
        self.record(b"")
        self.answer(self.script().get("gets", {}).get(self.path.split("?")[0]))

    def answer(self, a):
        if a is None:
            a = {"status": 404, "body": "Not Found"}
        if a.get("silent"):
            forever()
        if "file" in a:
            with open(a["file"], "rb") as f:
                body = f.read()
        else:
            body = a.get("body", "").encode("utf-8")
        chunked = a.get("chunked", False)
        if chunked:
            self.protocol_version = "HTTP/1.1"
        self.send_response(a.get("status", 200))
        self.send_header("Content-Type", a.get("type", "text/plain"))
        if chunked:
            self.send_header("Transfer-Encoding", "chunked")
            self.send_header("Connection", "close")
        elif a.get("length", True):
            self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        if chunked:
            sent = body[:a["cut_after"]] if "cut_after" in a else body
            for i in range(0, len(sent), 16):
                part = sent[i:i + 16]
                self.wfile.write(b"%x\r\n" % len(part) + part + b"\r\n")
            if "cut_after" not in a:
                self.wfile.write(b"0\r\n\r\n")
            self.wfile.flush()
            self.close_connection = True
            return
        for key in ("stall_after", "cut_after"):
            if key in a:
                self.wfile.write(body[:a[key]])
                self.wfile.flush()
                if key == "stall_after":
                    forever()
                return
        self.wfile.write(body)


def main():
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--cert")
    p.add_argument("--key")
    args = p.parse_args()
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    server.folder = args.dir
    if args.cert:
        context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
        context.load_cert_chain(args.cert, args.key)
        server.socket = context.wrap_socket(server.socket, server_side=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    print(server.server_address[1], flush=True)
    sys.stdin.read()
    os._exit(0)


if __name__ == "__main__":
    main()
