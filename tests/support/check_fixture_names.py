#!/usr/bin/env python3
"""Fails when two test files of one test binary use the same fixture name.

GoogleTest keys a suite by its name: two files that each define a fixture
class Foo (even in anonymous namespaces) and use TEST_F(Foo, ...) fail at
run time, and a TEST(Foo, ...) next to another file's TEST_F(Foo, ...)
fails the same way. This scans the test sources and reports such names with
both files. A fixture declared in a header may be shared by any number of
files through TEST_F.

Usage: check_fixture_names.py TESTS_DIR      (the check)
       check_fixture_names.py --self-test    (the check on small samples)
"""
import os
import re
import sys
import tempfile

CLASS_RE = re.compile(r"^\s*(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*(?:public\s+)?([\w:<>, ]+?)\s*\{", re.M)
SUITE_RE = re.compile(r"^\s*(TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\(\s*(\w+)\s*,", re.M)
GTEST_BASES = ("testing::Test", "testing::TestWithParam")

# Files in these directories go into their own binaries; fuzz has no gtest.
BINARY_DIRS = {"frontend": "vantrel_frontend_tests", "fuzz": None}


def binary_of(rel):
    top = rel.split(os.sep)[0]
    return BINARY_DIRS.get(top, "vantrel_tests")


def scan(root):
    """Per binary: {name: [(file, kind)]} for fixture classes and suites."""
    files = []
    for dirpath, _, names in os.walk(root):
        for n in names:
            if n.endswith((".cpp", ".h")):
                files.append(os.path.join(dirpath, n))
    sources = {}
    for path in sorted(files):
        rel = os.path.relpath(path, root)
        if binary_of(rel) is None:
            continue
        with open(path, encoding="utf-8", errors="replace") as f:
            sources[rel] = f.read()

    # Fixture classes: derived from a gtest base or from another fixture.
    derived = {}
    for rel, text in sources.items():
        for m in CLASS_RE.finditer(text):
            derived.setdefault(m.group(1), []).append((rel, m.group(2)))
    fixtures = set()
    changed = True
    while changed:
        changed = False
        for name, decls in derived.items():
            if name in fixtures:
                continue
            for _, base in decls:
                base_name = re.sub(r"<.*", "", base).split("::")[-1]
                if any(g in base for g in GTEST_BASES) or base_name in fixtures:
                    fixtures.add(name)
                    changed = True
                    break

    per_binary = {}
    for rel, text in sources.items():
        uses = per_binary.setdefault(binary_of(rel), {})
        for m in CLASS_RE.finditer(text):
            if m.group(1) in fixtures:
                uses.setdefault(m.group(1), []).append((rel, "class"))
        for m in SUITE_RE.finditer(text):
            kind = "TEST" if m.group(1) == "TEST" else "TEST_F"
            entry = (rel, kind)
            lst = uses.setdefault(m.group(2), [])
            if entry not in lst:
                lst.append(entry)
    return per_binary


def collisions(per_binary):
    problems = []
    for binary, uses in sorted(per_binary.items()):
        for name, entries in sorted(uses.items()):
            classes = [f for f, k in entries if k == "class"]
            tests = sorted({f for f, k in entries if k == "TEST"})
            fixture_users = sorted({f for f, k in entries if k == "TEST_F"})
            if len(classes) > 1:
                problems.append(f"{binary}: fixture {name} is declared in both {classes[0]} and {classes[1]}")
                continue
            if classes and tests:
                problems.append(f"{binary}: {name} is a fixture in {classes[0]} and a TEST suite in {tests[0]}")
                continue
            if not classes and tests and fixture_users:
                problems.append(f"{binary}: {name} is a TEST suite in {tests[0]} and a TEST_F suite in {fixture_users[0]}")
                continue
            if classes and not classes[0].endswith(".h"):
                others = [f for f in fixture_users if f != classes[0]]
                if others:
                    problems.append(f"{binary}: fixture {name} of {classes[0]} is also used in {others[0]}")
    return problems


def check(root):
    problems = collisions(scan(root))
    for p in problems:
        print("fixture name collision: " + p, file=sys.stderr)
    if problems:
        print("Give each test file's fixtures names of their own.", file=sys.stderr)
    return 1 if problems else 0


def self_test():
    samples = {
        "clean": {
            "runtime/a_test.cpp": "class Alpha : public MachineTest {\n};\nTEST_F(Alpha, One) {}\n",
            "runtime/b_test.cpp": "class Beta : public ::testing::Test {};\nTEST_F(Beta, One) {}\nTEST(Plain, X) {}\n",
            "runtime/c_test.cpp": "TEST(Plain, Y) {}\nTEST_F(Shared, Z) {}\n",
            "game/shared.h": "class Shared : public fixture::MachineTest {};\n",
            "game/d_test.cpp": "TEST_F(Shared, W) {}\nclass Gamma : public Shared {};\nTEST_F(Gamma, V) {}\n",
            "frontend/e_test.cpp": "class Alpha : public ::testing::Test {};\nTEST_F(Alpha, Other) {}\n",
            "support/fixture.h": "class MachineTest : public ::testing::Test {\n};\n",
        },
        "two classes": {
            "runtime/a_test.cpp": "class Alpha : public MachineTest {};\nTEST_F(Alpha, One) {}\n",
            "game/b_test.cpp": "class Alpha : public Shared {\n};\nTEST_F(Alpha, Two) {}\n",
            "game/shared.h": "class Shared : public fixture::MachineTest {};\n",
            "support/fixture.h": "class MachineTest : public ::testing::Test {};\n",
        },
        "TEST next to TEST_F": {
            "runtime/a_test.cpp": "class Alpha : public ::testing::Test {};\nTEST_F(Alpha, One) {}\n",
            "runtime/b_test.cpp": "TEST(Alpha, Two) {}\n",
        },
        "fixture of another file": {
            "runtime/a_test.cpp": "class Alpha : public ::testing::Test {};\nTEST_F(Alpha, One) {}\n",
            "runtime/b_test.cpp": "TEST_F(Alpha, Two) {}\n",
        },
    }
    expected = {
        "clean": [],
        "two classes": ["vantrel_tests: fixture Alpha is declared in both game/b_test.cpp and runtime/a_test.cpp"],
        "TEST next to TEST_F": ["vantrel_tests: Alpha is a fixture in runtime/a_test.cpp and a TEST suite in runtime/b_test.cpp"],
        "fixture of another file": ["vantrel_tests: fixture Alpha of runtime/a_test.cpp is also used in runtime/b_test.cpp"],
    }
    failed = 0
    for name, files in samples.items():
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w", encoding="utf-8") as f:
                    f.write(text)
            got = collisions(scan(root))
        if got != expected[name]:
            print(f"sample '{name}': got {got}, expected {expected[name]}", file=sys.stderr)
            failed = 1
    return failed


if __name__ == "__main__":
    if len(sys.argv) == 2 and sys.argv[1] == "--self-test":
        sys.exit(self_test())
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    sys.exit(check(sys.argv[1]))
