# Mouse and key steps on the real program under a virtual X screen, with
# xdotool. Sourced by scripts/screenshot and scripts/check-window.
# Without a window manager the main window has no frame and sits at (0, 0), so
# its controls lie at their designed places on the screen.

CANVAS_X=84   # 显示画板 in the window
CANVAS_Y=68
# Longer than a double-click interval, so that two clicks stay two clicks.
STEP_DELAY=${BRELVANE_STEP_DELAY:-0.5}

xd_pause() { sleep "$STEP_DELAY"; }

# A button of the tool box or the component box, by its designed top.
xd_tool() { xdotool mousemove 30 $(($1 + 12)) click 1; xd_pause; }
TOOL_SELECT=98; TOOL_DELETE=122; TOOL_WIRE=146; TOOL_SOURCE=220; TOOL_SWITCH=244
TOOL_DOUBLE_THROW=268; TOOL_LAMP=292; TOOL_RESISTOR=316; TOOL_RESISTANCE_BOX=340
TOOL_RHEOSTAT=364; TOOL_MOTOR=388; TOOL_GALVANOMETER=412; TOOL_AMMETER=436
TOOL_VOLTMETER=460; TOOL_MULTIMETER=484

# Pointer steps on the canvas, in canvas pixels.
xd_move() { xdotool mousemove $((CANVAS_X + $1)) $((CANVAS_Y + $2)); xd_pause; }
xd_click() { xd_move "$1" "$2"; xdotool click 1; xd_pause; }
xd_double_click() { xd_move "$1" "$2"; xdotool click --repeat 2 --delay 80 1; xd_pause; }
xd_right_click() { xd_move "$1" "$2"; xdotool click 3; xd_pause; }
xd_drag() {  # x1 y1 x2 y2
  xd_move "$1" "$2"; xdotool mousedown 1; xd_pause
  xd_move $((($1 + $3) / 2)) $((($2 + $4) / 2)); xd_move "$3" "$4"
  xdotool mouseup 1; xd_pause
}
# A wire with the wire tool from one terminal to another, through the bends
# given or through one beside the middle.
xd_wire() {  # x1 y1 x2 y2 [bend-x bend-y]...
  local x1=$1 y1=$2 x2=$3 y2=$4
  shift 4
  xd_click "$x1" "$y1"
  if [ $# -eq 0 ]; then set -- $(((x1 + x2) / 2)) $(((y1 + y2) / 2 + 30)); fi
  while [ $# -ge 2 ]; do xd_move "$1" "$2"; shift 2; done
  xd_click "$x2" "$y2"
}

# The item of "文件&F" that is `count` steps down the menu (negative: up from
# the bottom), chosen with the keyboard.
xd_file_menu() {
  xdotool mousemove 24 12 click 1; xd_pause
  local key=Down count=$1
  if [ "$count" -lt 0 ]; then key=Up; count=$((-count)); fi
  xdotool key --delay 60 --repeat "$count" "$key" key Return; xd_pause
}
MENU_NEW=1; MENU_OPEN=2; MENU_SAVE=3; MENU_EXIT=-1

# Types a path into the file dialog that has the focus and confirms it.
xd_file_dialog() {
  sleep 1
  xdotool key ctrl+a type --delay 20 "$1"
  xdotool key Return; sleep 1
}

# Fraction of the canvas that is not white in a screenshot.
xd_canvas_ink() {  # screenshot width height
  convert "$1" -crop "${2}x${3}+${CANVAS_X}+${CANVAS_Y}" +repage -fill black +opaque white \
    -format "%[fx:1-mean]" info:
}
