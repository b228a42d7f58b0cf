#!/usr/bin/env bash
# The installers' package code follows their content, in a clone of this commit: one staged file
# changed (the licence's text, committed) gives another package code and the same product code;
# a checkout with changes that aren't committed is refused, unless it is a test build, whose
# installer says so and has a package code of its own.
#   package_code.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$build/release-test/package-code
rm -rf "$work"
mkdir -p "$work"
source "$source_dir/tests/support/failures.sh"
repo=$work/Quelmaro
git clone -q "$source_dir" "$repo"
cd "$repo"
git config user.email prueba@quelmaro.example
git config user.name Prueba
version=$(scripts/version)
msi=dist/Quelmaro-$version-x64.msi

codes() {  # what the x64 installer now in dist/ is: package code, product code, subject
  printf '%s %s %s\n' "$(msiinfo suminfo "$msi" | sed -n 's/^Revision number (UUID): //p')" \
    "$(msiinfo export "$msi" Property | sed -n 's/^ProductCode\t\(.*\)\r$/\1/p')" \
    "$(msiinfo suminfo "$msi" | sed -n 's/^Subject: //p')"
}
release() { scripts/release --arch x64 "$@" >"$work/release.log" 2>&1 || { tail -n 20 "$work/release.log" >&2; return 1; }; }

release
read -r package product subject < <(codes)
echo "release: package $package, product $product, $subject"

printf '\nUna línea más.\n' >>LICENSE
git -c user.name=Quelmaro -c user.email=tests@quelmaro.example commit -qam "A changed licence"
release
read -r package2 product2 subject2 < <(codes)
echo "one staged file changed: package $package2, product $product2"
[ "$package2" != "$package" ] || fail "a changed staged file kept the package code $package"
[ "$product2" = "$product" ] || fail "a changed staged file changed the product code"

printf 'Otra más.\n' >>LICENSE
rc=0
said=$(scripts/release --arch x64 2>&1) || rc=$?
[ "$rc" != 0 ] && grep -q "changes that aren't committed" <<<"$said" ||
  fail "a checkout with changes that aren't committed was not refused: $rc, $said"
release --test-build
read -r package3 _ subject3 < <(codes)
echo "test build: package $package3, $subject3"
[ "$package3" != "$package" ] && [ "$package3" != "$package2" ] || fail "a test build has a release's package code"
[ "$subject3" = "Quelmaro (compilación de prueba)" ] || fail "a test build's installer does not say so: $subject3"
git checkout -q LICENSE
release --test-build
read -r package4 _ _ < <(codes)
[ "$package4" != "$package2" ] || fail "a test build of the release's very content has the release's package code"

finish "the package code follows the content; uncommitted changes make only a test build, marked as one"
