#!/usr/bin/env bash
# Drives the running program on a virtual display under a window manager, at 1024 x 768 and at
# 800 x 600, with keys and clicks sent through the window system as a user's keyboard and mouse
# send them:
#  - Escape on the progress box stops "All Iterations" (all-slack, 21,062 tableaus: a run long enough
#    on any machine, where a shorter one may end before the key arrives) and a printout;
#  - a path typed at once after answering "Do you wish to save data?" (in three classes) and the
#    "Retry?" after a file of another class (in two classes) reaches the file dialog whole;
#  - a double-click on a file as soon as the Open dialog is drawn opens it (in three classes).
# Passes, saying why, when the display server, the window manager or xdotool is missing.
# Usage: drive_program.sh PROGRAM DATA_FOLDER [SIZE...], a size as 1024x768 (the default: both)
set -u
program=$1
data=$2
shift 2
sizes=("$@")
[ ${#sizes[@]} -gt 0 ] || sizes=(1024x768 800x600)
for tool in Xvfb openbox xdotool xprop convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "Skipped: $tool is not installed (tools/deps.sh installs it)"
    exit 0
  fi
done

work=$(mktemp -d)
xvfb_pid= wm_pid= prog_pid=
failures=0
stop_program() {
  if [ -n "$prog_pid" ]; then kill "$prog_pid" 2>/dev/null; wait "$prog_pid" 2>/dev/null; fi
  prog_pid=
}
stop_display() {
  stop_program
  if [ -n "$wm_pid" ]; then kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; fi
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; fi
  wm_pid= xvfb_pid=
}
trap 'stop_display; rm -rf "$work"' EXIT

fail() {
  echo "FAILED at ${width}x${height}: $*"
  failures=$((failures + 1))
  if [ -n "${DISPLAY:-}" ]; then
    xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | sed 's/^/  window: /'
    local shot=${TMPDIR:-/tmp}/quon-desktop-$$-$failures.png
    import -window root "$shot" 2>/dev/null && echo "  screen: $shot"
  fi
}

# The id of a visible window whose title matches, waiting up to $2 seconds (default 60).
wait_window() {
  local id
  for _ in $(seq 1 $((${2:-60} * 10))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | tail -1)
    if [ -n "$id" ]; then
      echo "$id"
      return 0
    fi
    sleep 0.1
  done
  return 1
}
# Waits up to $2 seconds (default 60) for a window to be gone from the screen.
wait_gone() {
  for _ in $(seq 1 $((${2:-60} * 10))); do
    xdotool search --onlyvisible --name . 2>/dev/null | grep -qx "$1" || return 0
    sleep 0.1
  done
  return 1
}
# Waits until a window shows what it was drawn with, not a blank area.
wait_drawn() {
  for _ in $(seq 1 200); do
    colours=$(import -window "$1" png:- 2>/dev/null | convert png:- -format %k info: 2>/dev/null)
    [ "${colours:-0}" -gt 16 ] && return 0
    sleep 0.1
  done
  return 1
}
# Where a control lies on each logical screen (the program's window fills the display, without a
# title bar, at its top left corner).
place() {
  case "$1@$width" in
  title@1024) echo 308 57 ;; # the input screen's problem title
  title@800) echo 268 50 ;;
  output@1024) echo 513 395 ;; # Go To Output Screen
  output@800) echo 401 328 ;;
  all@1024) echo 508 166 ;; # All Iterations
  all@800) echo 396 166 ;;
  print@1024) echo 664 166 ;; # Write to Printer
  print@800) echo 552 166 ;;
  esac
}
click_on() {
  xdotool mousemove $(place "$1")
  xdotool click 1
}

# Starts the program and leaves it at the MAIN menu.
start_program() {
  stop_program
  env -u QT_QPA_PLATFORM HOME="$work" "$program" >>"$work/program.log" 2>&1 &
  prog_pid=$!
  local start
  start=$(wait_window '^QUON$') || { fail "the start-up screen did not come"; return 1; }
  xdotool windowactivate --sync "$start" 2>/dev/null
  sleep 0.5
  xdotool key Return
  sleep 1
}
# From the MAIN menu: class letter, then "Select Existing File" and a typed path.
open_file() {
  xdotool key "$1"
  sleep 1
  xdotool key Down
  wait_window '^Open$' >/dev/null || { fail "no Open dialog for class $1"; return 1; }
  sleep 0.3
  xdotool type --delay 15 "$2"
  xdotool key Return
  wait_window "^QUON .*$(basename "$2")\$" >/dev/null || { fail "$2 was not opened"; return 1; }
  sleep 1
}

