#!/usr/bin/env bash
# Ventrix through its main menu with X key events only: a frequency test started from the Test menu on the
# default file of a seeded program directory, autosaved, saved under a new name from the File menu, and the
# program ended from File, Exit. Runs on the X server of DISPLAY with a window manager (see CMakeLists.txt).
#
#   MenuTeclado.sh VENTRIX SEMBRAR REVISAR CAPTURAS
set -euo pipefail
ventrix=$1 sembrar=$2 revisar=$3 capturas=$4

dir=$(mktemp -d "${TMPDIR:-/tmp}/ventrix-e2e.XXXXXX")
pid=
terminar() {
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null || true; fi
    rm -rf "$dir"
}
trap terminar EXIT
mkdir -p "$capturas"
falla() {
    echo "e2e: $*" >&2
    import -window root "$capturas/al-fallar.png" 2>/dev/null || true
    exit 1
}
teclas() { xdotool key --delay 200 "$@"; sleep 0.5; }
# Waits up to $1 seconds for the command after it to succeed.
esperar() {
    local limite=$(($(date +%s) + $1))
    shift
    until "$@"; do
        [ "$(date +%s)" -lt "$limite" ] || return 1
        sleep 0.5
    done
}
# The pixels that differ between two screenshots inside a rectangle WxH+X+Y.
diferencia() {
    compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 || true
}

cd "$dir"
"$sembrar" E2EKEL01 E2EPYR01 E2ECR01
"$revisar" preparar
touch inicio
export VENTRIX_SIMULATOR="KELII:E2EKEL01,PYRLO:E2EPYR01,KEL-CR:E2ECR01"
"$ventrix" >ventrix.log 2>&1 &
pid=$!

ventana=$(timeout 30 xdotool search --sync --onlyvisible --name "Zudero") || falla "no main window"
ventana=$(echo "$ventana" | head -1)
xdotool windowactivate --sync "$ventana" || true
sleep 2 # the first resize and a few timer ticks

# Esc closes an open menu and leaves the menu bar: it is not the window's stop-all key there.
import -window root antes.png
teclas alt Down
import -window root abierto.png
teclas Escape Escape
import -window root cerrado.png
cambio=$(diferencia antes.png abierto.png 500x200+0+0)
[ "${cambio%%.*}" -gt 500 ] || falla "the File menu did not open ($cambio pixels changed)"
cambio=$(diferencia antes.png cerrado.png 500x200+0+0)
[ "${cambio%%.*}" -lt 50 ] || falla "Esc left the menu open ($cambio pixels changed)"

# Alt walks the menu bar: File, Measurement, then Test, which Down opens.
teclas alt Right Right Down
import -window root "$capturas/menu-ensayo.png"
cambio=$(diferencia antes.png "$capturas/menu-ensayo.png" 500x200+0+0)
[ "${cambio%%.*}" -gt 500 ] || falla "the Test menu did not open ($cambio pixels changed)"

# Start test, then Return answers the fixed-top-frame question.
teclas Down Return
sleep 1
teclas Return
sleep 3
import -window root "$capturas/durante-ensayo.png"

contar() { [ "$("$revisar" contar Default.kel 2>/dev/null)" = 1 ]; }
esperar 180 contar || falla "the autosaved Default.kel never held the test"

# File, Save: the default file is saved under a new name.
teclas alt Down Down Return
sleep 2
teclas ctrl+a
xdotool type --delay 50 "$dir/Guardado.kel"
teclas Return
esperar 20 test -s Guardado.kel || falla "the save dialog wrote nothing"
sleep 1
"$revisar" comprobar Guardado.kel || falla "Guardado.kel is not the test that ran"

# File, Exit (Up from the first item wraps to the last); Return answers any closing question.
teclas alt Down Up Return
for _ in 1 2 3; do
    esperar 5 bash -c "! kill -0 $pid 2>/dev/null" && break
    teclas Return
done
esperar 20 bash -c "! kill -0 $pid 2>/dev/null" || falla "the program did not end"
estado=0
wait "$pid" || estado=$?
pid=
[ "$estado" -eq 0 ] || { cat ventrix.log >&2; falla "the program ended with status $estado"; }
[ Entorno.cfg -nt inicio ] || falla "the settings file was not written at the end"
echo "e2e: menu, test, autosave, save as and exit passed"
