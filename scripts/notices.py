#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 ミルトカ
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes the licences/ folder of a folder ミルトカ is shipped in (the Windows folder or the
browser folder): which work each file of the folder belongs to and under which licence, the
licences' texts, the attributions they ask for, and where the complete source is. The libraries
Qt bundles are read from Qt's own build: those whose sources or headers went into the Qt files
shipped. A file that belongs to no work known here stops the build, so that nothing is shipped
without its notice.

Usage: notices.py windows|web FOLDER --qt-build DIR --qt-target TARGET... --engine-source DIR
  --qt-target: a file of Qt's build that the folder ships or links (bin/Qt6Core.dll,
  lib/libQt6Core.a), relative to the build folder, or a target of it by its name."""

import argparse
import fnmatch
import json
import re
import shutil
import subprocess
import sys
from dataclasses import dataclass, field
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
DOC = Path("/usr/share/doc")
COMMON = Path("/usr/share/common-licenses")


@dataclass
class Work:
    """A work the folder holds files of: its files (patterns relative to the folder), what it
    says of itself, and the texts copied into licences/ (source, name there)."""
    name: str
    files: list[str]
    statement: str
    texts: list[tuple[Path, str]] = field(default_factory=list)


def run(*command: str) -> str:
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def source_version(source: Path) -> str:
    """The version of a Debian source package, from the first line of its changelog."""
    first = (source / "debian/changelog").read_text(encoding="utf-8").split("\n", 1)[0]
    return re.match(r"\S+ \(([^)]+)\)", first).group(1)


def release() -> tuple[str, str]:
    """ミルトカ's version and the commit the folder is built from."""
    version = re.search(r"project\(miltoka VERSION ([0-9.]+)",
                        (ROOT / "CMakeLists.txt").read_text(encoding="utf-8")).group(1)
    commit = run("bash", str(ROOT / "scripts/release-commit.sh")).split()[0]
    return version, commit


def qt_source_of(build: Path) -> Path:
    """The source folder Qt's build was configured from."""
    cache = (build / "CMakeCache.txt").read_text(encoding="utf-8")
    return Path(re.search(r"^CMAKE_HOME_DIRECTORY:INTERNAL=(.*)$", cache, re.M).group(1))


def qt_bundled(build: Path, targets: list[str]) -> list[dict]:
    """The third-party libraries in Qt's source that went into the given files of Qt's build:
    those whose files are inputs of the files (sources, resources such as fonts) or are
    included by their objects."""
    graph = run("ninja", "-C", str(build), "-t", "graph", *targets)
    objects = sorted(set(re.findall(r'"([^"\s]+\.(?:obj|o))"', graph)))
    used = graph + run("ninja", "-C", str(build), "-t", "deps", *objects)
    names = sorted(set(re.findall(r"src/3rdparty/([^/\s\"]+)/", used)))
    source = qt_source_of(build)
    libraries = []
    for name in names:
        attribution = source / "src/3rdparty" / name / "qt_attribution.json"
        if not attribution.exists():
            continue
        entries = json.loads(attribution.read_text(encoding="utf-8"), strict=False)
        for entry in entries if isinstance(entries, list) else [entries]:
            files = entry.get("LicenseFiles") or [entry.get("LicenseFile")]
            entry["texts"] = [attribution.parent / f for f in files if f]
            libraries.append(entry)
    return libraries


