"""Checks the delay-loaded imports of built Windows exes without running them:
every slot must point at its own load thunk inside the image (a slot that
points at nothing crashes the program at that function's first call), and
every name must be exported by the DLL it names, here Wine's own DLL of the
exe's arch.

    delay_imports.py EXE...

The linker does not fill in the image's delay-import directory, so the
descriptors are found by their shape: attributes 1 (addresses are RVAs), a
name that reads "<name>.dll", and the module handle, slot and name tables
inside the image."""

import glob
import re
import struct
import sys

EXECUTABLE = 0x20000000
ORDINAL_FLAG = {4: 1 << 31, 8: 1 << 63}


class Image:
    def __init__(self, path):
        with open(path, "rb") as f:
            self.data = f.read()
        (pe,) = struct.unpack_from("<I", self.data, 0x3C)
        if self.data[pe:pe + 4] != b"PE\0\0":
            raise ValueError(f"{path} is not a PE file")
        machine, count, _, _, _, opt_size = struct.unpack_from("<HHIIIH", self.data, pe + 4)
        opt = pe + 24
        magic = struct.unpack_from("<H", self.data, opt)[0]
        self.width = {0x10B: 4, 0x20B: 8}[magic]
        self.arch = {0x14C: "i386", 0x8664: "x86_64"}[machine]
        if self.width == 4:
            (self.base,) = struct.unpack_from("<I", self.data, opt + 28)
            directories = opt + 96
        else:
            (self.base,) = struct.unpack_from("<Q", self.data, opt + 24)
            directories = opt + 112
        (self.size,) = struct.unpack_from("<I", self.data, opt + 56)
        self.directories = [struct.unpack_from("<II", self.data, directories + 8 * i)
                            for i in range(16)]
        self.sections = []
        for i in range(count):
            header = opt + opt_size + 40 * i
            vsize, rva, raw_size, raw = struct.unpack_from("<IIII", self.data, header + 8)
            (flags,) = struct.unpack_from("<I", self.data, header + 36)
            self.sections.append((rva, max(vsize, raw_size), raw, raw_size, flags))

    def section(self, rva):
        for section in self.sections:
            if section[0] <= rva < section[0] + section[1]:
                return section
        return None

    def read(self, rva, size):
        section = self.section(rva)
        if section is None:
            raise ValueError(f"RVA {rva:#x} is outside the image")
        start, _, raw, raw_size, _ = section
        offset = rva - start
        chunk = self.data[raw + offset:raw + min(offset + size, raw_size)]
        return chunk + b"\0" * (size - len(chunk))

    def word(self, rva):
        return int.from_bytes(self.read(rva, self.width), "little")

    def dword(self, rva):
        return int.from_bytes(self.read(rva, 4), "little")

    def string(self, rva, limit=256):
        return self.read(rva, limit).split(b"\0", 1)[0].decode("ascii", "replace")

    def inside(self, rva):
        return 0 < rva < self.size and self.section(rva) is not None

    def delay_descriptors(self):
        """(dll name, slots RVA, names RVA) of each delay-import descriptor."""
        found = []
        for start, _, raw, raw_size, _ in self.sections:
            for offset in range(0, raw_size - 32 + 1, 4):
                attrs, name, hmod, iat, int_, bound, unload, stamp = \
                    struct.unpack_from("<8I", self.data, raw + offset)
                if attrs != 1 or stamp != 0 or not all(map(self.inside, (name, hmod, iat, int_))):
                    continue
                if any(rva and not self.inside(rva) for rva in (bound, unload)):
                    continue
                dll = self.string(name, 64)
                if re.fullmatch(r"[A-Za-z0-9_.-]+\.dll", dll, re.IGNORECASE):
                    found.append((dll, iat, int_))
        return found

    def thunk_slot(self, rva):
        """The slot a delay-load thunk at rva hands to the shared loader
        (mov eax, slot / lea rax, [rip+slot]), or None for other code."""
        code = self.read(rva, 12)
        if self.width == 4 and code[0] == 0xB8 and code[5] == 0xE9:
            return int.from_bytes(code[1:5], "little") - self.base
        if self.width == 8 and code[:3] == b"\x48\x8d\x05" and code[7] == 0xE9:
            return rva + 7 + int.from_bytes(code[3:7], "little", signed=True)
        return None

    def exports(self):
        rva, size = self.directories[0]
        if not size:
            return set()
        count, names = struct.unpack_from("<I", self.read(rva + 24, 4))[0], self.dword(rva + 32)
        return {self.string(self.dword(names + 4 * i)) for i in range(count)}


def wine_dll(arch, name):
    folder = {"i386": "i386-windows", "x86_64": "x86_64-windows"}[arch]
    for path in sorted(glob.glob(f"/usr/lib/*/wine/{folder}/{name.lower()}")) + \
            sorted(glob.glob(f"/usr/lib/wine/{folder}/{name.lower()}")):
        return path
    return None


def problems(path):
    image = Image(path)
    descriptors = image.delay_descriptors()
    if not descriptors:
        return [f"{path}: no delay-import descriptor found"], []
    found, shown = [], []
    for dll, iat, names in descriptors:
        wine = wine_dll(image.arch, dll)
        exported = Image(wine).exports() if wine else None
        if wine is None:
            found.append(f"{dll}: Wine has no {image.arch} {dll} to check the names against")
        count = 0
        while True:
            entry = image.word(names + count * image.width)
            if entry == 0:
                break
            slot = iat + count * image.width
            name = f"#{entry & 0xFFFF}" if entry & ORDINAL_FLAG[image.width] \
                else image.string(entry + 2)
            target = image.word(slot) - image.base if image.word(slot) else None
            section = image.section(target) if target is not None else None
            if target is None:
                found.append(f"{dll}!{name}: its slot at {image.base + slot:#x} holds 0")
            elif section is None or not section[4] & EXECUTABLE:
                found.append(f"{dll}!{name}: its slot points at {image.base + target:#x}, "
                             "not at code inside the image")
            elif image.thunk_slot(target) != slot:
                found.append(f"{dll}!{name}: its slot points at {image.base + target:#x}, "
                             "which is not the load thunk of that slot")
            if exported is not None and not name.startswith("#") and name not in exported:
                found.append(f"{dll}!{name}: not exported by {wine}")
            count += 1
        shown.append(f"{dll}: {count} function(s)")
    return [f"{path}: {p}" for p in found], shown


def main(paths):
    failed = False
    for path in paths:
        found, shown = problems(path)
        print(f"{path} ({Image(path).arch}): " + ("; ".join(shown) or "nothing delay-loaded"))
        for problem in found:
            print("  " + problem)
        failed |= bool(found)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]) if len(sys.argv) > 1 else "usage: delay_imports.py EXE...")
