#!/usr/bin/python3
# An FTP server for the tests, on 127.0.0.1 (pyftpdlib). Prints its port, then serves one account
# whose login folder is --dir until its standard input closes. With a certificate it offers
# explicit TLS (AUTH TLS), and with --tls-required refuses any plain command or transfer.
# --limit caps data transfers at that many bytes per second, so a test can act mid-transfer.
# --logins names a file where each password received is told, one line: "tls" or "plain".
import argparse, logging, os, socket, sys, threading

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler, ThrottledDTPHandler
from pyftpdlib.servers import FTPServer


def small_buffers(base):
    # Small socket buffers on the server's side, so a throttled transfer is really under way
    # when the test stops the server, not already waiting in the kernel.
    class Small(base):
        def __init__(self, sock, cmd_channel):
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 32768)
            sock.setsockopt(socket.SOL_SOCKET, socket.SO_SNDBUF, 32768)
            super().__init__(sock, cmd_channel)
    return Small


def watch_stdin():
    sys.stdin.buffer.read()
    os._exit(0)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--dir", required=True)
    parser.add_argument("--user", required=True)
    parser.add_argument("--password", required=True)
    parser.add_argument("--cert")
    parser.add_argument("--key")
    parser.add_argument("--tls-required", action="store_true")
    parser.add_argument("--limit", type=int, default=0)
    parser.add_argument("--logins")
    args = parser.parse_args()

    logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())
    logging.getLogger("pyftpdlib").propagate = False

    authorizer = DummyAuthorizer()
    authorizer.add_user(args.user, args.password, args.dir, perm="elradfmwMT")
    if args.cert:
        from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler

        # pyftpdlib 1.5.7 drops a data connection whose TLS handshake starts before the
        # transfer command, as libcurl's does; later releases keep it readable meanwhile.
        class DataChannel(TLS_DTPHandler):
            def readable(self):
                return self._ssl_accepting or super().readable()

        handler = TLS_FTPHandler
        handler.dtp_handler = DataChannel
        handler.certfile = args.cert
        handler.keyfile = args.key
        handler.tls_control_required = args.tls_required
        handler.tls_data_required = args.tls_required
    else:
        handler = FTPHandler
    if args.logins:
        base = handler

        class Recording(base):
            def ftp_PASS(self, line):
                secure = getattr(self, "_ssl_established", False)
                with open(args.logins, "a") as out:
                    out.write("tls\n" if secure else "plain\n")
                return super().ftp_PASS(line)

        handler = Recording
    handler.authorizer = authorizer
    handler.auth_failed_timeout = 0
    if args.limit:
        dtp = small_buffers(ThrottledDTPHandler)
        dtp.read_limit = args.limit
        dtp.write_limit = args.limit
        handler.dtp_handler = dtp

    server = FTPServer(("127.0.0.1", 0), handler)
    print(server.socket.getsockname()[1], flush=True)
    threading.Thread(target=watch_stdin, daemon=True).start()
    server.serve_forever(handle_exit=False)


main()
