#!/usr/bin/python3
"""Quenlith driven through its accessibility tree alone, the way a screen reader or switch
access reaches it: every window, text and press goes through AT-SPI (pyatspi). No pointer,
no keyboard, no window system tool.

  atspi-journey.py journey PID BROWSER_LOG HOME_SITE_BASE HELP_SITE_BASE CATALOGUE [PHOTOGRAPH]
      About and its links, the main window's links, a reading read back and checked against
      the catalogue, the reading window's links and About, Back, a second reading, File > Exit,
      the closing screen's button and link, and its Exit. Every press must be answered at
      once, no window may hold an object with a window's role, and of the two banners on one
      spot only the one in front may show. PHOTOGRAPH, when given, is run with a
      picture name at the reading window and the closing screen.
  atspi-journey.py ready PID
      Waits for the main window.
  atspi-journey.py refuse PID
      Answers a refused second copy's message box with OK.
"""
import csv
import re
import subprocess
import sys
import time

import pyatspi

WAIT_SECONDS = 60

# Each window is known by a control only it has (the program's windows share one caption).
# Roles are compared by number: their names change between AT-SPI releases (2.46 says
# "push button", 2.56 "button" for the same role).
WINDOW_MARKS = {
    "main": (pyatspi.ROLE_IMAGE, "Get your Sabian symbol reading"),
    "reading": (pyatspi.ROLE_PUSH_BUTTON, "Back"),
    "about": (pyatspi.ROLE_LINK, "Click here for more details"),
    "closing": (pyatspi.ROLE_PUSH_BUTTON, "Refer A Friend Now"),
}
SIGNS = ["Aries", "Taurus", "Gemini", "Cancer", "Leo", "Virgo", "Libra", "Scorpio", "Sagittarius",
         "Capricorn", "Aquarius", "Pisces"]


class Failure(Exception):
    pass


def say(text):
    print(text, flush=True)


def wait_for(what, probe, seconds=WAIT_SECONDS):
    """Polls until probe() gives something; objects may vanish while windows come and go."""
    deadline = time.monotonic() + seconds
    trouble = ""
    while time.monotonic() < deadline:
        try:
            found = probe()
            if found:
                return found
        except Exception as error:  # noqa: BLE001 - a window going away mid-look
            trouble = f"; last error: {error}"
        time.sleep(0.1)
    raise Failure(f"{what} (waited {seconds} s{trouble})")


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            app.clear_cache()
            return app
    return None


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def descendants(node):
    for child in node:
        if child is not None:
            yield child
            yield from descendants(child)


def find(root, role, name):
    for node in descendants(root):
        if node.getRole() == role and node.name == name:
            return node
    return None


def with_role(root, role):
    return [node for node in descendants(root) if node.getRole() == role]


def window(pid, kind):
    """The program's showing window of that kind, or None."""
    app = application(pid)
    if app is None:
        return None
    role, name = WINDOW_MARKS[kind]
    for candidate in app:
        if candidate is not None and showing(candidate) and find(candidate, role, name):
            return candidate
    return None


def wait_window(pid, kind):
    return wait_for(f"the {kind} window did not show", lambda: window(pid, kind))


def wait_gone(pid, kind):
    wait_for(f"the {kind} window stayed", lambda: window(pid, kind) is None)


