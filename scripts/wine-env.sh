# The project's Wine test bed. Sourced (bash) by wine-run and run-wizard.sh;
# everything it makes lives under the build folder, nothing in the user's
# home.
#
#   QM_BUILD_DIR  build folder (default: <repo>/build)
#   QM_WINE_DIR   Wine state: prefix, drive folders (default: $QM_BUILD_DIR/wine)
#   WINEARCH      win32 selects a 32-bit prefix of its own (prefix-win32);
#                 anything else the default 64-bit one (prefix), in which
#                 IsWow64Process answers TRUE for the 32-bit wizard.

qm_repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export QM_BUILD_DIR=${QM_BUILD_DIR:-$qm_repo/build}
export QM_WINE_DIR=${QM_WINE_DIR:-$QM_BUILD_DIR/wine}

if [[ ${WINEARCH:-} == win32 ]]; then
  export WINEPREFIX=$QM_WINE_DIR/prefix-win32
else
  unset WINEARCH
  export WINEPREFIX=$QM_WINE_DIR/prefix
fi
# The ANSI code page follows the locale: zh_CN.UTF-8 gives 936 (GBK), the
# code page of every text and path the wizard hands to the A calls.
export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
# Quiet, but for the few messages Wine meant for users (a missing display
# driver, say). Set it to e.g. +seh,+msgbox to see more of a failing run.
export WINEDEBUG=${WINEDEBUG:--all,err+winediag}
# No Mono/Gecko install prompts, and no menu entries written into $HOME for
# the shortcuts the wizard makes.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

qm_wine_loader() {  # the loader for the prefix's own tools
  if [[ ${WINEARCH:-} == win32 ]]; then echo /usr/lib/wine/wine; else echo /usr/lib/wine/wine64; fi
}

# Creates the prefix once; later calls (also concurrent ones) reuse it.
qm_wine_prefix() {
  mkdir -p "$QM_WINE_DIR"
  (
    flock 9
    [[ -f $WINEPREFIX/.qm-ready ]] && exit 0
    echo "wine-env: creating $WINEPREFIX (once; minutes where 32-bit code is emulated)" >&2
    rm -rf "$WINEPREFIX"
    local loader started=$SECONDS
    loader=$(qm_wine_loader)
    DISPLAY= "$loader" wineboot --init >/dev/null 2>&1
    # Wine has no 微软雅黑, and GDI+ finds a font only by a name it knows:
    # the wizard's font names go to WenQuanYi Micro Hei, which has the glyphs.
    local face
    for face in 微软雅黑 "Microsoft YaHei"; do
      DISPLAY= "$loader" reg add 'HKCU\Software\Wine\Fonts\Replacements' \
        /v "$face" /d "WenQuanYi Micro Hei" /f >/dev/null 2>&1
    done
    # A crash ends the program within seconds: Wine's debugger (winedbg
    # --auto) would otherwise hold it behind a crash dialog nobody closes.
    # Its "wine: Unhandled ..." line goes to stderr; the full report only
    # where stdin is a terminal (the program then has a console to print to).
    DISPLAY= "$loader" reg add 'HKCU\Software\Wine\WineDbg' \
      /v ShowCrashDialog /t REG_DWORD /d 0 /f >/dev/null 2>&1
    wineserver -w
    qm_wine_shell_folders
    [[ -f $WINEPREFIX/system.reg ]] || { echo "wine-env: wineboot failed" >&2; exit 1; }
    touch "$WINEPREFIX/.qm-ready"
    echo "wine-env: prefix ready after $((SECONDS - started)) s" >&2
  ) 9>"$WINEPREFIX.lock"
}

# The profile's folders as real folders inside the prefix: Wine links some to
# the user's home. The desktop and Start menu are where the wizard puts its
# shortcuts and a test looks for them.
qm_wine_shell_folders() {
  local profile folder
  profile=$WINEPREFIX/drive_c/users/$(id -un)
  for folder in "$profile"/*; do
    if [[ -L $folder ]]; then rm -f "$folder" && mkdir "$folder"; fi
  done
  mkdir -p "$profile/Desktop" "$profile/AppData/Roaming/Microsoft/Windows/Start Menu/Programs"
}

# Points drive D: at a folder of the caller's (created if missing).
qm_map_drive_d() {
  mkdir -p "$1"
  ln -sfn "$(cd "$1" && pwd)" "$WINEPREFIX/dosdevices/d:"
}

# Starts a private Xvfb and exports its DISPLAY; qm_stop_xvfb ends it.
qm_start_xvfb() {
  local fifo
  fifo=$(mktemp -u) && mkfifo "$fifo"
  Xvfb -displayfd 7 -screen 0 1280x800x24 -nolisten tcp 7>"$fifo" >/dev/null 2>&1 &
  QM_XVFB_PID=$!
  local n
  read -r -t 30 n <"$fifo" || n=
  rm -f "$fifo"
  [[ -n $n ]] || { echo "wine-env: Xvfb did not start" >&2; return 1; }
  export DISPLAY=:$n
}

qm_stop_xvfb() {
  [[ -n ${QM_XVFB_PID:-} ]] || return 0
  kill "$QM_XVFB_PID" 2>/dev/null
  wait "$QM_XVFB_PID" 2>/dev/null
  QM_XVFB_PID=
}

# Whether this machine runs 32-bit x86 code natively (scripts/runs-i386-natively).
qm_i386_native() {
  "$qm_repo/scripts/runs-i386-natively"
}
