#!/usr/bin/env python3
"""Checks the general-ledger files the way their importers read them,
independently of the code that wrote them. Prints one line per fault; exit
status 1 when there is any.

    python3 check_ledger.py iif FILE [--blank-accounts]
        QuickBooks IIF: tab-separated; the header lines !TRNS, !SPL and
        !ENDTRNS first; each transaction a TRNS line, one or more SPL lines
        and ENDTRNS, every data line as many fields as its header, TRNSTYPE
        GENERAL JOURNAL, dates MM/DD/YY, amounts with at most two decimals
        and the amounts of a transaction summing to 0. ACCNT is never blank
        (--blank-accounts allows it, for a journal row whose account the
        chart lacks).
    python3 check_ledger.py myob FILE
        MYOB journal entries: eleven comma-separated fields per line, a
        journal number of at most 8 characters, dates MM/DD/YYYY, "$"
        amounts; an entry is its lines up to a blank line, on one date, and
        balances.
"""
import datetime
import re
import sys

import reporting
from decimal import Decimal

AMOUNT = re.compile(r"^-?\d+(\.\d{1,2})?$")


def read_lines(path, fault):
    with open(path, "rb") as f:
        data = f.read()
    if any(b > 0x7E or (b < 0x20 and b not in (9, 10, 13)) for b in data):
        fault("a character that is neither printable ASCII nor a tab or line end")
    text = data.decode("latin-1")
    lines = text.split("\r\n") if "\r\n" in text else text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return lines


def check_iif(path, blank_accounts):
    faults = []
    fault = faults.append
    lines = read_lines(path, fault)
    headers = {}
    for n, line in enumerate(lines[:3], 1):
        if "," in line and "\t" not in line:
            fault(f"line {n}: fields separated by commas, not tabs")
        cols = line.split("\t")
        headers[cols[0][1:]] = cols
        if cols[0] not in ("!TRNS", "!SPL", "!ENDTRNS")[n - 1:n]:
            fault(f"line {n}: {cols[0]!r}, not the header line {('!TRNS', '!SPL', '!ENDTRNS')[n - 1]}")
    if set(headers) != {"TRNS", "SPL", "ENDTRNS"}:
        return faults
    state, total, count = "out", Decimal(0), 0
    for n, line in enumerate(lines[3:], 4):
        cols = line.split("\t")
        kind = cols[0]
        if kind not in headers:
            fault(f"line {n}: {kind!r} is no kind of line the headers name")
            continue
        if len(cols) != len(headers[kind]):
            fault(f"line {n}: {len(cols)} fields, its header {len(headers[kind])}")
            continue
        row = dict(zip(headers[kind], cols))
        if kind == "TRNS":
            if state != "out":
                fault(f"line {n}: TRNS inside a transaction")
            state, total, count = "trns", Decimal(0), count + 1
        elif kind == "SPL":
            if state not in ("trns", "spl"):
                fault(f"line {n}: SPL outside a transaction")
            state = "spl"
        else:
            if state != "spl":
                fault(f"line {n}: ENDTRNS without a TRNS and its SPL")
            elif total != 0:
                fault(f"line {n}: the transaction sums to {total}, not 0")
            state = "out"
            continue
        if row.get("!" + kind + "TYPE", row.get("TRNSTYPE")) != "GENERAL JOURNAL":
            fault(f"line {n}: TRNSTYPE {row.get('TRNSTYPE')!r}")
        try:
            datetime.datetime.strptime(row["DATE"], "%m/%d/%y")
        except ValueError:
            fault(f"line {n}: DATE {row['DATE']!r}")
        if not AMOUNT.match(row["AMOUNT"]):
            fault(f"line {n}: AMOUNT {row['AMOUNT']!r}")
        else:
            total += Decimal(row["AMOUNT"])
        if not row["ACCNT"].strip() and not blank_accounts:
            fault(f"line {n}: ACCNT is blank")
    if state != "out":
        fault("the last transaction has no ENDTRNS")
    return faults


def check_myob(path):
    faults = []
    fault = faults.append
    lines = read_lines(path, fault)
    entry = []

    def close(n):
        if not entry:
            return
        dates = {row[1] for _, row in entry}
        if len(dates) != 1:
            fault(f"line {n}: the entry ending here has the dates {sorted(dates)}")
        debit = sum(Decimal(row[4][1:]) for _, row in entry)
        credit = sum(Decimal(row[5][1:]) for _, row in entry)
        if debit != credit:
            fault(f"line {n}: the entry ending here has debits {debit} and credits {credit}")
        entry.clear()

    for n, line in enumerate(lines, 1):
        if line == "":
            if not entry:
                fault(f"line {n}: a blank line that ends no entry")
            close(n)
            continue
        row = line.split(",")
        if len(row) != 11:
            fault(f"line {n}: {len(row)} fields, not 11")
            continue
        if not 0 < len(row[0]) <= 8:
            fault(f"line {n}: journal number {row[0]!r}")
        try:
            datetime.datetime.strptime(row[1], "%m/%d/%Y")
        except ValueError:
            fault(f"line {n}: date {row[1]!r}")
        bad = [a for a in row[4:6] if not (a.startswith("$") and AMOUNT.match(a[1:]))]
        if bad:
            fault(f"line {n}: amounts {bad}")
            continue
        entry.append((n, row))
    if entry:
        fault("the last entry is not ended by a blank line")
        close(len(lines))
    return faults


def main():
    kind, path = sys.argv[1], sys.argv[2]
    return reporting.report(check_iif(path, "--blank-accounts" in sys.argv) if kind == "iif" else check_myob(path))


if __name__ == "__main__":
    sys.exit(main())
