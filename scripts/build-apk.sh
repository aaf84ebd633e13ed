#!/usr/bin/env bash
# A signed debug APK from the game's own Java sources, manifest and data, built offline with
# Debian's tools (javac, dx, aapt2 against Debian's framework resources, zipalign, apksigner),
# then checked: the signature, the badging against the game's version and Android settings, and
# the framework members the code calls against the reviewed list in android/framework-calls.txt.
# The Gradle project in android/ stays the way to build the real thing with the SDK and NDK.
#   scripts/build-apk.sh [--no-native]
# The native slot holds the aarch64 build of the game's core (engine, game and the JNI bridge)
# made with Debian's cross compiler: it checks the APK's native layout, but it is linked against
# Debian's C library, not a phone's, so this APK is for checking, not for installing.
set -euo pipefail
cd "$(dirname "$0")/.."
native=1
[ "${1:-}" = "--no-native" ] && native=0
scripts/deps-arm.sh
out=build/apk
rm -rf "$out/classes" "$out/gen" "$out/stage" "$out"/*.apk "$out/classes.dex"
mkdir -p "$out/classes" "$out/standin-classes" "$out/gen/org/vorna/game" "$out/stage"
fail() { echo "APK: $*" >&2; exit 1; }

# One source for the version (the top CMakeLists.txt) and for the Android settings.
setting() { sed -n "s/^vorna\.$1=//p" android/gradle.properties; }
version=$(sed -nE 's/^project\(Vorna VERSION ([0-9]+\.[0-9]+\.[0-9]+).*/\1/p' CMakeLists.txt)
[ -n "$version" ] || fail "no version in CMakeLists.txt"
IFS=. read -r major minor patch <<<"$version"
code=$((major * 10000 + minor * 100 + patch))
package=$(setting applicationId) min=$(setting minSdk) target=$(setting targetSdk) abis=$(setting abis)
[ -n "$package" ] && [ -n "$min" ] && [ -n "$target" ] && [ -n "$abis" ] || fail "android/gradle.properties lacks a vorna.* setting"

# Java 7 class files, the newest that Debian's dx reads; the framework and SDL's activity are
# stand-ins (Debian has no android.jar), compiled for the classpath only and left out of the APK.
cat >"$out/gen/org/vorna/game/BuildConfig.java" <<JAVA
package org.vorna.game;

