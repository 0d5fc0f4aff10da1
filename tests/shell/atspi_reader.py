#!/usr/bin/python3
"""What a screen reader receives from the calculator, through AT-SPI.

Drives the running window with xdotool and listens to the accessibility events as a reader
does:
  1. 2+3= : a notification named "5, Total" shows (the result, with the status line's word);
  2. Alt+G with no learned formula chosen: an alert named by its title opens, its message is a
     label named by the message's text, and the focus is on its answer;
  3. Alt+B: the About window is a dialog named by its title whose labels say the name, the
     version and the credits.
Prints each failure and exits 1 when there was one.
"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

APP = "quorvance"
failures = []
notices = []


def fail(message):
    failures.append(message)
    print("FAIL:", message, flush=True)


def app_of(obj):
    try:
        return obj.get_application().name
    except Exception:
        return ""


def on_showing(event):
    try:
        if event.detail1 == 1 and event.source.getRole() == pyatspi.ROLE_NOTIFICATION:
            notices.append(event.source.name)
    except Exception:
        pass


def ours():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == APP:
            return app
    return None


def walk(obj, depth=0):
    if obj is None or depth > 12:
        return
    yield obj
    try:
        children = list(obj)
    except Exception:
        return
    for child in children:
        yield from walk(child, depth + 1)


def showing(obj):
    try:
        return obj.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:
        return False


def window(role, name):
    """A window of the program (a child of the application) with this role and name."""
    app = ours()
    for obj in (list(app) if app is not None else []):
        try:
            if obj.getRole() == role and obj.name == name and showing(obj):
                return obj
        except Exception:
            continue
    return None


def focused(within):
    for obj in walk(within):
        try:
            if obj.getState().contains(pyatspi.STATE_FOCUSED):
                return obj
        except Exception:
            continue
    return None


def labels(obj):
    return [o.name for o in walk(obj) if o.getRole() in (pyatspi.ROLE_LABEL, pyatspi.ROLE_STATIC)]


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "80", *names], check=False)


def refocus():
    # No window manager gives the keyboard back to the calculator once the alert is gone.
    subprocess.run(["xdotool", "search", "--name", "^Velmora Quorvance 4$", "windowfocus", "--sync"],
                   check=False, stdout=subprocess.DEVNULL)


def check_result():
    if "5, Total" not in notices:
        fail("no notification \"5, Total\" showed after 2+3= (heard: %r)" % notices)


def check_alert():
    alert = window(pyatspi.ROLE_ALERT, "Quorvance 4 Message")
    if alert is None:
        fail("no alert named \"Quorvance 4 Message\" after Alt+G")
        return
    message = "This particular formula is internal to the program and cannot be deleted."
    if message not in labels(alert):
        fail("the alert's labels do not say the message: %r" % labels(alert))
    f = focused(alert)
    if f is None or f.getRole() != pyatspi.ROLE_PUSH_BUTTON or f.name != "OK":
        fail("the alert's focus is not on its answer OK: %r" % (f and (f.getRoleName(), f.name)))


def check_about():
    about = window(pyatspi.ROLE_DIALOG, "About Quorvance 4...")
    if about is None:
        seen = [(o.getRoleName(), o.name, showing(o)) for o in ours()]
        fail("no dialog named \"About Quorvance 4...\" after Alt+B; windows: %r" % seen)
        return
    said = " ".join(labels(about))
    for text in ("Quorvance 4", "Version", "Tested by"):
        if text not in said:
            fail("the About dialog's labels do not say %r: %r" % (text, said))


steps = [
    (lambda: keys("2", "plus", "3", "equal"), 1500),
    (check_result, 100),
    (lambda: keys("alt+g"), 1500),
    (check_alert, 100),
    (lambda: keys("Escape"), 800),
    (refocus, 300),
    (lambda: keys("alt+b"), 1500),
    (check_about, 100),
    (lambda: keys("Escape"), 500),
]


def run(index=0):
    if index >= len(steps):
        pyatspi.Registry.stop()
        return False
    action, wait = steps[index]
    action()
    GLib.timeout_add(wait, run, index + 1)
    return False


def start():
    if ours() is None:
        fail("the calculator is not on the accessibility bus")
        pyatspi.Registry.stop()
        return False
    run()
    return False


pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
GLib.timeout_add(300, start)
GLib.timeout_add(30000, lambda: (fail("timed out"), pyatspi.Registry.stop()))
pyatspi.Registry.start()
sys.exit(1 if failures else 0)
