#!/usr/bin/env bash
# Installs everything the build, the wizard and the tests need on a fresh
# Debian machine. Idempotent; run as root.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

need=(cmake make ninja-build g++-mingw-w64-i686-posix g++-mingw-w64-x86-64-posix
      wine wine32:i386 wine64 qemu-user-static
      xvfb xdotool x11-utils xclip imagemagick fonts-wqy-microhei locales
      googletest python3 procps)
# Where the kernel runs no 32-bit code, the product's walks run in a
# full-system guest (scripts/guest) made from Debian's own packages.
if ! "$here/runs-i386-natively"; then
  need+=(qemu-system-x86 debootstrap e2fsprogs)
fi

missing=()
for p in "${need[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  dpkg --print-foreign-architectures | grep -qx i386 || dpkg --add-architecture i386
  # A mirror that serves an old snapshot has expired Release files.
  apt-get update -q || apt-get update -q -o Acquire::Check-Valid-Until=false
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

if ! locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
  sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
  grep -q '^zh_CN.UTF-8 UTF-8' /etc/locale.gen || echo 'zh_CN.UTF-8 UTF-8' >> /etc/locale.gen
  locale-gen
fi

# Wine's 32-bit side is i386 Linux code. A kernel without ia32 emulation
# cannot run it; qemu-i386 can, registered with binfmt_misc. Where the kernel
# runs it natively, registering qemu would only slow it down.
binfmt=/proc/sys/fs/binfmt_misc
if ! "$here/runs-i386-natively" && [[ ! -e $binfmt/qemu-i386 ]]; then
  if [[ ! -e $binfmt/register ]]; then
    mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null || true
  fi
  if ! echo ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' \
      >"$binfmt/register" 2>/dev/null; then
    echo "setup: cannot register qemu-i386 with binfmt_misc; 32-bit Windows programs will not run here" >&2
  fi
fi
