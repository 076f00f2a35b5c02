#!/usr/bin/python3
"""Runs a command so that nothing it starts outlives it.

    reaper.py COMMAND [ARGS]

The command runs under a guard process that is the "subreaper" of everything below it (Linux
PR_SET_CHILD_SUBREAPER): a process that leaves its parent, as daemons such as wineserver and
dbus-daemon do, stays the guard's. When the command ends, the guard ends whatever of it is still
there (SIGTERM, then SIGKILL after two seconds) and exits with the command's code. The guard also
does so when this process is killed, as CTest kills a test at its time-out, or gets SIGTERM, SIGINT
or SIGHUP: it then exits with code 124. Test scripts enter it through scripts/lib/reaper.sh.
"""
import ctypes
import os
import signal
import sys
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
GRACE_SECONDS = 2.0


def prctl(option, value):
    if ctypes.CDLL(None, use_errno=True).prctl(option, value, 0, 0, 0) != 0:
        raise OSError(ctypes.get_errno(), "prctl")


def descendants(root):
    """Every process below root, from /proc (a subreaper's orphans are its children)."""
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat", "rb") as stat:
                fields = stat.read().rsplit(b")", 1)[1].split()
        except OSError:
            continue
        children.setdefault(int(fields[1]), []).append(int(entry))
    found, todo = [], [root]
    while todo:
        for child in children.get(todo.pop(), []):
            found.append(child)
            todo.append(child)
    return found


def end_all(sig):
    for pid in descendants(os.getpid()):
        try:
            os.kill(pid, sig)
        except ProcessLookupError:
            pass


def reap():
    """Collects every ended child; returns False once there is none left."""
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return False
        if pid == 0:
            return True


def clean_up():
    end_all(signal.SIGTERM)
    deadline = time.monotonic() + GRACE_SECONDS
    while reap() and time.monotonic() < deadline:
        time.sleep(0.05)
    end_all(signal.SIGKILL)
    while reap():
        time.sleep(0.05)


class Stopped(Exception):
    pass


def guard(command, parent):
    prctl(PR_SET_CHILD_SUBREAPER, 1)
    prctl(PR_SET_PDEATHSIG, signal.SIGTERM)
    stopped = []

    def stop(signum, _frame):
        stopped.append(signum)
        raise Stopped()  # else waitpid() goes on waiting (PEP 475)

    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, stop)
    if os.getppid() != parent:  # the parent went before the death signal was set
        stopped.append(signal.SIGTERM)
    child = os.fork()
    if child == 0:
        for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(signum, signal.SIG_DFL)
        prctl(PR_SET_PDEATHSIG, signal.SIGKILL)
        try:
            os.execvp(command[0], command)
        finally:
            os._exit(127)
    code = None
    try:
        if not stopped:
            code = os.waitstatus_to_exitcode(os.waitpid(child, 0)[1])
            if code < 0:
                code = 128 - code
    except Stopped:
        pass
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, signal.SIG_IGN)
    if stopped:
        print(f"reaper.py: ending {' '.join(command)} (signal {stopped[0]})", file=sys.stderr)
        code = 124
    clean_up()
    return code


def main():
    if len(sys.argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    parent = os.getpid()
    guard_pid = os.fork()
    if guard_pid == 0:
        os._exit(guard(sys.argv[1:], parent))
    # This process only relays: what ends it (a signal, CTest's kill) reaches the guard as its
    # parent's death or as the same signal.
    for signum in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(signum, lambda signum, _frame: os.kill(guard_pid, signum))
    while True:
        try:
            _, status = os.waitpid(guard_pid, 0)
            return os.waitstatus_to_exitcode(status)
        except InterruptedError:
            continue


if __name__ == "__main__":
    sys.exit(main())
