"""Drives the real program with real keys, clicks and wheel notches (xdotool) and reads over the
accessibility bus what a screen reader reads: every control's role and name, the formula line after
a solve, a unit list after a change of unit, the notice and the error box.

    /usr/bin/python3 tests/a11y/screen_reader_test.py PROGRAM     (under tests/a11y/run.sh)
"""
import subprocess
import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import GLib  # noqa: E402

import pyatspi  # noqa: E402

import atspi_client as at  # noqa: E402

FAILURES = []
EVENTS = []


def check(condition, what):
    print(("ok   " if condition else "FAIL ") + what, flush=True)
    if not condition:
        FAILURES.append(what)


def pump_events():
    context = GLib.MainContext.default()
    while context.iteration(False):
        pass


def poll(read, timeout=10.0):
    def read_and_pump():
        pump_events()
        return read()
    return at.poll(read_and_pump, timeout)


def xdotool(*args):
    subprocess.run(["xdotool", *[str(a) for a in args]], check=True)


def click(accessible):
    x, y = at.centre(accessible)
    xdotool("mousemove", x, y, "click", "1")


def type_into(field, text):
    """Clicks into the field, selects its text and types over it, as a user does."""
    click(field)
    poll(lambda: field.getState().contains(pyatspi.STATE_FOCUSED), 5)
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "10", "--", text)


def focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def modal_box(app):
    """The open notice or error box: a top-level dialog or alert of the application."""
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.getRole() in (pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT) and at.showing(child):
            return child
    return None


def box_text(box):
    label = at.find(box, role=pyatspi.ROLE_LABEL, predicate=lambda a: (at.text_of(a) or a.name))
    return (at.text_of(label) or label.name) if label else None


def check_box(app, what, caption, text, closing_key):
    """A box opens that reads its caption and its text, and closing_key closes it."""
    box = poll(lambda: modal_box(app))
    check(box is not None, what + " opens")
    if box is None:
        return
    check(box.name == caption, "%s reads its caption: %r" % (what, box.name))
    check(box_text(box) == text, "%s reads its text: %r" % (what, box_text(box)))
    xdotool("key", closing_key)
    check(poll(lambda: modal_box(app) is None) is not None, "%s closes %s" % (closing_key, what))


def do_action(accessible, name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check(name in names, "%s offers the %s action: %r" % (accessible.name, name, names))
    if name in names:
        action.doAction(names.index(name))


def assistive_routes(app, window, wid, program, fields, lists, buttons):
    """Routes of assistive technology on which Qt sends no focus-out: the focus moved through the
    interface (grabFocus, the SetFocus action) while another window is active, and text written into
    a field that does not have the focus. The field's exit rule runs at once, so "abc" reaches neither
    a solve nor a change of unit: no conversion box, whatever comes next."""
    calcular, borrar = buttons
    other = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        other_wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(other.pid)],
                                   capture_output=True, text=True, timeout=15).stdout.split()[0]

        def back():
            xdotool("windowactivate", "--sync", wid)
            poll(lambda: window.getState().contains(pyatspi.STATE_ACTIVE), 5)

        def write_r():
            fields[0].queryEditableText().setTextContents("abc")

        solved = ["10", "5", "0.5", "2.5"]
        cases = [
            # name, window inactive during the route, before (active), route, then, fields after
            ("grabFocus on Calcular, then Press", True, lambda: type_into(fields[0], "abc"),
             lambda: calcular.queryComponent().grabFocus(), lambda: do_action(calcular, "Press"), solved),
            ("SetFocus on Calcular, then Space", True, lambda: type_into(fields[0], "abc"),
             lambda: do_action(calcular, "SetFocus"), lambda: (back(), xdotool("key", "space")), solved),
            ("grabFocus on Calcular, then a click on it", True, lambda: type_into(fields[0], "abc"),
             lambda: calcular.queryComponent().grabFocus(), lambda: (back(), click(calcular)), solved),
            ("grabFocus on R's unit list, then Down", True, lambda: type_into(fields[0], "abc"),
             lambda: lists[0].queryComponent().grabFocus(), lambda: (back(), xdotool("key", "Down")), None),
            ("setTextContents into R while E has the focus, then Press", False, lambda: click(fields[1]),
             write_r, lambda: do_action(calcular, "Press"), solved),
            ("setTextContents into R, focused, window inactive, then Tab and Down on its list", True,
             lambda: click(fields[0]), write_r, lambda: (back(), xdotool("key", "Tab", "Down")), None),
        ]
        for name, inactive, before, route, then, after in cases:
            back()  # the other window took the activation when it opened
            click(borrar)
            check(poll(lambda: [at.text_of(f) for f in fields] == ["0"] * 4, 5) is not None, name + ": cleared")
            type_into(fields[1], "5")
            type_into(fields[2], "0.5")
            before()
            if inactive:
                xdotool("windowactivate", "--sync", other_wid)
                check(poll(lambda: not window.getState().contains(pyatspi.STATE_ACTIVE), 5) is not None,
                      name + ": the window is inactive")
            route()
            check(poll(lambda: at.text_of(fields[0]) == "0", 5) is not None,
                  name + ": R is left at once and reads 0: %r" % at.text_of(fields[0]))
            then()
            if after:
                check(poll(lambda: [at.text_of(f) for f in fields] == after, 5) is not None,
                      name + ": the fields read %r" % [at.text_of(f) for f in fields])
            else:
                check(poll(lambda: lists[0].name != "Unidad de resistencia: Ohms", 5) is not None,
                      name + ": the unit changed: %r" % lists[0].name)
            box = poll(lambda: modal_box(app), 0.5)
            check(box is None, name + ": no box opens: %r" % (box_text(box) if box else None))
            if box is not None:
                xdotool("key", "Return")
                poll(lambda: modal_box(app) is None, 5)
            back()
            if lists[0].name != "Unidad de resistencia: Ohms":  # back to Ohms for the next case
                click(fields[0])
                xdotool("key", "Tab", "Up")
        click(borrar)  # no list keeps the focus
    finally:
        other.terminate()
        other.wait(timeout=10)


