#!/usr/bin/python3
"""Every text whose colour Quenlith sets itself, measured on the screen under the desktop's
palette: the control is found and placed through the accessibility bus, the screen is
photographed, and the text's colour is compared with the face drawn behind it (the commonest
shade of the other colours inside the control's border). Fails below 4.5 : 1, or where the text is
not drawn in its colour at all. Walks the main window, its pause, the reading window, About
and the closing screen, then presses Exit.

  dark-contrast.py PID SCREENSHOT_DIR
"""
import collections
import importlib
import os
import re
import subprocess
import sys
import time

from PIL import Image

# The AT-SPI journey's helpers: finding windows and controls, pressing, waiting.
sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
journey = importlib.import_module("atspi-journey")
import pyatspi  # noqa: E402 - loaded by the journey's module first

Failure = journey.Failure
# Roles by number: their names differ between AT-SPI releases ("push button", "button").
IMAGE, LABEL, LINK, MENU_ITEM, PANEL, PUSH_BUTTON, TEXT = (
    pyatspi.ROLE_IMAGE, pyatspi.ROLE_LABEL, pyatspi.ROLE_LINK, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_PANEL,
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT)
READABLE = 4.5
INSET = 2
WHITE, BLACK, SILVER = (255, 255, 255), (0, 0, 0), (192, 192, 192)


