# Sourced by the scripts that add package sources: the machine's own Debian mirror and key,
# read from its apt configuration, never written into the project.

# The Debian release this machine runs: bookworm, trixie.
debian_codename() {
    sed -n 's/^VERSION_CODENAME=//p' /etc/os-release
}

# "MIRROR KEY" of the first entry of the machine's apt sources that serves SUITE, from the
# deb822 .sources files or the one-line lists; KEY is empty where the entry names none. Prints
# nothing when no entry does.
machine_source() {
    local suite="$1"
    {
        awk -v suite="$suite" '
            /^URIs:/ { uri = $2 }
            /^Signed-By:/ { key = $2 }
            /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite) serves = 1 }
            /^[[:space:]]*$/ { if (serves) print uri, key; uri = ""; key = ""; serves = 0 }
            END { if (serves) print uri, key }' /etc/apt/sources.list.d/*.sources 2>/dev/null
        awk -v suite="$suite" '
            $1 == "deb" {
                key = ""; field = 2
                if ($2 ~ /^\[/) {
                    for (; field <= NF && $field !~ /\]$/; field++)
                        if ($field ~ /signed-by=/) { key = $field; sub(/.*signed-by=/, "", key) }
                    if ($field ~ /signed-by=/) { key = $field; sub(/.*signed-by=/, "", key) }
                    sub(/\]$/, "", key); field++
                }
                if ($(field + 1) == suite) print $field, key
            }' /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null
    } | head -n 1
}

# Stops with a clear message when the machine's apt names no mirror for SUITE.
require_machine_source() {
    local suite="$1" found
    found="$(machine_source "$suite")"
    if [ -z "$found" ]; then
        echo "The machine's apt sources name no Debian mirror for $suite (in /etc/apt/sources.list" \
            "or /etc/apt/sources.list.d/); add the machine's Debian entry first." >&2
        exit 1
    fi
    echo "$found"
}
