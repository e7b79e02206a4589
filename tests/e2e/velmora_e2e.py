"""End-to-end use of the real Velmora window, found through the accessibility tree."""

import os
import re
import resource
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

PROGRAM, WORK = sys.argv[1], sys.argv[2]
SCREENSHOT = sys.argv[3] if len(sys.argv) > 3 else None  # the README's picture of the window
VELMORA = None  # the running program, set by main()


def fail(message):
    print("FAIL:", message, flush=True)
    raise SystemExit(1)


def wait_for(what, probe, timeout=60.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        # A program that ended (one that could not reach the X server, say) shows nothing more.
        if VELMORA is not None and VELMORA.poll() is not None:
            fail(f"the program ended with status {VELMORA.returncode} while waiting for {what}")
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True)


def shown_windows():
    """The program's mapped X windows; a drop-down list or menu adds one while it is open."""
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(VELMORA.pid)],
                           capture_output=True, text=True)
    return set(found.stdout.split())


def window_facts(window):
    """What X says about one window: its class, title, type, size and whether it is a popup
    (override-redirect: no window manager frame, and it takes the pointer while shown)."""
    geometry = subprocess.run(["xwininfo", "-id", window], capture_output=True,
                              text=True).stdout
    number = lambda label: int((re.search(label + r":\s*(-?\d+)", geometry) or [0, 0])[1])
    props = subprocess.run(["xprop", "-id", window, "WM_CLASS", "_NET_WM_NAME",
                            "_NET_WM_WINDOW_TYPE", "WM_TRANSIENT_FOR"],
                           capture_output=True, text=True).stdout
    prop = lambda name: (re.search("^" + name + r"\S* = (.*)$", props, re.M) or [0, ""])[1]
    return {
        "box": (number("Absolute upper-left X"), number("Absolute upper-left Y"),
                number("Width"), number("Height")),
        "popup": "Override Redirect State: yes" in geometry,
        "class": ", ".join(re.findall(r'"([^"]*)"', prop("WM_CLASS"))),
        "title": "".join(re.findall(r'"([^"]*)"', prop("_NET_WM_NAME"))),
        "type": prop("_NET_WM_WINDOW_TYPE").replace("_NET_WM_WINDOW_TYPE_", "").lower(),
        "transient for": prop("WM_TRANSIENT_FOR").replace("window id # ", ""),
    }


def kind_of(facts, dialog_title, name_field):
    """Which of ours a window is: the dialog by its title, the completion list of the dialog's
    name field by where it opens (under the field, as wide as it), or something else."""
    x, y, width, _ = facts["box"]
    field_x, field_y, field_width, field_height = name_field
    if facts["title"] == dialog_title:
        return "the save dialog"
    if facts["popup"] and (x, width) == (field_x, field_width) \
            and abs(field_y + field_height - y) <= 4:
        return "the name field's completion list"
    return "something else"


def describe_windows(windows, dialog_title, name_field):
    """One line for each window: which of ours it is, and its X facts."""
    lines = []
    for window in sorted(windows, key=int):
        facts = window_facts(window)
        x, y, width, height = facts["box"]
        lines.append(f"  window {window}: {kind_of(facts, dialog_title, name_field)};"
                     f" class '{facts['class']}', title '{facts['title']}',"
                     f" {width}x{height} at {x},{y},"
                     f" {'a popup' if facts['popup'] else 'managed'},"
                     f" type {facts['type'] or 'none'},"
                     f" transient for {facts['transient for'] or 'none'}")
    return "\n".join(lines)


def opening_popup(what, action):
    """Runs `action` and returns once the popup it opens is on screen, so keys reach it."""
    before = shown_windows()
    action()
    wait_for(what, lambda: shown_windows() - before, timeout=20)


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == "velmora":
            return app
    return None


def walk(node):
    yield node
    for index in range(node.childCount):
        child = node.getChildAtIndex(index)
        if child is not None:
            yield from walk(child)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def find(role, name, root=None, visible=True):
    """The control of that role (or one of those roles) and name. Roles are compared as
    values: their names are for people and change between at-spi versions ("push button"
    became "button")."""
    roles = role if isinstance(role, tuple) else (role,)

    def probe():
        top = root or application()
        if top is None:
            return None
        try:
            for node in walk(top):
                if node.getRole() in roles and node.name == name:
                    if not visible or (node.getState().contains(pyatspi.STATE_SHOWING)
                                       and extents(node)[2] > 0):
                        return node
        except GLib.GError:
            # A control that went away while the tree was walked (a closed dialog) answers
            # nothing; walk again.
            return None
        return None
    return wait_for(f"{' or '.join(Atspi.role_get_name(r) for r in roles)} '{name}'", probe)


