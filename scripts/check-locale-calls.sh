#!/usr/bin/env bash
# Fails, listing file:line, where program code reads or writes numbers or
# folds letters through the process locale: the C library's number readers
# (strtod, stod, atof, atoi, ...), its case and character-class routines
# (toupper, tolower, isdigit, isspace, ...) and printf-style floating-point
# formats ("%.15g", "%6.2f", "%e") in string literals; a "%" right after a
# quote ("LIKE '%e'") is a SQL pattern, not a format. Under a German locale they
# read "1234.56" as 1234 and write "1234,56". Numbers go through common's Val,
# FormatNumber and NumberText; letters through common/AsciiText.h.
#
# Checked: *.cpp and *.h of the program folders. common/ and
# platform/db/Value.* are where the locale-free routines themselves live.
# tests/ and bench/ are not checked: they run under the pinned C locale.
# Comments are skipped.
#   scripts/check-locale-calls.sh
set -euo pipefail
cd "$(dirname "$0")/.."

folders=()
for f in app common controls data business platform wizard security backup; do
  [ -d "$f" ] && folders+=("$f")
done
[ ${#folders[@]} -eq 0 ] && exit 0

find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) \
    ! -path 'common/*' ! -path 'platform/db/Value.*' -print0 | sort -z |
  perl -0 -ne '
    BEGIN { $found = 0; }
    chomp(my $file = $_);
    open(my $in, "<", $file) or die "$file: $!\n";
    my $text = do { local $/; <$in> };
    close $in;
    # The file as code only (comments blanked, literals emptied, line breaks
    # kept), and its string literals with the line each starts on.
    my $code = "";
    my @strings;
    my $line = 1;
    my @faults;
    pos($text) = 0;
    while (pos($text) < length($text)) {
      my ($kind, $piece);
      if ($text =~ m{\G(/\*.*?\*/)}gcs)                          { ($kind, $piece) = ("comment", $1); }
      elsif ($text =~ m{\G(//[^\n]*)}gc)                          { ($kind, $piece) = ("comment", $1); }
      elsif ($text =~ m{\G((?:u8|[uUL])?R"([^(\s]*)\(.*?\)\2")}gcs) { ($kind, $piece) = ("string", $1); }
      elsif ($text =~ m{\G("(?:\\.|[^"\\\n])*")}gc)               { ($kind, $piece) = ("string", $1); }
      elsif ($text =~ m{\G(\x27(?:\\.|[^\x27\\\n])*\x27)}gc)      { ($kind, $piece) = ("char", $1); }
      else { $text =~ m{\G([^"\x27/R]+|.)}gcs; ($kind, $piece) = ("code", $1); }
      my $breaks = () = $piece =~ /\n/g;
      if ($kind eq "code") { $code .= $piece; }
      else {
        push @strings, [$line, $piece] if $kind eq "string";
        $code .= " " . ("\n" x $breaks);
      }
      $line += $breaks;
    }
    while ($code =~ m{\b(strtod|strtof|strtold|stod|stof|stold|atof|atoi|atol|toupper|tolower|isspace|isdigit|isalpha|isalnum|isupper|islower|isxdigit|ispunct)\s*\(}g) {
      my ($name, $start) = ($1, $-[0]);
      my $here = 1 + (() = substr($code, 0, $start) =~ /\n/g);
      push @faults, [$here, "$name() reads or folds through the process locale"];
    }
    for my $s (@strings) {
      my ($at, $piece) = @$s;
      while ($piece =~ m{(?<![%\x27])%[-+ #0]*(?:\d+|\*)?(?:\.(?:\d+|\*)?)?[lL]?[fFgGeE](?![A-Za-z0-9_])}g) {
        my ($format, $start) = ($&, $-[0]);
        my $here = $at + (() = substr($piece, 0, $start) =~ /\n/g);
        push @faults, [$here, "printf number format \"$format\" writes through the process locale"];
      }
    }
    for my $f (sort { $a->[0] <=> $b->[0] } @faults) {
      print "$file:$f->[0]: $f->[1]\n";
      $found = 1;
    }
    END {
      if ($found) {
        print STDERR "Numbers are read with Val and written with FormatNumber/NumberText (common/Numbers.h);\n";
        print STDERR "letters fold and classify through common/AsciiText.h.\n";
        exit 1;
      }
    }
  '