def action_names(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


# A press is answered at once: whatever it starts (a pause, a modal window) runs after the
# answer, or assistive technology hangs on its request meanwhile.
PRESS_ANSWER_SECONDS = 0.5
WINDOW_ROLES = (pyatspi.ROLE_FRAME, pyatspi.ROLE_WINDOW, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT)


def press(node):
    names = action_names(node)
    if "Press" not in names:
        raise Failure(f"the {node.getRoleName()} '{node.name}' offers {names}, no Press")
    started = time.monotonic()
    node.queryAction().doAction(names.index("Press"))
    took = time.monotonic() - started
    if took > PRESS_ANSWER_SECONDS:
        raise Failure(f"the press on the {node.getRoleName()} '{node.name}' was answered after {took:.2f} s")


def check_tree(title, root):
    """Nothing inside a window passes for a window: a screen reader would take it for the
    window, and its review would stop at that object's edge."""
    for node in descendants(root):
        if node.getRole() in WINDOW_ROLES:
            raise Failure(f"the {title} holds a {node.getRoleName()} '{node.name}'")


def banners(root, texts):
    """The two bottom banners, which lie on one spot: (the one showing, the one behind). Only
    the one in front may be showing and pressable."""
    found = [node for node in with_role(root, pyatspi.ROLE_LINK) if any(node.name.startswith(text) for text in texts)]
    front = [node for node in found if showing(node)]
    behind = [node for node in found if not showing(node)]
    if len(found) != 2 or len(front) != 1:
        raise Failure(f"the banners {[(n.name[:20], showing(n)) for n in found]}: not one showing, one behind")
    if "Press" in action_names(behind[0]):
        raise Failure(f"the banner lying behind, '{behind[0].name[:30]}…', can be pressed")
    return front[0], behind[0]


def control(root, role, name):
    found = find(root, role, name)
    if found is None:
        raise Failure(f"no {role} '{name}' in the window")
    return found


def describe(title, root):
    """What a user of assistive technology can act on in a window."""
    say(f"{title} ({root.getRoleName()} '{root.name}'):")
    for node in descendants(root):
        names = action_names(node)
        if node.getRole() in (pyatspi.ROLE_LINK, pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_IMAGE, pyatspi.ROLE_CHECK_BOX) or "Press" in names:
            say(f"  {node.getRoleName():12} {names} '{node.name}'")


class Browser:
    """The stand-in browser's log: one line per address it was asked to open."""

    def __init__(self, log):
        self.log = log
        self.seen = 0

    def lines(self):
        with open(self.log, encoding="utf-8") as log:
            return log.read().splitlines()

    def opened_by(self, what, press_it):
        press_it()
        wait_for(f"{what} asked the browser for nothing", lambda: len(self.lines()) > self.seen, 30)
        time.sleep(0.2)  # a second, unwanted address would arrive about now
        lines = self.lines()
        new, self.seen = lines[self.seen:], len(lines)
        if len(new) != 1:
            raise Failure(f"{what} opened {new}")
        return new[0]


def press_every_link(title, root, browser, expected):
    """Each link that shows offers Press, and pressing each opens its own page: together
    exactly `expected`."""
    links = [link for link in with_role(root, pyatspi.ROLE_LINK) if showing(link)]
    opened = []
    for link in links:
        address = browser.opened_by(f"the link '{link.name}' on the {title}", lambda: press(link))
        say(f"  pressed link '{link.name}': {address}")
        opened.append(address)
    if sorted(opened) != sorted(expected):
        raise Failure(f"the links of the {title} opened {sorted(opened)}, expected {sorted(expected)}")


def load_catalogue(path):
    with open(path, encoding="utf-8", newline="") as source:
        return {int(row["number"]): row for row in csv.DictReader(source, delimiter="\t", quoting=csv.QUOTE_NONE)}


def read_reading(reading, catalogue):
    """The reading as the tree tells it, checked against the catalogue row of its number."""
    names = [node.name for node in descendants(reading) if node.getRole() == pyatspi.ROLE_LABEL]
    numbers = [int(m.group(1)) for m in (re.fullmatch(r"Number (\d+)", name) for name in names) if m]
    if len(numbers) != 1 or not 1 <= numbers[0] <= 360:
        raise Failure(f"no symbol number among the reading's labels {names}")
    number = numbers[0]
    entry = catalogue[number]
    heading = f"{(number - 1) % 30 + 1}º {SIGNS[(number - 1) // 30]}"
    if entry["sign"] != SIGNS[(number - 1) // 30] or heading not in names:
        raise Failure(f"symbol {number}: no heading '{heading}' among {names}")
    if entry["symbol"] not in names:
        raise Failure(f"symbol {number}: the sentence '{entry['symbol']}' is not among {names}")
    interpretation = control(reading, pyatspi.ROLE_TEXT, "Interpretation").queryText()
    text = interpretation.getText(0, interpretation.characterCount)
    if text != entry["interpretation"]:
        raise Failure(f"symbol {number}: the interpretation reads '{text}'")
    # A review walks the tree as the eye reads: heading, symbol, number, interpretation.
    walk = [(node.getRole(), node.name) for node in descendants(reading)]
    label = pyatspi.ROLE_LABEL
    places = [walk.index((label, heading)), walk.index((label, entry["symbol"])),
              walk.index((label, f"Number {number}")), walk.index((pyatspi.ROLE_TEXT, "Interpretation"))]
    if places != sorted(places):
        raise Failure(f"symbol {number}: the tree holds the reading out of order: {[(str(pyatspi.Role(r)), n) for r, n in walk]}")
    say(f"  reading {number}: '{heading}', '{entry['symbol']}', interpretation of {len(text)} characters")
    return number


def journey(pid, browser_log, home, help_site, catalogue_path, photograph=None):
    catalogue = load_catalogue(catalogue_path)
    browser = Browser(browser_log)
    home_page, fully_branded, co_brand = home, help_site + "/fully-branded.html", help_site + "/co-brand.html"

    def picture_taken(name):
        if photograph:
            subprocess.run([photograph, name], check=True)

    main = wait_window(pid, "main")
    describe("main window", main)
    picture = control(main, pyatspi.ROLE_IMAGE, "Get your Sabian symbol reading")
    if "Press" not in action_names(picture):
        raise Failure(f"the picture offers {action_names(picture)}, no Press")

    check_tree("main window", main)
    banner_texts = ("Home Business Opportunity.", "Co-brand this software")
    front, _ = banners(main, banner_texts)
    front_page = fully_branded if front.name.startswith(banner_texts[0]) else co_brand

    # Help > About Software: the menu's press is answered before the modal window comes up.
    press(control(main, pyatspi.ROLE_MENU_ITEM, "About Software"))
    about = wait_window(pid, "about")
    if about.getRole() != pyatspi.ROLE_DIALOG:
        raise Failure(f"the About window is a {about.getRoleName()}")
    check_tree("About window", about)
    describe("About window", about)
    press_every_link("About window", about, browser, [home_page, fully_branded])
    if window(pid, "about") is None:
        raise Failure("a link closed the About window")
    press(control(about, pyatspi.ROLE_PUSH_BUTTON, "OK"))
    wait_gone(pid, "about")
    say("About: opened from the menu, both links pressed, closed with OK")

    main = wait_window(pid, "main")
    press_every_link("main window", main, browser, [home_page, front_page])

    numbers = []
    for turn in ("first", "second"):
        press(control(wait_window(pid, "main"), pyatspi.ROLE_IMAGE, "Get your Sabian symbol reading"))
        reading = wait_for(f"the {turn} reading did not show", lambda: window(pid, "reading"))
        wait_gone(pid, "main")
        say(f"{turn} reading:")
        numbers.append(read_reading(reading, catalogue))
        if turn == "first":
            check_tree("reading window", reading)
            front, _ = banners(reading, banner_texts)
            if not front.name.startswith(banner_texts[1]):
                raise Failure("the reading window shows the fully-branded banner in front")
            describe("reading window", reading)
            press_every_link("reading window", reading, browser, [home_page, co_brand])
            # About from this window too, answered at once, and back to the same reading.
            press(control(reading, pyatspi.ROLE_MENU_ITEM, "About Software"))
            press(control(wait_window(pid, "about"), pyatspi.ROLE_PUSH_BUTTON, "OK"))
            wait_gone(pid, "about")
            picture_taken("reading-window")
            press(control(reading, pyatspi.ROLE_PUSH_BUTTON, "Back"))
            wait_gone(pid, "reading")
            wait_window(pid, "main")
            say("Back: the main window again")

    # File > Exit on the reading window: the closing screen.
    press(control(reading, pyatspi.ROLE_MENU_ITEM, "Exit"))
    closing = wait_window(pid, "closing")
    wait_gone(pid, "reading")
    check_tree("closing screen", closing)
    describe("closing screen", closing)
    home_button = home_site_button(closing)
    for _ in range(2):  # it never stays down: every press opens the page again
        address = browser.opened_by("the home-site button", lambda: press(home_button))
        if address != home_page:
            raise Failure(f"the home-site button opened {address}")
    if home_button.getState().contains(pyatspi.STATE_CHECKED):
        raise Failure("the home-site button stayed pressed")
    say(f"  pressed push button '{home_button.name}' twice: {address}")
    press_every_link("closing screen", closing, browser, [home + "/orvanesoft"])
    picture_taken("closing-screen")
    press(control(closing, pyatspi.ROLE_PUSH_BUTTON, "Exit"))
    say(f"journey through the accessibility tree: About, links, readings {numbers}, Back, File > Exit, Exit")


def home_site_button(closing):
    """The closing screen's button to the home site, whatever the build's site is called."""
    for node in with_role(closing, pyatspi.ROLE_PUSH_BUTTON):
        if re.fullmatch(r"Click Here To Visit .+ Now", node.name):
            return node
    raise Failure("no home-site push button on the closing screen")


def refuse(pid):
    def refusal():
        app = application(pid)
        for candidate in app or []:
            if candidate is not None and showing(candidate) and find(candidate, pyatspi.ROLE_LABEL, "Application is already running"):
                return candidate
        return None

    box = wait_for("the second copy showed no message box", refusal)
    say(f"second copy: {box.getRoleName()} '{box.name}' says 'Application is already running'")
    press(control(box, pyatspi.ROLE_PUSH_BUTTON, "OK"))


def main(argv):
    command, pid = argv[1], int(argv[2])
    try:
        if command == "journey":
            journey(pid, *argv[3:])
        elif command == "ready":
            wait_window(pid, "main")
        elif command == "refuse":
            refuse(pid)
        else:
            raise Failure(f"unknown command {command}")
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