def qt_work(artifact: str, qt_build: Path, targets: list[str]) -> Work:
    libraries = qt_bundled(qt_build, targets)
    qt_source = qt_source_of(qt_build)
    texts = [(COMMON / "LGPL-3", "LGPL-3.0.txt"), (COMMON / "GPL-3", "GPL-3.0.txt"),
             (qt_source / "debian/copyright", "Qt-copyright.txt")]
    lines = []
    for library in libraries:
        names = []
        for text in library["texts"]:
            name = f"Qt-{library['Id']}-{text.name}"
            name += "" if name.endswith(".txt") else ".txt"
            names.append(name)
            texts.append((text, name))
        version = f" {library['Version']}" if library.get("Version") else ""
        licence = library.get("LicenseId") or library.get("License")
        lines.append(f"  - {library['Name']}{version} ({licence}); text: "
                     f"{', '.join(names) or 'Qt-copyright.txt'}")
        # One text in Qt 6.4's attributions, a list of lines in Qt 6.8's.
        copyright = library.get("Copyright", "")
        if isinstance(copyright, list):
            copyright = "\n".join(copyright)
        lines += [f"      {line.strip()}" for line in copyright.splitlines() if line.strip()]
    if artifact == "windows":
        # As the folder holds them: bin/Qt6Core.dll beside the program, plugins/platforms/… in
        # platforms/.
        files = [re.sub(r"^(bin|plugins)/", "", target) for target in targets]
        linked = "Its libraries are the DLLs beside the program, which can be replaced by others built from Qt's source."
    else:
        files = ["miltoka.wasm", "miltoka.js", "qtloader.js"]
        linked = ("The program links Qt statically, into miltoka.wasm: the source archive named below"
                  " builds Qt and links ミルトカ against it again, also with a Qt you have changed"
                  " (see \"Where the source is\").")
    statement = "\n".join([
        f"Qt {source_version(qt_source)} (Debian's source package qt6-base), Copyright (C) The Qt Company Ltd."
        " and other contributors, under the GNU Lesser General Public License version 3",
        "(LGPL-3.0.txt, which adds to GPL-3.0.txt); the copyright of every file of Qt's source is in Qt-copyright.txt.",
        linked,
        "Qt brings these libraries of others, compiled into it:", *lines])
    return Work("Qt", files, statement, texts)


