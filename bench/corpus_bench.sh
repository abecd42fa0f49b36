#!/usr/bin/env bash
# Measures glyphkiln-cli on the corpus of real sketches in bench/corpus: show's recall of the characters each
# sketch loads, check's precision and its recall of the mistakes judged by hand (bench/corpus/README.md
# describes the entries and the JUDGED format).
#
# usage: bench/corpus_bench.sh [-v] CLI [CORPUS]
#   CLI     a built glyphkiln-cli
#   CORPUS  the corpus folder (default: bench/corpus beside this script)
#   -v      also list every false warning, every missed character and every missed mistake
set -euo pipefail

verbose=0
if [[ "${1:-}" == "-v" ]]; then
  verbose=1
  shift
fi
if [[ $# -lt 1 || $# -gt 2 ]]; then
  echo "usage: $0 [-v] CLI [CORPUS]" >&2
  exit 2
fi
cli=$1
corpus=${2:-"$(dirname "$0")/corpus"}
if [[ ! -x "$cli" ]]; then
  echo "$0: error: '$cli' is not an executable" >&2
  exit 2
fi
if [[ ! -d "$corpus" ]]; then
  echo "$0: error: '$corpus' is not a folder" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One sketch is one command line: every source file of the entry, in the order the Arduino build joins them
# (the folder's own .ino first, then the other tabs and files by name).
start=$SECONDS
for entry in "$corpus"/*/; do
  entry=${entry%/}
  name=$(basename "$entry")
  [[ -f "$entry/JUDGED" ]] || continue
  mapfile -t files < <(
    cd "$entry" &&
      find . -type f \( -name '*.ino' -o -name '*.pde' -o -name '*.h' -o -name '*.hpp' -o -name '*.c' \
        -o -name '*.cpp' -o -name '*.cc' -o -name '*.hh' \) | sed 's#^\./##' |
      awk -F/ '{ dir = NF > 1 ? $(NF - 1) : ""; main = ($NF == dir ".ino" || $NF == dir ".pde") ? 0 : 1;
                 print main "\t" $0 }' | LC_ALL=C sort | cut -f2-
  )
  if [[ ${#files[@]} -eq 0 ]]; then
    echo "$0: error: $name has no source file" >&2
    exit 2
  fi
  paths=()
  for f in "${files[@]}"; do
    paths+=("$entry/$f")
  done
  "$cli" convert --to glyphs -o - "${paths[@]}" >"$work/$name.glyphs" 2>"$work/$name.show-err" || true
  "$cli" check --format json "${paths[@]}" >"$work/$name.json" 2>"$work/$name.check-err" || true
  printf '%s\n' "${files[@]}" >"$work/$name.files"
done
elapsed=$((SECONDS - start))

python3 - "$corpus" "$work" "$verbose" "$elapsed" <<'PY'
import json
import os
import re
import sys

corpus, work, verbose, elapsed = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4]


def judged(path):
    """Reads a JUDGED file: glyph NAME, mistake FILE:LINE RULE, remark FILE:LINE RULE; '#' starts a comment."""
    glyphs, mistakes, remarks = [], [], []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            text = line.split("#", 1)[0].split()
            if not text:
                continue
            kind = text[0]
            if kind == "glyph" and len(text) == 2:
                glyphs.append(text[1])
            elif kind in ("mistake", "remark") and len(text) == 3 and re.fullmatch(r".+:\d+", text[1]):
                file, at = text[1].rsplit(":", 1)
                (mistakes if kind == "mistake" else remarks).append((os.path.basename(file), int(at), text[2]))
            else:
                sys.exit(f"{path}:{number}: error: not a JUDGED line: {line.rstrip()}")
    return glyphs, mistakes, remarks


def library(entry):
    try:
        with open(os.path.join(corpus, entry, "SOURCE"), encoding="utf-8") as f:
            for line in f:
                if line.startswith("library:"):
                    return line.split(":", 1)[1].strip()
    except OSError:
        pass
    return "?"


def found_glyphs(entry):
    names = set()
    with open(os.path.join(work, entry + ".glyphs"), encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("glyph "):
                names.add(line.split()[1])
    return names


def findings(entry):
    path = os.path.join(work, entry + ".json")
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        with open(os.path.join(work, entry + ".check-err"), encoding="utf-8", errors="replace") as f:
            sys.exit(f"{entry}: check gave no JSON: {f.read().strip()}")


entries = sorted(e[: -len(".files")] for e in os.listdir(work) if e.endswith(".files"))
rows, details = [], []
total = dict(judged_glyphs=0, found=0, warnings=0, true_warnings=0, on_remarks=0, notes=0, mistakes=0, caught=0)
per_library = {}
for entry in entries:
    glyphs, mistakes, remarks = judged(os.path.join(corpus, entry, "JUDGED"))
    names = found_glyphs(entry)
    missed = [g for g in glyphs if g not in names]
    all_findings = findings(entry)
    warnings = [w for w in all_findings if w.get("severity") == "warning"]
    notes = [w for w in all_findings if w.get("severity") != "warning"]
    mistake_at = {(m[0], m[1]) for m in mistakes}
    remark_at = {(r[0], r[1]) for r in remarks}

    def at(w):
        return (os.path.basename(w.get("file", "")), int(w.get("line", 0)))

    true_warnings = [w for w in warnings if at(w) in mistake_at]
    false_warnings = [w for w in warnings if at(w) not in mistake_at]
    on_remarks = [w for w in false_warnings if at(w) in remark_at]
    warned_at = {at(w) for w in warnings}
    uncaught = [m for m in mistakes if (m[0], m[1]) not in warned_at]

    lib = library(entry)
    per_library[lib] = per_library.get(lib, 0) + 1
    rows.append((entry, len(glyphs) - len(missed), len(glyphs), len(true_warnings), len(warnings),
                 len(mistakes) - len(uncaught), len(mistakes)))
    total["judged_glyphs"] += len(glyphs)
    total["found"] += len(glyphs) - len(missed)
    total["warnings"] += len(warnings)
    total["true_warnings"] += len(true_warnings)
    total["on_remarks"] += len(on_remarks)
    total["notes"] += len(notes)
    total["mistakes"] += len(mistakes)
    total["caught"] += len(mistakes) - len(uncaught)
    for g in missed:
        details.append(f"missed character  {entry}: {g}")
    for w in false_warnings:
        tag = "false warning (on a remark)" if at(w) in remark_at else "false warning"
        details.append(f"{tag}  {entry}: {at(w)[0]}:{at(w)[1]}:{w.get('column', 0)} "
                       f"[{w.get('rule', '?')}] {w.get('message', '')}")
    for m in uncaught:
        details.append(f"missed mistake  {entry}: {m[0]}:{m[1]} [{m[2]}]")


def ratio(part, whole):
    return f"{100.0 * part / whole:5.1f} %" if whole else "    -  "


width = max([len(r[0]) for r in rows] + [5])
print(f"{'entry':<{width}}  {'show: found':>12}  {'check: true/warnings':>20}  {'mistakes caught':>15}")
for entry, found, judged_count, true_count, warning_count, caught, mistake_count in rows:
    print(f"{entry:<{width}}  {found:>5} / {judged_count:<4}  {true_count:>9} / {warning_count:<8}  "
          f"{caught:>6} / {mistake_count:<6}")
print()
print(f"entries: {len(rows)}   sketches read in {elapsed} s")
for lib, count in sorted(per_library.items(), key=lambda item: (-item[1], item[0])):
    print(f"  {count:>3}  {lib}")
print(f"show recall:     {total['found']} of {total['judged_glyphs']} characters found by name  "
      f"{ratio(total['found'], total['judged_glyphs'])}")
print(f"check precision: {total['true_warnings']} of {total['warnings']} warnings at a judged mistake  "
      f"{ratio(total['true_warnings'], total['warnings'])}"
      f"   ({total['on_remarks']} of the others on a remark; {total['notes']} notes not counted)")
print(f"check recall:    {total['caught']} of {total['mistakes']} judged mistakes warned about  "
      f"{ratio(total['caught'], total['mistakes'])}")
if verbose and details:
    print()
    print("\n".join(details))
PY
