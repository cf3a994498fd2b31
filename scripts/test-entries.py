#!/usr/bin/env python3
"""Lists which ctest entry runs which GoogleTest test, and compares two lists.

  test-entries.py list BUILD_DIR > entries.txt
      One line per (ctest entry, test) pair: "<entry>\t<Suite.Test>", and
      lines "~runs:", "~env:" and "~labels:" for how the entry runs its
      program (on a display of its own, with a window manager), the
      environment it sets beside GTEST_FILTER, and its labels. Each
      entry's program is asked for its tests with the entry's own environment
      (its GTEST_FILTER) and --gtest_list_tests. GUI programs need a display:
      run it under xvfb-run. An entry whose program is no GoogleTest program
      (the fuzz seed runs) is listed with its arguments instead.

  test-entries.py compare BEFORE AFTER
      Proves that regrouping test programs lost no test and runs none twice:
      the tests of both lists are the same, as many times, and every entry
      after runs exactly the tests of one entry before, the same way (only the entries' names may differ). An entry before that
      ran no test may go; an entry after may not run none. Prints the entries
      renamed and exits non-zero on any difference.
"""
import collections
import json
import os
import subprocess
import sys

WRAPPERS = ("owndisplay.sh", "--wm")


def program_of(command):
    rest = list(command)
    while rest and (os.path.basename(rest[0]) in ("bash",) or
                    os.path.basename(rest[0]) in WRAPPERS):
        rest.pop(0)
    return rest[0], rest[1:]


def list_entries(build):
    out = subprocess.run(["ctest", "--show-only=json-v1"], cwd=build,
                         check=True, capture_output=True, text=True).stdout
    pairs = []
    for test in json.loads(out)["tests"]:
        name = test["name"]
        own = {}
        for prop in test.get("properties", []):
            if prop["name"] == "ENVIRONMENT":
                for item in prop["value"]:
                    key, _, value = item.partition("=")
                    own[key] = value
        env = dict(os.environ)
        env.pop("GTEST_FILTER", None)
        env.update(own)
        program, args = program_of(test["command"])
        wrapper = test["command"][:len(test["command"]) - len(args) - 1]
        pairs.append((name, "~runs:" + " ".join(os.path.basename(w) for w in wrapper)
                      + " <program>"))
        for key in sorted(set(own) - {"GTEST_FILTER"}):
            pairs.append((name, f"~env:{key}={own[key]}"))
        for prop in test.get("properties", []):
            if prop["name"] == "LABELS":
                pairs.append((name, "~labels:" + ",".join(prop["value"])))
        if os.path.basename(program).startswith("fuzzseeds_"):
            pairs.append((name, "seeds:" + os.path.basename(program) + ":" +
                          ",".join(os.path.relpath(a, build) for a in args)))
            continue
        listing = subprocess.run([program, "--gtest_list_tests"], env=env,
                                 capture_output=True, text=True)
        if listing.returncode != 0:
            sys.exit(f"{name}: {program} --gtest_list_tests failed:\n{listing.stderr}")
        suite = None
        count = 0
        for line in listing.stdout.splitlines():
            text = line.split("#")[0].rstrip()
            if not text:
                continue
            if not line.startswith(" "):
                suite = text.strip()
            else:
                pairs.append((name, suite + text.strip()))
                count += 1
        if count == 0:
            pairs.append((name, "(no tests)"))
    for name, test in sorted(pairs):
        print(f"{name}\t{test}")


def read(path):
    by_entry = collections.defaultdict(list)
    with open(path) as f:
        for line in f:
            entry, test = line.rstrip("\n").split("\t")
            by_entry[entry].append(test)
    return by_entry


def compare(before_path, after_path):
    before, after = read(before_path), read(after_path)
    faults = 0
    for label, lists in (("before", before), ("after", after)):
        for entry, tests in lists.items():
            if "(no tests)" in tests:
                print(f"{label}: entry {entry} runs no test")
                faults += label == "after"
    def tests_of(lists):
        # The way an entry runs is compared entry by entry below; an entry
        # that runs no test has no way to compare.
        return collections.Counter(t for tests in lists.values() for t in tests
                                   if "(no tests)" not in tests and not t.startswith("~"))
    all_before, all_after = tests_of(before), tests_of(after)
    for test in sorted((all_before - all_after).elements()):
        print(f"lost: {test}")
        faults += 1
    for test in sorted((all_after - all_before).elements()):
        print(f"new: {test}")
        faults += 1
    old_by_set = {}
    for entry, tests in before.items():
        old_by_set.setdefault(frozenset(tests), []).append(entry)
    matched, renamed = set(), []
    for entry, tests in sorted(after.items()):
        olds = [o for o in old_by_set.get(frozenset(tests), []) if o not in matched]
        if not olds:
            print(f"after: entry {entry} runs a set of tests no entry ran before")
            faults += 1
            continue
        old = entry if entry in olds else olds[0]
        matched.add(old)
        if old != entry:
            renamed.append((old, entry, sum(not t.startswith("~") for t in tests)))
    for entry in sorted(set(before) - matched):
        if "(no tests)" in before[entry]:
            print(f"before: entry {entry}, which ran no test, is gone")
            continue
        print(f"before: entry {entry} has no entry after that runs its tests")
        faults += 1
    for old, new, n in renamed:
        print(f"renamed: {old} -> {new} ({n} tests)")
    print(f"entries before {len(before)}, after {len(after)}; "
          f"tests before {sum(all_before.values())}, after {sum(all_after.values())}; "
          f"faults {faults}")
    return 1 if faults else 0


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "list":
        list_entries(sys.argv[2])
    elif len(sys.argv) == 4 and sys.argv[1] == "compare":
        sys.exit(compare(sys.argv[2], sys.argv[3]))
    else:
        sys.exit(__doc__)
