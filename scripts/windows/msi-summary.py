#!/usr/bin/python3
"""Sets what wixl leaves to the clock and to chance in a package's summary information: its
creation and last-saved times and its package code. Run by Debian's own Python, where the
bindings of libmsi (msitools' library) are.

    msi-summary.py PACKAGE.msi --time EPOCH-SECONDS --package-code GUID
"""
import argparse
import sys

import gi

gi.require_version("Libmsi", "1.0")
from gi.repository import GLib, Libmsi  # noqa: E402

# FILETIME counts 100-nanosecond steps from 1601-01-01, 11644473600 seconds before 1970.
FILETIME_OFFSET = 11644473600


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("package")
    parser.add_argument("--time", type=int, required=True)
    parser.add_argument("--package-code", required=True)
    args = parser.parse_args()
    filetime = (args.time + FILETIME_OFFSET) * 10_000_000
    try:
        database = Libmsi.Database.new(args.package, Libmsi.DbFlags.TRANSACT, None)
        summary = Libmsi.SummaryInfo.new(database, 20)
        summary.set_filetime(Libmsi.Property.CREATED_TM, filetime)
        summary.set_filetime(Libmsi.Property.LASTSAVED_TM, filetime)
        summary.set_string(Libmsi.Property.UUID, "{%s}" % args.package_code.upper())
        summary.persist()
        database.commit()
    except GLib.Error as error:
        sys.exit(f"{args.package}: {error.message}")


if __name__ == "__main__":
    main()
