"""Pads a built suite file to its exact install size.

The image is followed by an overlay (data behind the image, which the loader
ignores). The overlay is a SHA-256 counter stream seeded with the file's name,
so it is the same on every build, differs from file to file and holds zero
bytes like any real binary.

usage: pad.py IMAGE OUTPUT SIZE
"""
import hashlib
import os
import sys


def overlay(seed, length):
    blocks = []
    produced = 0
    counter = 0
    while produced < length:
        block = hashlib.sha256(f"{seed}:{counter}".encode()).digest()
        blocks.append(block)
        produced += len(block)
        counter += 1
    return b"".join(blocks)[:length]


def main():
    image_path, output_path, size = sys.argv[1], sys.argv[2], int(sys.argv[3])
    with open(image_path, "rb") as image_file:
        image = image_file.read()
    if len(image) > size:
        sys.exit(f"{image_path}: image of {len(image)} bytes exceeds {size}")
    seed = os.path.basename(output_path)
    with open(output_path, "wb") as output:
        output.write(image + overlay(seed, size - len(image)))


if __name__ == "__main__":
    main()
