#!/usr/bin/env python3
"""An RFC 3161 time-stamp server on the loopback address, for the signing test: answers each
POSTed query with `openssl ts -reply` and the given configuration. Writes its port to PORT_FILE.
    tsa.py CONFIG PORT_FILE"""
import http.server
import os
import subprocess
import sys
import tempfile

CONFIG, PORT_FILE = sys.argv[1], sys.argv[2]


class TimeStamps(http.server.BaseHTTPRequestHandler):
    def do_POST(self):
        query = self.rfile.read(int(self.headers.get("Content-Length", 0)))
        with tempfile.TemporaryDirectory() as work:
            with open(os.path.join(work, "query.tsq"), "wb") as f:
                f.write(query)
            reply = os.path.join(work, "reply.tsr")
            done = subprocess.run(["openssl", "ts", "-reply", "-config", CONFIG, "-queryfile", f.name, "-out", reply],
                                  capture_output=True)
            if done.returncode != 0:
                self.send_error(500, done.stderr.decode(errors="replace")[:200])
                return
            body = open(reply, "rb").read()
        self.send_response(200)
        self.send_header("Content-Type", "application/timestamp-reply")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)

    def log_message(self, *args):
        pass


server = http.server.HTTPServer(("127.0.0.1", 0), TimeStamps)
with open(PORT_FILE + ".new", "w") as f:
    f.write(str(server.server_address[1]))
os.rename(PORT_FILE + ".new", PORT_FILE)
server.serve_forever()
