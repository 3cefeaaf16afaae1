#!/usr/bin/python3
"""A local mail sink for Brindel's tests and demo.

SMTP with TLS from the first byte on 127.0.0.1, the way the salon's server
takes mail: a login is required, only the given users with the password of
the environment variable BRINDEL_SINK_PASSWORD get in, and each may only send
as itself; a recipient whose mailbox is "inconnu" is refused. Every accepted message is saved as a numbered .eml file in the
output folder; with --summary a .json file beside it tells what a test checks
(login, envelope, decoded subject, HTML, attachments), read back by Python's
own mail parser.

The first line on standard output is the port listened on; each saved message
is announced on standard error. The password is never printed or written.
"""

import argparse
import asyncio
import base64
import email
import email.policy
import hmac
import json
import logging
import os
import ssl
import sys
import warnings

from aiosmtpd.smtp import SMTP, AuthResult, LoginPassword


def decoded(value):
    return value.decode('utf-8', 'replace') if isinstance(value, bytes) else value


class Sink:
    def __init__(self, out_dir, summary):
        self.out_dir = out_dir
        self.summary = summary
        self.count = 0

    async def handle_MAIL(self, server, session, envelope, address, mail_options):
        if address != decoded(session.login_data):
            return '553 5.7.1 Sender address does not match the login'
        envelope.mail_from = address
        envelope.mail_options.extend(mail_options)
        return '250 OK'

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        # A mailbox that does not exist, as a real server refuses one.
        if address.split('@')[0] == 'inconnu':
            return '550 5.1.1 Mailbox unavailable'
        envelope.rcpt_tos.append(address)
        envelope.rcpt_options.extend(rcpt_options)
        return '250 OK'

    async def handle_DATA(self, server, session, envelope):
        self.count += 1
        path = os.path.join(self.out_dir, '%04d.eml' % self.count)
        content = envelope.original_content
        with open(path, 'wb') as f:
            f.write(content)
        if self.summary:
            with open(path[:-4] + '.json', 'w', encoding='utf-8') as f:
                json.dump(summarise(session, envelope, content), f, ensure_ascii=False, indent=1)
        print('Courriel enregistré : ' + path, file=sys.stderr, flush=True)
        return '250 2.0.0 Message accepted'


def summarise(session, envelope, content):
    message = email.message_from_bytes(content, policy=email.policy.default)
    head = content.split(b'\r\n\r\n', 1)[0].decode('ascii', 'replace')
    body = message.get_body(('html',))
    attachments = []
    for part in message.iter_attachments():
        payload = part.get_payload(decode=True) or b''
        attachments.append({
            'name': part.get_filename(),
            'type': part.get_content_type(),
            'disposition': part.get_content_disposition(),
            'data': base64.b64encode(payload).decode('ascii'),
        })
    return {
        'login': decoded(session.login_data),
        'mailFrom': envelope.mail_from,
        'rcptTos': envelope.rcpt_tos,
        'headerLines': head.split('\r\n'),
        'subject': str(message['subject']),
        'from': str(message['from']),
        'to': str(message['to']),
        'contentType': message.get_content_type(),
        'html': body.get_content() if body is not None else None,
        'attachments': attachments,
    }


def authenticator(users, password):
    def check(server, session, envelope, mechanism, auth_data):
        if not isinstance(auth_data, LoginPassword):
            return AuthResult(success=False, handled=False)
        login = decoded(auth_data.login)
        given = auth_data.password if isinstance(auth_data.password, bytes) else auth_data.password.encode()
        ok = login in users and hmac.compare_digest(given, password.encode())
        return AuthResult(success=ok, handled=False, auth_data=auth_data)
    return check


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--port', type=int, default=0, help='0: a free port')
    parser.add_argument('--cert', required=True, help='PEM certificate of 127.0.0.1')
    parser.add_argument('--key', required=True, help='its PEM private key')
    parser.add_argument('--out', required=True, help='folder of the saved messages')
    parser.add_argument('--user', action='append', required=True, help='a login that may send (repeat)')
    parser.add_argument('--summary', action='store_true', help='a .json summary beside each message')
    args = parser.parse_args()

    password = os.environ.get('BRINDEL_SINK_PASSWORD', '')
    if not password:
        parser.error('BRINDEL_SINK_PASSWORD is not set')
    os.makedirs(args.out, exist_ok=True)

    # TLS is the listening socket's own, so the login needs no STARTTLS; the
    # library warns about that, and logs sessions: neither is wanted here.
    warnings.filterwarnings('ignore')
    logging.getLogger('mail.log').setLevel(logging.CRITICAL)

    tls = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    tls.load_cert_chain(args.cert, args.key)
    loop = asyncio.new_event_loop()
    asyncio.set_event_loop(loop)
    sink = Sink(args.out, args.summary)
    check = authenticator(set(args.user), password)

    def session():
        return SMTP(sink, hostname='brindel-mail-sink', authenticator=check, auth_required=True,
                    auth_require_tls=False, loop=loop)

    server = loop.run_until_complete(loop.create_server(session, host='127.0.0.1', port=args.port, ssl=tls))
    print(server.sockets[0].getsockname()[1], flush=True)
    try:
        loop.run_forever()
    except KeyboardInterrupt:
        pass


if __name__ == '__main__':
    main()
