#!/usr/bin/env python3
"""Reads a comma-separated file with Python's csv module (RFC 4180, as a
spreadsheet reads it) and compares every row with the rows expected, given
as a JSON list of lists of strings: each cell must come back as stored,
text that a spreadsheet would run as a formula with its leading apostrophe.
Every row must have as many fields as the first. Prints one line per fault;
exit status 1 when there is any.

    python3 check_csv.py FILE EXPECTED.json
"""
import csv
import json
import sys


def main():
    with open(sys.argv[1], newline="", encoding="latin-1") as f:
        rows = list(csv.reader(f))
    with open(sys.argv[2], encoding="utf-8") as f:
        expected = json.load(f)
    faults = []
    for n, row in enumerate(rows, 1):
        if rows and len(row) != len(rows[0]):
            faults.append(f"row {n}: {len(row)} fields, the first row {len(rows[0])}")
        for cell in row:
            if cell[:1] in ("=", "+", "-", "@", "\t", "\r") and not _number(cell):
                faults.append(f"row {n}: the cell {cell!r} would run as a formula")
    if rows != expected:
        for n, (have, want) in enumerate(zip(rows, expected), 1):
            if have != want:
                faults.append(f"row {n} read back as {have}, stored {want}")
        if len(rows) != len(expected):
            faults.append(f"{len(rows)} rows read back, {len(expected)} stored")
    for line in faults:
        print(line)
    return 1 if faults else 0


def _number(cell):
    try:
        float(cell.replace(",", ""))
        return True
    except ValueError:
        return False


if __name__ == "__main__":
    sys.exit(main())
