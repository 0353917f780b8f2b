#!/usr/bin/env python3
"""A scripted AirPlay mirroring sender for tests, written from the protocol's description
alone (no code shared with the receiver). It drives one receiver on 127.0.0.1 through
pairing, FairPlay set-up (against the receiver's test double), SETUP, an encrypted mirror
stream, an audio RTP stream with a gap, volume, TEARDOWN and a silent timing port.

usage: airplay_sender.py PORT SAMPLE EXPECTED_OUT [MODE...]
       airplay_sender.py --same-device PORT
       airplay_sender.py --cast PORT SAMPLE ALAC_FRAMES DEVICE_ID NAME FPS
The second form opens two connections that claim the same device id, closes the first and
waits for the receiver to close the second. The third casts like a phone: under its own
device id and name it mirrors SAMPLE (H.264, Annex B) at FPS pictures a second and plays
ALAC_FRAMES (Apple Lossless frames of 352 samples at 44100 Hz, each after a 16-bit
big-endian length) on the encrypted audio stream, both in real time, then tears down.
Modes of the first form:
  --hevc               SAMPLE is H.265 (Annex B) and is mirrored as such
  --no-fairplay        the receiver has no FairPlay: fp-setup answers 200 without a body and
                       SETUP with keys is refused with 500 and the connection closed
  --drop-at-admission  sends SETUP with keys and closes at once, not waiting for the answer
  --drop-after-setup   closes the connection once SETUP with keys was accepted
  --hang-mid-stream    after the mirror frames stays connected, silent, until it is killed
Exits 0 when every answer was as expected; prints what it checked."""

import hashlib
import os
import plistlib
import socket
import struct
import sys
import threading
import time

from cryptography.hazmat.primitives import serialization
from cryptography.hazmat.primitives.asymmetric.ed25519 import (Ed25519PrivateKey,
                                                               Ed25519PublicKey)
from cryptography.hazmat.primitives.asymmetric.x25519 import (X25519PrivateKey,
                                                              X25519PublicKey)
from cryptography.hazmat.primitives.ciphers import Cipher, algorithms, modes

HOST = "127.0.0.1"
DEVICE_ID = "AA:BB:CC:00:11:22"
STREAM_CONNECTION_ID = 1234567890123
NTP_EPOCH_OFFSET = 2208988800


def raw(key):
    return key.public_bytes(serialization.Encoding.Raw, serialization.PublicFormat.Raw)


def kdf(label, secret):
    return hashlib.sha512(label.encode() + secret).digest()[:16]


def ntp_now():
    now = time.time()
    seconds = int(now) + NTP_EPOCH_OFFSET
    fraction = int((now - int(now)) * (1 << 32))
    return (seconds << 32) | fraction


class Failure(Exception):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)
    print("ok:", what, flush=True)


class RtspConnection:
    def __init__(self, port):
        self.sock = socket.create_connection((HOST, port), timeout=10)
        self.cseq = 0
        self.buffer = b""

    def request(self, method, url, body=b"", headers=None, protocol="RTSP/1.0"):
        self.cseq += 1
        lines = [f"{method} {url} {protocol}", f"CSeq: {self.cseq}",
                 "User-Agent: AirPlay/550.10"]
        for name, value in (headers or {}).items():
            lines.append(f"{name}: {value}")
        if body:
            lines.append(f"Content-Length: {len(body)}")
        self.sock.sendall(("\r\n".join(lines) + "\r\n\r\n").encode() + body)
        return self.read_response()

    def read_response(self):
        while b"\r\n\r\n" not in self.buffer:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise Failure("connection closed before a response")
            self.buffer += chunk
        head, self.buffer = self.buffer.split(b"\r\n\r\n", 1)
        lines = head.decode().split("\r\n")
        status = int(lines[0].split(" ")[1])
        reason = lines[0].split(" ", 2)[2]
        headers = {}
        for line in lines[1:]:
            name, value = line.split(": ", 1)
            headers[name] = value
        length = int(headers.get("Content-Length", "0"))
        while len(self.buffer) < length:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise Failure("connection closed inside a body")
            self.buffer += chunk
        body, self.buffer = self.buffer[:length], self.buffer[length:]
        return status, reason, headers, body

    def closed_by_peer(self):
        self.sock.settimeout(3)
        try:
            return self.sock.recv(1) == b""
        except (ConnectionResetError, socket.timeout):
            return False

    def close(self):
        self.sock.close()


