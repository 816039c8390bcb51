#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads an strace log of connect, sendto and sendmsg calls and fails on every one that went to
an address outside this machine: the browser tests may speak to the pages they serve on
localhost and to nothing else.

Usage: outside_connections.py STRACE_LOG
"""
import ipaddress
import re
import sys

# strace writes IPv4 addresses as inet_addr("A.B.C.D") and IPv6 ones as
# inet_pton(AF_INET6, "ADDRESS", ...).
ADDRESS = re.compile(r'inet_addr\("([^"]+)"\)|inet_pton\(AF_INET6, "([^"]+)"')


def outside(line):
    for match in ADDRESS.finditer(line):
        address = ipaddress.ip_address(match.group(1) or match.group(2))
        mapped = getattr(address, "ipv4_mapped", None)
        if not (address.is_loopback or address.is_unspecified or (mapped and mapped.is_loopback)):
            return True
    return False


with open(sys.argv[1], encoding="utf-8", errors="replace") as log:
    found = [line.rstrip() for line in log if outside(line)]
for line in found[:20]:
    print("outside this machine:", line)
if found:
    print(f"FAIL  the browser tests tried {len(found)} connections outside this machine")
    sys.exit(1)
print("PASS  the browser tests connected to nothing outside this machine")
