#!/usr/bin/env python3
"""Checks a credit-bureau file against the published Metro 2 character
layout (426-byte base records with their J1 and J2 segments), independently
of the code that wrote it: the record descriptor words and the lengths,
every field at its positions, numeric fields zero-filled digits, dates
MMDDYYYY (or zeros where optional), the code lists, printable ASCII, CR LF,
and every count of the trailer, the block count included. Prints one line
per fault; exit status 1 when there is any.

    python3 check_metro2.py FILE
"""
import datetime
import sys

import reporting

# (first, last, kind): N numeric, A alphanumeric, D date required, d date or
# zeros, T time stamp MMDDYYYYHHMMSS.
HEADER = [(1, 4, "N"), (5, 10, "A"), (11, 12, "A"), (13, 22, "A"), (23, 32, "A"), (33, 37, "A"), (38, 47, "A"),
          (48, 55, "D"), (56, 63, "D"), (64, 71, "d"), (72, 79, "d"), (80, 119, "A"), (120, 215, "A"),
          (216, 225, "N"), (226, 265, "A"), (266, 270, "A"), (271, 280, "A"), (281, 426, "A")]
BASE = [(1, 4, "N"), (5, 5, "N"), (6, 19, "T"), (20, 20, "N"), (21, 40, "A"), (41, 42, "A"), (43, 72, "A"),
        (73, 73, "A"), (74, 75, "A"), (76, 83, "D"), (84, 92, "N"), (93, 101, "N"), (102, 104, "A"), (105, 105, "A"),
        (106, 114, "N"), (115, 123, "N"), (124, 125, "A"), (126, 126, "A"), (127, 150, "A"), (151, 152, "A"),
        (153, 154, "A"), (155, 163, "N"), (164, 172, "N"), (173, 181, "N"), (182, 189, "D"), (190, 197, "d"),
        (198, 205, "d"), (206, 213, "d"), (214, 214, "A"), (215, 230, "A"), (231, 231, "A"), (232, 256, "A"),
        (257, 276, "A"), (277, 296, "A"), (297, 297, "A"), (298, 306, "N"), (307, 314, "d"), (315, 324, "N"),
        (325, 325, "A"), (326, 327, "A"), (328, 329, "A"), (330, 361, "A"), (362, 393, "A"), (394, 413, "A"),
        (414, 415, "A"), (416, 424, "A"), (425, 425, "A"), (426, 426, "A")]
J1 = [(1, 2, "A"), (3, 3, "A"), (4, 28, "A"), (29, 48, "A"), (49, 68, "A"), (69, 69, "A"), (70, 78, "N"),
      (79, 86, "d"), (87, 96, "N"), (97, 97, "A"), (98, 99, "A"), (100, 100, "A")]
J2 = J1[:10] + [(98, 99, "A"), (100, 101, "A"), (102, 133, "A"), (134, 165, "A"), (166, 185, "A"), (186, 187, "A"),
                (188, 196, "A"), (197, 197, "A"), (198, 198, "A"), (199, 200, "A")]
TRAILER = [(1, 4, "N"), (5, 11, "A")] + [(f, f + 8, "N") for f in range(12, 408, 9)] + [(408, 426, "A")]

STATUSES = ["DA", "05", "11", "13", "61", "62", "63", "64", "65", "71", "78", "80", "82", "83", "84", "88", "89",
            "93", "94", "95", "96", "97"]
CODES = {
    "portfolio type": (73, 73, set("CIMOR")),
    "account status": (124, 125, set(STATUSES + ["DF"])),
    "payment rating": (126, 126, set("0123456GL ")),
    "ECOA code": (325, 325, set("12357TXWZ")),
}
HISTORY = set("0123456BDEGHJKLZ ")
COMPLIANCE = {"XA", "XB", "XC", "XD", "XE", "XF", "XG", "XH", "XJ", "XR", "  "}
FREQUENCIES = set("DPWBEMLQTSY ")


def date_ok(text, required):
    if text == "0" * 8:
        return not required
    try:
        datetime.datetime.strptime(text, "%m%d%Y")
        return True
    except ValueError:
        return False


def fields(record, layout, what, fault):
    for first, last, kind in layout:
        v = record[first - 1:last]
        at = f"{what} {first}-{last} {v!r}"
        if kind == "N" and not v.isdigit():
            fault(f"{at}: not zero-filled digits")
        elif kind in "Dd" and not date_ok(v, kind == "D"):
            fault(f"{at}: not a date MMDDYYYY")
        elif kind == "T" and not (date_ok(v[:8], True) and v[8:].isdigit() and int(v[8:10]) < 24):
            fault(f"{at}: not a time stamp MMDDYYYYHHMMSS")
        elif kind == "A" and v.strip() and v != v.strip() + " " * (len(v) - len(v.strip())):
            fault(f"{at}: text not left-justified")


