#!/usr/bin/env bash
# scripts/release given a code-signing certificate, in a clone of this commit: a throwaway CA and
# certificate made here with openssl, a time-stamp server of the test's own on the loopback address.
# Both programs (inside the zips and installed from the installer) and both installers carry an
# Authenticode SHA-256 signature that osslsigncode verifies against that CA, time-stamped; a wrong
# password fails at once with a clear message and leaves no dist/; the password shows in no log
# and no process's command line.
#   sign.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
work=$build/release-test/sign
rm -rf "$work"
mkdir -p "$work"
source "$source_dir/tests/support/failures.sh"
"$source_dir/scripts/install-deps" build osslsigncode openssl

# A CA, a code-signing certificate and a time-stamping one, and the PKCS#12 file with its key.
# A word of this run's own in it: the process list is the machine's, and another build tree's run of
# this test has its own password on the command lines of its checks.
password="caballo correcto batería grapa $$$RANDOM"
pki=$work/pki
mkdir -p "$pki"
(
  cd "$pki"
  openssl req -x509 -newkey rsa:2048 -nodes -keyout ca.key -out ca.pem -days 30 -subj '/CN=CA de prueba de Quelmaro' \
    -addext 'basicConstraints=critical,CA:TRUE' -addext 'keyUsage=critical,keyCertSign,cRLSign'
  for who in code tsa; do
    openssl req -newkey rsa:2048 -nodes -keyout "$who.key" -out "$who.csr" -subj "/CN=Brenvald $who (prueba)"
  done
  openssl x509 -req -in code.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out code.pem -days 30 \
    -extfile <(printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=codeSigning\n')
  openssl x509 -req -in tsa.csr -CA ca.pem -CAkey ca.key -CAcreateserial -out tsa.pem -days 30 \
    -extfile <(printf 'basicConstraints=CA:FALSE\nkeyUsage=critical,digitalSignature\nextendedKeyUsage=critical,timeStamping\n')
  openssl pkcs12 -export -inkey code.key -in code.pem -certfile ca.pem -out code.p12 -passout fd:3 \
    3< <(printf '%s' "$password")
  cat >tsa.cnf <<CNF
[ tsa ]
default_tsa = tsa_config
[ tsa_config ]
serial = $pki/tsaserial
signer_cert = $pki/tsa.pem
signer_key = $pki/tsa.key
certs = $pki/ca.pem
signer_digest = sha256
default_policy = 1.3.6.1.4.1.99999.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
CNF
  echo 01 >tsaserial
) >"$work/pki.log" 2>&1 || { cat "$work/pki.log" >&2; exit 1; }

python3 "$source_dir/tests/release/tsa.py" "$pki/tsa.cnf" "$work/tsa.port" &
tsa=$!
trap 'kill $tsa 2>/dev/null || true; kill $watch 2>/dev/null || true' EXIT
watch=""
for _ in $(seq 600); do [ -s "$work/tsa.port" ] && break; sleep 0.1; done
timestamps=http://127.0.0.1:$(cat "$work/tsa.port")

repo=$work/Quelmaro
git clone -q "$source_dir" "$repo"

# A wrong password, from the environment and from a file: refused before anything is built.
printf 'otra' >"$work/wrong-password"
for how in env file; do
  rc=0
  if [ $how = env ]; then
    said=$(cd "$repo" && QUELMARO_SIGN_PASSWORD=otra scripts/release --sign "$pki/code.p12" 2>&1) || rc=$?
  else
    said=$(cd "$repo" && scripts/release --sign "$pki/code.p12" --password-file "$work/wrong-password" 2>&1) || rc=$?
  fi
  [ "$rc" != 0 ] || fail "a wrong password ($how) was taken"
  grep -q "can't be opened with the password given" <<<"$said" || fail "a wrong password ($how) is not told clearly: $said"
  [ ! -e "$repo/dist" ] || fail "a wrong password ($how) left a dist/"
done

# The real run, watched: no command line of any process may hold the password. Its file was
# written on Windows: the line end is not part of the password.
printf '%s\r\n' "$password" >"$work/password.txt"
# The watcher stops between two looks, so that none of its looks catches the checks below.
( while [ ! -e "$work/stop-watching" ]; do ps -eo args >>"$work/processes"; sleep 0.05; done ) &
watch=$!
rc=0
(cd "$repo" && scripts/release --sign "$pki/code.p12" --password-file "$work/password.txt" --timestamp "$timestamps") \
  >"$work/release.log" 2>&1 || rc=$?
touch "$work/stop-watching"
wait $watch
[ "$rc" = 0 ] || { tail -n 30 "$work/release.log" >&2; fail "the signed release failed"; }
grep -qF "$password" "$work/release.log" && fail "the password is in the release's output"
grep -qF "$password" "$work/processes" && fail "the password is on a process's command line"
[ "$(grep -c . "$work/processes")" -gt 100 ] || fail "the process list was hardly watched"

verify() {  # name file
  local said
  said=$(osslsigncode verify -CAfile "$pki/ca.pem" -TSA-CAfile "$pki/ca.pem" -in "$2" 2>&1) ||
    { fail "$1: the signature does not verify: $(tail -n 5 <<<"$said")"; return; }
  grep -q 'Message digest algorithm *: SHA256' <<<"$said" || fail "$1: not signed with SHA-256"
  grep -qi 'Timestamp' <<<"$said" || fail "$1: no time stamp"
  grep -q 'Brenvald code' <<<"$said" || fail "$1: not signed by the given certificate"
  echo "ok: $1 signed, SHA-256, time-stamped, verified against the test CA"
}
version=$("$source_dir/scripts/version")
for arch in x64 x86; do
  verify "Quelmaro-$version-$arch.msi" "$repo/dist/Quelmaro-$version-$arch.msi"
  python3 -c 'import sys, zipfile; sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read("Quelmaro.exe"))' \
    "$repo/dist/Quelmaro-$version-$arch.zip" >"$work/zip-$arch.exe"
  verify "Quelmaro.exe in the $arch zip" "$work/zip-$arch.exe"
done
grep -q '^osslsigncode ' "$repo/dist/TOOLS" || fail "dist/TOOLS does not name the signing tool"

# Installed from the signed installer, the program is the signed one.
prefix=$work/prefix
. "$source_dir/scripts/wine-env"
wine_env "$prefix"
unset DISPLAY
wine_log=$work/wine.log
bounded 600 "wineboot" wineboot -i </dev/null >>"$wine_log" 2>&1
bounded 300 "the new prefix's programs" wineserver -w || true
wine_own_folders
bounded 600 "msiexec" wine msiexec /i "Z:${repo//\//\\}\\dist\\Quelmaro-$version-x64.msi" /qn </dev/null >>"$wine_log" 2>&1 ||
  fail "the signed installer did not install; Wine wrote: $(tail -n 20 "$wine_log")"
bounded 300 "the installer's programs" wineserver -w || true
verify "the installed Quelmaro.exe" "$prefix/drive_c/Program Files/Quelmaro/Quelmaro.exe"
# Wine's WinVerifyTrust tells a signed program from an unsigned one (TRUST_E_NOSIGNATURE), though
# it takes any chain for trusted: the test CA need not be in its root store.
said=$(bounded 300 "confianza" wine "$build/tests/confianza.exe" 'C:\Program Files\Quelmaro\Quelmaro.exe' | tr -d '\r') || said="no answer ($?)"
[ "$said" = 0x00000000 ] || fail "WinVerifyTrust on the installed program: $said"
said=$(bounded 300 "confianza" wine "$build/tests/confianza.exe" "Z:${build//\//\\}\\src\\Quelmaro.exe" | tr -d '\r') || said="no answer ($?)"
[ "$said" = 0x800b0100 ] || fail "WinVerifyTrust on an unsigned program: $said, not TRUST_E_NOSIGNATURE"
wineserver -k || true

finish "a given certificate signs both programs and both installers, time-stamped; its password is never shown"
