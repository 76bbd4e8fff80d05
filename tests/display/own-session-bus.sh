# Sourced first by the tests that use a desktop's session bus: runs the whole script again
# inside a session bus of its own (dbus-run-session), so that the accessibility bus, the
# program and any screen reader meet there and never on the desktop's. Exits 77 without it.
if [[ -z "${QUENLITH_TEST_OWN_SESSION_BUS:-}" ]]; then
  command -v dbus-run-session >/dev/null || exit 77
  exec dbus-run-session -- env QUENLITH_TEST_OWN_SESSION_BUS=1 bash "$0" "$@"
fi