def pair(conn, server_pk, bad_signature=False):
    status, _, _, body = conn.request("POST", "/pair-setup", os.urandom(32),
                                      {"Content-Type": "application/octet-stream"})
    check(status == 200 and body == server_pk, "pair-setup answers the receiver's public key")
    x_private = X25519PrivateKey.generate()
    ed_private = Ed25519PrivateKey.generate()
    x_public = raw(x_private.public_key())
    status, _, _, body = conn.request(
        "POST", "/pair-verify", b"\x01\x00\x00\x00" + x_public + raw(ed_private.public_key()),
        {"Content-Type": "application/octet-stream"})
    check(status == 200 and len(body) == 96, "pair-verify step 1 answers 96 bytes")
    server_ephemeral = body[:32]
    secret = x_private.exchange(X25519PublicKey.from_public_bytes(server_ephemeral))
    stream = Cipher(algorithms.AES(kdf("Pair-Verify-AES-Key", secret)),
                    modes.CTR(kdf("Pair-Verify-AES-IV", secret))).encryptor()
    server_signature = stream.update(body[32:])
    Ed25519PublicKey.from_public_bytes(server_pk).verify(server_signature,
                                                         server_ephemeral + x_public)
    print("ok: the receiver's pair-verify signature verifies with its pk", flush=True)
    message = x_public + server_ephemeral
    if bad_signature:
        message = server_ephemeral + x_public  # the keys in the wrong order
    signature = stream.update(ed_private.sign(message))
    return conn.request("POST", "/pair-verify", b"\x00\x00\x00\x00" + signature,
                        {"Content-Type": "application/octet-stream"}), secret


class TimingResponder(threading.Thread):
    """Answers the receiver's timing requests until told to fall silent."""

    def __init__(self):
        super().__init__(daemon=True)
        self.sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.sock.bind((HOST, 0))
        self.sock.settimeout(0.1)
        self.port = self.sock.getsockname()[1]
        self.answering = True
        self.running = True
        self.answered = 0

    def run(self):
        while self.running:
            try:
                request, source = self.sock.recvfrom(128)
            except socket.timeout:
                continue
            if not self.answering or len(request) != 32 or request[1] != 0xD2:
                continue
            now = ntp_now()
            reply = bytes([0x80, 0xD3, 0x00, 0x07]) + bytes(4) + request[24:32] + \
                struct.pack(">QQ", now, now)
            self.sock.sendto(reply, source)
            self.answered += 1


def nal_units(data):
    """Splits an Annex-B stream at 3- and 4-byte start codes."""
    units, i, start = [], 0, None
    while i + 3 <= len(data):
        if data[i:i + 3] == b"\x00\x00\x01":
            if start is not None:
                end = i - 1 if data[i - 1] == 0 and i - 1 >= start else i
                units.append(data[start:end])
            i += 3
            start = i
        else:
            i += 1
    if start is not None:
        units.append(data[start:])
    return [u for u in units if u]


def access_units(units, hevc=False):
    """The parameter sets of the first picture apart (SPS, PPS; for H.265 VPS, SPS, PPS);
    then one list of units per picture."""
    wanted = (32, 33, 34) if hevc else (7, 8)
    sets = {}
    pictures, current = [], []
    for unit in units:
        kind = (unit[0] >> 1) & 0x3F if hevc else unit[0] & 0x1F
        if kind in wanted and kind not in sets:
            sets[kind] = unit
            continue
        current.append(unit)
        if (hevc and kind < 32) or (not hevc and kind in (1, 5)):
            pictures.append(current)
            current = []
    return [sets.get(kind) for kind in wanted], pictures