# "All Iterations" with the given method letter of the Iterations menu; Escape on its progress.
escape_stops_the_run() {
  start_program || return
  open_file l "$1" || return
  xdotool key alt+s
  sleep 1.5
  for k in s Right i "$2"; do
    xdotool key "$k"
    sleep 0.5
  done
  sleep 1.5
  click_on output
  sleep 3
  click_on all
  local box
  box=$(wait_window '^All Iterations$') || { fail "no progress for All Iterations on $1"; return; }
  sleep 0.6
  xdotool key Escape
  wait_gone "$box" 30 || { fail "Escape did not stop All Iterations on $1"; return; }
  # A cancelled run says nothing; a run that went on to its end says so in a box.
  sleep 1
  local told
  told=$(xdotool search --onlyvisible --name . getwindowname %@ 2>/dev/null | grep -v -e '^QUON' -e '^Openbox$')
  if [ -n "$told" ]; then
    fail "the run on $1 went on to its end after Escape: $told"
    return
  fi
  if [ "${3:-}" = print ]; then
    click_on print
    # A printout of so many pages asks first; y prints it.
    box=$(wait_window '^Print$') || { fail "no question before the printout"; return; }
    sleep 0.3
    xdotool key y
    wait_gone "$box" 30 || { fail "y did not answer the question before the printout"; return; }
    box=$(wait_window '^Print$') || { fail "no progress for the printout"; return; }
    sleep 0.6
    xdotool key Escape
    wait_gone "$box" 30 || { fail "Escape did not stop the printout"; return; }
    wait_window '^Print$' 30 >/dev/null || fail "the cancelled printout said nothing"
    xdotool key Return
  fi
  echo "ok ${width}x${height}: Escape stops All Iterations ($2) on $(basename "$1") ${3:-}"
}

# After a change, MAIN Menu asks "Do you wish to save data?"; y and a path typed at once.
saved_after_the_question() {
  local class=$1 file=$2 out=$work/saved/$1-${width}.txt
  start_program || return
  open_file "$class" "$file" || return
  click_on title
  xdotool key End type x
  xdotool key alt+m
  wait_window '^Save\?$' >/dev/null || { fail "no save question (class $class)"; return; }
  xdotool key y type --delay 10 "$out"
  xdotool key Return
  for _ in $(seq 1 300); do
    [ -s "$out" ] && break
    sleep 0.1
  done
  [ -s "$out" ] || { fail "the path typed after y was not saved (class $class)"; return; }
  echo "ok ${width}x${height}: saved as typed after the question (class $class)"
}

# A file of another class, "Retry?", y and the right file's path typed at once.
retried_with_the_path_typed() {
  local class=$1 right=$2
  start_program || return
  xdotool key "$class"
  sleep 1
  xdotool key Down
  wait_window '^Open$' >/dev/null || { fail "no Open dialog (class $class)"; return; }
  sleep 0.3
  xdotool type --delay 15 "$data/lp-degenerate-100-slow.txt"
  xdotool key Return
  wait_window 'Warning' >/dev/null || { fail "no Retry? question (class $class)"; return; }
  xdotool key y type --delay 10 "$right"
  xdotool key Return
  wait_window "^QUON .*$(basename "$right")\$" >/dev/null || { fail "the path typed after Retry? was not opened (class $class)"; return; }
  echo "ok ${width}x${height}: opened as typed after Retry? (class $class)"
}

# The Open dialog comes up in the folder of the file opened last; a double-click on its one
# file as soon as the dialog is drawn opens it.
double_click_at_once() {
  local class=$1 file=$2
  start_program || return
  open_file "$class" "$file" || return
  xdotool key alt+m
  sleep 1.5
  xdotool key "$class"
  sleep 1
  xdotool key Down
  local dialog
  dialog=$(wait_window '^Open$') || { fail "no Open dialog (class $class)"; return; }
  wait_drawn "$dialog" || { fail "the Open dialog was never drawn"; return; }
  sleep 0.15
  xdotool mousemove --window "$dialog" 160 70 # the first file of the list
  xdotool click --repeat 2 --delay 120 1
  wait_gone "$dialog" 30 || { fail "a double-click at once on $(basename "$file") did not open it"; return; }
  wait_window "^QUON .*$(basename "$file")\$" 30 >/dev/null || { fail "$(basename "$file") was not opened"; return; }
  echo "ok ${width}x${height}: a double-click at once opens the file (class $class)"
}

mkdir -p "$work/saved"
for f in "$data/lp-degenerate-100-slow.txt" "$data/numbers2/lp-degenerate-scaled-21062-tableaus.txt" \
  "$data/desktop/transport-2x2.txt" "$data/desktop/game-large-payoffs.txt"; do
  mkdir -p "$work/one/$(basename "$f" .txt)"
  cp "$f" "$work/one/$(basename "$f" .txt)/"
done
one() { echo "$work/one/$1/$1.txt"; }

for size in "${sizes[@]}"; do
  width=${size%x*}
  height=${size#*x}
  exec 5>"$work/display"
  Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 5>&-
  for _ in $(seq 1 300); do
    [ -s "$work/display" ] && break
    sleep 0.1
  done
  export DISPLAY=:$(head -1 "$work/display")
  : >"$work/display"
  openbox >"$work/openbox.log" 2>&1 &
  wm_pid=$!
  for _ in $(seq 1 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.1
  done

  escape_stops_the_run "$(one lp-degenerate-scaled-21062-tableaus)" a print
  saved_after_the_question l "$(one lp-degenerate-100-slow)"
  saved_after_the_question t "$(one transport-2x2)"
  saved_after_the_question z "$(one game-large-payoffs)"
  retried_with_the_path_typed t "$(one transport-2x2)"
  retried_with_the_path_typed z "$(one game-large-payoffs)"
  double_click_at_once l "$(one lp-degenerate-100-slow)"
  double_click_at_once t "$(one transport-2x2)"
  double_click_at_once z "$(one game-large-payoffs)"
  stop_display
done

if [ "$failures" -gt 0 ]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "every check passed"
