"""Listens to what the Orca screen reader speaks while the real program is used with real keys
(xdotool): each utterance, as speech-dispatcher's output module wrote it (one line of spoken.txt).

    /usr/bin/python3 tests/a11y/orca_test.py PROGRAM SPOKEN ORCA_DEBUG_LOG     (under tests/a11y/run.sh)

Each step presses keys and waits, up to a bound, for the words it must bring; a failing step prints
what was heard since it began and what Orca's debug log says it spoke.
"""
import re
import subprocess
import sys
import time

import atspi_client as at

PROGRAM, SPOKEN, ORCA_LOG = sys.argv[1:4]
REPLAY = "tests/a11y/run.sh %s orca" % PROGRAM
FAILURES = []
BUTTON = r"%s (push )?button"  # the role's name: "push button" in Orca 43, "button" in later ones


def heard():
    """The utterances so far. The output module writes UTF-8 on Debian 12; on Debian 13 its lines
    arrived in ISO-8859-1 ("Tensi\\xf3n"), so a line that is not UTF-8 is read as Latin-1."""
    def text(line):
        try:
            return line.decode("utf-8")
        except UnicodeDecodeError:
            return line.decode("latin-1")
    with open(SPOKEN, "rb") as f:
        return [text(line).rstrip("\n") for line in f if line.strip()]


def key(*keys):
    subprocess.run(["xdotool", "key", "--delay", "80", *keys], check=True)


def step(what, act, pattern, timeout=10.0):
    """Runs act() and waits until something spoken since then matches pattern (a regular expression,
    searched in the utterances joined by " | ")."""
    start = len(heard())
    act()
    end = time.monotonic() + timeout * at.WAIT_SCALE
    while True:
        since = heard()[start:]
        if re.search(pattern, " | ".join(since)):
            print("ok   %s: %s" % (what, " | ".join(since)), flush=True)
            return since
        if time.monotonic() > end:
            break
        time.sleep(0.05)
    FAILURES.append(what)
    print("FAIL %s: expected speech matching %r within %g s" % (what, pattern, timeout * at.WAIT_SCALE),
          flush=True)
    print("     heard since the step began: %r" % since, flush=True)
    with open(ORCA_LOG, encoding="utf-8", errors="replace") as log:
        said = [line.strip() for line in log if "SPEECH OUTPUT:" in line]
    print("     Orca's last speech output (debug log):", flush=True)
    for line in said[-8:]:
        print("       " + line, flush=True)
    return None


def main():
    process = subprocess.Popen([PROGRAM], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        run(process)
    finally:
        process.terminate()
        process.wait(timeout=10 * at.WAIT_SCALE)
    if FAILURES:
        print("%d step(s) failed; everything heard: %r" % (len(FAILURES), heard()))
        print("replay: " + REPLAY)
        return 1
    print("all steps passed")
    return 0


def run(process):
    app = at.application(process.pid)
    if app is None:
        FAILURES.append("the program is on the accessibility bus")
        print("FAIL the program did not appear on the accessibility bus")
        return
    found = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--pid", str(process.pid)],
                           capture_output=True, text=True, timeout=15).stdout.split()
    wid = found[0]

    # The window opens with the cursor in R: Orca names the field by its caption.
    if not step("focus in R speaks its caption",
                lambda: subprocess.run(["xdotool", "windowactivate", "--sync", wid], check=True),
                r"\(R\) Resistencia"):
        return
    subprocess.run(["xdotool", "type", "--delay", "40", "10"], check=True)
    step("Tab to R's unit list speaks the list and its unit", lambda: key("Tab"),
         r"Unidad de resistencia: Ohms.*combo box")
    step("Tab to E speaks its caption", lambda: key("Tab"), r"\(E\) Tensi\u00f3n")
    subprocess.run(["xdotool", "type", "--delay", "40", "5"], check=True)
    step("Tab to E's unit list", lambda: key("Tab"), r"Unidad de tensi\u00f3n: V\b")
    step("Down on the list speaks the new unit", lambda: key("Down"), r"mV \(10\^-3 V\)")
    step("Up speaks the unit it goes back to", lambda: key("Up"), r"Unidad de tensi\u00f3n: V\b")
    step("Tab to I's unit list", lambda: key("Tab", "Tab"), r"Unidad de corriente: A \(Ampere\)")
    # The same item number as E's list had: still spoken.
    step("Down on another list speaks its new unit too", lambda: key("Down"), r"mA")
    step("Up again", lambda: key("Up"), r"Unidad de corriente: A \(Ampere\)")
    step("Tab to Calcular", lambda: key("Tab", "Tab", "Tab"), BUTTON % "Calcular")
    step("Calcular speaks the computed values and the formulas", lambda: key("space"),
         r"\(I\) Corriente: 0\.5 A \(Ampere\).*\(W\) Potencia: 2\.5 W \(Watt\).*F\u00f3rmulas utilizadas: "
         r"I = E / R")
    # Into W by Shift+Tab and on to its list: the value is read whole, never cut at the separator
    # ("2." after "2.5", as Qt 6.4's own line edit had Orca 43 read it).
    into = step("Shift+Tab into W reads its value", lambda: key("shift+Tab", "shift+Tab"),
                r"\(W\) Potencia.*2\.5")
    on = step("Tab on to W's unit list", lambda: key("Tab"), r"Unidad de potencia: W \(Watt\)")
    cut = [line for line in (into or []) + (on or []) if re.fullmatch(r"\s*2\.?\s*", line)]
    if cut:
        FAILURES.append("W's value read whole")
        print("FAIL W's value was read cut: %r in %r" % (cut, (into or []) + (on or [])), flush=True)
    step("Tab to Borrar valores", lambda: key("Tab", "Tab"), BUTTON % "Borrar valores")
    key("space")
    step("Calcular with no values speaks the notice", lambda: key("shift+Tab", "space"),
         r"Debe completar dos valores para calcular los restantes")
    step("closing the notice speaks the focus back on Calcular", lambda: key("Return"), BUTTON % "Calcular")


if __name__ == "__main__":
    sys.exit(main())
