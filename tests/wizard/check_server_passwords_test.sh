#!/usr/bin/env bash
# The server-password check against a small tree whose lines are known: it
# must name exactly the lines that write a server password into the sources,
# and pass the tree once they are gone.
#   check_server_passwords_test.sh <source dir>
set -euo pipefail
checker=$1/scripts/check-server-passwords.py
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/wizard" "$work/tests/wizard" "$work/scripts"
cp "$1/scripts/source_text.py" "$work/scripts/"
old='"w''q"'
cat > "$work/wizard/Sample.cpp" <<CPP
void Sample() {
    setup.productPassword = $old;
    db.SetServerPassword("secret1");
    admin.Execute("ALTER ROLE " + role + " LOGIN PASSWORD 'secret2'");
    PQconnectdb("host=db user=qv password=secret3");
    // SetServerPassword("a comment is no code")
    db.SetServerPassword(password);
    admin.Execute("CREATE ROLE " + role + " LOGIN PASSWORD " + QuotedLiteral(verifier));
    Connection c("Provider=x;Host=db;Database=co;User ID=clerk;Password=refused");
}
CPP
cat > "$work/tests/wizard/Other_test.cpp" <<CPP
const std::string tried = $old;
CPP
cat > "$work/tests/wizard/ServerPassword_test.cpp" <<CPP
const std::string tried = $old;
CPP
set +e
out=$(python3 "$checker" "$work" 2>/dev/null)
rc=$?
set -e
expected="tests/wizard/Other_test.cpp:1: the old built-in server password
wizard/Sample.cpp:2: a server password given as a literal
wizard/Sample.cpp:2: the old built-in server password
wizard/Sample.cpp:3: a server password given as a literal
wizard/Sample.cpp:4: a password in quotes in SQL text
wizard/Sample.cpp:5: a password in a connection string"
if [ "$rc" != 1 ] || [ "$out" != "$expected" ]; then
  echo "FAIL: rc=$rc, found:"; echo "$out"; echo "expected:"; echo "$expected"
  exit 1
fi
sed -i '2,5d' "$work/wizard/Sample.cpp"
rm "$work/tests/wizard/Other_test.cpp"
python3 "$checker" "$work" || { echo "FAIL: a tree without server passwords was refused"; exit 1; }
echo PASS
