#!/usr/bin/env python3
"""Writes the seed corpora of libCastlane's fuzz targets beside each target.

The seeds are small well-formed inputs of each parser (RTSP and HTTP requests, mirror and audio
packets, debug-bridge messages), laid out the way each fuzzer splits its input, so a run starts
inside the parser instead of at its first length check. Protocol messages are encoded by protoc
from their schemas in castlane/proto. Run it again after changing a fuzzer's input layout:

    castlane/tests/fuzz/make_seeds.py
"""

import plistlib
import struct
import subprocess
from pathlib import Path

HERE = Path(__file__).resolve().parent
CASTLANE = HERE.parent.parent
AIRPLAY_FUZZ = CASTLANE / "tests" / "airplay_core" / "fuzz"


def write_corpus(folder, seeds):
    folder.mkdir(parents=True, exist_ok=True)
    for old in folder.iterdir():
        old.unlink()
    for name, data in seeds.items():
        (folder / name).write_bytes(data)


def rtsp_seeds():
    # The first byte picks the receive size (1 + byte % 64).
    def request(chunk, text, body=b""):
        return bytes([chunk]) + text.replace("\n", "\r\n").encode() + body

    return {
        "options": request(63, "OPTIONS * RTSP/1.0\nCSeq: 1\nUser-Agent: AirPlay/366.0\n\n"),
        "info": request(63, "GET /info RTSP/1.0\nCSeq: 2\nX-Apple-ProtocolVersion: 1\n\n"),
        "pair_setup": request(
            15, "POST /pair-setup RTSP/1.0\nCSeq: 3\n"
            "Content-Type: application/octet-stream\nContent-Length: 32\n\n", bytes(range(32))),
        "setup": request(
            63, "SETUP rtsp://192.168.1.2/1234 RTSP/1.0\nCSeq: 4\n"
            "Content-Type: application/x-apple-binary-plist\nContent-Length: 8\n"
            "DACP-ID: 14413BE4996FEA4D\nActive-Remote: 2543110914\n\n", b"bplist00"),
        "set_parameter": request(
            7, "SET_PARAMETER rtsp://192.168.1.2/1234 RTSP/1.0\nCSeq: 5\n"
            "Content-Type: text/parameters\nContent-Length: 15\n\n", b"volume: -20.0\r\n"),
        "record_teardown": request(
            3, "RECORD rtsp://192.168.1.2/1234 RTSP/1.0\nCSeq: 6\nRange: npt=0-\n"
            "RTP-Info: seq=0;rtptime=0\n\nTEARDOWN rtsp://192.168.1.2/1234 RTSP/1.0\nCSeq: 7\n\n"),
        "fp_setup_http": request(
            31, "POST /fp-setup HTTP/1.1\nContent-Length: 16\n"
            "Content-Type: application/octet-stream\n\n", bytes(16)),
        "chunked": request(
            63, "POST /feedback HTTP/1.1\nTransfer-Encoding: chunked\n\n4\nabcd\n0\n\n"),
        # A first byte from 64 up hands a plist body to a handler: 64 SETUP, 128 TEARDOWN,
        # 192 pair-setup-pin.
        "setup_plist": b"\x40" + plistlib.dumps(
            {"ekey": bytes(72), "eiv": bytes(16), "timingPort": 7010, "isScreenMirroringSession": True,
             "streams": [{"type": 110, "streamConnectionID": 1}, {"type": 96, "ct": 8, "spf": 480}]},
            fmt=plistlib.FMT_BINARY),
        "teardown_plist": b"\x80" + plistlib.dumps({"streams": [{"type": 110}]},
                                                    fmt=plistlib.FMT_BINARY),
        "pin_plist": b"\xc0" + plistlib.dumps({"user": "366B4165DD64AD3A", "method": "pin"},
                                               fmt=plistlib.FMT_BINARY),
    }