def click(node):
    x, y, width, height = extents(node)
    xdotool("mousemove", "--sync", str(x + width // 2), str(y + height // 2))
    xdotool("click", "1")


def labelled(label_name):
    """The control that a label names, through the label-for relation."""
    label = find(pyatspi.ROLE_LABEL, label_name)
    for relation in label.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABEL_FOR:
            return relation.getTarget(0)
    fail(f"'{label_name}' labels nothing")


def choose_last(label_name, expected):
    chooser = labelled(label_name)
    opening_popup(f"the {label_name} list", lambda: click(chooser))
    xdotool("key", "End", "Return")
    wait_for(f"{label_name} {expected}", lambda: chooser.name == expected)


def table_rows():
    table = find(pyatspi.ROLE_TABLE, "Password")
    cells = table.queryTable()
    return [cells.getAccessibleAt(row, 0).name for row in range(cells.nRows)]


def menu_command(button, position):
    """Opens a toolbar button's menu with the pointer and picks its item by keyboard: Qt keeps
    a toolbar button's drop-down menu out of the accessibility tree. Qt 6.8 shows the button
    as one with a menu, Qt 6.4 as a plain button."""
    menu_button = find((pyatspi.ROLE_PUSH_BUTTON_MENU, pyatspi.ROLE_PUSH_BUTTON), button)
    opening_popup(f"the {button} menu", lambda: click(menu_button))
    xdotool("key", *["Down"] * position, "Return")


def clipboard():
    """The clipboard's plain text, or None while nothing owns the clipboard yet."""
    done = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "text/plain"],
                          capture_output=True, timeout=10)
    return done.stdout if done.returncode == 0 else None


def window_class_matches_launcher():
    """A dock matches a window to its launcher by the window's class and the entry's
    StartupWMClass: they must be the same."""
    entry = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources",
                         "io.velmora.Velmora.desktop")
    with open(entry, encoding="utf-8") as lines:
        wanted = [line.split("=", 1)[1].strip() for line in lines
                  if line.startswith("StartupWMClass=")]
    if len(wanted) != 1:
        fail("the desktop entry has no single StartupWMClass")
    for window in shown_windows():
        found = subprocess.run(["xprop", "-id", window, "WM_CLASS"], capture_output=True,
                               text=True).stdout
        names = re.findall(r'"([^"]*)"', found)
        if len(names) == 2:
            if names[1] != wanted[0]:
                fail(f"the window's class is {names[1]!r}, the launcher's {wanted[0]!r}")
            print(f"WM_CLASS {names[0]!r}, {names[1]!r} matches StartupWMClass", flush=True)
            return
    fail("no window of the program has a WM_CLASS")


def take_screenshot(path):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--pid", str(VELMORA.pid),
                            "--name", "^Velmora$"], capture_output=True, text=True)
    windows = found.stdout.split()
    if not windows:
        fail("no window to take a picture of")
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    subprocess.run(["import", "-window", windows[0], path], check=True)
    print("screenshot:", path, flush=True)


def exit_program(velmora):
    click(find(pyatspi.ROLE_MENU_ITEM, "File"))
    click(find(pyatspi.ROLE_MENU_ITEM, "Exit"))
    try:
        status = velmora.wait(timeout=10)
    except subprocess.TimeoutExpired:
        fail("File > Exit did not end the program")
    if status != 0:
        fail(f"the program exited with status {status}")
    print("the program exited with status 0", flush=True)


def limit_file_size():
    resource.setrlimit(resource.RLIMIT_FSIZE, (8, resource.getrlimit(resource.RLIMIT_FSIZE)[1]))