def works(artifact: str, qt_build: Path, targets: list[str], engine: Path) -> list[Work]:
    own = Work("ミルトカ", [], "ミルトカ, Copyright (C) 2026 ミルトカ, is free software under the GNU"
               " General Public License, version 3 or (at your option) any later version:"
               " GPL-3.0.txt.", [(COMMON / "GPL-3", "GPL-3.0.txt")])
    voice = Work(
        "HTS voice \"NIT ATR503 M001\"",
        ["open_jtalk/*.htsvoice", "open_jtalk/nitech_jp_atr503_m001-license.txt"],
        "The voice nitech_jp_atr503_m001 (HTS voice \"NIT ATR503 M001\"), Copyright (C) 2003-2012"
        " Nagoya Institute of Technology, Department of Computer Science, and 2003-2008 Tokyo Institute"
        " of Technology, Interdisciplinary Graduate School of Science and Engineering, is licensed under"
        " the Creative Commons Attribution 3.0 licence (CC BY 3.0,"
        " https://creativecommons.org/licenses/by/3.0/); its terms: HTS-voice-copyright.txt.",
        [(DOC / "hts-voice-nitech-jp-atr503-m001/copyright", "HTS-voice-copyright.txt")])
    dictionary = Work(
        "NAIST Japanese Dictionary", ["open_jtalk/naist-jdic/*", "open_jtalk/naist-jdic-license.txt"],
        "Open JTalk's dictionary (naist-jdic), compiled by Debian's open-jtalk-mecab-naist-jdic,"
        " Copyright (C) Nara Institute of Science and Technology and the Nagoya Institute of"
        " Technology, under the BSD licence: naist-jdic-copyright.txt.",
        [(DOC / "open-jtalk-mecab-naist-jdic/copyright", "naist-jdic-copyright.txt")])
    fonts = [
        Work("IPA fonts", ["fonts/ipag*.ttf", "fonts/miltoka-*gothic.ttf", "fonts/IPAfont-license.txt"],
             "IPAGothic and IPAPGothic, Copyright (C) Information-technology Promotion Agency, Japan"
             " (IPA), under the IPA Font License Agreement v1.0, whose text is IPAfont-copyright.txt."
             " The browser's folder carries fonts derived from them, cut down to the characters the"
             " program shows, and renamed as the agreement requires: miltoka-pgothic.ttf (Miltoka"
             " PGothic) from ipagp.ttf and miltoka-gothic.ttf (Miltoka Gothic) from ipag.ttf, under the"
             " same agreement. They are made by scripts/build-web.sh of the source archive (pyftsubset of"
             " Debian's fonttools, then scripts/rename-font.py), from Debian's fonts-ipafont-gothic;"
             " to put the original fonts back, copy ipagp.ttf and ipag.ttf from that package over them"
             " under the derived fonts' file names (gzipped, as the folder stores them).",
             [(DOC / "fonts-ipafont-gothic/copyright", "IPAfont-copyright.txt")]),
        Work("RocknRoll One", ["fonts/RocknRoll*.ttf", "fonts/RocknRollOne-license.txt"],
             "RocknRoll One, Copyright 2020 The RocknRoll Project Authors, under the SIL Open Font"
             " License 1.1: RocknRoll-copyright.txt.",
             [(DOC / "fonts-rocknroll/copyright", "RocknRoll-copyright.txt")]),
    ]
    translations = Work(
        "Qt's translations", ["translations/qtbase_*.qm"],
        "Qt's Japanese texts, from Debian's qt6-translations-l10n, Copyright (C) The Qt Company Ltd."
        " and its translators: qttranslations-copyright.txt (LGPL-3.0.txt, GPL-3.0.txt).",
        [(DOC / "qt6-translations-l10n/copyright", "qttranslations-copyright.txt")])
    qt = qt_work(artifact, qt_build, targets)
    if artifact == "windows":
        own.files = ["miltoka.exe", "quibrane.exe", "miltoka.ico", "qt.conf", "よんでね.txt"]
        engine_work = Work(
            "Open JTalk and hts_engine", ["quibrane.exe", "open_jtalk/OpenJTalk-license.txt",
                                          "open_jtalk/hts_engine-license.txt"],
            f"quibrane.exe holds Open JTalk {source_version(engine / 'open-jtalk')} with its MeCab and"
            f" hts_engine API {source_version(engine / 'htsengine')}, Copyright (C) Nagoya Institute of"
            " Technology, Taku Kudo, Nippon Telegraph and Telephone Corporation and others, under the"
            " modified BSD licence: OpenJTalk-copyright.txt, hts_engine-copyright.txt.",
            [(engine / "open-jtalk/debian/copyright", "OpenJTalk-copyright.txt"),
             (engine / "htsengine/debian/copyright", "hts_engine-copyright.txt")])
        runtime = Work(
            "GCC and mingw-w64 runtimes",
            ["miltoka.exe", "quibrane.exe", "libstdc++-6.dll", "libgcc_s_seh-1.dll",
             "libwinpthread-1.dll", *qt.files],
            "The programs and DLLs hold the start-up code of mingw-w64 and GCC; libstdc++-6.dll and"
            " libgcc_s_seh-1.dll are GCC's runtime, under the GNU General Public License version 3"
            " with the GCC Runtime Library Exception (gcc-runtime-copyright.txt); libwinpthread-1.dll"
            " and the start-up code are mingw-w64's, under the licences in mingw-w64-copyright.txt.",
            [(DOC / "gcc-mingw-w64-x86-64-posix-runtime/copyright", "gcc-runtime-copyright.txt"),
             (DOC / "mingw-w64-x86-64-dev/copyright", "mingw-w64-copyright.txt")])
        return [own, qt, translations, runtime, engine_work, dictionary, voice, *fonts]
    own.files = ["index.html", "start.js", "speech.js", "accessible.js", "service-worker.js",
                 "manifest.webmanifest", "icon-*.png", "miltoka.wasm", "miltoka.js",
                 "sounds/index.json"]
    runtime = Work(
        "Emscripten's runtime", ["miltoka.wasm", "miltoka.js"],
        "miltoka.wasm and miltoka.js hold Emscripten's runtime and its C and C++ libraries (musl,"
        " libc++, libc++abi, compiler-rt), under the MIT and University of Illinois/NCSA licences:"
        " emscripten-copyright.txt.",
        [(DOC / "emscripten/copyright", "emscripten-copyright.txt")])
    sounds = Work(
        "The spoken sounds", ["sounds/*.mp3"],
        "The sounds in sounds/ are ミルトカ's sentences spoken by Open JTalk with the voice"
        " nitech_jp_atr503_m001 (HTS voice \"NIT ATR503 M001\") by the Nagoya Institute of"
        " Technology and the Tokyo Institute of Technology, used under the Creative Commons"
        " Attribution 3.0 licence (https://creativecommons.org/licenses/by/3.0/;"
        " HTS-voice-copyright.txt), and the NAIST Japanese Dictionary (naist-jdic-copyright.txt)."
        " The sounds are made from the voice; they are shared under the same attribution.",
        voice.texts + dictionary.texts)
    return [own, qt, translations, runtime, sounds, *fonts]


