#!/usr/bin/env python3
"""The copy of the sources for clang holds the literals GCC makes.

Compiles literals.cpp twice with GCC: as it stands with
-fexec-charset=CP1250, and as tools/cp1250_source_copy.py copies it without;
both programs must hold the same bytes. Usage: cp1250_source_copy_test.py
COMPILER
"""
import pathlib
import subprocess
import sys
import tempfile

HERE = pathlib.Path(__file__).resolve().parent
ROOT = HERE.parents[1]


def assembly(compiler, source, *flags):
    result = subprocess.run([compiler, "-std=c++20", "-O0", "-g0", *flags, "-S", "-o", "-", str(source)],
                            check=True, capture_output=True, text=True, encoding="latin-1")
    return [line for line in result.stdout.splitlines() if ".file" not in line and ".ident" not in line]


def main():
    compiler = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        source = pathlib.Path(folder) / "source"
        copy = pathlib.Path(folder) / "copy"
        source.mkdir()
        (source / "literals.cpp").write_bytes((HERE / "literals.cpp").read_bytes())
        subprocess.run([sys.executable, str(ROOT / "tools/cp1250_source_copy.py"), str(source), str(copy)], check=True)
        expected = assembly(compiler, source / "literals.cpp", "-fexec-charset=CP1250", "-finput-charset=UTF-8")
        got = assembly(compiler, copy / "literals.cpp")
        if expected != got:
            for line_expected, line_got in zip(expected, got):
                if line_expected != line_got:
                    sys.exit(f"the copy compiles to other bytes: {line_got!r} where GCC makes {line_expected!r}")
            sys.exit(f"the copy compiles to {len(got)} lines of assembly where GCC makes {len(expected)}")
    print("1 passed, 0 failed")


if __name__ == "__main__":
    main()