def save_beyond_file_size_limit(velmora):
    """Under a file-size limit smaller than one password, Save reports the failure and the
    program carries on, where the limit's signal used to end it."""
    find(pyatspi.ROLE_FRAME, "Velmora")
    click(find(pyatspi.ROLE_PUSH_BUTTON, "Generate"))
    wait_for("a row", lambda: len(table_rows()) == 1)
    target = os.path.join(WORK, "limited.txt")
    menu_command("Save", 2)  # "Save all passwords"
    dialog = find(pyatspi.ROLE_DIALOG, "Save password(s)...")
    wait_for("the file name field to take the keyboard",
             lambda: any(node.getRole() == pyatspi.ROLE_TEXT
                         and node.getState().contains(pyatspi.STATE_FOCUSED)
                         for node in walk(dialog)))
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "5", target)
    xdotool("key", "Return")
    report = find((pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT), "Velmora")
    texts = [node.name for node in walk(report) if "File too large" in (node.name or "")]
    if not texts:
        fail("the report does not say the file is too large")
    print("report:", texts[0], flush=True)
    xdotool("key", "Return")
    wait_for("the report to close",
             lambda: not report.getState().contains(pyatspi.STATE_SHOWING) or None)
    if velmora.poll() is not None:
        fail(f"the program ended with status {velmora.returncode}")
    if os.path.exists(target):
        fail("a failed save left a file behind")
    exit_program(velmora)


def catalogue(language):
    """The window's texts in `language`, source -> translation, from translations/."""
    import xml.etree.ElementTree as ElementTree
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "translations",
                        f"velmora_{language}.ts")
    texts = {}
    for message in ElementTree.parse(path).getroot().iter("message"):
        if message.find("comment") is None:
            texts[message.findtext("source")] = message.findtext("translation")
    return texts


def in_language(language):
    """A run of the program for a user who reads `language`: its captions found by their
    translations through the accessibility tree, then Generate, Copy all, and Save all through
    the translated save dialog."""
    texts = catalogue(language)

    def tr(source):
        return texts[source].replace("&", "")

    # Numbers as the language writes them (Arabic-Indic digits in Arabic).
    digits = "٠١٢٣٤٥٦٧٨٩" if language == "ar" else "0123456789"

    def number(value):
        return "".join(digits[int(d)] for d in str(value))

    def language_run(velmora):
        window = find(pyatspi.ROLE_FRAME, "Velmora")
        x, y, width, height = extents(window)
        print(f"{language}: window at {x},{y} size {width}x{height}", flush=True)
        captions = [tr(c) for c in ("lowercase (a-z)", "UPPERCASE (A-Z)", "Numbers (0-9)",
                                    "Symbols (!, @, #, $, etc)")]
        for name in captions:
            if not find(pyatspi.ROLE_CHECK_BOX, name).getState().contains(pyatspi.STATE_CHECKED):
                fail(name + " is not checked at start")
        for source in ("Generate", "About", "Homepage"):
            find(pyatspi.ROLE_PUSH_BUTTON, tr(source))
        find((pyatspi.ROLE_PUSH_BUTTON_MENU, pyatspi.ROLE_PUSH_BUTTON), tr("Copy"))
        find(pyatspi.ROLE_MENU_ITEM, tr("&File"))
        find(pyatspi.ROLE_MENU_ITEM, tr("&Help"))
        print(f"{language}: captions read through the accessibility tree:",
              ", ".join(captions), flush=True)

        choose_last(tr("Password length:"), number(40))
        choose_last(tr("Number of passwords:"), number(50))
        click(find(pyatspi.ROLE_PUSH_BUTTON, tr("Generate")))
        table = find(pyatspi.ROLE_TABLE, tr("Password"))

        def rows():
            cells = table.queryTable()
            found = [cells.getAccessibleAt(row, 0).name for row in range(cells.nRows)]
            return found if len(found) == 50 else None
        listed = wait_for("fifty rows", rows)
        if any(len(row) != 40 for row in listed):
            fail("a password is not forty characters long")
        expected = b"".join(row.encode("ascii") + b"\r\n" for row in listed)
        if SCREENSHOT:
            take_screenshot(os.path.join(os.path.dirname(SCREENSHOT),
                                         f"velmora-linux-{language}.png"))

        menu_command(tr("Copy"), 2)  # "Copy all passwords"
        wait_for("the clipboard", lambda: clipboard() == expected or None, timeout=30)
        print(f"{language}: Copy all put the fifty passwords on the clipboard", flush=True)

        target = os.path.join(WORK, f"passwords-{language}.txt")
        windows_before_save = shown_windows()
        menu_command(tr("Save"), 2)  # "Save all passwords"
        dialog = find(pyatspi.ROLE_DIALOG, tr("Save password(s)..."))
        wait_for("the file name field to take the keyboard",
                 lambda: any(node.getRole() == pyatspi.ROLE_TEXT
                             and node.getState().contains(pyatspi.STATE_FOCUSED)
                             for node in walk(dialog)))
        # Qt's own texts are translated too: no English button is left in the dialog.
        buttons = [node.name for node in walk(dialog) if node.getRole() == pyatspi.ROLE_PUSH_BUTTON
                   and node.name]
        english = [name for name in buttons if name in ("Save", "Cancel", "&Save", "Open")]
        if english:
            fail(f"the save dialog has English buttons: {english}")
        find(pyatspi.ROLE_LABEL, tr("Encoding:"), root=dialog)
        print(f"{language}: the save dialog's buttons:", ", ".join(buttons), flush=True)
        if SCREENSHOT:
            # The dialog as the screen shows it, once drawn.
            time.sleep(1)
            x, y, width, height = extents(dialog)
            shot = os.path.join(os.path.dirname(SCREENSHOT), f"save-dialog-{language}.png")
            subprocess.run(["import", "-window", "root", "-crop", f"{width}x{height}+{x}+{y}",
                            "+repage", shot], check=True)
            print("screenshot:", shot, flush=True)
        xdotool("key", "ctrl+a")
        xdotool("type", "--delay", "5", target)
        xdotool("key", "Return")
        wait_for("the saved file", lambda: os.path.exists(target) and os.path.getsize(target) > 0)
        with open(target, "rb") as saved:
            if saved.read() != expected:
                fail("the saved file differs from the list")
        print(f"{language}: Save all wrote the list through the translated dialog", flush=True)
        wait_for("the save dialog to close", lambda: shown_windows() <= windows_before_save,
                 timeout=30)

        click(find(pyatspi.ROLE_MENU_ITEM, tr("&File")))
        click(find(pyatspi.ROLE_MENU_ITEM, tr("E&xit")))
        try:
            status = velmora.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fail("File > Exit did not end the program")
        if status != 0:
            fail(f"the program exited with status {status}")
    return language_run


