#!/usr/bin/env bash
# Installs what is missing, builds Tavelin, puts the program in its program folder and starts it
# there. The program keeps its data in DataCabinet/ beside itself, so that folder lies outside
# the clone, where no build or clean touches it: ${XDG_DATA_HOME:-~/.local/share}/tavelin.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
folder="${XDG_DATA_HOME:-$HOME/.local/share}/tavelin"
mkdir -p "$folder"

# Copied under a temporary name, then renamed over the program before it (which may be running).
cp build/tavelin "$folder/.tavelin.new"
mv -f "$folder/.tavelin.new" "$folder/tavelin"

# Before, the program ran in build/ and kept its data there: that data is carried over once, while
# the program folder has none. It is copied whole before it takes the name DataCabinet, so an
# interrupted copy never passes for the data; build/DataCabinet itself stays as it is.
if [ -d build/DataCabinet ] && [ ! -e "$folder/DataCabinet" ]; then
  carrying="$(mktemp -d "$folder/.carrying-DataCabinet.XXXXXX")"
  cp -a build/DataCabinet "$carrying/DataCabinet"
  mv -T "$carrying/DataCabinet" "$folder/DataCabinet"
  rmdir "$carrying"
  echo "The data of build/DataCabinet was copied to $folder/DataCabinet, which the program uses from now on." >&2
fi

exec "$folder/tavelin" "$@"
