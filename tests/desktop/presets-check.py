# SPDX-License-Identifier: MIT
"""Checks CMakePresets.json: every configure preset builds in a folder of its own,
so that no build inherits another's cache (scripts/run.sh after scripts/test.sh
would otherwise build the user's programs with the tests, -Werror and the /usr
prefix), and every build, test, package and workflow preset names a configure
preset that exists.

usage: presets-check.py CMAKEPRESETS.JSON
"""
import json
import sys


def configure_presets(presets):
    """Each visible configure preset's name and build folder, inherited as CMake
    does: a preset's own value, else that of the first preset it inherits with one."""
    by_name = {p["name"]: p for p in presets.get("configurePresets", [])}

    def binary_dir(name):
        preset = by_name[name]
        if "binaryDir" in preset:
            return preset["binaryDir"]
        inherits = preset.get("inherits", [])
        for parent in [inherits] if isinstance(inherits, str) else inherits:
            found = binary_dir(parent)
            if found is not None:
                return found
        return None

    return {name: binary_dir(name) for name, p in by_name.items() if not p.get("hidden")}


def problems(presets):
    found = []
    folders = {}
    configure = configure_presets(presets)
    for name, folder in configure.items():
        if folder is None:
            found.append(f"configure preset {name} has no build folder")
        elif folder in folders:
            found.append(f"configure presets {folders[folder]} and {name} share {folder}")
        else:
            folders[folder] = name
    for kind in ("buildPresets", "testPresets", "packagePresets"):
        for preset in presets.get(kind, []):
            if preset.get("configurePreset") not in configure:
                found.append(f"{kind} {preset['name']} names no configure preset")
    for workflow in presets.get("workflowPresets", []):
        for step in workflow.get("steps", []):
            if step["type"] == "configure" and step["name"] not in configure:
                found.append(f"workflow {workflow['name']} configures with no preset")
    return found


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        found = problems(json.load(f))
    for problem in found:
        print(problem)
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
