# Sourced by scripts and tests that read the program over the accessibility bus (AT-SPI). Bash only.
#
#   source scripts/lib/a11y.sh
#   a11y_display_start [WM]   a virtual X server (and a window manager such as openbox) for scripts
#                             that do not source scripts/lib/display.sh; exports DISPLAY
#   a11y_start DIR            a private session bus, the accessibility bus and its registry for the
#                             display in DISPLAY; DIR holds their logs
#   a11y_stop                 ends everything started here, newest first
#
# a11y_start exports DBUS_SESSION_BUS_ADDRESS and QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1, so a Qt
# program started afterwards registers itself on the bus. The bus launcher publishes the
# accessibility bus's address on the root window (property AT_SPI_BUS); the registry is handed that
# address, but AT_SPI_BUS_ADDRESS is never exported: a Qt 6.4 program given it does not show up
# on the desktop. Each step waits for the previous one with a poll, not a fixed sleep.
#
# When display_track exists (scripts/lib/display.sh), every process is also handed to it, so the
# display's exit trap ends it; otherwise call a11y_stop yourself (e.g. from your own trap).

a11y_pids=()

a11y_track() {
  a11y_pids+=("$1")
  if declare -F display_track >/dev/null; then display_track "$1"; fi
}

a11y_stop() {
  local i
  for ((i = ${#a11y_pids[@]} - 1; i >= 0; i--)); do kill "${a11y_pids[i]}" 2>/dev/null || true; done
  for i in "${a11y_pids[@]}"; do wait "$i" 2>/dev/null || true; done
  a11y_pids=()
}

# Polls COMMAND every 50 ms for up to SECONDS seconds.
a11y_poll() {
  local seconds=$1 i
  shift
  for ((i = 0; i < seconds * 20; i++)); do
    "$@" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  return 1
}

a11y_display_start() {
  local wm=${1:-none} dir number=""
  dir=$(mktemp -d)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display-number" \
    >"$dir/xvfb.log" 2>&1 &
  a11y_track $!
  a11y_poll 10 grep -q '[0-9]' "$dir/display-number" || {
    echo "a11y.sh: Xvfb did not start" >&2
    return 2
  }
  number=$(tr -dc 0-9 <"$dir/display-number")
  rm -rf "$dir"
  export DISPLAY=":$number"
  unset QT_QPA_PLATFORM
  if [ "$wm" != none ]; then
    "$wm" >/dev/null 2>&1 &
    a11y_track $!
    a11y_poll 10 sh -c 'xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"' || {
      echo "a11y.sh: the window manager $wm did not start" >&2
      return 2
    }
  fi
}

a11y_start() {
  local dir=$1 address
  mkdir -p "$dir"
  : "${DISPLAY:?a11y.sh: DISPLAY is not set}"
  # A session bus of our own: its address is printed once it listens.
  dbus-daemon --session --nofork --address="unix:path=$dir/session-bus" --print-address=3 \
    3>"$dir/session-bus.address" >"$dir/dbus.log" 2>&1 &
  a11y_track $!
  a11y_poll 10 test -s "$dir/session-bus.address" || {
    echo "a11y.sh: the session bus did not start" >&2
    return 2
  }
  export DBUS_SESSION_BUS_ADDRESS
  DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$dir/session-bus.address")
  unset AT_SPI_BUS_ADDRESS

  /usr/libexec/at-spi-bus-launcher --launch-immediately --a11y=1 >"$dir/bus-launcher.log" 2>&1 &
  a11y_track $!
  a11y_poll 10 sh -c 'xprop -root AT_SPI_BUS | grep -q unix:' || {
    echo "a11y.sh: the accessibility bus did not start" >&2
    return 2
  }
  address=$(xprop -root AT_SPI_BUS | sed -n 's/^AT_SPI_BUS(STRING) = "\(.*\)"$/\1/p')
  AT_SPI_BUS_ADDRESS=$address /usr/libexec/at-spi2-registryd >"$dir/registryd.log" 2>&1 &
  a11y_track $!
  # The registry is up once it owns its name on the accessibility bus.
  a11y_poll 10 sh -c "dbus-send --bus='$address' --print-reply --dest=org.freedesktop.DBus \
    /org/freedesktop/DBus org.freedesktop.DBus.NameHasOwner string:org.a11y.atspi.Registry \
    | grep -q 'boolean true'" || {
    echo "a11y.sh: the accessibility registry did not start" >&2
    return 2
  }
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}
