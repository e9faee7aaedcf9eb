#!/usr/bin/env python3
"""Checks an ACH file against the published NACHA rules, independently of
the npm readers (one is a fork of the other) and of the code that wrote it:
records of 94 characters ended by CR LF, blocks of ten filled with "9"s,
the order of the records, the counts, the entry hash and the totals of every
batch and of the file, the routing numbers' check digits, trace numbers
from the ODFI in ascending order, printable ASCII, and one company per
batch. Prints one line per fault; exit status 1 when there is any.

    python3 check_nacha_rules.py FILE
"""
import sys

import reporting

WEIGHTS = (3, 7, 1, 3, 7, 1, 3, 7, 1)


def routing_valid(nine):
    return len(nine) == 9 and nine.isdigit() and sum(int(d) * w for d, w in zip(nine, WEIGHTS)) % 10 == 0


def check(data):
    faults = []
    fault = faults.append
    lines = reporting.crlf_lines(data, fault)
    records = []
    for n, raw in enumerate(lines, 1):
        if b"\r" in raw or b"\n" in raw:
            fault(f"line {n}: a line end that is not CR LF")
        if len(raw) != 94:
            fault(f"line {n}: {len(raw)} characters, not 94")
        if any(b < 0x20 or b > 0x7E for b in raw):
            fault(f"line {n}: a character that is not printable ASCII")
        records.append(raw.decode("latin-1"))
    if len(records) % 10:
        fault(f"{len(records)} records: not a multiple of ten (blocking factor 10)")
    if not records or records[0][:1] != "1":
        fault("the first record is not the file header")
        return faults
    header = records[0]
    if header[1:3] != "01" or header[34:37] != "094" or header[37:39] != "10" or header[39] != "1":
        fault("file header: priority 01, record size 094, blocking factor 10 and format code 1 expected")
    if header[3] != " " or not routing_valid(header[4:13]):
        fault(f"file header: the immediate destination {header[3:13]!r} is not a blank and a valid routing number")
    i = 1
    batches = 0
    file_count = file_hash = file_debit = file_credit = 0
    while i < len(records) and records[i][:1] == "5":
        batches += 1
        bh = records[i]
        i += 1
        count = bhash = debit = credit = entries = 0
        last_trace = None
        while i < len(records) and records[i][:1] in ("6", "7"):
            r = records[i]
            if r[0] == "7":
                if i == 0 or records[i - 1][:1] != "6":
                    fault(f"line {i + 1}: an addenda record that follows no entry")
                count += 1
                i += 1
                continue
            entries += 1
            count += 1
            code, rdfi, check_digit, account, amount = r[1:3], r[3:11], r[11], r[12:29], r[29:39]
            if not routing_valid(rdfi + check_digit):
                fault(f"line {i + 1}: routing number {rdfi + check_digit!r} fails its check digit")
            if account.startswith(" ") or not account.strip():
                fault(f"line {i + 1}: the account number {account!r} is not left-justified")
            if not amount.isdigit():
                fault(f"line {i + 1}: amount {amount!r} is not ten digits")
                amount = "0"
            if code in ("27", "28", "37", "38"):
                debit += int(amount)
            elif code in ("22", "23", "32", "33"):
                credit += int(amount)
            else:
                fault(f"line {i + 1}: transaction code {code!r}")
            if rdfi.isdigit():
                bhash += int(rdfi)
            trace = r[79:94]
            if trace[:8] != bh[79:87]:
                fault(f"line {i + 1}: the trace number {trace!r} is not from the ODFI {bh[79:87]!r}")
            if not trace.isdigit() or (last_trace is not None and trace <= last_trace):
                fault(f"line {i + 1}: the trace number {trace!r} does not ascend")
            last_trace = trace
            i += 1
        if entries == 0:
            fault(f"batch {batches}: no entries (a batch holds at least one)")
        if i >= len(records) or records[i][:1] != "8":
            fault(f"batch {batches}: no batch control after its entries")
            return faults
        bc = records[i]
        i += 1
        bhash %= 10 ** 10
        want = {
            "service class code": (bc[1:4], bh[1:4]),
            "entry/addenda count": (bc[4:10], f"{count:06d}"),
            "entry hash": (bc[10:20], f"{bhash:010d}"),
            "total debit": (bc[20:32], f"{debit:012d}"),
            "total credit": (bc[32:44], f"{credit:012d}"),
            "company identification": (bc[44:54], bh[40:50]),
            "ODFI": (bc[79:87], bh[79:87]),
            "batch number": (bc[87:94], bh[87:94]),
        }
        for name, (have, expect) in want.items():
            if have != expect:
                fault(f"batch {batches} control: {name} {have!r}, the records give {expect!r}")
        if bh[1:4] == "225" and credit or bh[1:4] == "220" and debit:
            fault(f"batch {batches}: service class {bh[1:4]} with entries of the other kind")
        file_count += count
        file_hash += bhash
        file_debit += debit
        file_credit += credit
    if i >= len(records) or records[i][:1] != "9":
        fault(f"line {i + 1}: the file control record is not there")
        return faults
    fc = records[i]
    blocks = (i + 1 + 9) // 10
    want = {
        "batch count": (fc[1:7], f"{batches:06d}"),
        "block count": (fc[7:13], f"{blocks:06d}"),
        "entry/addenda count": (fc[13:21], f"{file_count:08d}"),
        "entry hash": (fc[21:31], f"{file_hash % 10 ** 10:010d}"),
        "total debit": (fc[31:43], f"{file_debit:012d}"),
        "total credit": (fc[43:55], f"{file_credit:012d}"),
        "reserved": (fc[55:94], " " * 39),
    }
    for name, (have, expect) in want.items():
        if have != expect:
            fault(f"file control: {name} {have!r}, the records give {expect!r}")
    fillers = records[i + 1:]
    for n, r in enumerate(fillers, i + 2):
        if r != "9" * 94:
            fault(f"line {n}: after the file control, not a record of 94 \"9\"s")
    if len(fillers) >= 10:
        fault(f"{len(fillers)} filler records: more than the last block needs")
    return faults


if __name__ == "__main__":
    sys.exit(reporting.check_file(check))
