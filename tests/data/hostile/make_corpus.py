#!/usr/bin/env python3
"""Writes the hostile and odd MP3 files of this folder. Run it from anywhere; the results are
committed, so tests never need it. Every byte is made here: nothing is downloaded or copied.

What cannot be committed (a directory, a FIFO, a read-only file, links) the tests make at
run time."""

import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def frames(count, seed):
    """count MPEG-1 Layer III frames (128 kbit/s, 44.1 kHz, stereo, 417 bytes): zero side
    information, so every decoder plays silence; the unused bytes carry a seeded pattern, so
    that damage to the audio shows in a byte comparison."""
    out = bytearray()
    x = seed
    for _ in range(count):
        frame = bytearray(b"\xff\xfb\x90\x00" + bytes(32))
        for _ in range(417 - len(frame)):
            x = (x * 1103515245 + 12345) & 0x7FFFFFFF
            frame.append((x >> 16) & 0xFF)
        out += frame
    return bytes(out)


def synchsafe(n):
    return bytes(((n >> shift) & 0x7F) for shift in (21, 14, 7, 0))


def v23_frame(frame_id, text):
    data = b"\x00" + text.encode("latin-1")
    return frame_id.encode() + struct.pack(">I", len(data)) + b"\x00\x00" + data


def v23_tag(frame_bytes, padding=0):
    body = frame_bytes + bytes(padding)
    return b"ID3\x03\x00\x00" + synchsafe(len(body)) + body


def v24_frame(frame_id, data):
    return frame_id.encode() + synchsafe(len(data)) + b"\x00\x00" + data


def id3v1(title, artist=b"", album=b"", year=b"", comment=b"", track=0, genre=255):
    def field(text, size):
        return text[:size].ljust(size, b"\x00")

    return (b"TAG" + field(title, 30) + field(artist, 30) + field(album, 30) + field(year, 4)
            + field(comment, 28) + b"\x00" + bytes([track, genre]))


def ape_tag(items):
    body = b""
    for key, value in items:
        body += struct.pack("<II", len(value), 0) + key + b"\x00" + value
    size = len(body) + 32  # the items and the footer

    def block(flags):
        return b"APETAGEX" + struct.pack("<IIII", 2000, size, len(items), flags) + bytes(8)

    return block(0xA0000000) + body + block(0x80000000)  # header (has header, is header), footer


def write(name, data):
    assert len(data) < 64 * 1024, name
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(data)


def main():
    write("empty.mp3", b"")
    write("text.mp3", b"This is a text file that only carries the name of an MP3 file.\r\n" * 8)
    # Cut inside the thirteenth frame, as a download that broke off leaves a file.
    write("truncated.mp3", frames(13, 3)[: 12 * 417 + 200])
    # The header claims the largest size that it can state; the file ends long before.
    write("size_past_end.mp3",
          b"ID3\x03\x00\x00" + synchsafe(0x0FFFFFFF) + v23_frame("TIT2", "Huge") + frames(8, 4))
    # Two tags one after the other before the audio, as some old taggers left them.
    write("two_id3v2.mp3",
          v23_tag(v23_frame("TIT2", "First tag"), padding=100)
          + v23_tag(v23_frame("TIT2", "Second tag") + v23_frame("TPE1", "Second artist"))
          + frames(12, 5) + id3v1(b"Old v1 title"))
    # ID3v2.4 with a footer (and so without padding), UTF-8 text, a frame of its own to keep.
    frames24 = (v24_frame("TIT2", b"\x03Old 2.4 title")
                + v24_frame("TPE1", b"\x03Old 2.4 artist")
                + v24_frame("TXXX", b"\x03Keep me\x00Kept value"))
    write("id3v24_footer.mp3",
          b"ID3\x04\x00\x10" + synchsafe(len(frames24)) + frames24
          + b"3DI\x04\x00\x10" + synchsafe(len(frames24)) + frames(12, 6))
    # An APEv2 tag between the audio and the ID3v1 tag, where other taggers put it.
    write("ape_id3v1.mp3",
          frames(12, 7) + ape_tag([(b"Title", b"Ape title"), (b"Artist", b"Ape artist")])
          + id3v1(b"Old v1 title"))
    # Files that are only a tag, no audio at all.
    write("only_id3v2.mp3", v23_tag(v23_frame("TIT2", "Only a tag") + v23_frame("TPE1", "Nobody"), padding=500))
    write("only_id3v1.mp3", id3v1(b"Only a tag", b"Nobody"))
    # The tune-information file for the series the write command runs over.
    with open(os.path.join(HERE, "album.asx"), "wb") as f:
        lines = ['<ASX version = "3.0">', '<Param Name = "Artist" Value = "ABC"/>',
                 '<Param Name = "Name" Value = "XYZ"/>', '<Param Name = "Style" Value = "Jpop"/>']
        for index, title in enumerate(["One", "Two", "Three"]):
            lines += ["<Entry>", f'<Param Name = "Name" Value = "{title}"/>',
                      f'<Param Name = "OriginalIndex" Value = "{index}"/>', "</Entry>"]
        lines.append("</ASX>")
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


main()
