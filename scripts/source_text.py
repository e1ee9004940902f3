"""Reading C++ source as text for the project's check scripts: comments
blanked, and literal contents blanked or kept, with every offset and line
break where it was, so a finding's line number is the source's own."""
import re

_RAW_START = re.compile(r'R"([^(\s]*)\(')


def blank_comments(text, blank_literals):
    """The text with // and /* */ comments blanked. Literals ("...", '...' and
    raw R"d(...)d") are skipped whole, so a "//" inside one is no comment;
    their contents are blanked too when `blank_literals`."""
    out = list(text)
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out[i:j] = " " * (j - i)
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out[i:j] = [ch if ch == "\n" else " " for ch in text[i:j]]
            i = j
        elif c == "R" and text.startswith('R"', i):
            m = _RAW_START.match(text, i)
            end = text.find(")" + m.group(1) + '"', i) if m else -1
            j = n if end < 0 else end + len(m.group(1)) + 2
            if blank_literals:
                out[i + 2:j - 1] = [ch if ch == "\n" else " " for ch in text[i + 2:j - 1]]
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            if blank_literals:
                out[i + 1:j] = " " * (j - i - 1)
            i = j + 1
        else:
            i += 1
    return "".join(out)
