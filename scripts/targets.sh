#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 Brenvik Software
# SPDX-License-Identifier: GPL-3.0-or-later
# The performance targets, measured side by side in one run on the million-entry fixtures and
# printed as one table. Whole processes are timed with hyperfine: warm-up runs, then rounds in
# which the two commands of a row take turns, and the median of all runs. Peak memory is GNU
# time's maximum resident set. The window's figures come from lexfold-bench. The tree rows run
# on the tree fixtures (made on the first run); LEXFOLD_TARGET_ONLY=tree measures them alone.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh >&2
for tool in hyperfine tree time fd-find; do
    dpkg-query -W -f='${Status}' "$tool" 2>/dev/null | grep -q "install ok installed" ||
        { apt-get update >&2 && DEBIAN_FRONTEND=noninteractive apt-get install -y "$tool" >&2; }
done
scripts/build.sh >&2
n=${1:-1000000}
rounds=${LEXFOLD_TARGET_ROUNDS:-3}
base=${LEXFOLD_BENCH_DIR:-/tmp/lexfold-bench}
only=${LEXFOLD_TARGET_ONLY:-}
[ "$only" = tree ] || build/bin/lexfold-bench --benchmark_filter="BM_ReadDir(/photos)?/$n\$" >/dev/null 2>&1 # the fixtures
build/bin/lexfold-bench --benchmark_filter='BM_TreeListing' --benchmark_min_time=0.01 >/dev/null 2>&1
tree_dir=$base/tree-600000
deep=$base/deep-2000
wide=$base/wide-1000000
plain=$base/$n
photos=$base/photos-$n
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
list=build/bin/lexfold-list
detailed='<#name>;<#size>;<#date>\r\n'

pair() { # name a b: median seconds of a and of b, taking turns
    local name=$1 a=$2 b=$3
    for r in $(seq "$rounds"); do
        hyperfine --shell=bash --warmup 1 --runs 3 --export-json "$out/$name-$r.json" "$a" "$b" >/dev/null 2>&1
    done
}
peak() { # name command: peak resident MiB
    /usr/bin/time -f '%M' -o "$out/$1.peak" sh -c "$2 >/dev/null"
}

if [ "$only" != tree ]; then
    pair plain "$list $plain" "ls -U -1 $plain"
    pair photos "$list $photos" "ls -U -1 $photos"
    pair advanced "cd $plain && $OLDPWD/$list --advanced ." "cd $plain && tree -H . -L 1 --noreport"
    pair details "$list --advanced --file-template \$'$detailed' $plain" "ls -l -U $plain"
    peak plain "$list $plain"
    peak photos "$list $photos"
    bench=$(build/bin/lexfold-bench --benchmark_format=json \
        --benchmark_filter="BM_Window(SettingChange|DirectoryChange|Start)/$n\$|BM_WindowSettingChange/100000\$|BM_WindowLoadSettings/100000\$|BM_WindowPeakMemory/advanced/$n/" \
        2>/dev/null)
else
    bench='{"benchmarks": []}'
fi
for t in tree deep wide; do
    case $t in tree) d=$tree_dir ;; deep) d=$deep ;; wide) d=$wide ;; esac
    pair "$t-fd" "$list -r $d" "fdfind -u . $d"
    pair "$t-tree" "$list -r $d" "tree -a -H . $d"
    peak "$t" "$list -r $d"
done

python3 - "$out" "$bench" <<'PY'
import json, pathlib, statistics, sys
out = pathlib.Path(sys.argv[1])
bench = {b["name"].split("/iterations")[0]: b for b in json.loads(sys.argv[2])["benchmarks"]}
def medians(name):
    times = [[], []]
    for f in sorted(out.glob(f"{name}-*.json")):
        for i, r in enumerate(json.loads(f.read_text())["results"]):
            times[i] += r["times"]
    return [statistics.median(t) * 1000 for t in times] if times[0] else None
def ms(prefix):
    return next(b["real_time"] for n, b in bench.items() if n.startswith(prefix))
peak = lambda name: int((out / f"{name}.peak").read_text()) / 1024
rows = []
for t, what in [("tree", "600,000 entries"), ("deep", "chain 2,000 deep"), ("wide", "1,000,000 in one")]:
    for ref, cmd, target in [("fd", "fdfind -u .", 1.5), ("tree", "tree -a -H .", 0.1)]:
        a, b = medians(f"{t}-{ref}")
        rows.append((f"lexfold-list -r, {what}", a, cmd, b, a / b, f"<= {target}"))
print(f"{'measure':36} {'ms':>8}  {'reference':16} {'ms':>8} {'ratio':>6}  target")
for what, a, ref, b, ratio, target in rows:
    print(f"{what:36} {a:8.1f}  {ref:16} {b:8.1f} {ratio:6.2f}  {target}")
for t, what in [("tree", "600,000 entries"), ("deep", "chain 2,000 deep"), ("wide", "1,000,000 in one")]:
    print(f"{'peak MiB, lexfold-list -r, ' + what:36} {peak(t):8.1f}{'':35}<= 48")
if medians("plain") is None:
    sys.exit(0)
ls_plain = medians("plain")[1]
rows = []
for name, what, ref, target in [
    ("plain", "lexfold-list, start-up settings", "ls -U -1", 1.5),
    ("photos", "lexfold-list, photos fixture", "ls -U -1", 1.5),
    ("advanced", "lexfold-list --advanced", "tree -H . -L 1", 0.3),
    ("details", "lexfold-list, <#size> and <#date>", "ls -l -U", 0.5),
]:
    a, b = medians(name)
    rows.append((what, a, ref, b, a / b, f"<= {target}"))
for what, key, target in [
    ("window: setting change", "BM_WindowSettingChange/1000000", 0.3),
    ("window: directory change", "BM_WindowDirectoryChange/1000000", 1.5),
    ("window: start to first listing", "BM_WindowStart/1000000", 2.5),
]:
    t = ms(key)
    rows.append((what, t, "ls -U -1", ls_plain, t / ls_plain, f"<= {target}"))
print(f"{'measure':36} {'ms':>8}  {'reference':16} {'ms':>8} {'ratio':>6}  target")
for what, a, ref, b, ratio, target in rows:
    print(f"{what:36} {a:8.1f}  {ref:16} {b:8.1f} {ratio:6.2f}  {target}")
print(f"{'window: setting change, 100,000':36} {ms('BM_WindowSettingChange/100000'):8.1f}{'':35}<= 20 ms")
print(f"{'window: load settings, 100,000':36} {ms('BM_WindowLoadSettings/100000'):8.1f}{'':35}<= 500 ms")
print(f"{'peak MiB, lexfold-list':36} {peak('plain'):8.1f}{'':35}<= 48")
print(f"{'peak MiB, lexfold-list, photos':36} {peak('photos'):8.1f}{'':35}<= 48")
pm = next(b for n, b in bench.items() if "PeakMemory" in n)["peak_MiB"]
print(f"{'peak MiB, window, advanced':36} {pm:8.1f}{'':35}<= 300")
PY
