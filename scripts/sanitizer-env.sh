# shellcheck shell=bash
# Sourced by scripts/test and scripts/fuzz: sanitizer settings for the
# build-san programs. Leak detection stays on; the suppression file names only
# leaks that are not the program's own (today one of glibc's).
sanitizer_root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:${ASAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$sanitizer_root/scripts/lsan.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
