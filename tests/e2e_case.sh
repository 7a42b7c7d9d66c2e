#!/usr/bin/env bash
# Runs one end-to-end case of velmo and compares what it does with what the case expects.
#
#   e2e_case.sh VELMO CASE
#
# CASE is a path without extension: CASE.in is fed to standard input, and standard output,
# standard error and the exit status are compared byte for byte with CASE.out, CASE.err and
# CASE.code. A CASE.in that is a directory is given to velmo as a directory.
#
# CASE.invoke, when present, changes how velmo is started, one setting a line:
#   args WORDS     command-line arguments
#   argv0 TEXT     the program name that velmo is started under (empty when TEXT is left out)
#   symlink NAME   start velmo through a symbolic link called NAME
#   stdout FILE    standard output goes to FILE (such as /dev/full), or is closed when FILE is
#                  "closed", and is not compared
#
# With VELMO_UPDATE=1 in the environment the expected files are rewritten from the run instead,
# so that a change of output is reviewed as a diff.
set -uo pipefail

if (($# != 2)); then
  echo "usage: $0 VELMO CASE" >&2
  exit 2
fi
velmo=$(realpath "$1")
case_path=$2
name=$(basename "$case_path")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

args=()
argv0=
set_argv0=0
symlink=
stdout_file=
if [[ -f $case_path.invoke ]]; then
  while IFS= read -r line || [[ -n $line ]]; do
    key=${line%% *}
    value=${line#"$key"}
    value=${value# }
    case $key in
      args) read -r -a args <<<"$value" ;;
      argv0) argv0=$value set_argv0=1 ;;
      symlink) symlink=$value ;;
      stdout) stdout_file=$value ;;
      '') ;;
      *)
        echo "$name.invoke: unknown setting '$key'" >&2
        exit 2
        ;;
    esac
  done <"$case_path.invoke"
fi

program=$velmo
if [[ -n $symlink ]]; then
  program=$work/$symlink
  ln -s "$velmo" "$program"
fi
actual_out=${stdout_file:-$work/out}

start() {
  if ((set_argv0)); then
    exec -a "$argv0" "$program" "${args[@]}"
  else
    exec "$program" "${args[@]}"
  fi
}
if [[ $stdout_file == closed ]]; then
  (start) <"$case_path.in" >&- 2>"$work/err"
else
  (start) <"$case_path.in" >"$actual_out" 2>"$work/err"
fi
code=$?

if [[ ${VELMO_UPDATE:-} == 1 ]]; then
  [[ -z $stdout_file ]] && cp "$work/out" "$case_path.out"
  cp "$work/err" "$case_path.err"
  echo "$code" >"$case_path.code"
  echo "$name: expected files rewritten"
  exit 0
fi

failed=0
compare() {  # compare WHAT EXPECTED ACTUAL
  if [[ ! -e $2 ]]; then
    echo "$name: $(basename "$2") is missing"
    failed=1
  elif ! cmp -s "$2" "$3"; then
    echo "$name: $1 differs from $(basename "$2"):"
    diff -u --text --label expected --label actual "$2" "$3" | head -n 60
    failed=1
  fi
}
[[ -z $stdout_file ]] && compare "standard output" "$case_path.out" "$work/out"
compare "standard error" "$case_path.err" "$work/err"
echo "$code" >"$work/code"
compare "exit status" "$case_path.code" "$work/code"
exit "$failed"
