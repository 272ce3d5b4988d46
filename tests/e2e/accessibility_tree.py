"""What a screen reader or an automation tool sees of the running Hexmonger.

Walks the program's accessible tree over AT-SPI, lists the main window's
controls, and checks that every control a user works with carries the caption
the user sees as its accessible name: the 47 code buttons (their captions read
from the code catalogue's own table), the bottom row, the option buttons and
check boxes, the lists and the level box, and the menus with their items. It
then works the program through AT-SPI alone, pressing controls by their names:
pages, a code, a copy to the X clipboard, the toggle of an option, every
parameter dialog, and Quit.

Run with Debian's python3 (python3-pyatspi), against a program started with
accessibility on, on a private session bus with its AT-SPI bus.
Usage: accessibility_tree.py <program's process id> <repository root>
"""

import os
import re
import subprocess
import sys
import time
from collections import Counter
from pathlib import Path

import pyatspi

POLL_SECONDS = 0.1
WAIT_SECONDS = 15

# The bottom row: the button that shows each page, and its two button pages of five.
PAGE_CHOOSERS = {
    "Text": "Basic Text Codes",
    "Interactive": "Interactive Codes",
    "Teleport": "Teleportation Codes",
    "Window": "Window Codes",
    "SFX": "Music + Sound Effect Codes",
    "Links": "Link Codes",
    "Plot": "Plot-Defining Codes",
}
FIRST_BUTTON_PAGE = ["Basic Text Codes", "Interactive Codes", "Teleportation Codes",
                     "Window Codes", "Next..."]
SECOND_BUTTON_PAGE = ["Previous", "Music + Sound Effect Codes", "Link Codes",
                      "Plot-Defining Codes", "This Space For Rent"]

# The menus as a user reads them: access-key marks are no part of a name.
MENUS = {
    "File": ["Open Project Folder...", "Clear Entire Block", "Music", "Quit this Silly Program"],
    "Edit": ["Undo", "Redo"],
    "Actions": ["New Code", "End Code", "Enter Text...", "Show Block",
                "Copy Block to Clipboard", "Copy as CCScript", "CCScript with Standard Commands",
                "Explain Codes...", "Preview..."],
    "Help": ["Instructions", "About"],
}
HIDDEN_MENU = "Secrets"

OPTIONS = ["Typical", "Fade to White", "Ness", "Poo", "Teleport \u03b1", "Teleport \u03b2",
           "Starstorm \u03b1", "Starstorm \u03a9"]
LEVEL_CHECKS = ["Ness", "Paula", "Jeff", "Poo"]
# Each list is labelled by the caption of the group it stands in.
LIST_LABELS = ["Afflictions", "Location", "Sound Effects", "Music", "Party Edit",
               "Special Events"]
LEVEL_BOX = "Lv."

# Controls a user operates, which must each carry a name.
NAMED_ROLES = {"push button", "toggle button", "radio button", "check box", "combo box",
               "text", "password text", "spin button", "menu item", "check menu item",
               "radio menu item", "list", "table", "page tab", "slider"}

failures = []
pending_presses = []


def fail(message):
    failures.append(message)
    print("FAIL: " + message, file=sys.stderr)


def ok(message):
    print("ok: " + message)


def read_catalogue(root):
    """The code buttons of the catalogue: (control, caption, page, shape) in table order."""
    source = (Path(root) / "core/codetext/Catalogue.cpp").read_text(encoding="utf-8")
    table = source[source.index("kCodeButtons{{"):]
    table = table[:table.index("}};")]
    rows = re.findall(r'\{"(Command\d+)", "((?:[^"\\]|\\.)*)", (\w+), (\w+),', table)
    if len(rows) != 47:
        sys.exit(f"FAIL: read {len(rows)} code buttons from the catalogue, not 47")
    return rows


def wait_until(what, condition, seconds=WAIT_SECONDS):
    deadline = time.monotonic() + seconds
    while True:
        try:
            result = condition()
        except Exception:  # the tree changes under us while windows come and go
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            raise TimeoutError("waited in vain for " + what)
        time.sleep(POLL_SECONDS)


def children(node):
    return [c for c in (node.getChildAtIndex(i) for i in range(node.childCount)) if c is not None]


def descendants(node):
    yield node
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from descendants(child)


def has_state(node, state):
    return node.getState().contains(state)


def showing(node):
    return has_state(node, pyatspi.STATE_SHOWING)


def enabled(node):
    return has_state(node, pyatspi.STATE_ENABLED)


def role(node):
    return node.getRoleName()


def parent_role(node):
    parent = node.parent
    return role(parent) if parent is not None else ""