def mirror_header(payload_size, packet_type, flags=0, width=1280.0, height=720.0):
    header = bytearray(128)
    struct.pack_into("<IBxBx", header, 0, payload_size, packet_type, flags)
    struct.pack_into("<Q", header, 8, 0x0102030405060708)
    for offset, value in ((16, width), (20, height), (40, width), (44, height), (56, width),
                          (60, height)):
        struct.pack_into("<f", header, offset, value)
    return bytes(header)


def mirror_seeds():
    sps = bytes([0x67, 0x64, 0x00, 0x28, 0xAC, 0xD9, 0x40, 0x50, 0x05, 0xBB, 0x01, 0x10])
    pps = bytes([0x68, 0xEB, 0xE3, 0xCB, 0x22, 0xC0])
    avcc = (bytes([0x01, 0x64, 0x00, 0x28, 0xFF, 0xE1]) + struct.pack(">H", len(sps)) + sps +
            b"\x01" + struct.pack(">H", len(pps)) + pps)
    hvcc = bytearray(117)
    hvcc[4:8] = b"hvc1"
    for marker, unit in ((0xA0, b"\x40\x01\x0c"), (0xA1, b"\x42\x01\x01"), (0xA2, b"\x44\x01")):
        hvcc += bytes([marker, 0x00, 0x01, 0x00, len(unit)]) + unit
    nal_units = struct.pack(">I", 5) + b"\x65\x88\x84\x00\x10" + struct.pack(">I", 3) + b"\x41\x9a\x02"
    return {
        "codec_h264": mirror_header(len(avcc), 1) + avcc,
        "codec_hevc": mirror_header(len(hvcc), 1) + bytes(hvcc),
        "codec_then_video": (mirror_header(len(avcc), 1) + avcc +
                             mirror_header(len(nal_units), 0, flags=1) + nal_units),
        "video_plain": mirror_header(len(nal_units), 0) + nal_units,
        "once_per_second": mirror_header(0, 2),
    }


def audio_datagram(data, control=False):
    length = len(data)
    return bytes([(0x80 if control else 0) | (length >> 2), length & 3]) + data


def rtp(sequence, timestamp, payload, marker_type=0x60):
    return struct.pack(">BBHII", 0x80, marker_type, sequence, timestamp, 0x12345678) + payload


def audio_seeds():
    sync = struct.pack(">BBHIII", 0x90, 0xD4, 0x0007, 1000, 0x83AA7E80, 0x40000000) + bytes(4)
    frames = b"".join(audio_datagram(rtp(seq, 352 * seq, bytes(range(20)))) for seq in range(4))
    resent = audio_datagram(struct.pack(">BBH", 0x80, 0xD6, 1) + rtp(2, 704, bytes(20)), True)
    start_marker = audio_datagram(rtp(0, 0, b"\x00\x68\x34\x00"))
    return {
        "sync_then_frames": audio_datagram(sync, True) + frames,
        "gap_and_resend": (audio_datagram(rtp(1, 352, bytes(20))) +
                           audio_datagram(rtp(3, 1056, bytes(20))) + resent),
        "start_marker": start_marker,
        "wrap_around": (audio_datagram(rtp(0xFFFE, 0xFFFFFF00, bytes(16))) +
                        audio_datagram(rtp(0x0001, 0x00000200, bytes(16)))),
    }


def encode(message, text, proto_file="android_adb.proto"):
    """The wire bytes of `message` (a full name) written in protobuf's text format."""
    proto_dir = CASTLANE / "proto"
    return subprocess.run(
        ["protoc", f"--proto_path={proto_dir}", f"--encode={message}", str(proto_dir / proto_file)],
        input=text.encode(), capture_output=True, check=True).stdout


def varint(value):
    out = bytearray()
    while True:
        byte = value & 0x7F
        value >>= 7
        out.append(byte | (0x80 if value else 0))
        if not value:
            return bytes(out)