def check(data):
    faults = []
    fault = faults.append
    raw = reporting.crlf_lines(data, fault)
    lines = []
    for n, r in enumerate(raw, 1):
        if any(b < 0x20 or b > 0x7E for b in r):
            fault(f"line {n}: a character that is not printable ASCII")
        lines.append(r.decode("latin-1"))
    if len(lines) < 2:
        fault("a file holds at least a header and a trailer")
        return faults
    counts = dict(base=0, j1=0, j2=0, z=0, ssn=[0, 0, 0], dob=[0, 0, 0], phones=0, status=[0] * len(STATUSES))
    for n, line in enumerate(lines, 1):
        rdw = line[:4]
        if not rdw.isdigit() or int(rdw) != len(line):
            fault(f"line {n}: record descriptor word {rdw!r}, but the record has {len(line)} characters")
    header, trailer = lines[0], lines[-1]
    if header[4:10] != "HEADER" or len(header) != 426:
        fault("line 1: not a header record of 426 characters")
    else:
        fields(header, HEADER, "header", fault)
    for n, line in enumerate(lines[1:-1], 2):
        base, rest = line[:426], line[426:]
        fields(base, BASE, f"line {n} base", fault)
        counts["base"] += 1
        for name, (first, last, allowed) in CODES.items():
            if base[first - 1:last] not in allowed and not set(base[first - 1:last]) <= allowed:
                fault(f"line {n}: {name} {base[first - 1:last]!r} not in the code list")
        if not set(base[126:150]) <= HISTORY:
            fault(f"line {n}: payment history profile {base[126:150]!r}")
        if base[152:154] not in COMPLIANCE:
            fault(f"line {n}: compliance condition {base[152:154]!r}")
        if base[104] not in FREQUENCIES:
            fault(f"line {n}: terms frequency {base[104]!r}")
        status = base[123:125]
        if status in STATUSES:
            counts["status"][STATUSES.index(status)] += 1
        if base[324] == "Z":
            counts["z"] += 1
        segments = [("base", base, 0, (297, 306), (306, 314), (314, 324))]
        if rest.startswith("J1"):
            j1, rest = rest[:100], rest[100:]
            fields(j1, J1, f"line {n} J1", fault)
            counts["j1"] += 1
            segments.append(("J1", j1, 1, (69, 78), (78, 86), (86, 96)))
        if rest.startswith("J2"):
            j2, rest = rest[:200], rest[200:]
            fields(j2, J2, f"line {n} J2", fault)
            counts["j2"] += 1
            if j2[96] == "Z":
                counts["z"] += 1
            segments.append(("J2", j2, 2, (69, 78), (78, 86), (86, 96)))
        if rest:
            fault(f"line {n}: {len(rest)} characters after the segments")
        for _, seg, k, ssn, dob, phone in segments:
            if seg[ssn[0]:ssn[1]].strip("0"):
                counts["ssn"][k] += 1
            if seg[dob[0]:dob[1]].strip("0"):
                counts["dob"][k] += 1
            if seg[phone[0]:phone[1]].strip("0"):
                counts["phones"] += 1
    if trailer[4:11] != "TRAILER" or len(trailer) != 426:
        fault(f"line {len(lines)}: not a trailer record of 426 characters")
        return faults
    fields(trailer, TRAILER, "trailer", fault)

    def at(first):
        return trailer[first - 1:first + 8]

    want = {12: counts["base"], 21: counts["base"], 30: 0, 39: counts["j1"], 48: counts["j2"], 57: len(lines),
            264: counts["z"], 327: sum(counts["ssn"]), 336: counts["ssn"][0], 345: counts["ssn"][1],
            354: counts["ssn"][2], 363: sum(counts["dob"]), 372: counts["dob"][0], 381: counts["dob"][1],
            390: counts["dob"][2], 399: counts["phones"]}
    for i, n in enumerate(counts["status"]):
        want[66 + 9 * i] = n
    for first in range(273, 327, 9):
        want[first] = 0
    names = {57: "block count", 12: "base records", 21: "base records (second)", 39: "J1", 48: "J2", 264: "ECOA Z"}
    for first, n in sorted(want.items()):
        if at(first) != f"{n:09d}":
            fault(f"trailer {first}-{first + 8} ({names.get(first, 'count')}) {at(first)!r}, the file gives {n:09d}")
    return faults


if __name__ == "__main__":
    sys.exit(reporting.check_file(check))