def codec_payload(parameter_sets, hevc):
    """The mirror stream's codec packet: avcC for H.264; for H.265 the receiver's layout
    ("hvc1" at 4, then VPS, SPS and PPS arrays from offset 117)."""
    if not hevc:
        sps, pps = parameter_sets
        return bytes([1, sps[1], sps[2], sps[3], 0xFF, 0xE1]) + struct.pack(">H", len(sps)) + \
            sps + bytes([1]) + struct.pack(">H", len(pps)) + pps
    payload = bytearray(117)
    payload[4:8] = b"hvc1"
    for index, unit in enumerate(parameter_sets):
        payload += bytes([0xA0 + index, 0x00, 0x01]) + struct.pack(">H", len(unit)) + unit
    return bytes(payload)


def mirror_header(size, kind, ntp, flags=0, width=0.0, height=0.0):
    header = bytearray(128)
    struct.pack_into("<IBBB", header, 0, size, kind, 0, flags)
    struct.pack_into("<Q", header, 8, ntp)
    if kind == 1:
        struct.pack_into("<ff", header, 16, width, height)
        struct.pack_into("<ff", header, 40, width, height)
        struct.pack_into("<ff", header, 56, width, height)
    return bytes(header)


def stream_mirror(port, key, sample_path, expected_path, hevc=False, hang=False):
    units = nal_units(open(sample_path, "rb").read())
    parameter_sets, pictures = access_units(units, hevc)
    check(all(parameter_sets) and pictures, "the sample has its parameter sets and pictures")
    start_code = b"\x00\x00\x00\x01"
    expected = b"".join(start_code + unit for unit in parameter_sets)
    for picture in pictures:
        expected += b"".join(start_code + unit for unit in picture)
    open(expected_path, "wb").write(expected)

    digest = hashlib.sha512(f"AirPlayStreamKey{STREAM_CONNECTION_ID}".encode() + key).digest()
    iv = hashlib.sha512(f"AirPlayStreamIV{STREAM_CONNECTION_ID}".encode() + key).digest()
    encryptor = Cipher(algorithms.AES(digest[:16]), modes.CTR(iv[:16])).encryptor()

    sock = socket.create_connection((HOST, port), timeout=10)
    ntp = ntp_now()
    codec = codec_payload(parameter_sets, hevc)
    sock.sendall(mirror_header(len(codec), 1, ntp, 0x16, 128.0, 96.0) + codec)
    for index, picture in enumerate(pictures):
        payload = b"".join(struct.pack(">I", len(unit)) + unit for unit in picture)
        # Split each payload so that the keystream runs across packet boundaries unevenly.
        sock.sendall(mirror_header(len(payload), 0, ntp + index * 1000) +
                     encryptor.update(payload))
    if hang:
        print("streaming; waiting to be killed", flush=True)
        time.sleep(600)
    time.sleep(0.3)
    sock.close()


def stream_audio(data_port, control_port, control_sock, key, iv):
    def packet(seqnum, rtp_time):
        plain = bytes([0x8C]) + bytes(range(1, 34))  # 34 bytes: two blocks and a clear tail
        cipher = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
        body = cipher.update(plain[:32]) + cipher.finalize() + plain[32:]
        return struct.pack(">BBHII", 0x80, 0xE0, seqnum, rtp_time, 0x12345678) + body

    data_sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sync = struct.pack(">BBHI", 0x90, 0xD4, 0x0007, 1000) + struct.pack(">Q", ntp_now()) + \
        struct.pack(">I", 1000)
    control_sock.sendto(sync, (HOST, control_port))
    time.sleep(0.05)
    for seqnum in (1, 2, 4):
        data_sock.sendto(packet(seqnum, 1000 + 352 * seqnum), (HOST, data_port))
        time.sleep(0.02)
    control_sock.settimeout(3)
    request = None
    while request is None:
        message, _ = control_sock.recvfrom(64)
        if len(message) == 8 and message[1] == 0xD5:
            request = message
    _, _, _, first, count = struct.unpack(">BBHHH", request)
    check((first, count) == (3, 1), "a gap at sequence 3 brings a resend request for (3, 1)")
    resent = struct.pack(">BBH", 0x80, 0xD6, 1) + packet(3, 1000 + 352 * 3)
    control_sock.sendto(resent, (HOST, control_port))
    time.sleep(0.05)
    # The resent packet waits in the window until the next data packet hands it out; a
    # late duplicate of packet 2 does that and is itself dropped.
    data_sock.sendto(packet(2, 1000 + 352 * 2), (HOST, data_port))
    time.sleep(0.2)
    data_sock.close()