def adb_seeds():
    video = encode("zephcc.protocol.android_adb.HostToClient", """video_packet {
      code: 1
      format { screen_rect { x: 0 y: 0 width: 1080 height: 2340 }
               screen_size { width: 1080 height: 2340 } value_4: 30 value_5: 1 }
      rects { x: 0 y: 0 width: 1080 height: 2340 }
      data: "\\000\\000\\000\\001\\147\\100\\000\\050" }""")
    audio = encode("zephcc.protocol.android_adb.HostToClient", """audio_packet {
      timestamp: 1000 data: "\\001\\002\\003\\004" data: "\\005\\006" value_3: 48000 value_4: 2
      other_info { guid: "a1b2" value: 3 } }""")
    command = encode("zephcc.protocol.android_adb.HostToClient", 'other_command { command_json: "{\\"cmd\\":\\"ping\\"}" }')
    config = encode("zephcc.protocol.android_adb.ClientToHost", """video_encode_config {
      value_count: 8 value_1: 1920 value_2: 1080 value_3: 30 value_4: 8000000 value_5: 1
      value_6: 2 value_7: 3 value_8: 4 }""")
    client_command = encode("zephcc.protocol.android_adb.ClientToHost", 'other_command { command_json: "{\\"op\\":1}" }')
    av_frame = bytes([1, 0, 0, 0]) + struct.pack("<I", 6) + b"\x00\x00\x00\x01\x65\x88"
    return {
        "stream_video_audio": varint(len(video)) + video + varint(len(audio)) + audio,
        "host_command": command,
        "client_encode_config": config,
        "client_command": client_command,
        "video_packet": video,
        "av_frame_header": av_frame,
    }


def session_proto_seeds():
    # The first byte picks the message type by its place in the fuzzer's catalogue
    # (tests/session_proto/message_catalogue.h); the rest is that message, and also an envelope
    # and a delay-probe text.
    test_delay_new, host_to_client, client_to_host = 34, 36, 37

    def message(index, name, text):
        return bytes([index]) + encode(f"proto.{name}", text, "desktop_session.proto")

    return {
        "host_command": message(host_to_client, "HostToClient",
                                'other_command { command_json: "{\\"msgType\\":1}" }'),
        "host_probe": message(host_to_client, "HostToClient",
                              'test_delay_new { time: "12:34:56.789" }'),
        "client_echo_and_video": message(
            client_to_host, "ClientToHost",
            'test_delay_new { time: "00:00:01.000" } video_packet { data: "\\000\\000\\001" }'),
        "probe_message": message(test_delay_new, "TestDelayNew", 'time: "23:59:59.999"'),
        "probe_text": bytes([0]) + b"08:15:00.250",
    }


def dlna_request_seeds():
    # The first byte picks the reader (0 HTTP and SSDP, 1 SOAP body, 2 metadata, time position
    # and GENA callback); for HTTP the next byte picks where the request is split in two.
    def crlf(text):
        return text.replace("\n", "\r\n").encode()

    play = ('<?xml version="1.0"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" '
            's:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><s:Body>'
            '<u:Play xmlns:u="urn:schemas-upnp-org:service:AVTransport:1"><InstanceID>0</InstanceID>'
            '<Speed>1</Speed></u:Play></s:Body></s:Envelope>')
    didl = ('<DIDL-Lite xmlns="urn:schemas-upnp-org:metadata-1-0/DIDL-Lite/" '
            'xmlns:dc="http://purl.org/dc/elements/1.1/" '
            'xmlns:upnp="urn:schemas-upnp-org:metadata-1-0/upnp/"><item id="1" parentID="0" '
            'restricted="1"><dc:title>Clip</dc:title><upnp:class>object.item.videoItem</upnp:class>'
            '<res protocolInfo="http-get:*:video/mp4:*" duration="0:00:10.000">'
            'http://10.0.0.2:8000/clip.mp4</res></item></DIDL-Lite>')
    set_uri = ('<?xml version="1.0"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/">'
               '<s:Body><u:SetAVTransportURI xmlns:u="urn:schemas-upnp-org:service:AVTransport:1">'
               '<InstanceID>0</InstanceID><CurrentURI>http://10.0.0.2:8000/clip.mp4</CurrentURI>'
               '<CurrentURIMetaData>' + didl.replace("&", "&amp;").replace("<", "&lt;")
               .replace(">", "&gt;") + '</CurrentURIMetaData></u:SetAVTransportURI></s:Body>'
               '</s:Envelope>')
    return {
        "ssdp_search": b"\x00\x20" + crlf(
            "M-SEARCH * HTTP/1.1\nHOST: 239.255.255.250:1900\nMAN: \"ssdp:discover\"\nMX: 1\n"
            "ST: urn:schemas-upnp-org:device:MediaRenderer:1\n\n"),
        "soap_post": b"\x00\x40" + crlf(
            "POST /AVTransport/control HTTP/1.1\nHOST: 10.0.0.1:49152\n"
            "CONTENT-TYPE: text/xml; charset=\"utf-8\"\n"
            "SOAPACTION: \"urn:schemas-upnp-org:service:AVTransport:1#Play\"\n"
            f"CONTENT-LENGTH: {len(play)}\n\n") + play.encode(),
        "subscribe": b"\x00\x10" + crlf(
            "SUBSCRIBE /AVTransport/event HTTP/1.1\nHOST: 10.0.0.1:49152\n"
            "CALLBACK: <http://10.0.0.2:8080/notify>\nNT: upnp:event\nTIMEOUT: Second-1800\n\n"),
        "soap_play": b"\x01" + play.encode(),
        "soap_set_uri": b"\x01" + set_uri.encode(),
        "didl": b"\x02" + didl.encode(),
        "time_position": b"\x02" + b"01:02:03.456",
        "callback": b"\x02" + b"<http://10.0.0.1:49152/notify/0>",
    }


