#!/usr/bin/python3
"""A DLNA sender for the end-to-end test: GUPnP finds the renderer, casts a clip and drives it.

Every finding goes to stdout as one JSON object per line; the test reads them afterwards.
Exit status 0 means the scenario ran to its end (the test judges the findings).
"""
import argparse
import http.client
import json
import socket
import sys
import time
import xml.etree.ElementTree as ET

import gi

gi.require_version("GSSDP", "1.6")
gi.require_version("GUPnP", "1.6")
from gi.repository import GLib, GSSDP, GUPnP  # noqa: E402

RENDERER = "urn:schemas-upnp-org:device:MediaRenderer:1"
AVT = "urn:schemas-upnp-org:service:AVTransport:1"
RCS = "urn:schemas-upnp-org:service:RenderingControl:1"
SCALE = 4 if "--slow" in sys.argv else 1


def report(**finding):
    print(json.dumps(finding), flush=True)


def pump_until(predicate, seconds):
    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds * SCALE
    while not predicate():
        if time.monotonic() > deadline:
            return False
        if not context.iteration(False):
            time.sleep(0.01)
    return True


def pump_for(seconds):
    pump_until(lambda: False, seconds)


def call(proxy, name, inputs, outputs=()):
    """Runs an action; returns (outputs dict, None) or (None, UPnP error code)."""
    action = GUPnP.ServiceProxyAction.new_from_list(name, [k for k, _ in inputs], [v for _, v in inputs])
    try:
        proxy.call_action(action, None)
        if not outputs:
            return {}, None
        ok, values = action.get_result_list(list(outputs), [str] * len(outputs))
        return dict(zip(outputs, values)), None
    except GLib.Error as error:
        return None, error.code


def raw_soap(host, port, path, service, action, args, source=None):
    """A hand-made control request; returns (HTTP status, UPnP error code or None)."""
    body = ('<?xml version="1.0"?><s:Envelope xmlns:s="http://schemas.xmlsoap.org/soap/envelope/" '
            's:encodingStyle="http://schemas.xmlsoap.org/soap/encoding/"><s:Body>'
            f'<u:{action} xmlns:u="{service}">' +
            "".join(f"<{k}>{v}</{k}>" for k, v in args) +
            f"</u:{action}></s:Body></s:Envelope>")
    connection = http.client.HTTPConnection(host, port, timeout=10 * SCALE,
                                            source_address=(source, 0) if source else None)
    connection.request("POST", path, body.encode(), {
        "Content-Type": 'text/xml; charset="utf-8"', "SOAPACTION": f'"{service}#{action}"'})
    response = connection.getresponse()
    text = response.read().decode(errors="replace")
    connection.close()
    code = None
    if "<errorCode>" in text:
        code = int(text.split("<errorCode>")[1].split("</errorCode>")[0])
    return response.status, code


def raw_subscribe(host, port, path, callback):
    connection = http.client.HTTPConnection(host, port, timeout=10 * SCALE)
    connection.request("SUBSCRIBE", path, headers={
        "CALLBACK": f"<{callback}>", "NT": "upnp:event", "TIMEOUT": "Second-300"})
    status = connection.getresponse().status
    connection.close()
    return status


def msearch(local_address, seconds):
    """USNs that answer an M-SEARCH for MediaRenderer:1 within the time."""
    sock = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    sock.setsockopt(socket.IPPROTO_IP, socket.IP_MULTICAST_IF, socket.inet_aton(local_address))
    sock.bind((local_address, 0))
    sock.settimeout(0.2)
    request = ("M-SEARCH * HTTP/1.1\r\nHOST: 239.255.255.250:1900\r\nMAN: \"ssdp:discover\"\r\n"
               f"MX: 1\r\nST: {RENDERER}\r\n\r\n").encode()
    sock.sendto(request, ("239.255.255.250", 1900))
    udns = set()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            data, _ = sock.recvfrom(4096)
        except socket.timeout:
            continue
        for line in data.decode(errors="replace").split("\r\n"):
            if line.lower().startswith("usn:"):
                udns.add(line.split(":", 1)[1].strip().split("::")[0])
    sock.close()
    return sorted(udns)


