#!/usr/bin/env python3
"""Finds server passwords written into the sources.

The server role's password is the installation's own (DESIGN section 4): the
program ships none and never sends one in SQL text, and its tests make their
own at random. Reported with file and line:

- the product's old built-in password as a string literal;
- a string literal handed to SetServerPassword, or given to a field that
  holds a server password (productPassword, serverPassword, companyPassword,
  adminPassword);
- SQL text with a password in quotes after PASSWORD (CREATE/ALTER ROLE
  ... PASSWORD '...'), and a PGPASSWORD or conninfo password= with a value.

Checked: C++ sources and headers, SQL and schema files, shell and CMake files
of every source folder, tests and benchmarks included; C++ comments skipped.

    scripts/check-server-passwords.py [SOURCE_ROOT]     exit 1 when something is found
"""
import pathlib
import re
import sys

from source_text import blank_comments

FOLDERS = ["app", "common", "controls", "data", "business", "platform", "dialogs", "wizard", "security",
           "backup", "reports", "templates", "tests", "bench", "scripts", "cmake"]
SUFFIXES = {".cpp", ".h", ".sql", ".schema", ".sh", ".cmake", ".txt", ".in"}
# The one test that tries the old password, to show a new company refuses it.
ALLOWED_OLD_PASSWORD = {"tests/wizard/ServerPassword_test.cpp"}
# The check's own sample tree, written by its test.
SKIPPED = {"tests/wizard/check_server_passwords_test.sh"}

OLD_PASSWORD = re.compile('"' + "w" + 'q"', re.IGNORECASE)
RULES = [
    (re.compile(r'SetServerPassword\s*\(\s*"[^"]'), "a server password given as a literal"),
    (re.compile(r'\b(?:product|server|company|admin)Password\s*=\s*"[^"]'), "a server password given as a literal"),
    # A SCRAM verifier in quotes is what the server stores, not the password.
    (re.compile(r"\bPASSWORD\s+'(?!SCRAM-SHA-256\$)[^']", re.IGNORECASE), "a password in quotes in SQL text"),
    (re.compile(r"\bPGPASSWORD=[^\s\"'$]"), "a password in PGPASSWORD"),
]
# libpq's own "key=value" form; the program's connection strings refuse a
# password by themselves (and tests show that with one).
CONNINFO_PASSWORD = re.compile(r"[\"'][^\"'\n]*\b(?:host|dbname|user)=[^\"'\n]*\spassword=[^\s\"'&]")


def findings(root):
    for folder in FOLDERS:
        base = root / folder
        if not base.is_dir():
            continue
        for path in sorted(base.rglob("*")):
            if not path.is_file() or (path.suffix not in SUFFIXES and path.name != "CMakeLists.txt"):
                continue
            rel = path.relative_to(root).as_posix()
            if rel in SKIPPED:
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            if path.suffix in {".cpp", ".h"}:
                text = blank_comments(text, blank_literals=False)

            def at(offset):
                return text.count("\n", 0, offset) + 1

            if rel not in ALLOWED_OLD_PASSWORD:
                for m in OLD_PASSWORD.finditer(text):
                    yield f"{rel}:{at(m.start())}: the old built-in server password"
            for pattern, what in RULES:
                for m in pattern.finditer(text):
                    yield f"{rel}:{at(m.start())}: {what}"
            for m in CONNINFO_PASSWORD.finditer(text):
                yield f"{rel}:{at(m.start())}: a password in a connection string"


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    found = sorted(set(findings(root)), key=lambda f: (f.split(":")[0], int(f.split(":")[1]), f))
    for f in found:
        print(f)
    if found:
        print("Server passwords come from the installation's password file or the user's libpq password file "
              "(platform/config/ServerPasswordFile.h); tests make their own (RandomPassword).", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
