# Sourced by every script that starts programs for the tests, so that what they see does not depend
# on the caller's environment: a login shell, a CI runner, or `env -i` in a clean root where
# XDG_RUNTIME_DIR and the session's settings are missing. Bash only.
#
#   source scripts/lib/environment.sh
#   environment_pin               the locale and the keymap, exported for the programs started
#                                 afterwards (below)
#   environment_runtime_dir DIR   makes DIR (mode 0700) and exports it as XDG_RUNTIME_DIR, the
#                                 private folder that Wayland compositors and clients, D-Bus and Qt
#                                 put their sockets in and refuse to run without
#   environment_wine PREFIX       exports what every wine run takes: WINEPREFIX=PREFIX, WINEDEBUG=-all
#                                 (quiet), and WINEDLLOVERRIDES: no Mono or Gecko installer prompts
#                                 in a new prefix, and no menu entries on the Linux desktop for what
#                                 an installer puts in the Start menu
#
# environment_pin exports
#   LC_ALL=C.UTF-8, LANGUAGE unset   the decimal point in numbers, messages in English, UTF-8 text
#   XKB_DEFAULT_RULES=evdev, XKB_DEFAULT_MODEL=pc105, XKB_DEFAULT_LAYOUT=us, XKB_DEFAULT_VARIANT and
#   XKB_DEFAULT_OPTIONS unset        the keymap a compositor compiles for its keyboard (libxkbcommon
#                                    reads these), the same as Xvfb's own, so that a key typed by
#                                    xdotool on the Xvfb means the same key to the compositor

environment_pin() {
  export LC_ALL=C.UTF-8
  unset LANGUAGE
  export XKB_DEFAULT_RULES=evdev XKB_DEFAULT_MODEL=pc105 XKB_DEFAULT_LAYOUT=us
  unset XKB_DEFAULT_VARIANT XKB_DEFAULT_OPTIONS
}

environment_runtime_dir() {
  mkdir -p "$1"
  chmod 700 "$1"
  export XDG_RUNTIME_DIR=$1
}

environment_wine() {
  export WINEPREFIX=$1 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
}