def main():
    global VELMORA
    runs = [(run, None, None), (save_beyond_file_size_limit, limit_file_size, None)]
    # The same program for users who read German and Arabic (right to left).
    for language in ("de", "ar"):
        runs.append((in_language(language), None,
                     dict(os.environ, LANGUAGE=language, LANG="C.UTF-8")))
    for program_run, limits, environment in runs:
        VELMORA = subprocess.Popen([PROGRAM], preexec_fn=limits, env=environment)
        try:
            program_run(VELMORA)
        finally:
            if VELMORA.poll() is None:
                VELMORA.kill()


def run(velmora):
    window = find(pyatspi.ROLE_FRAME, "Velmora")
    x, y, width, height = extents(window)
    print(f"window at {x},{y} size {width}x{height}", flush=True)
    window_class_matches_launcher()

    for name in ("lowercase (a-z)", "UPPERCASE (A-Z)", "Numbers (0-9)",
                 "Symbols (!, @, #, $, etc)"):
        if not find(pyatspi.ROLE_CHECK_BOX, name).getState().contains(pyatspi.STATE_CHECKED):
            fail(name + " is not checked at start")
    if labelled("Password length:").name != "10" or labelled("Number of passwords:").name != "1":
        fail("choosers do not start at 10 and 1")
    if table_rows():
        fail("the list is not empty at start")

    choose_last("Password length:", "40")
    choose_last("Number of passwords:", "50")
    click(find(pyatspi.ROLE_PUSH_BUTTON, "Generate"))
    rows = wait_for("fifty rows", lambda: (lambda r: r if len(r) == 50 else None)(table_rows()))
    if any(len(row) != 40 for row in rows):
        fail("a password is not forty characters long")
    expected = b"".join(row.encode("ascii") + b"\r\n" for row in rows)
    if SCREENSHOT:
        take_screenshot(SCREENSHOT)

    menu_command("Copy", 2)  # "Copy all passwords"
    got = wait_for("the clipboard", lambda: (lambda c: c if c == expected else None)(clipboard()),
                   timeout=30)
    lines = got.count(b"\r\n")
    print(f"clipboard holds {lines} lines ending in CR LF", flush=True)

    target = os.path.join(WORK, "passwords.txt")
    windows_before_save = shown_windows()
    menu_command("Save", 2)  # "Save all passwords"
    dialog = find(pyatspi.ROLE_DIALOG, "Save password(s)...")
    # Where the name field is: its completion list opens under it.
    name_field_box = wait_for("the file name field to take the keyboard",
                              lambda: next((extents(node) for node in walk(dialog)
                                            if node.getRole() == pyatspi.ROLE_TEXT
                                            and node.getState().contains(pyatspi.STATE_FOCUSED)),
                                           None))
    # A look into /proc first: as root, reading the kernel log there blocks, and a dialog that
    # read the files it lists to pick their icons froze with it.
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "5", "/proc/")
    time.sleep(2)
    # An earlier file whose name begins with the new one's: the name completion lists it, and
    # Return goes through that open list. Qt left the list on screen after the dialog had
    # gone, where it took the next click; the dialog closes it now.
    open(target + "-earlier.txt", "wb").close()
    xdotool("key", "ctrl+a")
    xdotool("type", "--delay", "5", target)
    wait_for("the name completion to list the earlier file",
             lambda: any(kind_of(window_facts(window), "Save password(s)...", name_field_box)
                         == "the name field's completion list"
                         for window in shown_windows() - windows_before_save), timeout=30)
    xdotool("key", "Return")
    wait_for("the saved file", lambda: os.path.exists(target) and os.path.getsize(target) > 0)
    with open(target, "rb") as saved:
        if saved.read() != expected:
            fail("the saved file differs from the list")
    print("saved file matches the list", flush=True)
    # The file is written as the dialog closes; on a loaded machine its window may take a
    # moment to leave the screen. Nothing of it may stay.
    deadline = time.monotonic() + 30
    while shown_windows() - windows_before_save:
        if time.monotonic() > deadline:
            fail("30 s after the save, the program still shows windows it did not show "
                 "before Save:\n"
                 + describe_windows(shown_windows() - windows_before_save,
                                    "Save password(s)...", name_field_box))
        time.sleep(0.1)

    for name in ("lowercase (a-z)", "UPPERCASE (A-Z)", "Numbers (0-9)",
                 "Symbols (!, @, #, $, etc)"):
        box = find(pyatspi.ROLE_CHECK_BOX, name)
        # One click each: nothing left by the save dialog may take it.
        click(box)
        wait_for(name + " unchecked",
                 lambda: not box.getState().contains(pyatspi.STATE_CHECKED), timeout=10)
    # The list as it stands now: on a loaded machine a late key of the save dialog may have
    # reached the window after it closed.
    rows = table_rows()
    click(find(pyatspi.ROLE_PUSH_BUTTON, "Generate"))
    time.sleep(0.5)
    if table_rows() != rows:
        fail("Generate with every set off changed the list")

    # The same clicks with one set back on must change the list: they did reach the program.
    digits = find(pyatspi.ROLE_CHECK_BOX, "Numbers (0-9)")
    click(digits)
    wait_for("Numbers (0-9) checked", lambda: digits.getState().contains(pyatspi.STATE_CHECKED))
    click(find(pyatspi.ROLE_PUSH_BUTTON, "Generate"))
    rows = wait_for("fifty new rows",
                    lambda: (lambda r: r if len(r) == 50 and r != rows else None)(table_rows()))
    if any(len(row) != 40 or not (row.isascii() and row.isdigit()) for row in rows):
        fail("with only Numbers (0-9) on, a password is not forty digits")
    print("with only digits on, Generate made fifty passwords of forty digits", flush=True)

    click(find(pyatspi.ROLE_PUSH_BUTTON, "About"))
    about = find((pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT), "About")
    xdotool("key", "Return")
    wait_for("the About box to close",
             lambda: not about.getState().contains(pyatspi.STATE_SHOWING) or None)

    exit_program(velmora)


main()
