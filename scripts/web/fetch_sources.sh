#!/usr/bin/env bash
# Fetches the Debian source packages of the libraries the web build compiles itself, at exactly the
# versions the desktop build links, into $TIDY_WEB_CACHE/src/<package>.
# It uses a private APT configuration whose entries copy this machine's own Debian entries with deb-src
# added, so the system's APT set-up stays untouched and no archive address is written anywhere.
set -euo pipefail
CACHE="${TIDY_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/tidytown-web}"
APT_DIR="$CACHE/apt"
SRC_DIR="$CACHE/src"
mkdir -p "$APT_DIR"/{lists/partial,archives/partial,etc} "$SRC_DIR"

# The binary packages the desktop links; each names its source package and version.
BINARIES=(libsdl2-dev libsdl2-mixer-dev libbullet-dev librecast-dev libsqlite3-dev)

wanted=()
for b in "${BINARIES[@]}"; do
  line=$(dpkg-query -W -f='${source:Package} ${source:Version}' "$b" 2>/dev/null) ||
    { echo "fetch_sources: $b is not installed (run scripts/setup.sh first)" >&2; exit 1; }
  wanted+=("${line% *}=${line#* }")
done

missing=()
for w in "${wanted[@]}"; do
  [ -f "$SRC_DIR/${w%%=*}/.fetched-${w#*=}" ] || missing+=("$w")
done
if [ ${#missing[@]} -eq 0 ]; then
  echo "fetch_sources: ${#wanted[@]} source packages present"
  exit 0
fi

# deb822 entries: every stanza of the machine's own .sources files, with deb-src added.
entries="$APT_DIR/etc/sources.sources"
: > "$entries"
shopt -s nullglob
for f in /etc/apt/sources.list.d/*.sources; do
  sed -E 's/^Types:.*/Types: deb deb-src/' "$f" >> "$entries"
  echo >> "$entries"
done
# One-line entries (an older machine's /etc/apt/sources.list) get their deb-src twin.
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  grep -E '^deb ' "$f" | sed -E 's/^deb /deb-src /' >> "$APT_DIR/etc/sources.list" || true
  grep -E '^deb ' "$f" >> "$APT_DIR/etc/sources.list" || true
done
touch "$APT_DIR/etc/sources.list"
[ -s "$entries" ] || [ -s "$APT_DIR/etc/sources.list" ] ||
  { echo "fetch_sources: this machine has no Debian entries in /etc/apt" >&2; exit 1; }

cat > "$APT_DIR/apt.conf" <<CONF
Dir::State "$APT_DIR";
Dir::State::Lists "$APT_DIR/lists";
Dir::State::status "/var/lib/dpkg/status";
Dir::Cache "$APT_DIR";
Dir::Cache::archives "$APT_DIR/archives";
Dir::Etc::SourceList "$APT_DIR/etc/sources.list";
Dir::Etc::SourceParts "$APT_DIR/etc";
APT::Sandbox::User "$(id -un)";
CONF
export APT_CONFIG="$APT_DIR/apt.conf"
command -v dpkg-source >/dev/null || { echo "fetch_sources: dpkg-source missing (dpkg-dev)" >&2; exit 1; }

echo "fetch_sources: fetching ${missing[*]}"
apt-get update -qq
for w in "${missing[@]}"; do
  name="${w%%=*}"
  rm -rf "${SRC_DIR:?}/$name" && mkdir -p "$SRC_DIR/$name"
  (cd "$SRC_DIR/$name" && apt-get source -qq "$w" >/dev/null)
  # apt-get source unpacks into <name>-<upstream version>/; one folder name for the build.
  tree=$(find "$SRC_DIR/$name" -mindepth 1 -maxdepth 1 -type d | head -n1)
  [ -n "$tree" ] || { echo "fetch_sources: $w unpacked nothing" >&2; exit 1; }
  mv "$tree" "$SRC_DIR/$name/tree"
  find "$SRC_DIR/$name" -maxdepth 1 -type f -delete
  touch "$SRC_DIR/$name/.fetched-${w#*=}"
done
echo "fetch_sources: done"