def source_notice(artifact: str, version: str, commit: str, qt_source_version: str) -> str:
    script = "build-windows.sh" if artifact == "windows" else "build-web.sh"
    patches = "packaging/windows/*.patch" if artifact == "windows" else "packaging/web/*.patch"
    return f"""Where the source is

The complete corresponding source of everything here is the source archive of the same release,
miltoka-{version}-source.tar.gz (commit {commit}), published beside this
folder; the release's SHA256SUMS lists both. It builds every artifact of the release on Debian:
bash scripts/{script} fetches Debian's source package of Qt, qt6-base {qt_source_version}, from
Debian's archive (kept for good at https://snapshot.debian.org/package/qt6-base/), applies
Debian's patch series and ミルトカ's own patches to Qt ({patches}, in the archive), builds Qt
and then ミルトカ against it. To use a changed Qt, change its source there (or add a patch) and run
the script again: it builds that Qt and links ミルトカ against it. Open JTalk and hts_engine come
the same way, from Debian's source packages open-jtalk and htsengine
(scripts/speech-engine-source.sh)."""


def main() -> int:
    parser = argparse.ArgumentParser()
    parser.add_argument("artifact", choices=["windows", "web"])
    parser.add_argument("folder", type=Path)
    parser.add_argument("--qt-build", type=Path, required=True)
    parser.add_argument("--qt-target", action="append", required=True)
    parser.add_argument("--engine-source", type=Path, required=True)
    arguments = parser.parse_args()
    folder = arguments.folder
    licences = folder / "licences"
    shutil.rmtree(licences, ignore_errors=True)

    found = works(arguments.artifact, arguments.qt_build, arguments.qt_target,
                  arguments.engine_source)
    files = sorted(path.relative_to(folder).as_posix() for path in folder.rglob("*")
                   if path.is_file())
    # (A file the folder stores gzipped, FILE.gz, is the work of the file it unpacks to.)
    owners = {f: [w for w in found
                  if any(fnmatch.fnmatchcase(f.removesuffix(".gz"), p) for p in w.files)]
              for f in files}
    unknown = [f for f, ws in owners.items() if not ws]
    if unknown:
        print("No notice for these files (scripts/notices.py knows no work they belong to):",
              *unknown, sep="\n  ", file=sys.stderr)
        return 1

    licences.mkdir()
    for work in found:
        for source, name in work.texts:
            shutil.copyfile(source, licences / name)
    version, commit = release()
    qt_source = qt_source_of(arguments.qt_build)
    sections = [f"ミルトカ {version}: the works in this folder and their licences\n"
                f"(ミルトカ {version}: この フォルダの ものの ライセンス)"]
    for work in found:
        held = [f for f in files if work in owners[f]]
        if held:
            sections.append("\n".join([work.name, "", work.statement, "", "Files:",
                                       *(f"  {f}" for f in held)]))
    sections.append(source_notice(arguments.artifact, version, commit, source_version(qt_source)))
    text = "\n\n\n".join(sections) + "\n"
    if arguments.artifact == "windows":
        text = text.replace("\n", "\r\n")
    (licences / "README.txt").write_text(text, encoding="utf-8", newline="")
    return 0


if __name__ == "__main__":
    sys.exit(main())
