"""What a screen reader reads from a running program over the accessibility bus (AT-SPI).

Needs Debian's /usr/bin/python3 with python3-pyatspi, and the bus of scripts/lib/a11y.sh.
Every read is a fresh D-Bus call, so the helpers poll with a timeout instead of sleeping.
"""
import os
import time

import pyatspi

# Limits grow on a busy machine: the factor of scripts/lib/poll.sh, 1 on an idle one.
WAIT_SCALE = max(1, min(10, int(os.environ.get("TARVENIC_WAIT_SCALE") or 1)))


def poll(read, timeout=10.0, interval=0.05):
    """Calls read() until it returns something true, or returns None after timeout seconds (times
    WAIT_SCALE)."""
    end = time.monotonic() + timeout * WAIT_SCALE
    while True:
        try:
            value = read()
        except Exception:  # an object that went away between two reads
            value = None
        if value:
            return value
        if time.monotonic() > end:
            return None
        time.sleep(interval)


def application(pid, timeout=15.0):
    """The accessible application of process pid, once it has registered on the bus."""
    def find():
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        return None
    return poll(find, timeout)


def walk(accessible):
    """The accessible and every descendant, depth first."""
    yield accessible
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def text_of(accessible):
    """The text of the Text interface, or None without one."""
    try:
        text = accessible.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def labelled_by(accessible):
    """Names of the targets of the labelled-by relations."""
    names = []
    for relation in accessible.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            for i in range(relation.getNTargets()):
                names.append(relation.getTarget(i).name)
    return names


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def describe(accessible):
    """One line: role, name, description, text and labels, as a screen reader gets them."""
    parts = [accessible.getRoleName(), repr(accessible.name)]
    if accessible.description:
        parts.append("description=" + repr(accessible.description))
    text = text_of(accessible)
    if text is not None and text != accessible.name:
        parts.append("text=" + repr(text))
    labels = labelled_by(accessible)
    if labels:
        parts.append("labelled-by=" + repr(labels))
    if not showing(accessible):
        parts.append("(not showing)")
    return " ".join(parts)


def find(root, role=None, name=None, predicate=None):
    """The first descendant with the given role (a pyatspi.ROLE_* constant: role names differ
    between at-spi versions, e.g. "push button" became "button") and/or name (or matching
    predicate)."""
    for accessible in walk(root):
        if role is not None and accessible.getRole() != role:
            continue
        if name is not None and accessible.name != name:
            continue
        if predicate is not None and not predicate(accessible):
            continue
        return accessible
    return None


def centre(accessible):
    """The centre of the accessible on the screen, in pixels."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2
