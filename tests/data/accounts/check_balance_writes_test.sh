#!/usr/bin/env bash
# The balance-write check against a small tree whose statements are known:
# it must name exactly the updates that set a balance column outside the
# posting routine, and pass the tree once they are gone.
#   check_balance_writes_test.sh <source dir>
set -euo pipefail
checker=$1/scripts/check-balance-writes.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/app/accounts" "$work/data/accounts" "$work/data/schema"
cat > "$work/app/accounts/Sample.cpp" <<'CPP'
void Sample::Save() {
    db.Execute("UPDATE \"AccountMaster\" SET \"Closingbal\" = ? WHERE \"Accountcode\" = ?", {b, c});
    db.Execute(R"(UPDATE "AccountMaster"
                  SET "Accounttitle" = ?, cbcrdr = ?
                  WHERE "Accountcode" = ?)", {t, s, c});
    db.Execute("UPDATE " + Table() + " SET \"Turnoverdr\" = \"Turnoverdr\" + ?", {a});
    db.Execute("UPDATE \"AccountMaster\" SET \"Accounttitle\" = ? WHERE \"Closingbal\" = 0", {t});
    db.Query("SELECT \"Closingbal\", \"Cbcrdr\" FROM \"AccountMaster\"");
    // UPDATE "AccountMaster" SET "Closingbal" = 0 -- a comment is no statement
    if (a.Closingbal == 0) Refresh();
}
CPP
cat > "$work/data/accounts/LedgerPosting.cpp" <<'CPP'
void Move() { db.Execute("UPDATE \"AccountMaster\" SET \"Closingbal\" = ?", {b}); }
CPP
cat > "$work/data/schema/sample.sql" <<'SQL'
-- UPDATE AccountMaster SET Closingbal = 0;
UPDATE AccountMaster SET Turnovercr = 0 WHERE Accountcode = 'X';
SQL
set +e
out=$(python3 "$checker" "$work" 2>/dev/null)
rc=$?
set -e
expected="app/accounts/Sample.cpp:2: UPDATE sets Closingbal outside the posting routine
app/accounts/Sample.cpp:3: UPDATE sets cbcrdr outside the posting routine
app/accounts/Sample.cpp:6: UPDATE sets Turnoverdr outside the posting routine
data/schema/sample.sql:2: UPDATE sets Turnovercr outside the posting routine"
if [ "$rc" != 1 ] || [ "$out" != "$expected" ]; then
  echo "FAIL: rc=$rc, found:"; echo "$out"; echo "expected:"; echo "$expected"
  exit 1
fi
sed -i '2,6d' "$work/app/accounts/Sample.cpp"
rm "$work/data/schema/sample.sql"
python3 "$checker" "$work" || { echo "FAIL: a tree without balance writes was refused"; exit 1; }
echo PASS