def read_alac_frames(path):
    data, frames, at = open(path, "rb").read(), [], 0
    while at + 2 <= len(data):
        (length,) = struct.unpack_from(">H", data, at)
        frames.append(data[at + 2:at + 2 + length])
        at += 2 + length
    return frames


def whole_pictures(pictures):
    """Joins the slices of one H.264 picture: a slice that does not start at macroblock 0
    (first_mb_in_slice, the first Exp-Golomb code after the NAL header, is not 0) continues
    the picture before it."""
    joined = []
    for units in pictures:
        slice_unit = units[-1]
        if joined and len(slice_unit) > 1 and not slice_unit[1] & 0x80:
            joined[-1].extend(units)
        else:
            joined.append(list(units))
    return joined


def cast_mirror(port, key, pictures, parameter_sets, fps, width, height, start):
    digest = hashlib.sha512(f"AirPlayStreamKey{STREAM_CONNECTION_ID}".encode() + key).digest()
    iv = hashlib.sha512(f"AirPlayStreamIV{STREAM_CONNECTION_ID}".encode() + key).digest()
    encryptor = Cipher(algorithms.AES(digest[:16]), modes.CTR(iv[:16])).encryptor()
    sock = socket.create_connection((HOST, port), timeout=10)
    ntp = ntp_now()
    codec = codec_payload(parameter_sets, False)
    sock.sendall(mirror_header(len(codec), 1, ntp, 0x16, width, height) + codec)
    for index, picture in enumerate(pictures):
        delay = start + index / fps - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        payload = b"".join(struct.pack(">I", len(unit)) + unit for unit in picture)
        sock.sendall(mirror_header(len(payload), 0, ntp + int(index * 1e9 / fps)) +
                     encryptor.update(payload))
    return sock


def cast_audio(data_port, control_port, control_sock, key, iv, frames, start):
    data_sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sync = struct.pack(">BBHI", 0x90, 0xD4, 0x0007, 0) + struct.pack(">Q", ntp_now()) + \
        struct.pack(">I", 0)
    control_sock.sendto(sync, (HOST, control_port))
    for seqnum, frame in enumerate(frames, start=1):
        delay = start + (seqnum - 1) * 352 / 44100 - time.monotonic()
        if delay > 0:
            time.sleep(delay)
        whole = len(frame) // 16 * 16
        cipher = Cipher(algorithms.AES(key), modes.CBC(iv)).encryptor()
        body = cipher.update(frame[:whole]) + cipher.finalize() + frame[whole:]
        header = struct.pack(">BBHII", 0x80, 0x60, seqnum & 0xFFFF, 352 * seqnum, 0x12345678)
        data_sock.sendto(header + body, (HOST, data_port))
    data_sock.close()


