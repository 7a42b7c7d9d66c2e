#!/usr/bin/env bash
# Runs velmo on a program nested LEVELS deep in one way, generated here together with the
# output that it must give, and compares: such inputs are too large to keep as files.
#
#   deep_nesting.sh VELMO KIND LEVELS
#
# KIND is one of: parentheses, unary_minus, negations, sums, calls, loops, conditionals,
# elseifs, type_arguments.
set -u

if (($# != 3)); then
  echo "usage: $0 VELMO KIND LEVELS" >&2
  exit 2
fi
velmo=$1
kind=$2
n=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# repeat TEXT COUNT: TEXT written COUNT times, nothing between.
repeat() {
  TEXT=$1 awk -v count="$2" 'BEGIN { t = ENVIRON["TEXT"]; for (i = 0; i < count; i++) printf "%s", t }'
}

header=$'function f takes nothing returns nothing\n'
footer=$'endfunction\n'
tab=$'\t'
{
  case $kind in
    parentheses)  # return ((((1))))
      printf '%s\treturn ' "$header"
      repeat '(' "$n"
      printf 1
      repeat ')' "$n"
      printf '\n%s' "$footer"
      ;;
    unary_minus)  # return ----1
      printf '%s\treturn ' "$header"
      repeat '-' "$n"
      printf '1\n%s' "$footer"
      ;;
    negations)  # return not not not true
      printf '%s\treturn ' "$header"
      repeat 'not ' "$n"
      printf 'true\n%s' "$footer"
      ;;
    sums)  # return 1+1+1+1: deep on the left
      printf '%s\treturn 1' "$header"
      repeat '+1' "$n"
      printf '\n%s' "$footer"
      ;;
    calls)  # return g(g(g(1)))
      printf '%s\treturn ' "$header"
      repeat 'g(' "$n"
      printf 1
      repeat ')' "$n"
      printf '\n%s' "$footer"
      ;;
    loops)
      printf '%s' "$header"
      repeat $'loop\n' "$n"
      repeat $'endloop\n' "$n"
      printf '%s' "$footer"
      ;;
    conditionals)
      printf '%s' "$header"
      repeat $'if true then\n' "$n"
      repeat $'endif\n' "$n"
      printf '%s' "$footer"
      ;;
    elseifs)
      printf '%sif false then\n' "$header"
      repeat $'elseif false then\n' "$n"
      printf 'endif\n%s' "$footer"
      ;;
    type_arguments)  # a struct template instantiated with List<List<...<integer>...>>
      printf 'struct Box<T>\n\tT item\nendstruct\n%s\tlocal Box<' "$header"
      repeat 'List<' "$n"
      printf integer
      repeat '>' "$((n + 1))"
      printf ' b\n%s' "$footer"
      ;;
    *)
      echo "$0: unknown kind '$kind'" >&2
      exit 2
      ;;
  esac
} >"$work/in"

{
  case $kind in
    parentheses)
      printf '%s\treturn 1\n%s' "$header" "$footer"
      ;;
    unary_minus)
      printf '%s\treturn ' "$header"
      repeat '- ' "$n"
      printf '1\n%s' "$footer"
      ;;
    negations)
      printf '%s\treturn ' "$header"
      repeat 'not ' "$n"
      printf 'true\n%s' "$footer"
      ;;
    sums)
      printf '%s\treturn ' "$header"
      repeat '(' "$n"
      printf 1
      repeat ' + 1)' "$n"
      printf '\n%s' "$footer"
      ;;
    calls)
      printf '%s\treturn ' "$header"
      repeat 'g(' "$n"
      printf 1
      repeat ')' "$n"
      printf '\n%s' "$footer"
      ;;
    loops)  # every statement of a block gets one tab, whatever its depth
      printf '%s' "$header"
      repeat "${tab}loop"$'\n' "$n"
      repeat $'endloop\n' "$n"
      printf '%s' "$footer"
      ;;
    conditionals)
      printf '%s' "$header"
      repeat "${tab}if true then"$'\n' "$n"
      repeat $'else\nendif\n' "$n"
      printf '%s' "$footer"
      ;;
    elseifs)
      printf '%s\tif false then\n' "$header"
      repeat $'elseif false then\n' "$n"
      printf 'else\nendif\n%s' "$footer"
      ;;
    type_arguments)
      printf 'struct Box_'
      repeat 'List_' "$n"
      printf 'integer\n\t'
      repeat 'List_' "$n"
      printf 'integer item\nendstruct\n%s\tlocal Box_' "$header"
      repeat 'List_' "$n"
      printf 'integer b\n%s' "$footer"
      ;;
  esac
  printf '\n'
} >"$work/expected"

"$velmo" <"$work/in" >"$work/out" 2>"$work/err"
code=$?

failed=0
if ((code != 0)); then
  echo "$kind x $n: exit status $code, expected 0"
  failed=1
fi
if [[ -s $work/err ]]; then
  echo "$kind x $n: unexpected standard error:"
  head -c 2000 "$work/err"
  failed=1
fi
if ! cmp "$work/expected" "$work/out"; then
  echo "$kind x $n: standard output differs ($(wc -c <"$work/out") bytes," \
    "$(wc -c <"$work/expected") expected); expected, then actual, around the first difference:"
  offset=$(cmp "$work/expected" "$work/out" 2>/dev/null | awk '{ print $5 + 0 }')
  for file in "$work/expected" "$work/out"; do
    tail -c "+$((offset > 40 ? offset - 40 : 1))" "$file" | head -c 120 | od -c | head -n 8
  done
  failed=1
fi
exit "$failed"
