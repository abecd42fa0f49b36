#!/usr/bin/env bash
# Measures glyphkiln-cli on the corpus of real sketches in bench/corpus: show's recall of the characters each
# entry loads, check's precision and its recall of the mistakes judged by hand (bench/corpus/README.md
# describes the entries and the JUDGED format). Two corpora are measured apart and together: single files
# (`kind: file`, the default: every source file of the entry on one command line) and whole programs
# (`kind: program`: the program's folder given as one path, as the build sees it).
#
# usage: bench/corpus_bench.sh [-v] CLI [CORPUS]
#   CLI     a built glyphkiln-cli
#   CORPUS  the corpus folder (default: bench/corpus beside this script)
#   -v      also list every false warning, every missed character, every missed mistake and every refused program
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

# The kind of an entry: its SOURCE's `kind:` line, `file` when there is none.
kind_of() {
  local kind
  kind=$(sed -n 's/^kind:[[:space:]]*//p' "$1/SOURCE" 2>/dev/null | head -n 1)
  echo "${kind:-file}"
}

# The folder a whole program is given as: SOURCE's `program:` line if it has one, else the entry's folder that
# holds platformio.ini (a PlatformIO project), else the folder whose .ino or .pde bears its name (a sketch).
program_of() {
  local entry=$1 named dir
  named=$(sed -n 's/^program:[[:space:]]*//p' "$entry/SOURCE" 2>/dev/null | head -n 1)
  if [[ -n "$named" ]]; then
    echo "$named"
    return
  fi
  dir=$(cd "$entry" && find . -mindepth 2 -maxdepth 3 -name platformio.ini | LC_ALL=C sort | head -n 1)
  if [[ -n "$dir" ]]; then
    dir=$(dirname "$dir")
    echo "${dir#./}"
    return
  fi
  dir=$(cd "$entry" && find . -mindepth 2 -type f \( -name '*.ino' -o -name '*.pde' \) | LC_ALL=C sort |
    awk -F/ '{ base = $NF; sub(/\.(ino|pde)$/, "", base); if (base == $(NF - 1)) { print; exit } }')
  if [[ -n "$dir" ]]; then
    dir=$(dirname "$dir")
    echo "${dir#./}"
  fi
}