def cast(port, sample_path, alac_path, device_id, name, fps):
    parameter_sets, pictures = access_units(nal_units(open(sample_path, "rb").read()))
    pictures = whole_pictures(pictures)
    check(all(parameter_sets) and pictures, "the sample has its parameter sets and pictures")
    frames = read_alac_frames(alac_path)
    check(len(frames) > 0, "the tone has its frames")
    server_pk = fetch_pk(port)
    conn = RtspConnection(port)
    (status, _, _, _), secret = pair(conn, server_pk)
    check(status == 200, "pair-verify accepted")
    for body, size in ((bytes([0x46, 0x50, 0x4C, 0x59]) + bytes(12), 142), (bytes(164), 32)):
        status, _, _, answer = conn.request("POST", "/fp-setup", body,
                                            {"Content-Type": "application/octet-stream"})
        check(status == 200 and len(answer) == size, f"fp-setup answers {size} bytes")
    timing = TimingResponder()
    timing.start()
    fairplay_key, eiv = os.urandom(16), os.urandom(16)
    setup = {"ekey": bytes(16) + fairplay_key + bytes(40), "eiv": eiv, "deviceID": device_id,
             "model": "iPhone14,2", "name": name, "timingProtocol": "NTP",
             "timingPort": timing.port}
    status, _, _, _ = conn.request("SETUP", f"rtsp://{HOST}/1",
                                   plistlib.dumps(setup, fmt=plistlib.FMT_BINARY),
                                   {"Content-Type": "application/x-apple-binary-plist"})
    check(status == 200, "SETUP with keys accepted")
    stream_key = hashlib.sha512(fairplay_key + secret).digest()[:16]
    control_sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    control_sock.bind((HOST, 0))
    streams = {"streams": [
        {"type": 110, "streamConnectionID": STREAM_CONNECTION_ID},
        {"type": 96, "ct": 2, "controlPort": control_sock.getsockname()[1], "spf": 352},
    ]}
    status, _, _, body = conn.request("SETUP", f"rtsp://{HOST}/1",
                                      plistlib.dumps(streams, fmt=plistlib.FMT_BINARY),
                                      {"Content-Type": "application/x-apple-binary-plist"})
    answer = plistlib.loads(body)["streams"]
    check(status == 200 and len(answer) == 2, "SETUP of the mirror and audio streams accepted")
    status, _, _, _ = conn.request("SET_PARAMETER", f"rtsp://{HOST}/1", b"volume: 0.000000\r\n",
                                   {"Content-Type": "text/parameters"})
    check(status == 200, "full volume set")

    start = time.monotonic() + 0.2
    audio = threading.Thread(target=cast_audio, args=(
        answer[1]["dataPort"], answer[1]["controlPort"], control_sock, stream_key, eiv, frames,
        start))
    audio.start()
    mirror = cast_mirror(answer[0]["dataPort"], stream_key, pictures, parameter_sets, fps,
                         1280.0, 720.0, start)
    audio.join()
    print("cast streamed", flush=True)
    status, _, headers, _ = conn.request("TEARDOWN", f"rtsp://{HOST}/1")
    check(status == 200, "TEARDOWN is answered")
    check(conn.closed_by_peer(), "the receiver closes the connection after TEARDOWN")
    mirror.close()
    timing.running = False
    timing.join()
    print("sender finished", flush=True)


def fetch_pk(port):
    info = RtspConnection(port)
    _, _, _, body = info.request("GET", "/info")
    info.close()
    return plistlib.loads(body)["pk"]


def set_up_session(port, server_pk, timing):
    conn = RtspConnection(port)
    (status, _, _, _), _ = pair(conn, server_pk)
    check(status == 200, "pair-verify accepted")
    setup = {"ekey": bytes(72), "eiv": bytes(16), "deviceID": DEVICE_ID, "model": "iPhone14,2",
             "name": "Test Sender", "timingProtocol": "NTP", "timingPort": timing.port}
    status, _, _, _ = conn.request("SETUP", f"rtsp://{HOST}/1",
                                   plistlib.dumps(setup, fmt=plistlib.FMT_BINARY),
                                   {"Content-Type": "application/x-apple-binary-plist"})
    check(status == 200, "SETUP with keys accepted")
    return conn


def same_device(port):
    server_pk = fetch_pk(port)
    timing = TimingResponder()
    timing.start()
    first = set_up_session(port, server_pk, timing)
    second = set_up_session(port, server_pk, timing)
    first.close()
    print("first connection closed", flush=True)
    second.sock.settimeout(15)
    try:
        closed = second.sock.recv(1) == b""
    except (ConnectionResetError, socket.timeout):
        closed = False
    check(closed, "the receiver closed the second connection on request")
    timing.running = False
    timing.join()
    print("sender finished", flush=True)


