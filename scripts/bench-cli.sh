#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Compares pelvoro-lookup with Debian's libcangjie_cli (package libcangjie2-dev-tools), whole
# process, in one hyperfine run: the same exact code (AB, as text and as JSON, and ONF), and for
# an ordered-code query the nearest query libcangjie_cli takes (a wildcard between two letters),
# and the exact code once more from a build with the C++ runtime linked in
# (PELVORO_STATIC_CXX_RUNTIME, in build-bench-static).
# Prints the ratios of the medians. A second run times --char: one character, which builds the
# index by character, and 43,690 characters (the longest text of three-byte characters that one
# argument can hold), against the exact code of the first. A third run times the modes that read
# the details file (Cangjie 5, the HKSCS set, a quick code, a wildcard) against the default
# query ab and libcangjie_cli ab, side by side; a fourth --char of one character and of 1,000
# against ab; and a fifth 10,000 codes answered through `-` in one process against 10,000 runs of
# libcangjie_cli for the same codes (BATCH_RUNS, default 3, runs of the first; one of the second).
#   bench-cli.sh [OUT_DIR]     results go to OUT_DIR (default build-bench/results)
# RUNS (default 1000) and CHAR_RUNS (default 100) set the sample sizes, JOBS the build's jobs.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
out="${1:-$root/build-bench/results}"
mkdir -p "$out"
cd "$root"
scripts/install-deps.sh --all

cmake --preset bench >/dev/null
cmake --build --preset bench -j "${JOBS:-$(nproc)}" --target pelvoro-lookup
lookup="$root/build-bench/src/cli/pelvoro-lookup"
cmake --preset bench-static >/dev/null
cmake --build --preset bench-static -j "${JOBS:-$(nproc)}" --target pelvoro-lookup
static="$root/build-bench-static/src/cli/pelvoro-lookup"

# Both tools answer from their own data: pelvoro-lookup from SupportFile_CJ3.txt in the current
# folder, libcangjie_cli from its installed database. Check that both know the characters.
cd "$root/data"
for tool in "$lookup" "$static"; do
    "$tool" --json ONF | grep -q '"char":"你"' || { echo "$tool does not answer ONF" >&2; exit 1; }
done
libcangjie_cli onf | grep -q '你' || { echo "libcangjie_cli does not answer onf" >&2; exit 1; }

hyperfine -N --warmup 50 --runs "${RUNS:-1000}" --export-json "$out/cli.json" \
    -n "pelvoro-lookup ONF" "$lookup ONF" \
    -n "libcangjie_cli onf" "libcangjie_cli onf" \
    -n "pelvoro-lookup ab" "$lookup ab" \
    -n "pelvoro-lookup --json ab" "$lookup --json ab" \
    -n "libcangjie_cli ab" "libcangjie_cli ab" \
    -n "pelvoro-lookup ONF (static C++ runtime)" "$static ONF" \
    -n "pelvoro-lookup AC" "$lookup AC" \
    -n "libcangjie_cli a*c" "libcangjie_cli a*c"

# The table's characters in table order, repeated up to 43,690 of them. The text is too long
# for hyperfine's own command line, so bash reads it from a file and execs pelvoro-lookup; the
# same with one character shows what bash adds.
python3 -c '
import sys
chars = [line[:2].decode("cp950") for line in open("SupportFile_CJ3.txt", "rb")]
sys.stdout.write("".join(chars[k % len(chars)] for k in range(43690)))' >"$out/char-text.txt"
printf '倉' >"$out/char-one.txt"
via_bash="bash -c 'exec \"\$0\" --char \"\$(<\"\$1\")\"' $lookup"
# One answer a character: its first line; the second, for reading, begins with a tab.
[[ $(eval "$via_bash" "$out/char-text.txt" | grep -vc $'^\t') -eq 43690 ]] ||
    { echo "--char does not answer 43,690 lines" >&2; exit 1; }
hyperfine -N --warmup 10 --runs "${CHAR_RUNS:-100}" --export-json "$out/cli-char.json" \
    -n "pelvoro-lookup OIAR" "$lookup OIAR" \
    -n "pelvoro-lookup --char 倉" "$lookup --char 倉" \
    -n "bash, pelvoro-lookup --char 倉" "$via_bash $out/char-one.txt" \
    -n "bash, pelvoro-lookup --char (43,690 characters)" "$via_bash $out/char-text.txt"

# The modes side by side with the default query they are held to and with the peer.
hyperfine -N --warmup 20 --runs "${RUNS:-1000}" --export-json "$out/cli-modes.json" \
    -n "pelvoro-lookup ab (modes run)" "$lookup ab" \
    -n "pelvoro-lookup --json ab (modes run)" "$lookup --json ab" \
    -n "pelvoro-lookup --cangjie 5 ab" "$lookup --cangjie 5 ab" \
    -n "pelvoro-lookup --charset hkscs ab" "$lookup --charset hkscs ab" \
    -n "pelvoro-lookup --charset all ab" "$lookup --charset all ab" \
    -n "pelvoro-lookup --charset all --punctuation ab" "$lookup --charset all --punctuation ab" \
    -n "pelvoro-lookup --quick ou" "$lookup --quick ou" \
    -n "pelvoro-lookup 'a*c'" "$lookup a*c" \
    -n "libcangjie_cli ab (modes run)" "libcangjie_cli ab"

