"""Prints every accessible of a running program: role, name, description, text, labels.

    /usr/bin/python3 tests/a11y/dump.py PID
"""
import sys

import atspi_client

app = atspi_client.application(int(sys.argv[1]))
if app is None:
    sys.exit("dump.py: the program did not appear on the accessibility bus")
for accessible in atspi_client.walk(app):
    depth = 0
    parent = accessible
    while parent is not None and parent != app:
        parent = parent.parent
        depth += 1
    print("  " * depth + atspi_client.describe(accessible))