def labels_of(node):
    names = []
    for relation in node.getRelationSet():
        if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY:
            names += [relation.getTarget(i).name for i in range(relation.getNTargets())]
    return names


def press_action(node):
    actions = node.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i).lower() in ("press", "click", "activate"):
            return actions, i
    raise AssertionError(f"{role(node)} '{node.name}' offers no press action")


def press(node):
    """Runs the node's press action, as a screen reader's user would."""
    actions, index = press_action(node)
    actions.doAction(index)


def settle():
    """
    A button pressed over AT-SPI clicks itself a moment later (100 ms), with
    nothing to show for it before a later step reads the block: this gives it
    that moment before a menu command, which runs at once, comes after it.
    """
    time.sleep(0.5)


def press_without_waiting(node):
    """
    Presses a menu item that opens a modal window. The program answers such a
    press only once the window has gone, so the call is sent without waiting
    for its answer, by a process of its own.
    """
    _, index = press_action(node)
    # The program ignores a call that expects no answer: this one waits for
    # it, and is ended at the latest when the check ends.
    pending_presses.append(subprocess.Popen(
        ["dbus-send", "--print-reply", f"--reply-timeout={WAIT_SECONDS * 1000}",
         "--bus=" + os.environ["AT_SPI_BUS_ADDRESS"], "--dest=" + node.app.bus_name, node.path,
         "org.a11y.atspi.Action.DoAction", f"int32:{index}"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))


def end_pending_presses():
    for process in pending_presses:
        try:
            process.wait(timeout=2)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


class Program:
    def __init__(self, pid):
        self.pid = pid
        self.app = wait_until("the program on the AT-SPI bus", self._find_app)
        self.main = wait_until("the main window", self._find_main)

    def _find_app(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def _find_main(self):
        for window in self.windows():
            if role(window) == "frame" and window.name == "Hexmonger" and showing(window):
                return window
        return None

    def windows(self):
        return [self.app.getChildAtIndex(i) for i in range(self.app.childCount)]

    def other_window(self):
        """A showing window other than the main one: a dialog or a message box."""
        for window in self.windows():
            if window is not None and showing(window) and not self.is_main(window):
                return window
        return None

    def is_main(self, window):
        return role(window) == "frame" and window.name == "Hexmonger"

    def find(self, wanted_role, name):
        matches = [n for n in descendants(self.main) if role(n) == wanted_role and n.name == name]
        if not matches:
            raise AssertionError(f"no {wanted_role} named '{name}'")
        return matches[0]

    def press_named(self, wanted_role, name, opens_window=False):
        node = self.find(wanted_role, name)
        (press_without_waiting if opens_window else press)(node)


def list_tree(node, depth=0):
    """Prints the tree of named controls; the entries of the lists are left out."""
    if role(node) == "list item":
        return
    flags = ("" if showing(node) else " (hidden)") + ("" if enabled(node) else " (disabled)")
    print(f"{'  ' * depth}{role(node)} '{node.name}'{flags}")
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            list_tree(child, depth + 1)


def unnamed_controls(window):
    """Controls of a window that a user can work now but that carry no name."""
    found = []
    for node in descendants(window):
        # The edit field and the drop-down of an editable list belong to the
        # list, which has the name.
        if (role(node) in NAMED_ROLES and enabled(node) and not node.name
                and parent_role(node) != "combo box"):
            found.append(f"{role(node)} in {parent_role(node)} '{node.parent.name}'")
    return found


def check_names(program, catalogue):
    nodes = list(descendants(program.main))
    buttons = Counter(n.name for n in nodes if role(n) == "push button")
    expected = (Counter(row[1] for row in catalogue)
                + Counter(FIRST_BUTTON_PAGE + SECOND_BUTTON_PAGE))
    if buttons == expected:
        ok("all 47 code buttons and the 10 bottom-row buttons are named by their captions")
    else:
        fail(f"push buttons missing: {dict(expected - buttons)}; "
             f"unexpected: {dict(buttons - expected)}")

    options = Counter(n.name for n in nodes if role(n) == "radio button")
    checks = Counter(n.name for n in nodes if role(n) == "check box")
    if options == Counter(OPTIONS) and checks == Counter(LEVEL_CHECKS):
        ok("the 8 option buttons and 4 check boxes are named by their captions")
    else:
        fail(f"option buttons {sorted(options)}, check boxes {sorted(checks)}")

    lists = [n for n in nodes if role(n) == "combo box"]
    list_labels = sorted(label for n in lists for label in labels_of(n))
    unnamed_lists = [n for n in lists if not n.name]
    if sorted(LIST_LABELS) == list_labels and not unnamed_lists:
        ok("the 6 lists show their text and are labelled by their groups' captions")
    else:
        fail(f"lists labelled {list_labels}, {len(unnamed_lists)} without a name")

    level = [n for n in nodes if role(n) == "text" and n.name == LEVEL_BOX]
    if len(level) == 1 and LEVEL_BOX in labels_of(level[0]):
        ok("the level box is named and labelled 'Lv.'")
    else:
        fail("no text box named and labelled 'Lv.'")

    bars = [n for n in nodes if role(n) == "menu bar"]
    menus = {n.name: n for n in children(bars[0]) if role(n) == "menu item"} if bars else {}
    shown = [name for name, node in menus.items() if showing(node)]
    menus_ok = shown == list(MENUS)
    if not menus_ok:
        fail(f"the menu bar shows {shown}, not {list(MENUS)}")
    if HIDDEN_MENU not in menus or showing(menus[HIDDEN_MENU]):
        menus_ok = False
        fail(f"the '{HIDDEN_MENU}' menu should be there but hidden")
    for menu, items in MENUS.items():
        # A menu bar's item holds its menu, which holds the items.
        found = [item.name for popup in children(menus[menu]) for item in children(popup)
                 if role(item) == "menu item"] if menu in menus else []
        if found != items:
            menus_ok = False
            fail(f"the menu '{menu}' holds {found}, not {items}")
    if menus_ok:
        ok("the menus File, Edit, Actions and Help and all their items are named by their captions")


def showing_code_buttons(program):
    bottom = set(FIRST_BUTTON_PAGE + SECOND_BUTTON_PAGE)
    return Counter(n.name for n in descendants(program.main)
                   if role(n) == "push button" and showing(n) and n.name not in bottom)


def show_page(program, page):
    chooser = PAGE_CHOOSERS[page]
    if not showing(program.find("push button", chooser)):
        flip = "Next..." if chooser in SECOND_BUTTON_PAGE else "Previous"
        program.press_named("push button", flip)
        wait_until(f"'{chooser}' on show", lambda: showing(program.find("push button", chooser)))
    program.press_named("push button", chooser)


def check_pages(program, catalogue):
    """Shows every page by pressing its bottom-row button; exactly its own buttons show."""
    by_page = {}
    for _, caption, page, _ in catalogue:
        by_page.setdefault(page, Counter())[caption] += 1
    all_shown = True
    for page, captions in by_page.items():
        show_page(program, page)
        try:
            wait_until(f"the page '{page}'", lambda: showing_code_buttons(program) == captions, 5)
        except TimeoutError:
            all_shown = False
            fail(f"after pressing '{PAGE_CHOOSERS[page]}' the code buttons on show are "
                 f"{sorted(showing_code_buttons(program))}, not {sorted(captions)}")
    if all_shown:
        ok(f"pressing the bottom row shows each of the {len(by_page)} pages with exactly "
           f"its buttons")


def check_toggle(program):
    """
    A screen reader's toggle action on the recipient "Poo" chooses Poo as a
    click would: Ness's skills go, Poo's come, and Poo's first is chosen.
    """
    show_page(program, "Plot")
    poo = program.find("radio button", "Poo")
    wait_until("the recipient 'Poo' on show", lambda: showing(poo))
    actions = poo.queryAction()
    names = [actions.getName(i).lower() for i in range(actions.nActions)]
    if "toggle" not in names:
        fail(f"the option 'Poo' offers the actions {names}, no 'toggle'")
        return
    actions.doAction(names.index("toggle"))
    ness_skill = program.find("radio button", "Teleport \u03b1")
    poo_skill = program.find("radio button", "Starstorm \u03b1")
    try:
        wait_until("Poo's skills", lambda: not enabled(ness_skill) and enabled(poo_skill)
                   and has_state(poo_skill, pyatspi.STATE_CHECKED), 5)
        ok("the toggle action on 'Poo' over AT-SPI offered Poo's skills and chose "
           "'Starstorm \u03b1'")
    except TimeoutError:
        fail("the toggle action on 'Poo' over AT-SPI left Ness's skills in place")


def check_dialog(program, opener):
    """Checks the names in the window an opener brings up, then closes it with Escape."""
    window = wait_until(f"the window of '{opener}'", program.other_window, 10)
    name = window.name
    missing = unnamed_controls(window)
    if not name:
        missing.append("the window's caption")
    if missing:
        fail(f"the dialog '{name}' of '{opener}' has controls without a name: {missing}")
    title = re.sub(r"([][.*+?(){}|^$\\])", r"\\\1", name)
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                         capture_output=True, text=True, timeout=10).stdout.split()
    if not ids:
        raise AssertionError(f"no X window for the dialog '{name}'")
    subprocess.run(["xdotool", "windowfocus", "--sync", ids[-1], "key", "Escape"],
                   check=True, timeout=10)
    wait_until(f"the dialog '{name}' to go", lambda: program.other_window() is None)
    return name


def clipboard():
    result = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True,
                            text=True, timeout=10)
    return result.stdout