/** Made by the build, as the Android plugin makes it. */
public final class BuildConfig {
    public static final boolean DEBUG = true;
    public static final String APPLICATION_ID = "$package";
    public static final int VERSION_CODE = $code;
    public static final String VERSION_NAME = "$version";
}
JAVA
javac=(javac -source 7 -target 7 -Xlint:-options -encoding UTF-8 -nowarn)
"${javac[@]}" -d "$out/standin-classes" $(find android/offline/standins -name '*.java')
"${javac[@]}" -cp "$out/standin-classes" -d "$out/classes" \
  android/app/src/main/java/org/vorna/game/*.java "$out/gen/org/vorna/game/BuildConfig.java"
dx=/usr/share/java/com.android.tools.build.builder.jar:/usr/share/java/guava.jar
java -cp "$dx" com.android.dx.command.Main --dex --output="$out/classes.dex" "$out/classes"

# The manifest as the Android plugin merges it: the package and the SDK levels.
sed "s|<manifest |<manifest package=\"$package\" |" android/app/src/main/AndroidManifest.xml >"$out/AndroidManifest.xml"
# The game data travels under assets/vorna/, as the Gradle build packs it.
mkdir -p "$out/stage/assets"
rm -rf "$out/stage/assets/vorna"
cp -r assets "$out/stage/assets/vorna"
framework=/usr/share/android-framework-res/framework-res.apk
aapt2 link -o "$out/unaligned.apk" -I "$framework" --manifest "$out/AndroidManifest.xml" \
  --min-sdk-version "$min" --target-sdk-version "$target" --version-code "$code" --version-name "$version" \
  -A "$out/stage/assets" --auto-add-overlay
# The dex, and the native library where it builds, go in beside what aapt2 packed.
(cd "$out" && python3 - classes.dex <<'PY'
import sys, zipfile
with zipfile.ZipFile("unaligned.apk", "a", zipfile.ZIP_DEFLATED) as z:
    z.write(sys.argv[1], "classes.dex")
PY
)
abi=arm64-v8a
if [ "$native" = 1 ]; then
  case ",$abis," in *",$abi,"*) ;; *) fail "$abi is not among the ABIs in android/gradle.properties" ;; esac
  # The ARM check's own aarch64 build (scripts/arm-configure.sh): the core is compiled once for both.
  if scripts/arm-configure.sh arm64 >"$out/native.log" 2>&1 && \
     cmake --build build/arm64 --parallel "$(nproc)" --target vorna_core >>"$out/native.log" 2>&1; then
    lib=build/arm64/platform/android/libvorna_core.so
    mkdir -p "$out/stage/lib/$abi"
    cp "$lib" "$out/stage/lib/$abi/"
    # Stored, not deflated, so that a phone can map it from the APK in place.
    (cd "$out/stage" && python3 - "lib/$abi/libvorna_core.so" <<'PY'
import sys, zipfile
with zipfile.ZipFile("../unaligned.apk", "a", zipfile.ZIP_STORED) as z:
    z.write(sys.argv[1], sys.argv[1])
PY
)
    echo "native: lib/$abi/libvorna_core.so, the game's core for aarch64 (Debian's cross compiler and C library:"
    echo "        a packaging stand-in; a phone's libmain.so comes from the NDK build)"
  else
    echo "native: slot left empty: the aarch64 core did not build (log: $out/native.log)"
    tail -n 5 "$out/native.log"
    native=0
  fi
else
  echo "native: slot left empty (--no-native)"
fi
zipalign -f -p 4 "$out/unaligned.apk" "$out/aligned.apk"

# A debug key made here for this build: never one kept in the repository.
keystore="$out/debug.keystore"
if [ ! -f "$keystore" ]; then
  keytool -genkeypair -keystore "$keystore" -storepass android -keypass android -alias vornadebug \
    -keyalg RSA -keysize 2048 -validity 10000 -dname "CN=Vorna Debug" -noprompt >/dev/null 2>&1
fi
apk="$out/vorna-$version-debug.apk"
apksigner sign --ks "$keystore" --ks-pass pass:android --key-pass pass:android --ks-key-alias vornadebug \
  --min-sdk-version "$min" --out "$apk" "$out/aligned.apk"
rm -f "$out/unaligned.apk" "$out/aligned.apk"

# The checks.
status=0
check() { if ! grep -qF -- "$2" "$out/badging.txt"; then echo "APK: badging lacks $1: $2"; status=1; fi; }
apksigner verify --min-sdk-version "$min" --verbose "$apk" >"$out/verify.txt" 2>&1 || { cat "$out/verify.txt"; fail "apksigner verify refused $apk"; }
zipalign -c -p 4 "$apk" || { echo "APK: not aligned"; status=1; }
aapt2 dump badging "$apk" >"$out/badging.txt"
check package "package: name='$package' versionCode='$code' versionName='$version'"
check "minimum SDK" "sdkVersion:'$min'"
check "target SDK" "targetSdkVersion:'$target'"
check "GLES 3.0" "uses-gl-es: '0x30000'"
check "launcher activity" "launchable-activity: name='$package.VornaActivity'"
check orientation "uses-implied-feature: name='android.hardware.screen.portrait'"
[ "$native" = 0 ] || check "native code" "native-code: '$abi'"
# Every framework member the code calls (and every inherited one it calls on its own classes),
# against the reviewed list: a new call is a change to review for every Android version in range.
dexdump -d "$out/classes.dex" >"$out/dexdump.txt"
python3 - "$out/dexdump.txt" >"$out/framework-calls.txt" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
ours = set(re.findall(r"Class descriptor\s+:\s+'(L[^']+;)'", text))
defined = set()
for block in re.split(r"Class #\d+\s+-", text)[1:]:
    cls = re.search(r"Class descriptor\s+:\s+'(L[^']+;)'", block)
    if not cls:
        continue
    for name, sig in re.findall(r"name\s+:\s+'([^']+)'\s+type\s+:\s+'([^']+)'", block):
        defined.add(f"{cls.group(1)}.{name}:{sig}")
calls = set()
for ref in re.findall(r"invoke-[a-z/-]+ \{[^}]*\}, (L[^;]+;\.[^:\s]+:\S+)", text):
    cls = ref.split(".", 1)[0]
    if cls not in ours or ref not in defined:
        calls.add(ref.split(" //")[0])
print("\n".join(sorted(calls)))
PY
reviewed=android/framework-calls.txt
if ! diff <(grep -v '^#' "$reviewed" | sed '/^$/d') "$out/framework-calls.txt" >"$out/framework-calls.diff"; then
  echo "APK: the framework calls differ from $reviewed (> new, < gone); review them, then update the list:"
  cat "$out/framework-calls.diff"
  status=1
fi
[ "$status" = 0 ] || exit 1
echo "APK ok: $apk ($(stat -c %s "$apk") bytes), signed and verified:"
grep -E "^ *(package|sdkVersion|targetSdkVersion|uses-gl-es|uses-implied-feature|launchable-activity|native-code)" "$out/badging.txt" | sed -E "s/^ */  /"
grep -E "^Verified using v[0-9] scheme.*: true" "$out/verify.txt" | sed "s/^/  /"
echo "  $(grep -c . "$out/framework-calls.txt") framework calls as reviewed in $reviewed"
