#!/usr/bin/env bash
# The performance targets, measured side by side in one run on the million-entry fixture.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh >&2
scripts/build.sh >&2
command -v tree >/dev/null || { echo "targets.sh needs tree (apt-get install tree)" >&2; exit 1; }
n=${1:-1000000}
build/bin/lexfold-bench --benchmark_filter="BM_ReadDir/$n\$" >/dev/null 2>&1 # makes the fixture
dir=${LEXFOLD_BENCH_DIR:-/tmp/lexfold-bench}/$n
settings=$(mktemp -d)
trap 'rm -rf "$settings"' EXIT
build/bin/lexfold-list --advanced --save-settings "$settings/advanced.ini"

best() { # best wall time of five runs, in seconds
    local best=999999999999
    for _ in 1 2 3 4 5; do
        local t0 t1
        t0=$(date +%s%N)
        "$@" >/dev/null
        t1=$(date +%s%N)
        (( t1 - t0 < best )) && best=$(( t1 - t0 ))
    done
    echo "$best" | awk '{ printf "%.4f", $1 / 1e9 }'
}
ls_t=$(best ls -U -1 "$dir")
list_t=$(best build/bin/lexfold-list "$dir")
adv_t=$(best build/bin/lexfold-list --settings "$settings/advanced.ini" "$dir")
tree_t=$(cd "$dir" && best tree -H . -L 1 --noreport)
bench=$(build/bin/lexfold-bench --benchmark_filter="BM_Window(SettingChange|DirectoryChange)/$n\$|BM_WindowSettingChange/100000\$|BM_WindowLoadSettings/100000\$|BM_WindowPeakMemory/advanced/$n/" \
    --benchmark_format=json 2>/dev/null)
ms() { echo "$bench" | python3 -c "import json,sys; d=json.load(sys.stdin); print([b['real_time'] for b in d['benchmarks'] if b['name'].startswith('$1')][0])"; }
peak=$(echo "$bench" | python3 -c "import json,sys; d=json.load(sys.stdin); print([b['peak_MiB'] for b in d['benchmarks'] if 'PeakMemory' in b['name']][0])")
set_t=$(ms "BM_WindowSettingChange/$n")
dirch_t=$(ms "BM_WindowDirectoryChange/$n")
set100=$(ms "BM_WindowSettingChange/100000")
load100=$(ms "BM_WindowLoadSettings/100000")
python3 - "$ls_t" "$list_t" "$adv_t" "$tree_t" "$set_t" "$dirch_t" "$set100" "$load100" "$peak" <<'PY'
import sys
ls, lst, adv, tree, setc, dirc, set100, load100, peak = map(float, sys.argv[1:])
rows = [
    ("lexfold-list, start-up settings", lst * 1000, "ls -U -1", ls * 1000, 1.5),
    ("lexfold-list, advanced", adv * 1000, "tree -H . -L 1", tree * 1000, 0.3),
    ("BM_WindowSettingChange", setc, "ls -U -1", ls * 1000, 0.3),
    ("BM_WindowDirectoryChange", dirc, "ls -U -1", ls * 1000, 2.0),
]
print(f"{'measure':34} {'ms':>9} {'reference':16} {'ms':>9} {'ratio':>6} {'target':>7}")
for name, t, ref, r, target in rows:
    print(f"{name:34} {t:9.1f} {ref:16} {r:9.1f} {t / r:6.2f} {'<= ' + str(target):>7}")
print(f"{'BM_WindowSettingChange/100000':34} {set100:9.1f} {'':16} {'':>9} {'':>6} {'<= 20 ms':>7}")
print(f"{'BM_WindowLoadSettings/100000':34} {load100:9.1f} {'':16} {'':>9} {'':>6} {'<= 500 ms':>7}")
print(f"{'peak memory, advanced (MiB)':34} {peak:9.1f} {'':16} {'':>9} {'':>6} {'<= 300':>7}")
PY
