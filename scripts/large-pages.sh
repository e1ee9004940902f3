# Sourced by the scripts that start the programs and the benchmarks: the C
# library gives the program's heap the kernel's 2 MB pages where the kernel
# lends them on request. As a company's year fills, each save's index descents
# and the program's own working data spread over more memory, and on 4 KB
# pages the processor spends a growing share of every save translating
# addresses; on large pages that share stays small. A kernel that keeps large
# pages off, or a C library that does not know the setting, leaves everything
# as it was. Other settings the caller gave the library are kept.
case ":${GLIBC_TUNABLES:-}:" in
  *:glibc.malloc.hugetlb=*) ;;
  *) export GLIBC_TUNABLES="${GLIBC_TUNABLES:+$GLIBC_TUNABLES:}glibc.malloc.hugetlb=1" ;;
esac
