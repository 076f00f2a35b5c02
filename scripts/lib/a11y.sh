# Sourced, after scripts/lib/display.sh, by scripts and tests that read the program over the
# accessibility bus (AT-SPI). Bash only.
#
#   source scripts/lib/display.sh; source scripts/lib/a11y.sh
#   display_start openbox
#   a11y_start DIR            a private session bus, the accessibility bus and its registry for the
#                             display in DISPLAY; DIR holds their logs
#
# a11y_start exports DBUS_SESSION_BUS_ADDRESS and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so a Qt
# program started afterwards registers itself on the bus. The bus launcher publishes the
# accessibility bus's address on the root window (property AT_SPI_BUS); the registry is handed that
# address, but AT_SPI_BUS_ADDRESS is never exported: a Qt 6.4 program given it does not show up
# on the desktop. Each step waits for the previous one with a poll, not a fixed sleep. Every process
# started here is handed to display_track, so the display's exit trap ends it.

a11y_start() {
  local dir=$1 address
  mkdir -p "$dir"
  : "${DISPLAY:?a11y.sh: DISPLAY is not set}"
  # A session bus of our own: its address is printed once it listens.
  dbus-daemon --session --nofork --address="unix:path=$dir/session-bus" --print-address=3 \
    3>"$dir/session-bus.address" >"$dir/dbus.log" 2>&1 &
  display_track $!
  poll 10 test -s "$dir/session-bus.address" || {
    echo "a11y.sh: the session bus did not start" >&2
    return 2
  }
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/session-bus.address")
  unset AT_SPI_BUS_ADDRESS

  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$dir/bus-launcher.log" 2>&1 &
  display_track $!
  poll 10 sh -c 'xprop -root AT_SPI_BUS | grep -q unix:' || {
    echo "a11y.sh: the accessibility bus did not start" >&2
    return 2
  }
  address=$(xprop -root AT_SPI_BUS | sed -n 's/^AT_SPI_BUS(STRING) = "\(.*\)"$/\1/p')
  AT_SPI_BUS_ADDRESS=$address /usr/libexec/at-spi2-registryd >"$dir/registryd.log" 2>&1 &
  display_track $!
  # The registry is up once it owns its name on the accessibility bus.
  poll 10 sh -c "dbus-send --bus='$address' --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry \
    | grep -q 'boolean true'" || {
    echo "a11y.sh: the accessibility registry did not start" >&2
    return 2
  }
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
