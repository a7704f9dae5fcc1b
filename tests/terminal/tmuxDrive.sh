# Helpers for driving a program in a real terminal through tmux at 80 x 28 (or 80 x $tmuxRows),
# as a person would. Source this file; it needs $work (a scratch directory).

tmuxRun=0
T="tmux -L decaytest$$-0"

# tmuxStart <dir> <command...>: runs the command in a new 80 x 28 terminal in dir; the terminal
# modes before it go to $work/stty.before; when it ends, its exit status goes to $work/status and
# the terminal modes to $work/stty.
tmuxStart() {
  local dir=$1; shift
  rm -f "$work/status" "$work/stty"
  # A fresh server for every run: a server still shutting down must not take the new session.
  $T kill-server 2>/dev/null || true
  tmuxRun=$((tmuxRun + 1))
  T="tmux -L decaytest$$-$tmuxRun"
  # The shell around the program traps SIGINT (a trap, unlike an ignored signal, is not passed
  # on to the program), so that a Ctrl-C sent to the program does not end the shell too.
  {
    echo "trap ':' INT"
    printf 'cd %q || exit 1\n' "$dir"
    printf 'stty -a > %q\n' "$work/stty.before"
    printf 'TERM=xterm-256color'; printf ' %q' "$@"; echo
    printf 'echo $? > %q\n' "$work/status"
    printf 'stty -a > %q\n' "$work/stty"
    # With tmuxMarker set, a line printed after the program shows the colours it left behind.
    [ -z "${tmuxMarker:-}" ] || printf 'echo %q\n' "$tmuxMarker"
    echo 'sleep 60'
  } > "$work/run.sh"
  $T -f /dev/null new-session -d -x 80 -y "${tmuxRows:-28}" "bash $work/run.sh"
}

# tmuxScreen: the visible screen, trailing blanks removed.
tmuxScreen() { $T capture-pane -p | sed -e 's/[[:space:]]*$//'; }

# tmuxWaitFor <text>: waits up to 10 s until the screen shows the text.
tmuxWaitFor() {
  local i
  for i in $(seq 1 200); do
    if tmuxScreen | grep -qF -- "$1"; then return 0; fi
    sleep 0.05
  done
  echo "timed out waiting for: $1" >&2
  tmuxScreen >&2
  return 1
}

# tmuxWaitExit: waits up to 10 s for the program to end; prints its exit status.
tmuxWaitExit() {
  local i
  for i in $(seq 1 200); do
    if [ -s "$work/status" ] && [ -s "$work/stty" ]; then cat "$work/status"; return 0; fi
    sleep 0.05
  done
  echo "program did not end" >&2
  tmuxScreen >&2
  return 1
}

# tmuxTerminalRestored: the terminal is back in its normal line mode after the program.
tmuxTerminalRestored() {
  grep -qE '(^|[ ;])icanon' "$work/stty" && grep -qE '(^|[ ;])echo([ ;]|$)' "$work/stty"
}

# tmuxProgramPid: the process id of the program running in the terminal (the child of the shell
# that runs it).
tmuxProgramPid() {
  local shell stat pid comm state ppid rest
  shell=$($T display -p '#{pane_pid}')
  for stat in /proc/[0-9]*/stat; do
    read -r pid comm state ppid rest < "$stat" 2> /dev/null || continue
    if [ "$ppid" = "$shell" ]; then echo "$pid"; return 0; fi
  done
}

# tmuxModesRestored: the terminal modes after the program are those before it, every flag (the
# first line, speed and size, left out).
tmuxModesRestored() {
  diff <(tail -n +2 "$work/stty.before") <(tail -n +2 "$work/stty") >&2
}

# tmuxScreenRestored: after the program, the terminal shows its normal screen (not the alternate
# one), wraps at the last column, shows the cursor, and prints the marker line ($tmuxMarker) in
# the default colours (no colour or attribute sequence on it). Waits up to 2 s for the marker.
tmuxScreenRestored() {
  local i
  [ "$($T display -p '#{alternate_on} #{wrap_flag} #{cursor_flag}')" = "0 1 1" ] || return 1
  [ -n "${tmuxMarker:-}" ] || return 0
  for i in $(seq 1 40); do
    if $T capture-pane -p -e | grep -qx -- "$tmuxMarker"; then return 0; fi
    sleep 0.05
  done
  $T capture-pane -p -e | cat -v >&2
  return 1
}

tmuxStop() { $T kill-server 2>/dev/null || true; }
