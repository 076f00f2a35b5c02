# Sourced, after scripts/lib/display.sh, by scripts and tests that need a Wayland compositor. Bash
# only.
#
#   source scripts/lib/display.sh; source scripts/lib/wayland.sh
#   wayland_start [SIZE]        weston, which draws no frames (Qt draws its own); SIZE: WIDTHxHEIGHT,
#                               default 1280x1024
#   wayland_start_sway [SIZE]   sway, a compositor that draws the windows' frames itself
#
# Each starts the compositor with its X11 back-end inside a private Xvfb of the same size (from
# display_start), so that screenshots of the Xvfb root show what the compositor draws and xdotool
# input on the Xvfb reaches the Wayland clients, and returns once the compositor's socket accepts
# clients. It then exports, for the programs started afterwards:
#   WAYLAND_DISPLAY, XDG_RUNTIME_DIR   the compositor
#   QT_QPA_PLATFORM=wayland            Qt's Wayland plugin, never a fall-back to X11
#   WAYLAND_INPUT_DISPLAY              the Xvfb, for xdotool and screenshots
# and unsets DISPLAY, so nothing reaches X11 by mistake. The compositor's log is in $display_dir.
# The compositor is handed to display_track, so the display's exit trap ends it.

# display_dir, the scratch folder, is display.sh's.
# shellcheck disable=SC2154

# Starts the Xvfb the compositor draws into.
wayland_display() {
  display_start none "${1}x24" || return 2
  export WAYLAND_INPUT_DISPLAY=$DISPLAY
}

# Sets wayland_socket to the name of the first compositor socket in XDG_RUNTIME_DIR; fails if none.
wayland_find_socket() {
  wayland_socket=$(find "$XDG_RUNTIME_DIR" -maxdepth 1 -type s -name 'wayland-*' -printf '%f\n' | head -n 1)
  [ -n "$wayland_socket" ]
}

# Waits up to 10 s for the compositor's socket; prints its name.
wayland_wait_socket() {
  if poll 10 wayland_find_socket; then
    echo "$wayland_socket"
    return 0
  fi
  echo "wayland.sh: the compositor did not start:" >&2
  cat "$1" >&2
  return 2
}

wayland_start() {
  local size=${1:-1280x1024} socket=wayland-tarvenic
  wayland_display "$size" || return 2
  # Weston 10 spells its back-ends as module files; later versions take these names too. --debug
  # offers its debug protocol: `weston-debug scene-graph` lists each window with its PID and place.
  weston --backend=x11-backend.so --use-pixman --idle-time=0 --debug --width="${size%x*}" \
    --height="${size#*x}" --socket="$socket" --log="$display_dir/weston.log" >/dev/null 2>&1 &
  display_track $!
  wayland_wait_socket "$display_dir/weston.log" >/dev/null || return 2
  # The socket exists a moment before weston listens on it; it says so in its log.
  poll 10 grep -q 'launching' "$display_dir/weston.log" || true
  export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
  unset DISPLAY
}

# sway refuses to run as root; as root it runs as nobody. sway keeps the keymap it hands its clients
# in POSIX shared memory, a file in /dev/shm: where nobody cannot write there, as in a chroot whose
# /dev/shm is root's plain folder rather than the usual tmpfs open to all, the clients get no keymap
# (Qt: "unknown keymap format: 0") and no key. sway then keeps the one right that it lacks: to pass
# over file permissions (CAP_DAC_OVERRIDE), never the right to become root again.
wayland_start_sway() {
  local size=${1:-1280x1024} socket as_user=()
  wayland_display "$size" || return 2
  printf 'output * bg #336699 solid_color\n' >"$display_dir/sway.config"
  if [ "$(id -u)" -eq 0 ]; then
    chmod 755 "$display_dir"
    chown nobody "$XDG_RUNTIME_DIR" "$display_dir/sway.config"
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    if ! "${as_user[@]}" test -d /dev/shm -a -w /dev/shm; then
      as_user+=(--inh-caps=+dac_override --ambient-caps=+dac_override)
    fi
  fi
  WLR_BACKENDS=x11 WLR_RENDERER=pixman WLR_LIBINPUT_NO_DEVICES=1 \
    "${as_user[@]}" sway -c "$display_dir/sway.config" >"$display_dir/sway.log" 2>&1 &
  display_track $!
  socket=$(wayland_wait_socket "$display_dir/sway.log") || return 2
  export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland
  unset DISPLAY
}
