"""What the program's showing windows offer a screen reader, by the first argument:
  focused  the control that has the keyboard ("ROLE_PUSH_BUTTON Back": the role by its constant,
           whose name does not change between AT-SPI releases), or nothing;
  texts    the names of their labels and links, one a line, as a review reads them;
  top      the name of the one of them that stands highest on the screen (leftmost of those)."""
import sys

import pyatspi

TEXT_ROLES = {pyatspi.ROLE_LABEL, pyatspi.ROLE_LINK, pyatspi.ROLE_STATIC}


def showing(node):
    return node is not None and node.getState().contains(pyatspi.STATE_SHOWING)


def focused(window):
    node = pyatspi.findDescendant(window, lambda x: x and x.getState().contains(pyatspi.STATE_FOCUSED))
    if node is not None:
        print(pyatspi.Role(node.getRole()), node.name)


def texts(window):
    for node in pyatspi.findAllDescendants(window, lambda x: x and x.getRole() in TEXT_ROLES):
        if node.name and showing(node):
            print(node.name.replace("\n", " "))


def top(window):
    def place(node):
        extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        return (extents.y, extents.x)
    nodes = [node for node in pyatspi.findAllDescendants(window, lambda x: x and x.getRole() in TEXT_ROLES)
             if node.name and showing(node)]
    if nodes:
        print(min(nodes, key=place).name.replace("\n", " "))


report = {"focused": focused, "texts": texts, "top": top}[sys.argv[1]]
for app in pyatspi.Registry.getDesktop(0):
    if app is not None and app.name == "Quenlith":
        for window in app:
            if showing(window):
                report(window)
