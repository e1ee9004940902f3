#!/usr/bin/env python3
"""How much longer the server-engine cases take than the file-engine ones.

Reads the per-test times of one ctest run and pairs each case ending in
"/Server" with the same case ending in "/File" (the two instances of a test
that runs on both engines; "/Postgres" and "/Sqlite" likewise). Prints the number of pairs, the total time of
each side and their ratio, and the median of the per-pair ratios.

    ctest --test-dir build -j2 --output-junit engines.xml
    scripts/engine-ratio.py build/engines.xml

Without an argument it reads build/Testing/Temporary/LastTest.log (the log
of the last ctest run in build/). Not run by CI: the figures depend on the
machine's load, so compare runs made close together.
"""
import re
import statistics
import sys
import xml.etree.ElementTree as ET


# How the two instances of a case end: most fixtures name the engine's kind,
# the schema tests name the engine.
SUFFIXES = (("/Server", "/File"), ("/Postgres", "/Sqlite"))


def plain(name):
    # ctest names a value-parameterised case with its parameter's bytes.
    return re.sub(r"\s+# GetParam\(\) = .*$", "", name)


def times_from_junit(path):
    times = {}
    for case in ET.parse(path).getroot().iter("testcase"):
        if case.get("status", "run") == "run" and case.find("failure") is None:
            times[plain(case.get("name"))] = float(case.get("time", "0"))
    return times


def times_from_log(path):
    # LastTest.log gives each test's name before its output and its time
    # after it: 'N/M Testing: <name>' ... '"<name>" end time: ...'
    # ... '<end of output>' 'Test time =   0.12 sec'.
    times = {}
    name = None
    with open(path, encoding="utf-8", errors="replace") as log:
        for line in log:
            m = re.match(r"^\d+/\d+ Testing: (.*)$", line.rstrip("\n"))
            if m:
                name = plain(m.group(1))
                continue
            m = re.match(r"^Test time =\s*([0-9.]+) sec", line)
            if m and name is not None:
                times[name] = float(m.group(1))
                name = None
    return times


def main():
    path = sys.argv[1] if len(sys.argv) > 1 else "build/Testing/Temporary/LastTest.log"
    times = times_from_junit(path) if path.endswith(".xml") else times_from_log(path)
    pairs = []
    for name, server in times.items():
        for server_end, file_end in SUFFIXES:
            if name.endswith(server_end):
                base = name[: -len(server_end)]
                if base + file_end in times:
                    pairs.append((base, times[base + file_end], server))
    if not pairs:
        sys.exit("No File/Server pairs in " + path)
    file_total = sum(p[1] for p in pairs)
    server_total = sum(p[2] for p in pairs)
    ratios = [p[2] / p[1] for p in pairs if p[1] > 0]
    print(f"pairs {len(pairs)}")
    print(f"file total {file_total:.2f} s, server total {server_total:.2f} s, ratio {server_total / file_total:.2f}")
    print(f"median per-pair ratio {statistics.median(ratios):.2f}")
    if "-v" in sys.argv[2:]:
        for base, f, s in sorted(pairs, key=lambda p: p[2] - p[1], reverse=True)[:25]:
            print(f"  {s - f:7.2f} s extra  {f:6.2f} -> {s:6.2f}  {base}")


if __name__ == "__main__":
    main()
