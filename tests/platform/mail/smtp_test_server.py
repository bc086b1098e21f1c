#!/usr/bin/python3
# An SMTP server for the mail tests, on 127.0.0.1. Prints its port, then writes each message it
# accepts as a JSON file (envelope, parsed headers, bodies, attachments) into the given folder.
# Recipients beginning with "refuse" get 550. With a certificate it speaks TLS: STARTTLS
# required before anything else, or TLS from the first byte. Stops when its standard input closes.
import argparse, base64, email, email.policy, json, logging, os, socket, ssl, sys, warnings

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import AuthResult, LoginPassword


class Handler:
    def __init__(self, folder):
        self.folder, self.count = folder, 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.startswith("refuse"):
            return "550 5.1.1 Casella inesistente"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
        texts, attachments = {}, []
        for part in msg.walk():
            if part.is_multipart():
                continue
            if part.get_content_disposition() == "attachment":
                attachments.append({"name": part.get_filename(),
                                    "type": part.get_content_type(),
                                    "data": base64.b64encode(part.get_payload(decode=True)).decode()})
            else:
                texts[part.get_content_subtype()] = part.get_content()
        self.count += 1
        record = {"mail_from": envelope.mail_from, "rcpt": envelope.rcpt_tos,
                  "authenticated": bool(session.authenticated),
                  "headers": {k: str(v) for k, v in msg.items()}, "texts": texts,
                  "attachments": attachments,
                  "raw": envelope.original_content.decode("utf-8", "replace")}
        with open(os.path.join(self.folder, "msg%d.json" % self.count), "w") as f:
            json.dump(record, f)
        return "250 Message accepted"


def main():
    warnings.filterwarnings("ignore")
    logging.getLogger("mail.log").setLevel(logging.ERROR)
    p = argparse.ArgumentParser()
    p.add_argument("--dir", required=True)
    p.add_argument("--user")
    p.add_argument("--password")
    p.add_argument("--cert")
    p.add_argument("--key")
    p.add_argument("--tls", choices=["starttls", "implicit"])
    a = p.parse_args()

    def authenticator(server, session, envelope, mechanism, data):
        ok = isinstance(data, LoginPassword) and data.login.decode() == a.user \
            and data.password.decode() == a.password
        return AuthResult(success=ok, handled=False)

    s = socket.socket()
    s.bind(("127.0.0.1", 0))
    port = s.getsockname()[1]
    s.close()
    options = {}
    if a.user:
        options = dict(authenticator=authenticator, auth_required=True,
                       auth_require_tls=a.tls == "starttls")
    if a.tls:
        context = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        context.load_cert_chain(a.cert, a.key)
        if a.tls == "starttls":
            options.update(tls_context=context, require_starttls=True)
        else:
            options.update(ssl_context=context)
    controller = Controller(Handler(a.dir), hostname="127.0.0.1", port=port, **options)
    controller.start()
    print(port, flush=True)
    sys.stdin.read()
    controller.stop()


main()