def main():
    if sys.argv[1] == "--same-device":
        same_device(int(sys.argv[2]))
        return
    if sys.argv[1] == "--cast":
        cast(int(sys.argv[2]), sys.argv[3], sys.argv[4], sys.argv[5], sys.argv[6],
             float(sys.argv[7]))
        return
    port, sample_path, expected_path = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    modes = set(sys.argv[4:])
    hevc = "--hevc" in modes
    fairplay = "--no-fairplay" not in modes
    drop_at_admission = "--drop-at-admission" in modes
    drop_after_setup = "--drop-after-setup" in modes

    info = RtspConnection(port)
    status, _, headers, body = info.request("GET", "/info")
    check(status == 200 and headers.get("Content-Type") == "application/x-apple-binary-plist",
          "/info answers a binary plist")
    server_pk = plistlib.loads(body)["pk"]
    check(len(server_pk) == 32, "/info carries a 32-byte pk")
    info.close()

    if not modes:
        refusals(port, server_pk)

    conn = RtspConnection(port)
    (status, _, _, _), secret = pair(conn, server_pk)
    check(status == 200, "pair-verify step 2 with a good signature is accepted")

    fp_sizes = (142, 32) if fairplay else (0, 0)
    status, _, _, body = conn.request("POST", "/fp-setup", bytes([0x46, 0x50, 0x4C, 0x59]) + bytes(12),
                                      {"Content-Type": "application/octet-stream"})
    check(status == 200 and len(body) == fp_sizes[0], f"fp-setup 16 bytes answers {fp_sizes[0]} bytes")
    status, _, _, body = conn.request("POST", "/fp-setup", bytes(164),
                                      {"Content-Type": "application/octet-stream"})
    check(status == 200 and len(body) == fp_sizes[1], f"fp-setup 164 bytes answers {fp_sizes[1]} bytes")

    timing = TimingResponder()
    timing.start()
    fairplay_key = os.urandom(16)
    # The receiver's FairPlay test double takes bytes 16-31 of ekey as the key.
    ekey = bytes(16) + fairplay_key + bytes(40)
    eiv = os.urandom(16)
    setup = {"ekey": ekey, "eiv": eiv, "deviceID": DEVICE_ID, "model": "iPhone14,2",
             "name": "Test Sender", "timingProtocol": "NTP", "timingPort": timing.port}
    setup_body = plistlib.dumps(setup, fmt=plistlib.FMT_BINARY)
    if drop_at_admission:
        conn.sock.sendall((f"SETUP rtsp://{HOST}/1 RTSP/1.0\r\nCSeq: 9\r\n"
                           "Content-Type: application/x-apple-binary-plist\r\n"
                           f"Content-Length: {len(setup_body)}\r\n\r\n").encode() + setup_body)
        conn.close()
        print("sender dropped while its admission was pending", flush=True)
        return
    status, reason, headers, body = conn.request(
        "SETUP", f"rtsp://{HOST}/1", setup_body,
        {"Content-Type": "application/x-apple-binary-plist"})
    if not fairplay:
        check(status == 500 and headers.get("Connection") == "close",
              "SETUP with keys is refused with 500 without FairPlay")
        check(conn.closed_by_peer(), "the receiver closes the connection after the refusal")
        print("sender finished", flush=True)
        return
    answer = plistlib.loads(body)
    check(status == 200 and answer["timingPort"] > 0 and answer["eventPort"] == 0,
          "SETUP with keys answers the timing port and event port 0")
    if drop_after_setup:
        conn.close()
        print("sender dropped before its first frame", flush=True)
        return
    stream_key = hashlib.sha512(fairplay_key + secret).digest()[:16]

    control_sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    control_sock.bind((HOST, 0))
    streams = {"streams": [
        {"type": 110, "streamConnectionID": STREAM_CONNECTION_ID},
        {"type": 96, "ct": 8, "controlPort": control_sock.getsockname()[1], "spf": 480},
    ]}
    status, _, _, body = conn.request("SETUP", f"rtsp://{HOST}/1",
                                      plistlib.dumps(streams, fmt=plistlib.FMT_BINARY),
                                      {"Content-Type": "application/x-apple-binary-plist"})
    answer = plistlib.loads(body)["streams"]
    check(status == 200 and [s["type"] for s in answer] == [110, 96],
          "SETUP of streams 110 and 96 answers both in order")
    mirror_port = answer[0]["dataPort"]
    audio_data_port, audio_control_port = answer[1]["dataPort"], answer[1]["controlPort"]

    stream_mirror(mirror_port, stream_key, sample_path, expected_path, hevc,
                  "--hang-mid-stream" in modes)
    stream_audio(audio_data_port, audio_control_port, control_sock, stream_key, eiv)

    status, _, _, _ = conn.request("SET_PARAMETER", f"rtsp://{HOST}/1", b"volume: -15.000000\r\n",
                                   {"Content-Type": "text/parameters"})
    check(status == 200, "SET_PARAMETER volume is answered")
    status, _, _, body = conn.request("GET_PARAMETER", f"rtsp://{HOST}/1", b"volume\r\n",
                                      {"Content-Type": "text/parameters"})
    check(status == 200 and body == b"volume: 1.000000\r\n", "GET_PARAMETER volume answers 1.000000")

    for stream_type in (110, 96):
        teardown = {"streams": [{"type": stream_type}]}
        status, _, headers, _ = conn.request(
            "TEARDOWN", f"rtsp://{HOST}/1", plistlib.dumps(teardown, fmt=plistlib.FMT_BINARY),
            {"Content-Type": "application/x-apple-binary-plist"})
        check(status == 200 and headers.get("Connection") == "close",
              f"TEARDOWN of stream {stream_type} is answered with Connection: close")

    check(timing.answered > 0, "the receiver sent timing requests that were answered")
    timing.answering = False  # the receiver now loses its sender
    time.sleep(float(os.environ.get("SENDER_TIMING_SILENCE", "1.5")))

    status, _, headers, _ = conn.request("TEARDOWN", f"rtsp://{HOST}/1")
    check(status == 200 and headers.get("Connection") == "close",
          "TEARDOWN without streams is answered and closes")
    check(conn.closed_by_peer(), "the receiver closes the connection after TEARDOWN")
    timing.running = False
    timing.join()
    print("sender finished", flush=True)


