#!/usr/bin/env bash
# scripts/configure against build folders made for other builds: each
# difference is refused with its name and the folder left as it was; the
# same build (the compiler by another name included) is taken.
set -uo pipefail
configure=$(cd "$(dirname "$0")/.." && pwd)/configure
work=$(mktemp -d /tmp/configure-test.XXXXXX)
trap 'rm -rf "$work"' EXIT
failures=0

# A cache as CMake writes it, for a clang Release unity Ninja build.
write_cache() { # folder compiler generator type unity
  mkdir -p "$1"
  cat >"$1/CMakeCache.txt" <<CACHE
CMAKE_BUILD_TYPE:STRING=$4
CMAKE_CXX_COMPILER:FILEPATH=$2
CMAKE_GENERATOR:INTERNAL=$3
LOANS_UNITY:BOOL=$5
CACHE
}

clang=$(command -v clang++ || echo /usr/bin/clang++)
# case | cached compiler, generator, type, unity | asked type, compiler, generator, unity | status | message
cases=(
  "same build|$clang Ninja Release ON|Release clang++ Ninja ON|0|"
  "compiler by its path|$clang Ninja Release ON|Release $clang Ninja ON|0|"
  "unity spelt TRUE|$clang Ninja Release TRUE|Release clang++ Ninja ON|0|"
  "other compiler|$clang Ninja Release ON|Release g++ Ninja ON|1|compiler $clang, not g++"
  "other generator|$clang Unix_Makefiles Release ON|Release clang++ Ninja ON|1|generator Unix Makefiles, not Ninja"
  "other build type|$clang Ninja CI ON|Release clang++ Ninja ON|1|build type CI, not Release"
  "no build type|$clang Ninja - ON|Release clang++ Ninja ON|1|build type (none), not Release"
  "other unity setting|$clang Ninja Release OFF|Release clang++ Ninja ON|1|unity build OFF, not ON"
  "two differences|/usr/bin/g++ Ninja Debug OFF|Release clang++ Ninja ON|1|build type Debug, not Release"
)
n=0
for row in "${cases[@]}"; do
  IFS='|' read -r name cached asked want message <<<"$row"
  n=$((n + 1))
  read -r c_compiler c_generator c_type c_unity <<<"$cached"
  [ "$c_type" = - ] && c_type=
  folder=$work/build$n
  write_cache "$folder" "$c_compiler" "${c_generator//_/ }" "$c_type" "$c_unity"
  before=$(cat "$folder/CMakeCache.txt")
  read -r a_type a_compiler a_generator a_unity <<<"$asked"
  out=$(bash "$configure" --check "$folder" "$a_type" "$a_compiler" "$a_generator" "$a_unity" 2>&1)
  status=$?
  ok=1
  [ "$status" = "$want" ] || ok=0
  if [ -n "$message" ]; then
    grep -qF -- "$message" <<<"$out" || ok=0
    grep -qF -- "rm -rf $folder" <<<"$out" || ok=0
    # Configuring, not only checking, refuses the same way and writes nothing.
    bash "$configure" "$folder" "$a_type" "$a_compiler" "$a_generator" "$a_unity" >/dev/null 2>&1 && ok=0
    [ "$(cat "$folder/CMakeCache.txt")" = "$before" ] || ok=0
    [ "$(ls "$folder")" = CMakeCache.txt ] || ok=0
  fi
  if [ $ok = 1 ]; then
    echo "ok   $name"
  else
    echo "FAIL $name: status $status (expected $want), output:"
    echo "$out"
    failures=$((failures + 1))
  fi
done
# Both differences of the last case are named.
out=$(bash "$configure" --check "$work/build$n" Release clang++ Ninja ON 2>&1)
for part in "compiler /usr/bin/g++, not clang++" "unity build OFF, not ON"; do
  grep -qF -- "$part" <<<"$out" || { echo "FAIL two differences: \"$part\" not named"; failures=$((failures + 1)); }
done
# A folder without a cache is a new build folder.
mkdir -p "$work/new"
bash "$configure" --check "$work/new" Release clang++ Ninja ON ||
  { echo "FAIL a new folder refused"; failures=$((failures + 1)); }
[ $failures = 0 ]
