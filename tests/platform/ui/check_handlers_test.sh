#!/usr/bin/env bash
# The handler check against a small tree whose every connection is known:
# it must name exactly the unguarded ones, and pass a tree without them.
#   check_handlers_test.sh <source dir>
set -euo pipefail
checker=$1/scripts/check-handlers.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app/shell"
cat > "$work/app/shell/Sample.cpp" <<'CPP'
void Sample::Build() {
    connect(ok_, &QPushButton::clicked, this, Guard([this] { Save(); }));
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    connect(list_, &QListWidget::itemClicked, this, [this] { RunGuarded([&] { Pick(); }); });
    connect(a_, &QAction::triggered, this, [this] { Save(); });
    connect(b_, &QPushButton::clicked, this, &Sample::Save);
    connect(c_, &QPushButton::clicked, this,
            [this] {
                RunGuarded([&] { Save(); });
                Close();
            });
    QTimer::singleShot(0, this, [this] { Save(); });
    connect(d_, &QPushButton::clicked, this, Guard(named), Qt::UniqueConnection);
    // The text "connect(x, y, [this] { Save(); })" in a comment is no call.
    const char* text = "connect(x, y, [this] { Save(); })";
    // handler cannot throw: the slot only sets a label's text
    connect(e_, meta->method(signal), this, metaObject()->method(slot));
    QObject::disconnect(f_, &QPushButton::clicked, this, nullptr);
}
CPP
set +e
out=$(python3 "$checker" "$work")
rc=$?
set -e
expected="app/shell/Sample.cpp:5: handler not guarded: [this] { Save(); }
app/shell/Sample.cpp:6: handler not guarded: &Sample::Save
app/shell/Sample.cpp:7: handler not guarded: [this] { RunGuarded([&] { Save(); }); Close(); }
app/shell/Sample.cpp:12: handler not guarded: [this] { Save(); }"
found=$(grep -v 'could let an exception' <<<"$out")
if [ "$rc" != 1 ] || [ "$found" != "$expected" ]; then
  echo "FAIL: rc=$rc, found:"; echo "$found"; echo "expected:"; echo "$expected"
  exit 1
fi
sed -i '5,12d' "$work/app/shell/Sample.cpp"
python3 "$checker" "$work" || { echo "FAIL: a guarded tree was refused"; exit 1; }
echo PASS