def amf0_string(text):
    return b"\x02" + struct.pack(">H", len(text)) + text.encode()


def amf0_number(value):
    return b"\x00" + struct.pack(">d", value)


def amf0_object(fields):
    body = b"".join(struct.pack(">H", len(k)) + v for k, v in fields.items())
    return b"\x03" + body + b"\x00\x00\x09"


def rtmp_message(chunk_stream, message_type, stream_id, payload, timestamp=0):
    """One message in chunks of the default 128 bytes: a type-0 header, then type-3 headers."""
    header = (bytes([chunk_stream]) + struct.pack(">I", timestamp)[1:] +
              struct.pack(">I", len(payload))[1:] + bytes([message_type]) +
              struct.pack("<I", stream_id))
    chunks = [payload[i:i + 128] for i in range(0, len(payload), 128)] or [b""]
    return header + chunks[0] + b"".join(bytes([0xC0 | chunk_stream]) + c for c in chunks[1:])


def rtmp_ingest_seeds():
    # The first byte picks the mode: 0 a connection after the handshake, 1 a connection with its
    # handshake, 2 AMF0 values, 3 FLV tag bodies (length-prefixed, video and audio in turn).
    connect = rtmp_message(3, 0x14, 0, amf0_string("connect") + amf0_number(1) + amf0_object(
        {"app": amf0_string("live"), "type": amf0_string("nonprivate"),
         "tcUrl": amf0_string("rtmp://127.0.0.1/live")}))
    create = rtmp_message(3, 0x14, 0, amf0_string("createStream") + amf0_number(2) + b"\x05")
    publish = rtmp_message(8, 0x14, 1, amf0_string("publish") + amf0_number(3) + b"\x05" +
                           amf0_string("stream-key") + amf0_string("live"))
    avc_config = bytes([0x01, 0x64, 0x00, 0x1F, 0xFF, 0xE1, 0x00, 0x04, 0x67, 0x64, 0x00, 0x1F,
                        0x01, 0x00, 0x04, 0x68, 0xEE, 0x3C, 0x80])
    video_config = bytes([0x17, 0x00, 0x00, 0x00, 0x00]) + avc_config
    video_frame = bytes([0x17, 0x01, 0x00, 0x00, 0x00]) + struct.pack(">I", 4) + b"\x65\x88\x84\x00"
    audio_config = bytes([0xAF, 0x00, 0x12, 0x10])
    audio_frame = bytes([0xAF, 0x01]) + bytes(range(16))
    media = (rtmp_message(6, 9, 1, video_config) + rtmp_message(4, 8, 1, audio_config) +
             rtmp_message(6, 9, 1, video_frame, 40) + rtmp_message(4, 8, 1, audio_frame, 21))
    set_chunk_size = rtmp_message(2, 1, 0, struct.pack(">I", 4096))
    handshake = b"\x03" + bytes(1536) + bytes(1536)

    def tags(*bodies):
        return b"".join(struct.pack(">H", len(body)) + body for body in bodies)

    return {
        "publish_session": b"\x00" + connect + create + publish + media,
        "chunk_size_then_connect": b"\x00" + set_chunk_size + connect,
        "handshake_and_connect": b"\x01" + handshake + connect,
        "amf0_values": b"\x02" + amf0_string("onMetaData") + amf0_object(
            {"width": amf0_number(1280), "height": amf0_number(720),
             "videocodecid": amf0_number(7), "audiocodecid": amf0_number(10),
             "encoder": amf0_string("Lavf"), "stereo": b"\x01\x01"}),
        "flv_tags": b"\x03" + tags(video_config, audio_config, video_frame, audio_frame),
    }


