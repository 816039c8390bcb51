#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an strace log (strace -f -yy -e trace=connect,sendto,sendmsg,sendmmsg) and fails on
every connection to an address outside this machine and on every datagram sent there: the
browser tests may speak to the pages they serve on localhost and to nothing else.

A datagram socket's connect sends nothing (chromium connects one to a public address only to
learn whether the machine has a route for IPv6): what counts for it is a datagram sent, whose
socket strace shows with its peer's address.

Usage: outside_connections.py STRACE_LOG
"""
import ipaddress
import re
import sys

# Addresses in a call's arguments: inet_addr("A.B.C.D") and inet_pton(AF_INET6, "ADDRESS", ...).
ARGUMENT_ADDRESS = re.compile(r'inet_addr\("([^"]+)"\)|inet_pton\(AF_INET6, "([^"]+)"')
# A socket's peer as -yy shows it: <UDP:[10.0.0.2:5000->10.0.0.53:53]>, <UDPv6:[[..]:1->[..]:2]>.
PEER_ADDRESS = re.compile(r'->(?:\[([0-9a-fA-F:.]+)\]|([0-9.]+)):\d+\]')
CALL = re.compile(r'^\d+\s+(connect|sendto|sendmsg|sendmmsg)\((\d+)(<(?:->|[^>])*>)?')


def is_outside(text):
    address = ipaddress.ip_address(text)
    mapped = getattr(address, "ipv4_mapped", None)
    return not (address.is_loopback or address.is_unspecified or (mapped and mapped.is_loopback))


def outside(line):
    call = CALL.match(line)
    if not call:
        return False
    name, socket = call.group(1), call.group(3) or ""
    # A netlink socket speaks to the kernel only: firefox asks it for the route to a public
    # address, to learn its network, and sends nothing there.
    if socket.startswith("<NETLINK"):
        return False
    arguments = [a or b for a, b in ARGUMENT_ADDRESS.findall(line)]
    if name == "connect":
        return not socket.startswith("<UDP") and any(map(is_outside, arguments))
    peers = [a or b for a, b in PEER_ADDRESS.findall(socket)]
    return any(map(is_outside, arguments + peers))


with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
    found = [line.rstrip() for line in log if outside(line)]
for line in found[:20]:
    print("outside this machine:", line)
if found:
    print(f"FAIL  the browser tests tried {len(found)} connections outside this machine")
    sys.exit(1)
print("PASS  the browser tests connected to nothing outside this machine")