def luminance(rgb):
    def linear(channel):
        c = channel / 255
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (linear(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def near(pixel, colour):
    return sum(abs(p - c) for p, c in zip(pixel, colour)) <= 30


class Screen:
    def __init__(self, folder):
        self.folder = folder
        self.results = []

    def photograph(self, name, settle=0.8):
        time.sleep(settle)  # the window drawn in full
        path = os.path.join(self.folder, f"{name}.png")
        subprocess.run(["import", "-window", "root", path], check=True)
        self.image = Image.open(path).convert("RGB")
        self.name = name

    def measure(self, box, text_colour, what):
        # Inside the control's border, where a button's outline or focus frame does not reach.
        left, top = max(box.x + INSET, 0), max(box.y + INSET, 0)
        right = min(box.x + box.width - INSET, self.image.width)
        bottom = min(box.y + box.height - INSET, self.image.height)
        pixels = list(self.image.crop((left, top, right, bottom)).getdata())
        drawn = sum(1 for p in pixels if near(p, text_colour))
        # A face may be a gradient: its shades are counted together, and their mean is the face.
        shades = collections.defaultdict(list)
        for p in pixels:
            if not near(p, text_colour):
                shades[tuple(c // 16 for c in p)].append(p)
        if drawn < 3 or not shades:
            raise Failure(f"{self.name}: {what} is not drawn in {text_colour}")
        commonest = max(shades.values(), key=len)
        face = tuple(round(sum(p[i] for p in commonest) / len(commonest)) for i in range(3))
        ratio = contrast(text_colour, face)
        self.results.append((self.name, what, text_colour, face, ratio))
        print(f"  {self.name:14} {what:34} text {text_colour} on {face}: {ratio:5.2f} : 1", flush=True)


def showing_nodes(root, role, name_matches):
    return [node for node in journey.descendants(root)
            if node.getRole() == role and journey.showing(node) and name_matches(node.name)]


def one(root, role, pattern):
    found = showing_nodes(root, role, lambda name: re.fullmatch(pattern, name, re.S) is not None)
    if len(found) != 1:
        seen = [(node.getRoleName(), node.name[:30], journey.showing(node)) for node in journey.descendants(root)]
        raise Failure(f"{len(found)} showing {role}s match '{pattern}' among {seen}")
    return found[0]


def place(node):
    return node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)


def check(screen, name, root, table, settle=0.8):
    """Finds and places every control of the table first, then photographs the window and
    measures them in the picture."""
    found = []
    for role, pattern, colour in table:
        node = one(root, role, pattern)
        found.append((place(node), colour, f"{node.getRoleName()} '{node.name[:26]}'"))
    screen.photograph(name, settle)
    for box, colour, what in found:
        screen.measure(box, colour, what)


def run(pid, folder):
    screen = Screen(folder)
    main = journey.wait_window(pid, "main")
    check(screen, "main", main, [
        (LABEL, r"Welcome to the Quenlith !", (128, 255, 255)),
        (LABEL, r"Sabian Symbols are 360 .*", (255, 255, 128)),
        (LABEL, r"Think Of Your Problem And Click On The Above Image", (255, 0, 0)),
        (LINK, r"The Most Popular .*", WHITE),
        (LINK, r"(Home Business|Co-brand) .*", WHITE),
    ])

    journey.press(journey.control(main, IMAGE, "Get your Sabian symbol reading"))
    journey.wait_for("no Please Wait", lambda: showing_nodes(main, LABEL, lambda n: n == "Please Wait"), 3)
    check(screen, "pause", main, [(LABEL, r"Please Wait", (255, 0, 0))], settle=0.2)

    reading = journey.wait_window(pid, "reading")
    table = [
        (LABEL, r"\d+º \w+", SILVER),
        (LABEL, r"Number \d+", SILVER),
        (LABEL, r"Number", WHITE),
        (LABEL, r"Interpretation", WHITE),
        (PANEL, r"Sabian Symbols", WHITE),
        (PUSH_BUTTON, r"Back", BLACK),
        (PUSH_BUTTON, r"Exit", BLACK),
        (LINK, r"The Most Popular .*", WHITE),
        (LINK, r"Co-brand .*", WHITE),
    ]
    interpretation = journey.control(reading, TEXT, "Interpretation").queryText()
    if interpretation.characterCount:
        table.append((TEXT, r"Interpretation", WHITE))
    # The symbol sentence: the other label beside the heading.
    heading = one(reading, LABEL, r"\d+º \w+")
    symbol = [node for node in showing_nodes(heading.parent, LABEL, lambda n: True) if node != heading][0]
    table.append((LABEL, re.escape(symbol.name), SILVER))
    check(screen, "reading", reading, table)

    journey.press(journey.control(reading, MENU_ITEM, "About Software"))
    about = journey.wait_window(pid, "about")
    check(screen, "about", about, [
        (LABEL, r"Quenlith v[0-9]+\.[0-9]+", WHITE),
        (LABEL, r"Sabian Symbols are 360 .*", SILVER),
        (LABEL, r"Home Business Opportunity\. .*", SILVER),
        (LINK, r"Click here to visit .*", WHITE),
        (LINK, r"Click here for more details", WHITE),
        (PUSH_BUTTON, r"OK", BLACK),
    ])
    journey.press(journey.control(about, PUSH_BUTTON, "OK"))
    journey.wait_gone(pid, "about")

    journey.press(journey.control(reading, MENU_ITEM, "Exit"))
    closing = journey.wait_window(pid, "closing")
    check(screen, "closing", closing, [
        (LABEL, r"Quenlith v[0-9]+\.[0-9]+", BLACK),
        (LABEL, r".*(regularly|needs your help).*", BLACK),
        (PUSH_BUTTON, r"Click Here To Visit .+ Now", (0, 0, 192)),
        (PANEL, r"Refer A Friend", WHITE),
        (PANEL, r"Download Orvanesoft", WHITE),
        (LABEL, r"If you have enjoyed .*", WHITE),
        (LINK, r"Click Here To Visit Orvanesoft", (255, 255, 0)),
        (TEXT, r"Your Name", BLACK),
        (TEXT, r"Your Email Address", BLACK),
        (TEXT, r"Friend's Name", BLACK),
        (TEXT, r"Friend's Email Address", BLACK),
    ])
    journey.press(journey.control(closing, PUSH_BUTTON, "Exit"))

    poor = [r for r in screen.results if r[4] < READABLE]
    for name, what, text, face, ratio in poor:
        print(f"FAIL: {name}: {what}, {text} on {face}, reads at {ratio:.2f} : 1", file=sys.stderr)
    if poor:
        raise Failure(f"{len(poor)} of {len(screen.results)} texts read below {READABLE} : 1")
    print(f"dark palette: {len(screen.results)} texts, the lowest at {min(r[4] for r in screen.results):.2f} : 1")


if __name__ == "__main__":
    try:
        run(int(sys.argv[1]), sys.argv[2])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        sys.exit(1)
