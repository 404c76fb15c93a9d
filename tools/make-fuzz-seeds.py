#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/<target>/.

Every seed is made here: playlist and preferences files as the program writes them (and a few
near-valid variants), skin zip archives with small generated pictures, colour texts and sounds,
MPEG audio files with ID3v1, ID3v2.2, ID3v2.3 and ID3v2.4 tags (encoded by ffmpeg), and MPEG
video streams. The output is committed; run this again only to change the seeds:

    tools/make-fuzz-seeds.py [corpus-folder]

Inputs that made a target fail are committed beside the seeds as "found-<what>" and kept.

Needs python3 and ffmpeg. Output is deterministic apart from ffmpeg's own encoder bytes.
"""

import io
import os
import struct
import subprocess
import sys
import tempfile
import wave
import zipfile
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CORPUS = sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "tests", "fuzz", "corpus")
ZIP_TIME = (2024, 1, 1, 12, 0, 0)


def put(target, name, data):
    folder = os.path.join(CORPUS, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as out:
        out.write(data)


def put_all(targets, seeds):
    for target in targets:
        for name, data in seeds.items():
            put(target, name, data)


# ---- playlist files -----------------------------------------------------------------------

SECTIONS = [
    ("<X-FADES>", "<EOXF>", lambda e: [e["xfade"], e["vol"]]),
    ("<FADES>", "<EOFF>", lambda e: [e["fadein"], e["fadeout"]]),
    ("<TYPES>", "<EOT>", lambda e: [e["type"]]),
    ("<DURATIONS>", "<EOD>", lambda e: [e["duration"]]),
    ("<PITCHES>", "<EOP>", lambda e: [e["pitch"]]),
    ("<EQ>", "<EOQ>", lambda e: [e["bal"], e["bass"], e["treble"]]),
    ("<TRIM>", "<EOTR>", lambda e: [e["trimstart"], e["trimend"]]),
    ("<KBPS>", "<EOKBPS>", lambda e: [e["kbps"]]),
]

ENTRIES = [
    dict(name="First Song", path="/music/first.mp3", xfade="2", vol="100", fadein="0", fadeout="1",
         type="MP3", duration="185", pitch="0", bal="0", bass="0", treble="0", trimstart="0",
         trimend="0", kbps="128"),
    dict(name="Zweites Lied \u00e4\u00f6\u00fc", path="/music/Zweites Lied.ogg", xfade="-1.5",
         vol="75", fadein="3", fadeout="0", type="OGG", duration="42", pitch="-2", bal="-10",
         bass="4", treble="-3", trimstart="1500", trimend="500", kbps="0"),
    dict(name="clip", path="/videos/clip.mpg", xfade="0", vol="200", fadein="0", fadeout="0",
         type="FILM", duration="3600", pitch="0", bal="10", bass="0", treble="0", trimstart="0",
         trimend="0", kbps="1150"),
]


def playlist(entries, sections=len(SECTIONS), image=True, eol="\n"):
    lines = []
    for entry in entries:
        lines += [entry["name"], entry["path"]]
    lines.append("<EOF>")
    for header, end, values in SECTIONS[:sections]:
        lines.append(header)
        for entry in entries:
            lines += values(entry)
        lines.append(end)
    if image and sections == len(SECTIONS):
        lines += ["<PLIMG>", "/pictures/cover.jpg", "<EOPLIMG>"]
    return (eol.join(lines) + eol).encode("utf-8")


def playlist_seeds():
    seeds = {}
    # Every layout the file has had: the names alone, then one more section each.
    for count in range(len(SECTIONS) + 1):
        seeds["layout-%d-sections.txt" % count] = playlist(ENTRIES[:2], count, image=False)
    seeds["full-with-picture.txt"] = playlist(ENTRIES)
    seeds["empty-list.txt"] = playlist([])
    seeds["crlf-bom.txt"] = b"\xef\xbb\xbf" + playlist(ENTRIES[:2], eol="\r\n")
    seeds["cr-only.txt"] = playlist(ENTRIES[:1], eol="\r")
    seeds["latin1-name.txt"] = playlist(ENTRIES[:1]).replace(
        "First Song".encode(), "Caf\xe9 M\xfcller".encode("latin-1"))
    seeds["preferences-not-playlist.txt"] = b"[ORVEL VERSION: 1.9]\n[HELPTEXTS: YES]\n"
    # A value group cut off by the end of the file, and a section header missing between two.
    seeds["cut-group.txt"] = playlist(ENTRIES[:2], 6, image=False).rsplit(b"\n", 4)[0] + b"\n"
    no_pitches = playlist(ENTRIES[:2]).replace(b"<PITCHES>\n0\n-2\n<EOP>\n", b"")
    seeds["missing-section.txt"] = no_pitches
    seeds["odd-numbers.txt"] = playlist([dict(ENTRIES[0], xfade="1e308", vol="-2147483649",
        duration="  12abc", pitch="nan", kbps="99999999999")])
    seeds["lowercase-markers.txt"] = playlist(ENTRIES[:1]).lower()
    # Names that read like "<EOF>" or like the preferences file's first line, as the writer
    # keeps them: behind a byte order mark, the first one behind the file's own mark too.
    bom = "\ufeff"
    marked = [dict(ENTRIES[0], name=bom + "<EOF>"), dict(ENTRIES[1], name=bom + "<eof>"),
              dict(ENTRIES[2], name=bom + "[ORVEL VERSION: 1.9].mp3"),
              dict(ENTRIES[0], name=bom + bom + "<EoF>"), dict(ENTRIES[1], name=bom + "plain")]
    seeds["marker-like-names.txt"] = bom.encode() + playlist(marked)
    seeds["marker-like-paths.txt"] = playlist([dict(ENTRIES[0], path="<EOF>"),
        dict(ENTRIES[1], path="[ORVEL VERSION: 1.9]")])
    # The same names without the mark: the names end early, or the file reads as preferences.
    seeds["unmarked-eof-name.txt"] = playlist([ENTRIES[0], dict(ENTRIES[1], name="<eof>"), ENTRIES[2]])
    seeds["unmarked-preferences-name.txt"] = playlist(
        [ENTRIES[0], dict(ENTRIES[1], name="[orvel version: 1.9].mp3")])
    # Trim points past any length, with and without a measured length.
    seeds["out-of-range-trims.txt"] = playlist([
        dict(ENTRIES[0], duration="0", trimstart="1e9", trimend="0"),
        dict(ENTRIES[0], duration="0", trimstart="1e308", trimend="1e308"),
        dict(ENTRIES[0], duration="20", trimstart="9" * 40, trimend="0"),
        dict(ENTRIES[0], duration="200", trimstart="180", trimend="100")])
    return seeds


# ---- preferences files --------------------------------------------------------------------

def prefs_lines(version="1.9", yes=True, winmem=True):
    flag = lambda key, on: "[%s: %s]" % (key, "YES" if on else "NO")
    lines = [""] * 51
    lines[0] = "[ORVEL VERSION: %s]" % version
    flags = {2: "HELPTEXTS", 3: "AUTOPLAY", 7: "SHOW VIDEO", 8: "DOUBLE-SIZE", 9: "HALF-SIZE",
             10: "ACTUAL SIZE", 13: "SAVEPROMPT", 19: "CLICK", 20: "SYSVOLSET", 23: "SYMBOLS",
             24: "PICTFULL", 25: "SLIDESHOW", 27: "HIDE MENUBAR", 28: "MOVIEFULL",
             30: "PICT DOUBLE-SIZE", 31: "PICT HALF-SIZE", 32: "PICT HALF-SIZE",
             33: "SET FILETYPE", 35: "AUTOLOAD LIST", 38: "AUTO ID3", 39: "DISABLE FADES",
             40: "WHITEBOX", 41: "ALPHA ADD", 42: "SMOOTHFADE", 45: "VU OFF", 46: "VFADES"}
    for line, key in flags.items():
        lines[line - 1] = flag(key, yes)
    numbers = {4: "1", 21: "7", 26: "10", 36: "2", 43: "120", 44: "80", 47: "50", 48: "2"}
    for line, value in numbers.items():
        lines[line - 1] = value
    lines[4] = flag("RANDOM PLAY", yes)
    lines[5] = flag("LOOP PLAY", yes)
    lines[10] = "ORVEL Original skin"
    lines[11] = "[LED MODE: DUAL]" if yes else "[LED MODE: NORMAL]"
    lines[13] = flag("WINMEM", winmem)
    lines[14] = "254"
    lines[15] = "100"
    lines[16] = "20"
    lines[17] = "9"
    lines[21] = "Monaco"
    lines[28] = "182.5"
    lines[33] = "<no playlist>"
    lines[36] = "3"
    lines[48] = "1.05"
    lines[49] = "150"
    lines[50] = "75"
    return lines


def prefs(lines, eol="\n"):
    return (eol.join(lines) + eol).encode("utf-8")


def prefs_seeds():
    seeds = {
        "all-yes.txt": prefs(prefs_lines()),
        "all-no.txt": prefs(prefs_lines(yes=False, winmem=False)),
        "version-1.3.txt": prefs(prefs_lines(version="1.3")),
        "refused-old-version.txt": prefs(prefs_lines(version="1.0")),
        "crlf.txt": prefs(prefs_lines(), eol="\r\n"),
        "twenty-lines.txt": prefs(prefs_lines()[:20]),
        "version-only.txt": b"[ORVEL VERSION: 1.9]\n",
    }
    odd = prefs_lines()
    odd[14] = "40"          # a height that would hide the expand triangle
    odd[15] = "-99999999999"
    odd[16] = "1e400"
    odd[28] = "nan"
    odd[20] = "+.5e3"
    odd[46] = "-2147483648"
    odd[48] = "0"
    odd[49] = "99999999999"
    odd[10] = "Skins/../My Skin"
    odd[21] = ""
    seeds["odd-values.txt"] = prefs(odd)
    collapsed = prefs_lines()
    collapsed[14] = "10"
    collapsed[33] = "/music/list.txt"
    collapsed[10] = "Rock & Roll"
    seeds["collapsed-window.txt"] = prefs(collapsed)
    return seeds


# ---- pictures, sounds and skin archives ---------------------------------------------------

def png(width, height, colour_type, bit_depth=8, palette=None, interlace=0, pixel=None):
    channels = {0: 1, 2: 3, 3: 1, 4: 2, 6: 4}[colour_type]
    row_bytes = (width * channels * bit_depth + 7) // 8
    raw = b""
    for y in range(height):
        raw += b"\x00" + bytes(((x * 37 + y * 11 + (pixel or 0)) & 0xFF) for x in range(row_bytes))

    def chunk(kind, data):
        return (struct.pack(">I", len(data)) + kind + data
                + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))

    out = b"\x89PNG\r\n\x1a\n"
    out += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, interlace))
    if colour_type == 3:
        out += chunk(b"PLTE", palette or bytes(range(48)))
    out += chunk(b"IDAT", zlib.compress(raw, 9))
    out += chunk(b"IEND", b"")
    return out


def wav(channels, sample_width, rate, frames):
    buffer = io.BytesIO()
    with wave.open(buffer, "wb") as out:
        out.setnchannels(channels)
        out.setsampwidth(sample_width)
        out.setframerate(rate)
        out.writeframes(bytes((i * 13) & 0xFF for i in range(frames * channels * sample_width)))
    return buffer.getvalue()


COLOUR_TEXTS = {}
for stem, rgb in [("Textcolor", (0, 255, 0)), ("Helptextcolor", (255, 200, 0)),
                  ("Textshadow", (0, 40, 0)), ("Titlecolor", (255, 255, 255)),
                  ("MixerWin1", (20, 20, 60)), ("MixerText", (200, 200, 255)),
                  ("MixerWin2", (90, 0, 0))]:
    for letter, value in zip("RGB", rgb):
        COLOUR_TEXTS["%s-%s.txt" % (stem, letter)] = str(value).encode()


def skin_entries():
    entries = {
        "manifest.txt": b"# a small test skin\npicture\t129\t129.png\t8x6\topaque\tbackground\n",
        "129.png": png(8, 6, 2),
        "128.png": png(4, 4, 6),
        "131.png": png(5, 3, 0),
        "185.png": png(3, 3, 4),
        "300.png": png(6, 2, 3, palette=bytes(range(0, 48, 1))),
        "135.png": png(14, 8, 2, bit_depth=16),
        "137.png": png(9, 2, 0, bit_depth=1),
        "138.png": png(10, 10, 6, interlace=1),
        "Adjustments.txt": b"LED-left 200",
        "Playlist Frame.txt": b"NO\n",
        "128.wav": wav(1, 1, 8000, 40),
        "129.wav": wav(2, 2, 22050, 30),
        "131.wav": wav(1, 2, 44100, 25),
    }
    entries.update(COLOUR_TEXTS)
    return entries


def skin_zip(entries, compression=zipfile.ZIP_DEFLATED, prefix="", comment=b""):
    buffer = io.BytesIO()
    with zipfile.ZipFile(buffer, "w", compression) as archive:
        for name, data in entries.items():
            info = zipfile.ZipInfo(prefix + name, ZIP_TIME)
            info.compress_type = compression
            info.external_attr = 0o644 << 16
            archive.writestr(info, data)
        archive.comment = comment
    return buffer.getvalue()


def skin_seeds():
    full = skin_entries()
    seeds = {
        "full-deflated.zip": skin_zip(full),
        "full-stored.zip": skin_zip(full, zipfile.ZIP_STORED),
        "top-folder.zip": skin_zip({k: full[k] for k in ("129.png", "Textcolor-R.txt", "128.wav")},
                                   prefix="My Skin/"),
        "manifest-only.zip": skin_zip({"manifest.txt": full["manifest.txt"]}),
        "colours-only.zip": skin_zip(dict(COLOUR_TEXTS, **{"Adjustments.txt": b"LED-left -5",
                                                           "Playlist Frame.txt": b"yes"})),
        "with-comment.zip": skin_zip({"129.png": full["129.png"], "131.wav": full["131.wav"]},
                                     comment=b"skin archive comment"),
    }
    # Near-valid entries: a cut picture, a picture announcing a huge size, a sound that is no
    # WAVE, texts that are not UTF-8 and numbers out of range.
    huge = bytearray(png(2, 2, 2))
    huge[16:24] = struct.pack(">II", 5000, 5000)
    huge[29:33] = struct.pack(">I", zlib.crc32(bytes(huge[12:29])) & 0xFFFFFFFF)
    seeds["damaged-entries.zip"] = skin_zip({
        "129.png": full["129.png"][:40],
        "128.png": bytes(huge),
        "128.wav": b"RIFF\x10\x00\x00\x00WAVXfmt ",
        "129.wav": full["128.wav"][:30],
        "Textcolor-R.txt": b"\xff\xfe2\x005\x005\x00",
        "Textcolor-G.txt": b"99999999999999999999",
        "Textcolor-B.txt": b"-1e400",
        "Adjustments.txt": b"LED-left",
    })
    # An entry whose stored checksum is wrong.
    crc = bytearray(skin_zip({"129.png": full["129.png"]}, zipfile.ZIP_STORED))
    crc[14] ^= 0xFF
    seeds["bad-checksum.zip"] = bytes(crc)
    seeds["cut-archive.zip"] = seeds["full-deflated.zip"][:-30]
    return seeds


# ---- MPEG audio and video -----------------------------------------------------------------

def ffmpeg(arguments, suffix):
    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "out" + suffix)
        subprocess.run(["ffmpeg", "-v", "error", "-nostdin", "-y"] + arguments
                       + ["-fflags", "+bitexact", "-flags", "+bitexact", path], check=True)
        with open(path, "rb") as result:
            return result.read()


def tone(rate, seconds=0.08):
    return ["-f", "lavfi", "-i", "sine=frequency=440:sample_rate=%d:duration=%s" % (rate, seconds)]


def mp3(rate=44100, bitrate="32k", tags=None, v2=0, v1=False, cover=None):
    arguments = tone(rate)
    with tempfile.TemporaryDirectory() as folder:
        if cover:
            picture = os.path.join(folder, "cover.png")
            with open(picture, "wb") as out:
                out.write(cover)
            arguments += ["-i", picture, "-map", "0:a", "-map", "1:v", "-c:v", "copy",
                          "-disposition:v", "attached_pic", "-metadata:s:v", "title=Cover",
                          "-metadata:s:v", "comment=Cover (front)"]
        arguments += ["-ac", "1", "-c:a", "libmp3lame", "-b:a", bitrate, "-write_xing", "0",
                      "-id3v2_version", str(v2), "-write_id3v1", "1" if v1 else "0"]
        for key, value in (tags or {}).items():
            arguments += ["-metadata", "%s=%s" % (key, value)]
        return ffmpeg(arguments + ["-f", "mp3"], ".mp3")


def syncsafe(value):
    return bytes([(value >> 21) & 0x7F, (value >> 14) & 0x7F, (value >> 7) & 0x7F, value & 0x7F])


def v22_tag(frames, padding=16):
    body = b""
    for ident, data in frames:
        body += ident + struct.pack(">I", len(data))[1:] + data
    body += b"\x00" * padding
    return b"ID3\x02\x00\x00" + syncsafe(len(body)) + body


def v23_tag(frames, version=3, flags=0, padding=8):
    body = b""
    for ident, data in frames:
        size = syncsafe(len(data)) if version == 4 else struct.pack(">I", len(data))
        body += ident + size + b"\x00\x00" + data
    body += b"\x00" * padding
    return b"ID3" + bytes([version, 0, flags]) + syncsafe(len(body)) + body


def utf16(text):
    return b"\x01" + text.encode("utf-16") + b"\x00\x00"


def mpeg_seeds():
    tags = {"title": "A Title", "artist": "An Artist", "album": "An Album", "track": "3",
            "date": "2024", "genre": "Rock"}
    wide = {"title": "\u03a9mega \u00c6ther", "artist": "K\u00fcnstler \u4e2d", "album": "\u00c5lbum"}
    cover = png(8, 8, 2)
    plain = mp3()
    audio = {
        "mpeg1-plain.mp3": plain,
        "mpeg2-22khz.mp3": mp3(rate=22050, bitrate="16k"),
        "mpeg25-8khz.mp3": mp3(rate=8000, bitrate="8k"),
        "layer2.mp2": ffmpeg(tone(32000) + ["-ac", "1", "-c:a", "mp2", "-b:a", "32k", "-f", "mp2"], ".mp2"),
    }
    tagged = {
        "id3v1.mp3": mp3(tags=tags, v1=True),
        "id3v23.mp3": mp3(tags=tags, v2=3),
        "id3v23-utf16.mp3": mp3(tags=wide, v2=3),
        "id3v24-utf8.mp3": mp3(tags=wide, v2=4),
        "id3v23-cover.mp3": mp3(tags=tags, v2=3, cover=cover),
        "id3v24-cover-and-v1.mp3": mp3(tags=tags, v2=4, v1=True, cover=cover),
        "id3v22.mp3": v22_tag([(b"TT2", b"\x00A Title"), (b"TP1", b"\x00An Artist"),
                               (b"TAL", b"\x00An Album"), (b"TYE", b"\x002024")]) + plain,
        "id3v22-utf16-picture.mp3": v22_tag([(b"TT2", utf16("\u03a9 title")),
                                             (b"TP1", utf16("Artist")),
                                             (b"PIC", b"\x00PNG\x03cover\x00" + cover)]) + plain,
        "id3v23-hand.mp3": v23_tag([(b"TIT2", b"\x00Hand Title"), (b"TPE1", b"\x00Hand Artist"),
                                    (b"TALB", b"\x00Hand Album")]) + plain,
        "id3v24-footer.mp3": (lambda t: t + b"3DI" + t[3:10])(
            v23_tag([(b"TIT2", b"\x03UTF-8 \xc3\xa4")], version=4, flags=0x10, padding=0)) + plain,
        "id3v23-unsynchronised.mp3": v23_tag([(b"TIT2", b"\x00Sync\xff\x00\xe0")], flags=0x80) + plain,
        "id3v23-overlong.mp3": b"ID3\x03\x00\x00" + syncsafe(100000) + b"TIT2\x00\x00\x00\x05\x00\x00\x00Long",
        "tag-at-start.mp3": b"TAG" + b"Title".ljust(30, b"\x00") + b"Artist".ljust(30, b" ")
                            + b"Album".ljust(30, b"\x00") + b"2024" + b"\x00" * 30 + b"\x0c" + plain,
        "id3v1-only.mp3": b"TAG" + b"Only Title".ljust(30, b"\x00") + b" " * 30 + b"Album".ljust(30, b"\x00")
                          + b"1999" + b"comment".ljust(28, b"\x00") + b"\x00\x07" + b"\x0c",
    }
    video = {
        "mpeg1.m1v": ffmpeg(["-f", "lavfi", "-i", "color=c=blue:s=32x24:d=0.04:r=25", "-frames:v", "1",
                             "-c:v", "mpeg1video", "-f", "mpeg1video"], ".m1v"),
        "mpeg2.m2v": ffmpeg(["-f", "lavfi", "-i", "color=c=red:s=48x32:d=0.04:r=25", "-frames:v", "1",
                             "-c:v", "mpeg2video", "-f", "mpeg2video"], ".m2v"),
        "header-only.m1v": b"\x00\x00\x01\xb3\x16\x00\xf0\x13\xff\xff\xe0\x18",
        "header-cut.m1v": b"\x00\x00\x00\x00\x01\xb3\x16\x00",
        "header-late.bin": b"\x00\x00\x01\xba" + b"\x21\x00\x01\x00\x01\x80\x00\x01" * 3
                           + b"\x00\x00\x01\xb3\xff\xff\xff\x13",
    }
    return audio, tagged, video


# ---- sequences of user actions -----------------------------------------------------------
# One byte names an action, the bytes after it are its arguments (see
# tests/playback/UserActionsFuzz.cpp). The list is: 0 Overlapping (overlap 2 s), 1 Faded (fades,
# pause after it), 2 Clip, 3 Trimmed (trims, rate 150 %), 4 Picture, 5 Short.

def user_action_seeds():
    return {
        "quit-in-full-screen-clip": b"f\x02x\x02T\x40Q",
        # Fade-out on stop with the smooth fade resolution: Stop starts the user's stop fade.
        "pause-in-stop-fade": b"f\x00f\x01pT\x80szT\xa0",
        "refused-move-up-then-mixer-edit": b"c\x00UmM\x03\x32T\x10",
        "paste-then-remove": b"c\x01Xc\x03VdT\x10",
        "trimmed-song-overlap": b"x\x03T\xa0T\xa0",
        "slow-temporary-rate-into-fade-in": b"mx\x01[T\xc0]T\x90",
        "space-in-stop-fade": b"f\x00f\x01pT\x80s T\xa0",
        "stop-fade-play-starts-selected": b"f\x00f\x0ac\x02pT\x80spT\xa0",
        "seek-in-user-stop-fade": b"f\x00f\x01pT\x40sk\x80T\x80",
        "user-stop-fade-runs-out": b"f\x00f\x01pT\x40sT\x10T\x10T\x80",
        "next-in-user-stop-fade": b"f\x00f\x0apT\x40sT\x05nT\x80",
        # Other things the user does while the stop fades.
        "stop-fade-in-overlap": b"f\x00pT\x88sT\x05T\x80",
        "return-in-user-stop-fade": b"f\x00c\x01pT\x40sT\x02RT\x80",
        "double-click-in-user-stop-fade": b"f\x00pT\x40sx\x03T\x80",
        "remove-in-user-stop-fade": b"f\x00pT\x40sdT\x80",
        "mixer-in-user-stop-fade": b"mf\x00pT\x40sM\x03\x40T\x80",
        # Skip fades at the medium resolution.
        "skip-fade-next-prev": b"f\x00f\x0apT\x80nT\x20nT\x20bT\xa0",
        # Into the overlap of the first song (at 4 s), and into the pause after the second (5 s).
        "stop-in-overlap": b"pT\x88sT\xa0",
        "pause-in-overlap": b"pT\x88zT\xa0zT\xa0",
        "stop-in-pause-between-songs": b"x\x01T\x8asT\x90",
        "pause-in-pause-between-songs": b"x\x01T\x8azT\x90zT\x90",
        "clip-then-picture": b"x\x02T\x40nT\x40zT\x40sT\x90",
        "full-screen-space-escape": b"pFT\x40 T\x40 T\x40EsT\xa0",
        "remove-above-playing": b"x\x03T\x40c\x01dT\x80",
        "return-on-playing-and-other": b"c\x01RT\x40RT\x40c\x03RT\x40",
        # The mixer open before Play shows the trim buttons; they are pressed for another row.
        "trim-end-of-another-row": b"mpT\x50c\x01M\x06\x00T\xa0T\xa0",
        # Set All with overlap 1.25 s and fade-in 3 s, full-screen clips and pictures, the
        # audio full screen, a song crossfading into the clip, the picture, then Return.
        "set-all-full-screen-clip-picture-return":
            b"mc\x00M\x00\x3aM\x01\x29M\x07\x00f\x02f\x03Fx\x01" + b"T\x90" * 5 + b"RT\xa0T\xa0",
        "next-prev-stop": b"pT\x80nT\x40bT\x40s",
        "missing-file-then-folder": b"x\x00!\x01\x00n!\x01\x01T\x80q\x01pT\x80",
        "save-load-new": b"x\x00WT\x80L\x03T\x80Nq\x00T\x80",
        "random-looped": b"rlpT\xf0T\xf0",
        # The compound actions: Stop, into its fade, a key (o HOW KEY), here Next; the
        # mixer on a row and one of its edits (e ROW WHICH VALUE): row 1 edited, row 0 played,
        # then row 0 edited while it plays.
        "stop-into-fade-then-next": b"pT\x40o\x10\x04T\x80",
        "mixer-edit-of-a-row-then-of-the-playing-one": b"e\x01\x03\x20c\x00pT\x50e\x00\x02\x40T\x80",
        # Remove above the playing row (u START ABOVE), here the clip started; a trim button of
        # another row a second into a song (j ROW HOW); Pause a part into an overlap (i HOW KEY).
        "remove-above-playing-clip": b"u\x01\x00T\x40T\x80",
        "trim-start-of-another-row": b"j\x00\x02T\xa0T\xa0",
        "pause-into-an-overlap": b"i\x10\x00T\x40zT\xa0",
        # Songs that end by themselves: the last row with looped play off (the list ends) and
        # on (row 0 follows), random play without and with looping until every row has played.
        "end-of-list-looped-off": b"x\x05T\xa0T\xa0",
        "end-of-list-looped-on": b"lx\x05T\xa0T\xa0",
        "random-runs-out": b"rx\x05T\xf0T\xf0",
        "random-looped-next-prev": b"rlpT\x40nT\x40bT\x40T\xf0",
        # Pauses of a few tenths and of several seconds, a seek, then the song plays on.
        "resume-after-short-pause": b"x\x00T\x30zT\x10zT\x60",
        "resume-after-long-pause": b"x\x03T\x30zT\xc0zT\xa0",
        "seek-then-play-on": b"x\x00T\x20k\x80T\x60",
        # The fades step by step at the smooth resolution: the fade-in of row 1 and its
        # fade-out before the pause after it; Pause inside the fade-in.
        "fade-in-smooth": b"f\x01x\x01T\x05T\x05T\x05T\x05T\x05T\x60",
        "fade-out-smooth": b"f\x01x\x01T\x50T\x05T\x05T\x05T\x05T\x05T\x60",
        "pause-in-fade-in": b"f\x01mc\x01M\x01\x80x\x01T\x20zT\x20zT\xa0",
        # Settings made in the mixer, then the entry played: a volume of half, a rate of
        # 300 % on a short song (it ends within a second), a slow rate with a long fade-in.
        "mixer-volume-then-play": b"mc\x05M\x03\x40x\x05T\x40T\xa0",
        "mixer-fast-rate-then-play": b"mc\x05M\x04\xffx\x05T\x40T\xa0",
        "mixer-slow-rate-fade-in-then-play": b"f\x01mc\x00M\x04\x30M\x01\x60x\x00T\x20T\x20T\xa0",
        # The trimmed song from its trim start, at the smooth resolution, into the picture.
        "trim-start-smooth": b"f\x01x\x03T\x05T\x50T\xa0",
        # A pause of 3 s after row 1, set in the mixer, then heard whole.
        "mixer-pause-of-three-seconds": b"mc\x01M\x00\x0bx\x01T\xa0T\xa0",
        # A slide show of one second a picture: the picture, then the song after it.
        "slide-show-short-time": b"f\x04x\x04T\x20T\x20T\x20T\xa0",
        # Found by the target: Space in the audio full-screen display while a picture opens,
        # with full-screen pictures switched on meanwhile.
        "space-in-full-screen-over-picture": b"pDFK\xa0ShSMnfo ",
        # Found by the target: a skip with fades off while the fade of an earlier skip (a
        # Prev) is still under way; the song it starts must not be faded with the one before.
        "skip-without-fades-in-a-skip-fade": bytes.fromhex(
            "66006fffb3f862566600000000442200220000000000706610000000000000006e60"),
        # Found by the target: the position bar pressed at its start just after a song with a
        # fade-in ended: the song starts again there and fades in again.
        "seek-to-the-start-after-a-faded-song-ends": bytes.fromhex(
            "70286d40f270a2fe6a4dabbf54402e5472800000aa660066fff36b"),
        # Found by the target: a row double-clicked just after the last song ended, before
        # the tick moved on; the song it starts must still fade out at its end.
        "double-click-after-a-song-ended": bytes.fromhex(
            "7849dd9e66414d01297849dd9e66fca96604414d0144464b61695368414d01297849"),
        # Found by the target: the trim end of the playing song cleared in the mixer; it plays
        # on to its own end.
        "trim-end-cleared-while-playing": bytes.fromhex(
            "b765a5ce7474740801000000000000027054884d696e674d656469756dab00"),
        # The position bar pressed just after the last song ended, before the tick moved on:
        # the song plays on from there.
        "seek-just-after-the-last-song-ended": b"x\x05T\x82k\x40T\xa0",
        # Found by the target: the same press, then Pause and resume by Space; the song that
        # plays on from the press must be taken along by both.
        "seek-just-after-the-last-song-ended-then-pause-resume": b"x\x05T\x82k\x61  ",
        # Found by the target: random play skipped on until a picture follows a song, whose
        # fade goes on under it; a press on the position bar there leaves that fade alone.
        "bar-pressed-while-a-picture-shows-over-a-fading-song": bytes.fromhex("660073665d6e742d7461626c654d696e674d656469756d3a4b402b6b"),
        # Found by the target: the trim end of the playing song cleared in the mixer, then a
        # row above it removed; the song plays on to its own end.
        "trim-end-cleared-then-a-row-above-removed": bytes.fromhex(
            "b765a5ce707470080100000154884d69444875b764704d6763666665ab00"),
        # Found by the target: the playing entry double-clicked just after it came in over the
        # song before; started again, it must still fade in and out.
        "double-click-in-an-overlap": bytes.fromhex(
            "7949dd009e66fca904664d696e6728666f722049134f30363532b7294d01297849"),
        # A clip sought close to its end: it plays out there, which is its end, and the next
        # entry follows.
        "clip-sought-close-to-its-end": b"x\x02T\x20k\xf9T\xa0",
        # Found by the target: Next given to the movie controller of a full-screen clip sought
        # close to its end; the controller's tick carries it out.
        "next-by-the-controller-of-a-clip-at-its-end": bytes.fromhex(
            "6c630049206e6a74206bf994a00400660231035444464b616953686f2d53420020a0"),
        # Found by the target: a trim start set with the mixer's button at the second that
        # plays, the song stopped and started again from there; it must fade in.
        "trim-start-set-while-playing-then-a-new-start": bytes.fromhex(
            "4f715f656d49786f6c1a0054544db94446686f2d534b61695366"),
        # Found by the target: the audio full-screen display over a song whose overlap is longer
        # than itself, the tick's period back to 1 s half-way through a second; the next overlap
        # must start on time.
        "overlap-in-the-full-screen-display-after-a-period-change": bytes.fromhex(
            "672866002261ffffffffffffffffffff6953686f2d586d53724d00696d01803cce46"),
        # Random play: the playing row moved up onto the row drawn to follow it; the drawn entry
        # must follow, not the playing one again (by itself, and by Next).
        "random-move-onto-the-drawn-row": b"rpc\x05UUUUT\xa0",
        "random-move-onto-the-drawn-row-then-next": b"rpc\x05UUUUn",
        # Every row started once, then the playing row copied and pasted onto itself: the
        # pasted row is the one unmarked row, and no other row loses its played mark.
        "paste-at-the-playing-row-when-every-row-played": b"x\x00x\x01x\x02x\x03x\x04x\x05c\x05YV",
        # Random play skipped through four cycles by Next: the first entry of a new cycle is
        # another than the last of the one before.
        "random-cycles-by-next": b"g\x07",
        # Random play skipped through until every row has played, then a row copied and
        # pasted at the playing row.
        "paste-beside-the-playing-row-when-every-row-played": b"g\x00h\x00\x00",
    }


def main():
    # Files other than these (inputs the fuzzers found, named "found-*") are kept.
    playlists = playlist_seeds()
    preferences = prefs_seeds()
    skins = skin_seeds()
    audio, tagged, video = mpeg_seeds()

    put_all(["fuzz_playlist_PlaylistFileFuzz"], playlists)
    put_all(["fuzz_prefs_PrefsFileFuzz"], preferences)
    put_all(["fuzz_framework_TextFuzz"], {k: v for k, v in list(playlists.items())[:6]})
    put_all(["fuzz_framework_TextFuzz"], {k: v for k, v in list(preferences.items())[:4]})
    put_all(["fuzz_skins_SkinFileFuzz", "fuzz_skins_LoadSkinFuzz"], skins)
    put_all(["fuzz_state_Id3ReaderFuzz", "fuzz_tags_Id3WriterFuzz", "fuzz_tags_Id3v2EditFuzz"], tagged)
    put_all(["fuzz_state_Id3ReaderFuzz", "fuzz_tags_Id3WriterFuzz"], {"mpeg1-plain.mp3": audio["mpeg1-plain.mp3"]})
    put_all(["fuzz_state_MpegFrameScanFuzz"], audio)
    put_all(["fuzz_state_MpegFrameScanFuzz"], {k: tagged[k] for k in ("id3v23.mp3", "id3v1.mp3")})
    put_all(["fuzz_state_MpegVideoHeaderFuzz"], video)
    put_all(["fuzz_playback_UserActionsFuzz"], user_action_seeds())


if __name__ == "__main__":
    main()
