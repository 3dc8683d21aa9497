#!/usr/bin/env python3
"""How far the tree is from the format .clang-format describes: the C++ files of the tree that
clang-format would change if it formatted each of them whole, with the .clang-format nearest above
it. It changes no file; the format check (.ci/format-check.py) formats only changed lines, and this
figure says how many files a settings change leaves as they are written.

    .ci/format-coverage.py [--jobs N] [--list] [PATH ...]

Prints "format coverage: N of M files would change (P %)"; --list names them first. PATH limits the
count to the files under those folders.
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys

from recent_range import git

EXTENSIONS = (".c", ".cc", ".cpp", ".cxx", ".h", ".hh", ".hpp")
# Files to a clang-format run: few enough that the jobs share the work, many enough that starting
# clang-format costs little.
BATCH = 50


def tool():
    for candidate in ("clang-format-19", "clang-format"):
        if shutil.which(candidate):
            return candidate
    raise SystemExit("format coverage: clang-format is not installed (apt-get install clang-format-19)")


def would_change(source, formatter, names):
    """The names among `names` that clang-format would change (each with its own .clang-format)."""
    result = subprocess.run(["nice", formatter, "--dry-run", "--ferror-limit=1", *names], cwd=source,
        capture_output=True, text=True, errors="replace")
    if result.returncode != 0:
        sys.exit(f"format coverage: clang-format failed: {result.stderr.strip()}")
    violation = "-Wclang-format-violations"
    return {line.split(":", 1)[0] for line in result.stderr.splitlines() if violation in line}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--jobs", "-j", type=int, default=4, help="clang-format runs at once (4)")
    parser.add_argument("--list", action="store_true", help="name the files that would change")
    parser.add_argument("paths", nargs="*", help="count only the files under these folders")
    args = parser.parse_args()
    source = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    names = git(source, "ls-files", "--", *(os.path.join(path, f"*{extension}") if args.paths else f"*{extension}"
        for path in (args.paths or [""]) for extension in EXTENSIONS)).splitlines()
    formatter = tool()
    batches = [names[start:start + BATCH] for start in range(0, len(names), BATCH)]
    changed = set()
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        for names_changed in pool.map(lambda batch: would_change(source, formatter, batch), batches):
            changed |= names_changed
    if args.list:
        print("\n".join(sorted(changed)))
    share = 100 * len(changed) / len(names) if names else 0
    print(f"format coverage: {len(changed)} of {len(names)} files would change ({share:.1f} %)")


if __name__ == "__main__":
    main()
