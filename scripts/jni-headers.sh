#!/usr/bin/env bash
# Prints the host JDK's JNI header folder (jni.h is the same for every Linux architecture).
set -euo pipefail
javac=$(readlink -f "$(command -v javac)")
echo "$(dirname "$(dirname "$javac")")/include"