def transport_states(last_change):
    try:
        root = ET.fromstring(last_change)
    except ET.ParseError:
        return []
    return [e.get("val") for e in root.iter() if e.tag.endswith("TransportState")]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--interface", required=True)
    parser.add_argument("--address", required=True)
    parser.add_argument("--second-address", required=True)
    parser.add_argument("--name", required=True)
    parser.add_argument("--media", required=True)
    parser.add_argument("--slow", action="store_true")
    args = parser.parse_args()

    context = GUPnP.Context.new_full(args.interface, None, 0, GSSDP.UDAVersion.VERSION_1_0)
    control_point = GUPnP.ControlPoint.new(context, RENDERER)
    found = {}
    gone = []
    control_point.connect("device-proxy-available",
                          lambda _, proxy: found.setdefault(proxy.get_udn(), proxy))
    control_point.connect("device-proxy-unavailable", lambda _, proxy: gone.append(proxy.get_udn()))
    control_point.set_active(True)

    if not pump_until(lambda: any(p.get_friendly_name() == args.name for p in found.values()), 15):
        report(step="discover", ok=False)
        return 1
    pump_for(1.5)  # anything else that answers arrives within this window
    named = [udn for udn, p in found.items() if p.get_friendly_name() == args.name]
    report(step="discover", ok=True, renderers=len(named))
    device = found[named[0]]
    avt = device.get_service(AVT)
    rcs = device.get_service(RCS)
    location = urllib_split(device.get_location())

    states = []
    avt.add_notify("LastChange", str, lambda _p, _v, value: states.extend(transport_states(value)))
    avt.set_subscribed(True)

    metadata = ('<DIDL-Lite xmlns="urn:schemas-upnp-org:metadata-1-0/DIDL-Lite/" '
                'xmlns:dc="http://purl.org/dc/elements/1.1/" '
                'xmlns:upnp="urn:schemas-upnp-org:metadata-1-0/upnp/"><item id="1" parentID="0" '
                'restricted="1"><dc:title>Test clip</dc:title><upnp:artist>Zeph</upnp:artist>'
                '<upnp:class>object.item.videoItem</upnp:class></item></DIDL-Lite>')
    _, error = call(avt, "SetAVTransportURI",
                    [("InstanceID", "0"), ("CurrentURI", args.media), ("CurrentURIMetaData", metadata)])
    report(step="set_uri", error=error)

    def wait_state(state, seconds=15):
        return pump_until(lambda: state in states, seconds)

    report(step="transitioning", ok=wait_state("TRANSITIONING"))
    # The claimed device goes quiet; the fresh one answers.
    report(step="msearch", udns=msearch(args.address, 2.0), claimed=named[0])

    _, error = call(avt, "Play", [("InstanceID", "0"), ("Speed", "1")])
    report(step="play", error=error, ok=wait_state("PLAYING"))
    _, error = call(avt, "Pause", [("InstanceID", "0")])
    report(step="pause", error=error, ok=wait_state("PAUSED_PLAYBACK"))
    _, error = call(avt, "Seek", [("InstanceID", "0"), ("Unit", "REL_TIME"), ("Target", "0:00:05")])
    position = {}

    def positioned():
        values, _ = call(avt, "GetPositionInfo", [("InstanceID", "0")], ("RelTime", "TrackDuration"))
        if values:
            position.update(values)
        return position.get("RelTime") == "00:00:05"

    report(step="seek", error=error, ok=pump_until(positioned, 15), position=position)
    _, error = call(rcs, "SetVolume", [("InstanceID", "0"), ("Channel", "Master"), ("DesiredVolume", "30")])
    volume, volume_error = call(rcs, "GetVolume", [("InstanceID", "0"), ("Channel", "Master")],
                                ("CurrentVolume",))
    report(step="volume", error=error, get_error=volume_error, volume=(volume or {}).get("CurrentVolume"))

    host, port = location
    control = "/AVTransport/control"
    report(step="instance", result=raw_soap(host, port, control, AVT, "Pause", [("InstanceID", "1")]))
    report(step="missing_argument",
           result=raw_soap(host, port, control, AVT, "SetAVTransportURI",
                           [("InstanceID", "0"), ("CurrentURIMetaData", "")]))
    report(step="other_sender",
           result=raw_soap(host, port, control, AVT, "Play", [("InstanceID", "0"), ("Speed", "1")],
                           source=args.second_address))
    report(step="foreign_callback",
           status=raw_subscribe(host, port, "/AVTransport/event", f"http://{args.second_address}:9/x"))

    _, error = call(avt, "Stop", [("InstanceID", "0")])
    report(step="stop", error=error, ok=wait_state("STOPPED"))
    report(step="byebye", ok=pump_until(lambda: named[0] in gone, 20))
    report(step="states", states=states)
    return 0


def urllib_split(url):
    from urllib.parse import urlsplit
    parts = urlsplit(url)
    return parts.hostname, parts.port


if __name__ == "__main__":
    sys.exit(main())