# A single-file entry is one command line: every source file of the entry, in the order the Arduino build joins
# them (the folder's own .ino first, then the other tabs and files by name). A whole program is one path: its
# folder, which the command must read as the build does (the sketch's tabs, a PlatformIO project's src/, include/
# and lib/, the files its #includes reach).
start=$SECONDS
for entry in "$corpus"/*/; do
  entry=${entry%/}
  name=$(basename "$entry")
  [[ -f "$entry/JUDGED" ]] || continue
  kind=$(kind_of "$entry")
  case "$kind" in
  file)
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
    ;;
  program)
    program=$(program_of "$entry")
    if [[ -z "$program" || ! -d "$entry/$program" ]]; then
      echo "$0: error: $name is a program but has no program folder (platformio.ini, a sketch, or program:)" >&2
      exit 2
    fi
    files=("$program")
    ;;
  *)
    echo "$0: error: $name: unknown kind '$kind' (file or program)" >&2
    exit 2
    ;;
  esac
  paths=()
  for f in "${files[@]}"; do
    paths+=("$entry/$f")
  done
  "$cli" convert --to glyphs -o - "${paths[@]}" >"$work/$name.glyphs" 2>"$work/$name.show-err" || true
  "$cli" check --format json "${paths[@]}" >"$work/$name.json" 2>"$work/$name.check-err" || true
  printf '%s\n' "${files[@]}" >"$work/$name.files"
  echo "$kind" >"$work/$name.kind"
done
elapsed=$((SECONDS - start))

python3 - "$corpus" "$work" "$verbose" "$elapsed" <<'PY'
import json
import os
import re
import sys

corpus, work, verbose, elapsed = sys.argv[1], sys.argv[2], sys.argv[3] == "1", sys.argv[4]
KINDS = (("file", "single files"), ("program", "whole programs"))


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
                (mistakes if kind == "mistake" else remarks).append((file, int(at), text[2]))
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


def refusal(entry):
    """The error with which check refused the entry's input (a folder it cannot read as a program), or None."""
    with open(os.path.join(work, entry + ".check-err"), encoding="utf-8", errors="replace") as f:
        for line in f:
            if line.startswith("glyphkiln-cli: error:"):
                return line.strip()
    return None


def findings(entry):
    try:
        with open(os.path.join(work, entry + ".json"), encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        with open(os.path.join(work, entry + ".check-err"), encoding="utf-8", errors="replace") as f:
            sys.exit(f"{entry}: check gave no JSON: {f.read().strip()}")


def same_file(reported, judged_file):
    """A judged FILE is a path inside the entry (src/main.cpp) or a bare name (main.cpp); the CLI reports the path
    it read, which ends in it."""
    reported = reported.replace("\\", "/")
    if "/" in judged_file:
        return reported == judged_file or reported.endswith("/" + judged_file)
    return os.path.basename(reported) == judged_file


def at(w):
    return (w.get("file", ""), int(w.get("line", 0)))


def placed(w, places):
    file, line = at(w)
    return any(line == p[1] and same_file(file, p[0]) for p in places)


def empty_total():
    return dict(entries=0, judged_glyphs=0, found=0, warnings=0, true_warnings=0, on_remarks=0, notes=0,
                mistakes=0, caught=0, refused=0)


entries = sorted(e[: -len(".files")] for e in os.listdir(work) if e.endswith(".files"))
rows, details = [], []
totals = {kind: empty_total() for kind, _ in KINDS}
per_library = {kind: {} for kind, _ in KINDS}
for entry in entries:
    with open(os.path.join(work, entry + ".kind"), encoding="utf-8") as f:
        kind = f.read().strip()
    glyphs, mistakes, remarks = judged(os.path.join(corpus, entry, "JUDGED"))
    names = found_glyphs(entry)
    missed = [g for g in glyphs if g not in names]
    error = refusal(entry)
    refused = error is not None
    all_findings = [] if refused else findings(entry)
    if refused:
        details.append(f"refused  {entry}: {error}")
    warnings = [w for w in all_findings if w.get("severity") == "warning"]
    notes = [w for w in all_findings if w.get("severity") != "warning"]
    true_warnings = [w for w in warnings if placed(w, mistakes)]
    false_warnings = [w for w in warnings if not placed(w, mistakes)]
    on_remarks = [w for w in false_warnings if placed(w, remarks)]
    uncaught = [m for m in mistakes if not any(placed(w, [m]) for w in warnings)]

    lib = library(entry)
    per_library[kind][lib] = per_library[kind].get(lib, 0) + 1
    rows.append((kind, entry, len(glyphs) - len(missed), len(glyphs), len(true_warnings), len(warnings),
                 len(mistakes) - len(uncaught), len(mistakes), refused))
    total = totals[kind]
    total["entries"] += 1
    total["judged_glyphs"] += len(glyphs)
    total["found"] += len(glyphs) - len(missed)
    total["warnings"] += len(warnings)
    total["true_warnings"] += len(true_warnings)
    total["on_remarks"] += len(on_remarks)
    total["notes"] += len(notes)
    total["mistakes"] += len(mistakes)
    total["caught"] += len(mistakes) - len(uncaught)
    total["refused"] += refused
    for g in missed:
        details.append(f"missed character  {entry}: {g}")
    for w in false_warnings:
        tag = "false warning (on a remark)" if placed(w, remarks) else "false warning"
        details.append(f"{tag}  {entry}: {at(w)[0]}:{at(w)[1]}:{w.get('column', 0)} "
                       f"[{w.get('rule', '?')}] {w.get('message', '')}")
    for m in uncaught:
        details.append(f"missed mistake  {entry}: {m[0]}:{m[1]} [{m[2]}]")


def ratio(part, whole):
    return f"{100.0 * part / whole:5.1f} %" if whole else "    -  "


def summary(title, total):
    print(f"{title}: {total['entries']} entries"
          + (f", {total['refused']} refused by check" if total["refused"] else ""))
    print(f"  show recall:     {total['found']} of {total['judged_glyphs']} characters found by name  "
          f"{ratio(total['found'], total['judged_glyphs'])}")
    print(f"  check precision: {total['true_warnings']} of {total['warnings']} warnings at a judged mistake  "
          f"{ratio(total['true_warnings'], total['warnings'])}"
          f"   ({total['on_remarks']} of the others on a remark; {total['notes']} notes not counted)")
    print(f"  check recall:    {total['caught']} of {total['mistakes']} judged mistakes warned about  "
          f"{ratio(total['caught'], total['mistakes'])}")


width = max([len(r[1]) for r in rows] + [5])
for kind, title in KINDS:
    kind_rows = [r for r in rows if r[0] == kind]
    if not kind_rows:
        continue
    print(f"{title + ':':<{width}}  {'show: found':>12}  {'check: true/warnings':>20}  {'mistakes caught':>15}")
    for _, entry, found, judged_count, true_count, warning_count, caught, mistake_count, refused in kind_rows:
        print(f"{entry:<{width}}  {found:>5} / {judged_count:<4}  {true_count:>9} / {warning_count:<8}  "
              f"{caught:>6} / {mistake_count:<6}" + ("  (refused)" if refused else ""))
    print()

print(f"entries: {len(rows)}   read in {elapsed} s")
for kind, title in KINDS:
    if not per_library[kind]:
        continue
    print(f"  {title}:")
    for lib, count in sorted(per_library[kind].items(), key=lambda item: (-item[1], item[0])):
        print(f"    {count:>3}  {lib}")
print()
together = empty_total()
for kind, title in KINDS:
    if totals[kind]["entries"]:
        summary(title, totals[kind])
    for key in together:
        together[key] += totals[kind][key]
summary("together", together)
if verbose and details:
    print()
    print("\n".join(details))
PY
