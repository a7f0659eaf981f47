#!/usr/bin/python3
"""The write command's job done with mutagen, as a reference point for write_command_bench:
per file the same six frames as ID3v2.3 and an ID3v1 tag, then the mode-1 renames.

mutagen_job.py ARTIST ALBUM YEAR GENRE FILE:TITLE...
"""
import os
import sys

from mutagen.id3 import COMM, ID3, TALB, TCON, TIT2, TPE1, TYER, ID3NoHeaderError

artist, album, year, genre = sys.argv[1:5]
jobs = [arg.rsplit(":", 1) for arg in sys.argv[5:]]
for n, (path, title) in enumerate(jobs, 1):
    try:
        tag = ID3(path)
    except ID3NoHeaderError:
        tag = ID3()
    tag.delall("TIT2")
    for frame in (TIT2(encoding=1, text=title), TPE1(encoding=1, text=artist), TALB(encoding=1, text=album),
                  TYER(encoding=1, text=year), COMM(encoding=1, lang="XXX", desc="", text="Track%02d" % n),
                  TCON(encoding=1, text=genre)):
        tag.setall(frame.FrameID, [frame])
    tag.save(path, v1=2, v2_version=3)
for path, title in jobs:
    os.rename(path, os.path.join(os.path.dirname(path), "(%s)%s.mp3" % (artist, title)))
