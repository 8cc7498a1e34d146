# SPDX-License-Identifier: MIT
# Sourced by the scripts that build a program of scripts/ against a build folder's libraries.

# The link arguments for every static library of the core and the window in build folder $1, in
# one group, so that their order does not matter. Fails when the folder holds none.
built_libraries() {
    local libraries
    mapfile -t libraries < <(find "$1/src/core" "$1/src/gui" -name 'lib*.a' 2>/dev/null | sort)
    if [[ ${#libraries[@]} -eq 0 ]]; then
        echo "no libraries in $1/src: build first" >&2
        return 1
    fi
    echo "-Wl,--start-group ${libraries[*]} -Wl,--end-group"
}
