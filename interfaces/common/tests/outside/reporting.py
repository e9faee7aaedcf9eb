"""The one way every checker here ends: each fault on a line of its own,
exit status 1 when there is any."""
import sys


def report(faults):
    for line in faults:
        print(line)
    return 1 if faults else 0


def crlf_lines(data, fault):
    """The lines of DATA, each ended by CR LF; a file that does not end so is a fault."""
    if not data.endswith(b"\r\n"):
        fault("the file does not end with CR LF")
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    return lines


def check_file(check):
    """Runs CHECK over the bytes of the file named first on the command line."""
    with open(sys.argv[1], "rb") as f:
        return report(check(f.read()))