def main():
    program = sys.argv[1]
    process = subprocess.Popen([program], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        run(process)
    finally:
        process.terminate()
        process.wait(timeout=10 * at.WAIT_SCALE)
    if FAILURES:
        print("%d check(s) failed" % len(FAILURES))
        return 1
    print("all checks passed")
    return 0


def run(process):
    app = at.application(process.pid)
    check(app is not None, "the program is on the accessibility bus")
    if app is None:
        return
    window = app.getChildAtIndex(0)
    wid = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid)],
                         capture_output=True, text=True, timeout=15).stdout.split()[0]
    xdotool("windowactivate", "--sync", wid)

    # Controls by what they read, in tab order, and the labels and pictures.
    fields = [a for a in at.walk(window) if a.getRole() == pyatspi.ROLE_TEXT]
    lists = [a for a in at.walk(window) if a.getRole() == pyatspi.ROLE_COMBO_BOX]
    images = [a for a in at.walk(window) if a.getRole() == pyatspi.ROLE_IMAGE]
    buttons = [a for a in at.walk(window) if a.getRole() == pyatspi.ROLE_PUSH_BUTTON]
    captions = ["(R) Resistencia", "(E) Tensi\u00f3n", "(I) Corriente", "(W) Potencia"]
    check([f.name for f in fields] == captions, "fields are named by their captions: %r" % [f.name for f in fields])
    check([at.labelled_by(f) for f in fields] == [[c] for c in captions],
          "each field is labelled by its caption")
    rows = ["resistencia", "tensi\u00f3n", "corriente", "potencia"]
    units = ["Ohms", "V", "A (Ampere)", "W (Watt)"]
    check([l.name for l in lists] == ["Unidad de %s: %s" % ru for ru in zip(rows, units)],
          "each unit list names its row and unit: %r" % [l.name for l in lists])
    items = [a for l in lists for a in at.walk(l) if a.getRole() == pyatspi.ROLE_LIST_ITEM]
    check(len(items) == 16 and all(i.name and i.name == i.name.strip() and "x10^" not in i.name
                                   for i in items),
          "the 16 items of the open lists read their labels alone: %r" % [i.name for i in items])
    check(len(images) == 5 and all(i.name for i in images),
          "the five pictures have names: %r" % [i.name for i in images])
    check([b.name for b in buttons] == ["Calcular", "Borrar valores"], "the buttons read their captions")
    formulas = [a for a in at.walk(window) if a.getRole() == pyatspi.ROLE_LABEL][-1]  # created last
    calcular, borrar = buttons

    # A solve: R = 10, E = 5 by keys, a real click on Calcular.
    pyatspi.Registry.registerEventListener(EVENTS.append, "object:property-change:accessible-name")
    type_into(fields[0], "10")
    type_into(fields[1], "5")
    click(calcular)
    expected = "F\u00f3rmulas utilizadas: I = E / R   W = (E^2) / R"
    check(poll(lambda: formulas.name.rstrip() == expected) is not None,
          "the formula line reads %r" % formulas.name)
    announced = poll(lambda: [e for e in EVENTS if e.source == formulas], 5) or []
    check(announced, "the formula line reports its new text as a change of its name")
    check([at.text_of(f) for f in fields] == ["10", "5", "0.5", "2.5"],
          "the fields read the result: %r" % [at.text_of(f) for f in fields])

    # A change of unit by the keyboard: Tab from E to its list, Down to mV.
    click(fields[1])
    xdotool("key", "Tab")
    check(poll(lambda: focused(lists[1]), 5) is not None, "Tab from E focuses its unit list")
    xdotool("key", "Down")
    check(poll(lambda: lists[1].name == "Unidad de tensi\u00f3n: mV (10^-3 V)") is not None,
          "after Down the list reads %r" % lists[1].name)
    check(poll(lambda: at.text_of(fields[1]) == "5000") is not None, "and E reads 5000 (mV)")

    # A wheel notch over the unfocused current list changes nothing; the next key, processed after
    # it, shows that it has arrived.
    x, y = at.centre(lists[2])
    xdotool("mousemove", x, y, "click", "5")
    xdotool("key", "Up")
    check(poll(lambda: lists[1].name == "Unidad de tensi\u00f3n: V") is not None,
          "Up on the focused list goes back to V")
    check(lists[2].name == "Unidad de corriente: A (Ampere)" and focused(lists[1]),
          "a wheel notch over an unfocused list changes nothing: %r" % lists[2].name)
    check(at.text_of(fields[2]) == "0.5", "and the current is untouched")

    # The notice: Borrar valores, then Calcular with no values.
    click(borrar)
    check(poll(lambda: [at.text_of(f) for f in fields] == ["0"] * 4) is not None,
          "Borrar valores sets every field to 0")
    click(calcular)
    check_box(app, "the notice box", "Information",
              "Debe completar dos valores para calcular los restantes", "Return")

    # The error box: R = -10 and W = 5 have no real current.
    type_into(fields[0], "-10")
    type_into(fields[3], "5")
    click(calcular)
    check_box(app, "the error box", "Tarvenic 1.0", "Invalid floating point operation.", "Escape")

    # Assistive technology presses Calcular (its Press action) while W, focused, holds "abc": the
    # field is left first, as by a click, so W becomes 0 and the solve goes through without a box.
    type_into(fields[0], "10")
    type_into(fields[1], "5")
    type_into(fields[3], "abc")
    action = calcular.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    check("Press" in names, "Calcular offers the Press action: %r" % names)
    if "Press" in names:
        action.doAction(names.index("Press"))
        check(poll(lambda: [at.text_of(f) for f in fields] == ["10", "5", "0.5", "2.5"]) is not None,
              "a Press with abc in the focused field solves: %r" % [at.text_of(f) for f in fields])
        check(modal_box(app) is None, "and opens no box")
        check(poll(lambda: focused(calcular), 5) is not None, "and Calcular has the focus")

    assistive_routes(app, window, wid, sys.argv[1], fields, lists, buttons)

    # In a window too small for its controls, a notch over an unfocused list scrolls the window.
    xdotool("windowsize", wid, 400, 150)

    def vertical_bar():
        for a in at.walk(window):
            if a.getRole() == pyatspi.ROLE_SCROLL_BAR and at.showing(a):
                extents = a.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
                if extents.height > extents.width:
                    return a
        return None
    bar = poll(vertical_bar)
    check(bar is not None, "a small window shows a vertical scroll bar")
    if bar is not None:
        x, y = at.centre(lists[0])
        xdotool("mousemove", x, y, "click", "5")
        check(poll(lambda: bar.queryValue().currentValue > 0, 5) is not None,
              "a wheel notch over an unfocused list scrolls the window")
        check(lists[0].name == "Unidad de resistencia: Ohms", "and leaves the list alone")


if __name__ == "__main__":
    sys.exit(main())