def main():
    pid, root = int(sys.argv[1]), sys.argv[2]
    catalogue = read_catalogue(root)
    program = Program(pid)

    print("---- the main window's accessible tree")
    list_tree(program.main)
    print("----")
    check_names(program, catalogue)

    # While no code is open the pages are disabled; New Code, pressed by name, opens one.
    new_line = program.find("push button", "New Line")
    end_code = program.find("menu item", "End Code")
    if enabled(new_line) or enabled(end_code):
        fail("with no code open, 'New Line' and 'End Code' should be disabled")
    program.press_named("menu item", "New Code")
    wait_until("the pages to be enabled", lambda: enabled(new_line) and enabled(end_code))
    ok("'New Code' pressed over AT-SPI enabled the pages and 'End Code'")
    # With the pages enabled, every control a user can work carries a name.
    missing = unnamed_controls(program.main)
    if missing:
        fail(f"controls of the main window without a name: {missing}")
    else:
        ok("every enabled control of the main window has a name")

    # A whole request through AT-SPI: New Line, End Code, Copy, the message's OK.
    show_page(program, "Text")
    wait_until("the text codes", lambda: showing(new_line))
    press(new_line)
    settle()
    program.press_named("menu item", "End Code")
    wait_until("the pages to be disabled", lambda: not enabled(new_line))
    program.press_named("menu item", "Copy Block to Clipboard", opens_window=True)
    message = wait_until("the copy's message box", program.other_window)
    ok_buttons = [n for n in descendants(message) if role(n) == "push button"]
    if [n.name for n in ok_buttons] != ["OK"]:
        raise AssertionError(f"the message box offers {[n.name for n in ok_buttons]}, "
                             f"not one 'OK'")
    press(ok_buttons[0])
    wait_until("the message box to go", lambda: program.other_window() is None)
    copied = wait_until("the clipboard", clipboard, 5)
    if copied == "[00]":
        ok("New Line, End Code, Copy and OK pressed over AT-SPI put [00] on the X clipboard")
    else:
        fail(f"the clipboard holds '{copied}', not '[00]'")

    # Every page and every parameter dialog, reached by pressing names only.
    program.press_named("menu item", "New Code")
    wait_until("the pages to be enabled", lambda: enabled(new_line))
    check_pages(program, catalogue)
    check_toggle(program)
    dialogs = []
    failures_before = len(failures)
    for _, caption, page, shape in catalogue:
        if shape == "Dialog":
            show_page(program, page)
            button = program.find("push button", caption)
            wait_until(f"'{caption}' on show", lambda: showing(button))
            press(button)
            dialogs.append(check_dialog(program, caption))
    program.press_named("menu item", "End Code")
    wait_until("the pages to be disabled", lambda: not enabled(new_line))
    program.press_named("menu item", "Enter Text...", opens_window=True)
    dialogs.append(check_dialog(program, "Enter Text..."))
    if len(failures) == failures_before:
        ok(f"{len(dialogs)} openings of the parameter dialogs by name, all their controls "
           f"named: {sorted(set(dialogs))}")

    # The explain window, opened by name; its controls are named and Escape closes it.
    failures_before = len(failures)
    program.press_named("menu item", "Explain Codes...", opens_window=True)
    if check_dialog(program, "Explain Codes...") != "Explain Codes":
        fail("'Explain Codes...' did not open the window 'Explain Codes'")
    if len(failures) == failures_before:
        ok("'Explain Codes...' opens 'Explain Codes', all its controls named, closed by Escape")

    # The game preview, opened by name, likewise.
    failures_before = len(failures)
    program.press_named("menu item", "Preview...", opens_window=True)
    if check_dialog(program, "Preview...") != "Game Preview":
        fail("'Preview...' did not open the window 'Game Preview'")
    if len(failures) == failures_before:
        ok("'Preview...' opens 'Game Preview', all its controls named, closed by Escape")

    program.press_named("menu item", "Quit this Silly Program", opens_window=True)
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        status = main()
    except (TimeoutError, AssertionError) as error:
        print(f"FAIL: {error}", file=sys.stderr)
        status = 1
    finally:
        end_pending_presses()
    sys.exit(status)