def service_message(message_type, flags, payload):
    return bytes([0, message_type, flags, 0, 0]) + struct.pack("<I", len(payload)) + payload


def peer_frame_reader_seeds():
    return {
        "user_frames": b"\x05hello" + b"\x80\x01" + bytes(128),
        "ping_and_pong": service_message(1, 1, b"\x00\x00\x00\x01")
        + service_message(1, 0, b"\x00\x00\x00\x01"),
        "empty_long_prefix": b"\x80\x00",
        "oversize_prefix": b"\xff\xff\xff\xff",
    }


def script(front_strings, back_bytes):
    """A FuzzedDataProvider input: strings are read from the front (each ended by a backslash
    and another byte), numbers and choices from the back, the last byte first."""
    front = b"".join(text.replace(b"\\", b"\\\\") + b"\\\x01" for text in front_strings)
    return front + bytes(reversed(back_bytes))


def peer_authenticator_seeds():
    hello = encode("proto.ClientHello", "encryption: 1", "key_exchange.proto")
    identify = encode("proto.SrpIdentify", 'username: "Fuzz"', "key_exchange.proto")
    server_hello = encode("proto.ServerHello", "encryption: ENCRYPTION_CHACHA20_POLY1305",
                          "key_exchange.proto")
    base_info = encode("proto.SessionBaseRequest", 'json_info: "{\\"session\\":\\"s\\"}"',
                       "key_exchange.proto")
    return {
        # server, no key, stored user, no host question; hello, written, identify, written
        "server_srp": script([hello, identify], [1, 0, 1, 0, 0, 1, 0, 1]),
        # server without a user: base information, the host's answer, written
        "server_first_contact": script([base_info, b"{}"], [1, 0, 0, 0, 0, 2, 4, 0, 1]),
        # client, no key, not direct, SRP: written, hello, written, key exchange
        "client_srp": script([server_hello, b"salt", b"B" * 64, b"iv" * 6],
                             [0, 0, 0, 0, 1, 0, 1, 6]),
    }


def main():
    write_corpus(AIRPLAY_FUZZ / "rtsp_request_corpus", rtsp_seeds())
    write_corpus(AIRPLAY_FUZZ / "mirror_packet_corpus", mirror_seeds())
    write_corpus(AIRPLAY_FUZZ / "audio_packet_corpus", audio_seeds())
    write_corpus(HERE / "adb_wire_codec_corpus", adb_seeds())
    write_corpus(HERE / "session_proto_corpus", session_proto_seeds())
    write_corpus(HERE / "dlna_request_corpus", dlna_request_seeds())
    write_corpus(HERE / "rtmp_ingest_corpus", rtmp_ingest_seeds())
    write_corpus(HERE / "peer_frame_reader_corpus", peer_frame_reader_seeds())
    write_corpus(HERE / "peer_authenticator_corpus", peer_authenticator_seeds())


if __name__ == "__main__":
    main()
