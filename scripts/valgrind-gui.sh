#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test of the window once under valgrind's memcheck. Slow, so not part of test.sh.
# Uses build-rob (gcc, RelWithDebInfo, no sanitizers: valgrind and ASan do not mix) and runs each
# test as ctest would, with its environment and working folder. Fails on any memory error and
# on any definitely lost block; a log per test goes to build-rob/valgrind/.
#   valgrind-gui.sh [REGEX]    default: the tests named gui.* and robustness.gui*
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh --all

regex=${1:-'^(gui\.|robustness\.gui)'}
cmake --preset valgrind >/dev/null
cmake --build --preset valgrind -j "${JOBS:-$(nproc)}"
mkdir -p build-rob/valgrind

# name, working folder, environment and command of each test, one field a line.
mapfile -t lines < <(ctest --test-dir build-rob --show-only=json-v1 -R "$regex" | python3 -c '
import json, sys
for t in json.load(sys.stdin)["tests"]:
    props = {p["name"]: p["value"] for p in t.get("properties", [])}
    print(t["name"])
    print(props.get("WORKING_DIRECTORY", "."))
    print("\x1f".join(props.get("ENVIRONMENT", [])))
    print("\x1f".join(t["command"]))
')
[[ ${#lines[@]} -gt 0 ]] || { echo "no test matches $regex" >&2; exit 1; }

status=0
for ((i = 0; i < ${#lines[@]}; i += 4)); do
    name=${lines[i]} dir=${lines[i + 1]}
    IFS=$'\x1f' read -r -a env <<<"${lines[i + 2]}"
    IFS=$'\x1f' read -r -a cmd <<<"${lines[i + 3]}"
    log=$PWD/build-rob/valgrind/$name.log
    # PCRE2's JIT code, which QRegularExpression runs, makes memcheck report uninitialised
    # values that are not: the interpreter gives the same matches. Qt Test's watchdog ends a
    # test function after five minutes, which the slow run outlasts.
    if (cd "$dir" && env QT_ENABLE_REGEXP_JIT=0 QTEST_FUNCTION_TIMEOUT=3600000 "${env[@]}" valgrind --tool=memcheck --error-exitcode=99 \
        --leak-check=full --show-leak-kinds=definite --errors-for-leak-kinds=definite \
        --log-file="$log" "${cmd[@]}" >"$log.out" 2>&1); then
        result=clean
    else
        result="FAILED (exit $?)"
        status=1
    fi
    echo "$name: $result, $(grep -h 'ERROR SUMMARY' "$log" | tail -n 1 | sed 's/^==[0-9]*== //')"
done
exit "$status"