def refusals(port, server_pk):
    # A sender whose second pair-verify step is signed wrongly is refused and cut off.
    bad = RtspConnection(port)
    (status, reason, headers, _), _ = pair(bad, server_pk, bad_signature=True)
    check(status == 500 and reason == "Incorrect pair-verify signature" and
          headers.get("Connection") == "close", "a bad pair-verify step 2 is refused with 500")
    check(bad.closed_by_peer(), "the refused connection is closed by the receiver")
    bad.close()

    # Streams set up on a connection without keys: every stream fails, the unknown type is
    # left out of the answer, the others are still named, and the connection closes.
    lone = RtspConnection(port)
    streams = {"streams": [{"type": 96, "ct": 8}, {"type": 42},
                           {"type": 110, "streamConnectionID": STREAM_CONNECTION_ID}]}
    status, reason, headers, body = lone.request(
        "SETUP", f"rtsp://{HOST}/1", plistlib.dumps(streams, fmt=plistlib.FMT_BINARY),
        {"Content-Type": "application/x-apple-binary-plist"})
    answer = plistlib.loads(body)["streams"] if body else []
    check(status == 500 and reason == "Mirroring not initialized at SETUP" and
          headers.get("Connection") == "close" and [s["type"] for s in answer] == [96, 110],
          "SETUP of streams 96, 42 and 110 without receivers answers 500 naming 96 and 110")
    check(lone.closed_by_peer(), "the connection without receivers is closed after SETUP")
    lone.close()


if __name__ == "__main__":
    try:
        main()
    except Failure as failure:
        print("FAILED:", failure, flush=True)
        sys.exit(1)
