#!/usr/bin/env python3
"""A small HTTPS server for tests, on 127.0.0.1 only.

    https_server.py ROOT CERT KEY LOG

Serves the files of ROOT and prints the port it listens on as its first line. Every request's
path is appended to LOG. Paths under /slow/ answer only after a long wait; a query "?nolength"
sends the file without a Content-Length, in two halves a moment apart, closing the connection
at its end; a query "?to=ADDRESS" (percent-encoded) redirects to that address. The server stops
by itself when its standard input closes: its test stopped it or is gone, however long it ran.
"""

import http.server
import os
import ssl
import sys
import threading
import time
import urllib.parse

SLOW_SECONDS = 20


def main():
    root, cert, key, log = sys.argv[1:5]

    class Handler(http.server.BaseHTTPRequestHandler):
        protocol_version = "HTTP/1.1"

        def log_message(self, *args):
            pass

        def do_GET(self):
            with open(log, "a") as out:
                out.write(self.path + "\n")
            path, _, query = self.path.partition("?")
            if query.startswith("to="):
                self.send_response(302)
                self.send_header("Location", urllib.parse.unquote(query[len("to="):]))
                self.send_header("Content-Length", "0")
                self.end_headers()
                return
            if path.startswith("/slow/"):
                time.sleep(SLOW_SECONDS)
                path = path[len("/slow"):]
            file = os.path.join(root, os.path.normpath(path).lstrip("/"))
            if not os.path.isfile(file):
                self.send_error(404)
                return
            with open(file, "rb") as f:
                body = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "text/html" if file.endswith(".html") else "application/octet-stream")
            if query == "nolength":
                self.send_header("Connection", "close")
                self.close_connection = True
            else:
                self.send_header("Content-Length", str(len(body)))
            self.end_headers()
            try:
                if query == "nolength":
                    half = len(body) // 2
                    self.wfile.write(body[:half])
                    self.wfile.flush()
                    time.sleep(0.3)
                    body = body[half:]
                self.wfile.write(body)
            except (BrokenPipeError, ConnectionResetError, ssl.SSLError):
                pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    server.daemon_threads = True
    context = ssl.SSLContext(ssl.PROTOCOL_TLS_SERVER)
    context.load_cert_chain(cert, key)
    server.socket = context.wrap_socket(server.socket, server_side=True)
    print(server.server_address[1], flush=True)

    def stop_when_orphaned():
        sys.stdin.read()
        server.shutdown()

    threading.Thread(target=stop_when_orphaned, daemon=True).start()
    server.serve_forever()


if __name__ == "__main__":
    main()
