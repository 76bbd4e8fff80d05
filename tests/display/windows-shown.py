"""Prints the program's windows that are showing, one line each: the role as assistive
technology sees it, by its constant, then the caption ("ROLE_FRAME Quenlith v1.15")."""
import pyatspi

for app in pyatspi.Registry.getDesktop(0):
    if app is None or app.name != "Quenlith":
        continue
    for window in app:
        if window is not None and window.getState().contains(pyatspi.STATE_SHOWING):
            print(pyatspi.Role(window.getRole()), window.name)