# The reverse lookup beside the default query, with the shipped details file: one character,
# and 1,000 characters spread over the whole table (every 13th in table order, each once), which
# one argument holds. Goals: <= 1.5 x and <= 3 x the default query, medians of one run.
text1000=$(python3 -c '
chars = [line[:2].decode("cp950") for line in open("SupportFile_CJ3.txt", "rb")]
print("".join(chars[k * 13 % len(chars)] for k in range(1000)), end="")')
[[ $("$lookup" --char "$text1000" | grep -vc $'^\t') -eq 1000 ]] ||
    { echo "--char does not answer 1,000 lines" >&2; exit 1; }
hyperfine -N --warmup 30 --runs "${RUNS:-1000}" --export-json "$out/cli-reverse.json" \
    -n "pelvoro-lookup ab (reverse lookup run)" "$lookup ab" \
    -n "pelvoro-lookup --char 倉 (reverse lookup run)" "$lookup --char 倉" \
    -n "pelvoro-lookup --char (1,000 characters)" "$lookup --char $text1000"

# 10,000 codes drawn from the table (seed 13), in lower case as libcangjie_cli takes them.
python3 -c '
import random
random.seed(13)
codes = [line[4:].decode("ascii").strip() for line in open("SupportFile_CJ3.txt", "rb")
         if len(line) > 4]
print("\n".join(random.choice(codes).lower() for _ in range(10000)))' >"$out/codes-10000.txt"
[[ $("$lookup" --json - <"$out/codes-10000.txt" | wc -l) -eq 10000 ]] ||
    { echo "pelvoro-lookup - does not answer 10,000 lines" >&2; exit 1; }
hyperfine -N --warmup 1 --runs "${BATCH_RUNS:-3}" --export-json "$out/cli-batch.json" \
    -n "pelvoro-lookup - (10,000 codes)" \
    "bash -c 'exec \"\$0\" - <\"\$1\" >/dev/null' $lookup $out/codes-10000.txt"
hyperfine -N --runs 1 --export-json "$out/cli-batch-libcangjie.json" \
    -n "libcangjie_cli, 10,000 runs" "xargs -a $out/codes-10000.txt -n 1 libcangjie_cli"

python3 - "$out/cli.json" "$out/cli-char.json" "$out/cli-modes.json" "$out/cli-reverse.json" \
    "$out/cli-batch.json" "$out/cli-batch-libcangjie.json" <<'EOF'
import json, sys
runs = {r["command"]: r for f in sys.argv[1:] for r in json.load(open(f))["results"]}
def ms(name): return runs[name]["median"] * 1000
for ours, theirs in [("pelvoro-lookup ab", "libcangjie_cli ab"),
                     ("pelvoro-lookup --json ab", "libcangjie_cli ab"),
                     ("pelvoro-lookup ONF", "libcangjie_cli onf"),
                     ("pelvoro-lookup ONF (static C++ runtime)", "libcangjie_cli onf"),
                     ("pelvoro-lookup AC", "libcangjie_cli a*c")]:
    print(f"{ours}: {ms(ours):.2f} ms   {theirs}: {ms(theirs):.2f} ms   "
          f"{theirs} / {ours} = {ms(theirs) / ms(ours):.2f}")
print(f"pelvoro-lookup --char 倉: {ms('pelvoro-lookup --char 倉'):.2f} ms   "
      f"pelvoro-lookup OIAR: {ms('pelvoro-lookup OIAR'):.2f} ms")
long, one = "bash, pelvoro-lookup --char (43,690 characters)", "bash, pelvoro-lookup --char 倉"
print(f"{long}: {ms(long):.2f} ms   {one}: {ms(one):.2f} ms   "
      f"the 43,689 more characters: {ms(long) - ms(one):.2f} ms")
base, peer = "pelvoro-lookup ab (modes run)", "libcangjie_cli ab (modes run)"
for ours in [base, "pelvoro-lookup --json ab (modes run)"]:
    print(f"{ours}: {ms(ours):.2f} ms   {peer}: {ms(peer):.2f} ms   "
          f"{peer} / {ours} = {ms(peer) / ms(ours):.2f}")
for mode in ["pelvoro-lookup --cangjie 5 ab", "pelvoro-lookup --charset hkscs ab",
             "pelvoro-lookup --charset all ab", "pelvoro-lookup --charset all --punctuation ab",
             "pelvoro-lookup --quick ou", "pelvoro-lookup 'a*c'"]:
    print(f"{mode}: {ms(mode):.2f} ms   {base}: {ms(base):.2f} ms   "
          f"{mode} / default = {ms(mode) / ms(base):.2f}")
base = "pelvoro-lookup ab (reverse lookup run)"
for query, goal in [("pelvoro-lookup --char 倉 (reverse lookup run)", 1.5),
                    ("pelvoro-lookup --char (1,000 characters)", 3)]:
    print(f"{query}: {ms(query):.2f} ms   {base}: {ms(base):.2f} ms   "
          f"{ms(query) / ms(base):.2f} x (goal <= {goal})")
ours, theirs = "pelvoro-lookup - (10,000 codes)", "libcangjie_cli, 10,000 runs"
print(f"{ours}: {ms(ours):.1f} ms   {theirs}: {ms(theirs):.0f} ms   "
      f"{theirs} / {ours} = {ms(theirs) / ms(ours):.0f}")
EOF
