#!/usr/bin/python3
"""The real program read through AT-SPI, the bus that screen readers use on Linux.

In the main window and in every dialog, each control the keyboard can reach has a name and a role
that fits it (a button or a link can be pressed, a text field edited), no name shows an
accelerator mark, and the drawing area is there once, as a picture described by its hint. The
Info dialog's pictures are links whose action opens their address; the Menu key and Shift+F10
open the drawing's menu, whose items answer their letters.

Usage: AtSpiTreeTest.py <path of Vorta.Exe> <path of its printing module>, on an X display with a window manager (CTest runs it
under tests/support/run-under-xvfb.sh). Starts a private session bus and the accessibility bus
launcher of its own. Exit status 0 when all holds, 1 on a failure, 77 (skipped) only when the
buses cannot be started here.

Every wait is for a state of the tree or of a process, with a time only as the cap that fails it.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKIPPED = 77
CAP = 30.0  # seconds; only ever the limit of a wait for a state
AREA_NAME = "Area di disegno"

# What the keyboard may stop at: what one presses, types into or chooses from.
OPERABLE_ROLES = {
    "push button", "toggle button", "check box", "radio button", "link", "menu item",
    "text", "entry", "password text", "spin button", "combo box", "slider",
    "list", "list box", "list item", "table", "table cell", "tree", "tree item", "page tab",
}
# Roles a person activates: a screen reader presses them through their action.
PRESSED_ROLES = {"push button", "toggle button", "check box", "radio button", "link", "list item"}
TEXT_ROLES = {"text", "entry", "password text"}

LAUNCHER_PLACES = ["/usr/libexec/at-spi-bus-launcher",
                   "/usr/lib/at-spi2-core/at-spi-bus-launcher"]


class Failure(Exception):
    pass


class Skip(Exception):
    pass


def wait_for(what, condition, cap=CAP):
    """Returns condition()'s first true value; fails when none has come within cap seconds.
    An AT-SPI call on an object that is going away counts as not yet."""
    deadline = time.monotonic() + cap
    while True:
        try:
            value = condition()
        except Exception:  # noqa: BLE001 - a window half gone is only "not yet"
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"{what}: not within {cap:.0f} s")
        time.sleep(0.05)


def start_session_bus():
    """A session bus of this test's own; its address, or Skip when it cannot start."""
    daemon = shutil.which("dbus-daemon")
    if daemon is None:
        raise Failure("dbus-daemon is missing (Debian package dbus-daemon, from dbus)")
    try:
        bus = subprocess.Popen([daemon, "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True,
                               start_new_session=True)
    except OSError as error:
        raise Skip(f"the session bus cannot start: {error}") from error
    address = bus.stdout.readline().strip()
    if not address:
        bus.wait()
        raise Skip(f"the session bus cannot start (dbus-daemon ended with {bus.returncode})")
    return bus, address


def start_accessibility_bus():
    """at-spi-bus-launcher on the session bus; Skip when the accessibility bus does not come up."""
    launcher = next((place for place in LAUNCHER_PLACES if os.access(place, os.X_OK)), None)
    if launcher is None:
        raise Failure("at-spi-bus-launcher is missing (Debian package at-spi2-core)")
    process = subprocess.Popen([launcher, "--launch-immediately"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL, start_new_session=True)
    from gi.repository import Gio, GLib  # pylint: disable=import-outside-toplevel

    def address():
        if process.poll() is not None:
            raise Skip(f"the accessibility bus cannot start (launcher ended with "
                       f"{process.returncode})")
        try:
            bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
            reply = bus.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress",
                                  None, GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, 1000,
                                  None)
            return reply.unpack()[0]
        except GLib.Error:
            return None

    deadline = time.monotonic() + CAP
    while not address():
        if time.monotonic() > deadline:
            raise Skip(f"the accessibility bus gave no address within {CAP:.0f} s")
        time.sleep(0.05)
    return process


def stop(process):
    """Ends a process this test started, with whatever it started in its own session."""
    if process is None or process.poll() is not None:
        return
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def write_stand_in(path):
    """A desktop opener that writes what it is given to $VORTA_OPENED_LOG."""
    with open(path, "w", encoding="utf-8") as script:
        script.write('#!/bin/sh\nprintf \'%s %s\\n\' "$(basename "$0")" "$*" '
                     '>> "$VORTA_OPENED_LOG"\n')
    os.chmod(path, 0o755)


def keys(*sequence):
    """Real key presses through the X server, to the window that has the focus."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", *sequence], check=True)


class Tree:
    """The program's accessibility tree as pyatspi reads it."""

    def __init__(self, pyatspi, pid):
        self.pyatspi = pyatspi
        self.pid = pid

    def application(self):
        for app in self.pyatspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid:
                app.clear_cache()
                return app
        return None

    def windows(self):
        app = self.application()
        if app is None:
            return []
        return [window for window in app if window is not None
                and window.getState().contains(self.pyatspi.STATE_SHOWING)]

    def main_window(self):
        for window in self.windows():
            if window.getRoleName() == "frame" and window.name.startswith("Vorta"):
                return window
        return None

    def dialog(self):
        """The dialog or message shown over the main window; the program has one at a time."""
        for window in self.windows():
            if window.getRoleName() != "frame":
                return window
        return None

    def window_named(self, name):
        dialog = self.dialog()
        return dialog if dialog is not None and dialog.name.strip() == name else None

    def active(self, window):
        return window.getState().contains(self.pyatspi.STATE_ACTIVE)

    @staticmethod
    def nodes(root):
        """Every node under root, root included, with the path of names that leads to it."""
        found = []

        def walk(node, path):
            found.append((node, path))
            for child in node:
                if child is not None:
                    walk(child, f"{path} > [{child.getRoleName()}] {child.name!r}")

        walk(root, f"[{root.getRoleName()}] {root.name!r}")
        return found

    @staticmethod
    def actions(node):
        try:
            action = node.queryAction()
        except NotImplementedError:
            return []
        return [action.getName(i) for i in range(action.nActions)]


def has_lone_accelerator(name):
    return name.replace("&&", "").count("&") > 0


def check_window(tree, window, failures):
    """Every focusable control of window has a fitting role and a name; returns them."""
    pyatspi = tree.pyatspi
    controls = []
    for node, path in tree.nodes(window):
        states = node.getState()
        if not states.contains(pyatspi.STATE_FOCUSABLE):
            continue
        role = node.getRoleName()
        name = node.name or ""
        controls.append((role, name))
        if not name.strip():
            failures.append(f"{path}: a control without a name")
        if has_lone_accelerator(name):
            failures.append(f"{path}: the name shows an accelerator mark")
        if role not in OPERABLE_ROLES:
            failures.append(f"{path}: takes the focus as role {role!r}")
        enabled = states.contains(pyatspi.STATE_ENABLED) or states.contains(
            pyatspi.STATE_SENSITIVE)
        if role in PRESSED_ROLES and enabled and not tree.actions(node):
            failures.append(f"{path}: a {role} with no action to press it by")
        if role in TEXT_ROLES:
            try:
                node.queryEditableText()
            except NotImplementedError:
                failures.append(f"{path}: a {role} that cannot be edited")
    if not controls:
        failures.append(f"{window.name!r}: no control the keyboard can reach")
    return controls


def drawing_areas(tree, window):
    return [node for node, _ in tree.nodes(window) if node.name == AREA_NAME]


def check_main_window(tree, failures, panel_shown):
    window = tree.main_window()
    controls = check_window(tree, window, failures)
    areas = drawing_areas(tree, window)
    if len(areas) != 1:
        failures.append(f"the drawing area is there {len(areas)} times, not once")
    for area in areas:
        if area.getRoleName() != "image":
            failures.append(f"the drawing area is a {area.getRoleName()!r}, not an image")
        if not area.description:
            failures.append("the drawing area has no description (its hint)")
    field = [name for role, name in controls if role in TEXT_ROLES]
    if field != ["Formula"]:
        failures.append(f"the formula field reads as {field!r}, not ['Formula']")
    print(f"main window (formula panel {'shown' if panel_shown else 'hidden'}): "
          f"{len(controls)} controls, drawing area {len(areas)} time(s)")


def open_dialog(tree, sequence, title):
    """Presses the keys in the main window and waits for the dialog they open."""
    main = wait_for("the main window active", lambda: tree.active(tree.main_window()))
    if main is None:
        raise Failure("no main window")
    keys(*sequence)
    return wait_for(f"the dialog {title!r} after {' '.join(sequence)}",
                    lambda: tree.window_named(title))


def close_dialog(tree, dialog, title, key="Escape"):
    wait_for(f"the dialog {title!r} active", lambda: tree.active(dialog))
    keys(key)
    wait_for(f"the dialog {title!r} closed by {key}", lambda: tree.dialog() is None)


def press_links(tree, dialog, log, failures):
    """The Info dialog's pictures: two links, each pressed by its action opening its address."""
    nodes = [node for node, _ in tree.nodes(dialog)]
    links = [node for node in nodes if node.getRoleName() == "link"]
    labels = [node.name for node in nodes if node.getRoleName() == "label"]
    mail = next((text for text in labels if "@" in text), None)
    web = next((text for text in labels if text.startswith(("http://", "https://"))), None)
    if len(links) != 2 or mail is None or web is None:
        failures.append(f"Info: links {[link.name for link in links]!r}, addresses "
                        f"{mail!r} and {web!r}: not two links and their two addresses")
        return
    for link, address in zip(links, ("mailto:" + mail, web)):
        action = link.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            failures.append(f"Info: the link {link.name!r} has no Press action ({names!r})")
            continue
        action.doAction(names.index("Press"))
        wait_for(f"{address} handed to the desktop by the link {link.name!r}",
                 lambda address=address: any(address in line for line in read_lines(log)))
    print(f"Info: links {[link.name for link in links]!r} opened {read_lines(log)!r}")


def read_lines(path):
    try:
        with open(path, encoding="utf-8") as lines:
            return lines.read().splitlines()
    except FileNotFoundError:
        return []


def run(program, module, failures):
    work = tempfile.mkdtemp(prefix="vorta-atspi-")
    session = launcher = vorta = None
    try:
        session, address = start_session_bus()
        os.environ["DBUS_SESSION_BUS_ADDRESS"] = address
        launcher = start_accessibility_bus()
        try:
            import pyatspi  # pylint: disable=import-outside-toplevel
        except ImportError as error:
            raise Failure(f"pyatspi is missing (Debian package python3-pyatspi): {error}") \
                from error

        # The program and its printing module in a folder of their own, with stand-ins for the
        # desktop's openers.
        shutil.copy(program, os.path.join(work, "Vorta.Exe"))
        shutil.copy(module, work)
        bin_dir = os.path.join(work, "bin")
        os.mkdir(bin_dir)
        for opener in ("xdg-open", "xdg-email"):
            write_stand_in(os.path.join(bin_dir, opener))
        runtime = os.path.join(work, "runtime")
        os.mkdir(runtime, 0o700)
        log = os.path.join(work, "opened.log")
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
                           QT_QPA_PLATFORM="xcb", XDG_RUNTIME_DIR=runtime,
                           VORTA_OPENED_LOG=log, PATH=bin_dir + os.pathsep + os.environ["PATH"])
        vorta = subprocess.Popen([os.path.join(work, "Vorta.Exe")], env=environment,
                                 start_new_session=True)
        tree = Tree(pyatspi, vorta.pid)

        def drawn():
            if vorta.poll() is not None:
                raise Failure(f"the program ended with {vorta.returncode}")
            window = tree.main_window()
            areas = drawing_areas(tree, window) if window is not None else []
            return any(area.description.startswith("Tempo") for area in areas)

        wait_for("the main window in the tree, with its first drawing", drawn)
        check_main_window(tree, failures, panel_shown=False)

        for sequence, title in ((("alt+f",), "Funzioni"), (("alt+o",), "Opzioni Immagine 3D"),
                                (("alt+s",), "Stampa"), (("alt+i",), "INFO")):
            dialog = open_dialog(tree, sequence, title)
            controls = check_window(tree, dialog, failures)
            print(f"{title}: {len(controls)} controls")
            if title == "INFO":
                press_links(tree, dialog, log, failures)
            close_dialog(tree, dialog, title)

        # The drawing's menu by the keyboard: Menu, then the letter of "&Cancella".
        wait_for("the main window active", lambda: tree.active(tree.main_window()))
        keys("Menu", "c")
        wait_for("the drawing cleared by Menu and C", lambda: not any(
            area.description.startswith("Tempo")
            for area in drawing_areas(tree, tree.main_window())))
        # Shift+F10, then the letter of "&Nuova": the New formula dialog.
        dialog = open_dialog(tree, ("shift+F10", "n"), "Nuova Formula")
        print(f"Nuova Formula: {len(check_window(tree, dialog, failures))} controls")
        close_dialog(tree, dialog, "Nuova Formula")
        # "&Edita" shows the formula panel; its field has the focus.
        wait_for("the main window active", lambda: tree.active(tree.main_window()))
        keys("alt+e")
        wait_for("the formula field shown and focused", lambda: any(
            node.getState().contains(pyatspi.STATE_FOCUSED)
            and node.getState().contains(pyatspi.STATE_SHOWING)
            for node, _ in tree.nodes(tree.main_window()) if node.getRoleName() in TEXT_ROLES))
        check_main_window(tree, failures, panel_shown=True)

        # Escape ends the program, which ends as it should with a screen reader attached.
        keys("Escape")
        wait_for("the program ended by Escape", lambda: vorta.poll() is not None)
        if vorta.returncode != 0:
            failures.append(f"the program ended with {vorta.returncode}")
    finally:
        for process in (vorta, launcher, session):
            stop(process)
        shutil.rmtree(work, ignore_errors=True)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    failures = []
    try:
        run(sys.argv[1], sys.argv[2], failures)
    except Skip as skip:
        print(f"SKIPPED: {skip}")
        return SKIPPED
    except Failure as failure:
        failures.append(str(failure))
    for failure in failures:
        print(f"FAILED: {failure}")
    if not failures:
        print("PASSED: every control the keyboard reaches has a name and a fitting role")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
