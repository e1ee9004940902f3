#!/usr/bin/env python3
"""Finds signal handlers that an exception could leave through Qt's event loop.

Every connect(...) and QTimer::singleShot(...) in the Qt folders must hand Qt
one of:
  - Guard(...)                          (platform/ui/HandlerGuard.h)
  - a lambda whose whole body is one RunGuarded(...); call
  - a member of a Qt class (&QDialog::reject, &QWidget::close): Qt's own
    slots do not throw, and what they emit reaches handlers that are guarded
    themselves.
Anything else (a bare lambda, a member of one of our classes, a variable) is
reported with its file and line, unless the comment line just above the call
says "handler cannot throw" and why (a QMetaMethod connection to a slot that
only sets a label's text, where no functor can stand between). Event
overrides (closeEvent, eventFilter ...) are not connections and are not
checked here.

    scripts/check-handlers.py [SOURCE_ROOT]     exit 1 when something is found
"""
import pathlib
import re
import sys

from source_text import blank_comments

FOLDERS = ["app", "controls", "dialogs", "wizard", "security", "backup",
           "platform/ui", "platform/grid", "platform/report"]
CALL = re.compile(r"\b(?:connect|singleShot)\s*\(")
QT_MEMBER = re.compile(r"&\s*Q[A-Za-z0-9_]*::[A-Za-z_][A-Za-z0-9_]*")
CONNECTION_TYPE = re.compile(r"(?:Qt::)?[A-Za-z]*Connection")
OPEN, CLOSE = "([{", ")]}"


def blank_comments_and_strings(text):
    """The text with comments and literal contents blanked; offsets and line
    breaks stay where they were."""
    return blank_comments(text, blank_literals=True)


def split_arguments(text, start):
    """Top-level arguments of the call whose '(' is at `start`, and the offset
    after its ')'; None when the parentheses never close."""
    depth, args, begin = 0, [], start + 1
    for i in range(start, len(text)):
        c = text[i]
        if c in OPEN:
            depth += 1
        elif c in CLOSE:
            depth -= 1
            if depth == 0:
                args.append(text[begin:i].strip())
                return args, i + 1
        elif c == "," and depth == 1:
            args.append(text[begin:i].strip())
            begin = i + 1
    return None


def matching(text, start):
    """Offset of the bracket closing the one at `start`."""
    depth = 0
    for i in range(start, len(text)):
        if text[i] in OPEN:
            depth += 1
        elif text[i] in CLOSE:
            depth -= 1
            if depth == 0:
                return i
    return -1


def body_is_one_guarded_call(lambda_text):
    body_start = lambda_text.find("{")
    if not lambda_text.startswith("[") or body_start < 0:
        return False
    body = lambda_text[body_start + 1:matching(lambda_text, body_start)].strip()
    if not body.startswith("RunGuarded"):
        return False
    call_end = matching(body, body.index("("))
    return call_end >= 0 and body[call_end + 1:].strip() == ";"


def handler_is_guarded(handler):
    if handler.startswith("Guard(") or handler.startswith("Guard ("):
        return True
    if QT_MEMBER.fullmatch(handler):
        return True
    return body_is_one_guarded_call(handler)


def check_file(path, root):
    original = path.read_text(encoding="utf-8", errors="replace")
    lines = original.split("\n")
    text = blank_comments_and_strings(original)
    problems = []
    for m in CALL.finditer(text):
        found = split_arguments(text, m.end() - 1)
        if not found:
            continue
        args, end = found
        if text[end:].lstrip().startswith(("{", "const", "override")):
            continue  # a declaration or definition named connect, not a call
        if args and CONNECTION_TYPE.fullmatch(args[-1]):
            args = args[:-1]
        if len(args) < 2:
            continue
        handler = args[-1]
        line = text.count("\n", 0, m.start()) + 1
        if line >= 2 and "handler cannot throw" in lines[line - 2]:
            continue
        if not handler_is_guarded(handler):
            first = " ".join(handler.split())[:60]
            problems.append(f"{path.relative_to(root)}:{line}: handler not guarded: {first}")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                problems += check_file(path, root)
    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} handler(s) could let an exception into the event loop: "
              "connect them through Guard(...) (platform/ui/HandlerGuard.h).")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
