# SPDX-License-Identifier: MIT
"""What the data tests written in Python share: their file arguments and their run."""

import argparse
import sys
import unittest


def parse(*options):
    """(the given options, each a required path; the remaining arguments, test names)."""
    parser = argparse.ArgumentParser()
    for option in options:
        parser.add_argument(option, required=True)
    return parser.parse_known_args()


def run(rest):
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)
