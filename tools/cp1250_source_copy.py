#!/usr/bin/env python3
"""A copy of the source tree for a compiler without -fexec-charset (clang).

The program's narrow literals are UTF-8 in the sources and CP1250 in the
program: GCC converts them with -fexec-charset=CP1250. Clang keeps them as
UTF-8, so this copy writes every non-ASCII character of a narrow string or
character literal as octal escapes of its CP1250 byte ("Izloči" becomes
"Izlo\\350i"); u8, u, U and L literals and everything outside literals stay
as they are. Build the copy with -DVEXA_LITERALS_ESCAPED=ON.

Usage: cp1250_source_copy.py SOURCE DESTINATION [--skip FOLDER ...]

Files are written only when their content changes and files gone from the
source are removed, so an incremental build of the copy rebuilds what a
build of the source would.
"""
import argparse
import os
import re
import shutil
import sys

SOURCE_SUFFIXES = (".cpp", ".h", ".inc", ".hpp", ".cc")

# One token at a time: raw strings, strings and character literals with
# their prefixes, comments, then identifiers and numbers (with digit
# separators, which are not character literals), then any other character.
TOKEN = re.compile(
    r"""(?P<raw>(?P<rawprefix>u8|u|U|L)?R"(?P<delim>[^()\\ \t\n]{0,16})\((?P<rawbody>.*?)\)(?P=delim)")"""
    r"""|(?P<lit>(?P<prefix>u8|u|U|L)?(?P<quote>["'])(?P<body>(?:\\.|(?!(?P=quote))[^\\\n])*)(?P=quote))"""
    r"""|(?P<comment>//[^\n]*|/\*.*?\*/)"""
    r"""|(?P<word>[A-Za-z_][A-Za-z_0-9]*|\.?[0-9](?:[eEpP][+-]|'[0-9A-Za-z_]|[0-9A-Za-z_.])*)"""
    r"""|(?P<other>.)""",
    re.DOTALL,
)


class ConversionError(Exception):
    pass


def escape(text, where):
    out = []
    for char in text:
        if ord(char) < 0x80:
            out.append(char)
            continue
        try:
            byte = char.encode("cp1250")
        except UnicodeEncodeError:
            raise ConversionError(f"{where}: {char!r} has no CP1250 code")
        out.append("\\%03o" % byte[0])
    return "".join(out)


def convert(text, where="source"):
    """The text with its narrow literals' non-ASCII characters escaped."""
    if text.isascii():
        return text
    out = []
    for match in TOKEN.finditer(text):
        token = match.group(0)
        if match.group("raw") is not None and match.group("rawprefix") is None and not match.group("rawbody").isascii():
            # No escape works inside a raw string: it becomes a plain one.
            body = match.group("rawbody")
            plain = body.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
            token = '"' + escape(plain, where) + '"'
        elif match.group("lit") is not None and match.group("prefix") is None and not token.isascii():
            token = escape(token, where)
        out.append(token)
    return "".join(out)


def write_if_changed(path, data):
    try:
        with open(path, "rb") as existing:
            if existing.read() == data:
                return
    except FileNotFoundError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as file:
        file.write(data)


def copy_tree(source, destination, skip):
    kept = set()
    for folder, folders, files in os.walk(source):
        relative_folder = os.path.relpath(folder, source)
        folders[:] = sorted(
            name for name in folders
            if os.path.normpath(os.path.join(relative_folder, name)) not in skip and not name.startswith(".git"))
        for name in files:
            relative = os.path.normpath(os.path.join(relative_folder, name))
            kept.add(relative)
            source_path = os.path.join(source, relative)
            target_path = os.path.join(destination, relative)
            with open(source_path, "rb") as file:
                data = file.read()
            if name.endswith(SOURCE_SUFFIXES) and not data.isascii():
                data = convert(data.decode("utf-8"), relative).encode("utf-8")
            write_if_changed(target_path, data)
            shutil.copymode(source_path, target_path)
    for folder, _, files in os.walk(destination, topdown=False):
        for name in files:
            relative = os.path.normpath(os.path.relpath(os.path.join(folder, name), destination))
            if relative not in kept:
                os.remove(os.path.join(folder, name))
        if folder != destination and not os.listdir(folder):
            os.rmdir(folder)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("destination")
    parser.add_argument("--skip", action="append", default=[], help="a folder of SOURCE left out (relative)")
    args = parser.parse_args()
    skip = {os.path.normpath(path) for path in args.skip}
    try:
        copy_tree(os.path.abspath(args.source), os.path.abspath(args.destination), skip)
    except ConversionError as error:
        sys.exit(f"cp1250_source_copy: {error}")


if __name__ == "__main__":
    main()
