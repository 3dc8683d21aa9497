#!/usr/bin/env python3
"""Names every test case that skipped, and why, from the JUnit file of a CTest run whose passed
tests kept their whole output (ctest --output-junit FILE --test-output-size-passed N): CTest shows
a program whose cases skipped as passed, so a run without what some cases need (the shared samples
beside the repository, poppler's tools) would otherwise look as complete as one with it.

    skipped-tests.py JUNIT_FILE
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

CASE = re.compile(r"^\[ RUN      \] (\S+)$(.*?)^\[  SKIPPED \] \1 \(", re.M | re.S)
# GoogleTest prints "FILE:LINE: Skipped", then the message (and the scoped traces, left out here),
# then a blank line.
REASON = re.compile(r": Skipped\n(.*?)(?:\nGoogle Test trace:|\n\n|\Z)", re.S)


def skipped_cases(output):
    """(case, reason) of each case of a GoogleTest program's output that skipped."""
    for case in CASE.finditer(output):
        reason = REASON.search(case.group(2))
        text = reason.group(1).strip() if reason else ""
        yield case.group(1), " ".join(text.split()) or "no reason given"


def main():
    tests = ElementTree.parse(sys.argv[1]).getroot().iter("testcase")
    skipped = []
    for test in tests:
        output = test.findtext("system-out") or ""
        skipped += [(test.get("name"), case, reason) for case, reason in skipped_cases(output)]
    if not skipped:
        print("No test case skipped.")
        return
    print(f"{len(skipped)} test cases skipped (CTest counts their programs as passed):")
    for program, case, reason in skipped:
        print(f"  {program} {case}: {reason}")


if __name__ == "__main__":
    main()
