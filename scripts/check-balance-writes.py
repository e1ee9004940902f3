#!/usr/bin/env python3
"""Finds statements that write an account's balance outside the posting routine.

An account's closing balance, its side and its turnovers (AccountMaster's
Closingbal, Cbcrdr, Turnovercr and Turnoverdr) move in one place only,
data/accounts/LedgerPosting.cpp, which moves them in SQL under the row's lock
inside the caller's transaction. Any other UPDATE whose SET list names one of
them is reported with its file and line: it would overwrite the figures that
postings keep with a value read earlier.

Checked: *.cpp, *.h, *.schema and *.sql of the program folders, comments
skipped. tests/ and bench/ are not checked: fixtures state balances directly.

    scripts/check-balance-writes.py [SOURCE_ROOT]     exit 1 when something is found
"""
import pathlib
import re
import sys

from source_text import blank_comments

FOLDERS = ["app", "common", "controls", "data", "business", "platform", "dialogs",
           "wizard", "security", "backup", "reports"]
SUFFIXES = {".cpp", ".h", ".schema", ".sql"}
ALLOWED = {"data/accounts/LedgerPosting.cpp"}
COLUMNS = re.compile(r"\b(Closingbal|Cbcrdr|Turnovercr|Turnoverdr)\b[\"'`\]\\\s]*=(?!=)", re.IGNORECASE)
UPDATE = re.compile(r"\bUPDATE\b", re.IGNORECASE)
SET = re.compile(r"\bSET\b", re.IGNORECASE)
END_OF_SET = re.compile(r"\bWHERE\b|\bFROM\b|\bRETURNING\b|;", re.IGNORECASE)


def without_comments(text, suffix):
    """The text with comments blanked (line breaks kept). C++ comments in
    source files, "#" and "--" comments in schema and SQL files."""
    if suffix in {".schema", ".sql"}:
        return re.sub(r"(#|--)[^\n]*", lambda m: " " * len(m.group(0)), text)
    return blank_comments(text, blank_literals=False)


def findings(root):
    for folder in FOLDERS:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if path.suffix not in SUFFIXES or not path.is_file():
                continue
            rel = path.relative_to(root).as_posix()
            if rel in ALLOWED:
                continue
            text = without_comments(path.read_text(encoding="utf-8", errors="replace"), path.suffix)
            for update in UPDATE.finditer(text):
                after = text[update.end():update.end() + 4000]
                set_match = SET.search(after)
                if not set_match:
                    continue
                clause = after[set_match.end():]
                end = END_OF_SET.search(clause)
                clause = clause[:end.start()] if end else clause
                column = COLUMNS.search(clause)
                if column:
                    line = text.count("\n", 0, update.start()) + 1
                    yield f"{rel}:{line}: UPDATE sets {column.group(1)} outside the posting routine"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = list(findings(root))
    for f in found:
        print(f)
    if found:
        print("Balances, sides and turnovers move only through data/accounts/LedgerPosting.h.", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
