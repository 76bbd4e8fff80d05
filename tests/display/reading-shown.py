"""Prints what the showing reading window displays, one line each: the heading, the symbol
sentence and the interpretation (which may be empty), taken from its controls on the
accessibility bus (the labels' names, the text of the interpretation box), the way a screen
reader's review reads them."""
import sys

import pyatspi


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def find(root, predicate):
    return pyatspi.findDescendant(root, predicate, breadth_first=True)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.name != "Quenlith":
        continue
    for window in app:
        if window is None or not showing(window):
            continue
        symbols = find(window, lambda x: x and x.getRole() == pyatspi.ROLE_PANEL and x.name == "Sabian Symbols")
        interpretation = find(window, lambda x: x and x.getRole() == pyatspi.ROLE_TEXT and x.name == "Interpretation")
        if symbols is None or interpretation is None:
            continue
        labels = sorted((child for child in symbols if child.getRole() == pyatspi.ROLE_LABEL),
                        key=lambda x: x.queryComponent().getPosition(pyatspi.WINDOW_COORDS)[1])
        for line in [label.name for label in labels] + [text_of(interpretation)]:
            print(" ".join(line.split()))
        sys.exit(0)
sys.exit("no reading window is showing")
