# Sourced by the driver scripts: moves into a fresh scratch folder holding
# a copy of the layout file as layout.txt (relative names, since Wine maps
# the working folder onto drive Z:). Whatever pid the script puts in `game`
# is stopped, and the folder removed, when the script ends.
#   source scratch_folder.sh LAYOUT
work=$(mktemp -d)
game=""
cleanup() {
  [ -n "$game" ] && kill -0 "$game" 2>/dev/null && kill "$game" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
cp "$1" "$work/layout.txt"
cd "$work"
