#!/usr/bin/env bash
# Quinterra beside the solitaire collections a Linux user would pick instead, AisleRiot and
# KPatience, measured in one interleaved run under a private Xvfb (a benchmark, not a test: it
# prints figures for people to read and asserts none). docs/compare.md says
# what each figure is and how to read the table.
#   bash bench/compare.sh [RUNS]     RUNS warm runs of every program and game (default 7)
# QUINTERRA_PROGRAM=FILE measures that build of Quinterra (an older one, say) instead of building
# this tree.
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=scripts/packages.sh
. scripts/packages.sh

runs=${1:-7}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || {
    echo "usage: bash bench/compare.sh [RUNS]" >&2
    exit 2
}
# The Xvfb screen: large enough for Quinterra's default scale of 3 (a 720 x 960 window).
screen_size=1280x1024x24
# Seconds after a new deal whose CPU time is counted: Quinterra's animated FreeCell deal is 131
# ticks of 30 ms, 3.9 s, and the window takes it whole.
deal_seconds=4.2
idle_seconds=20
# The ticks of that deal, as the headless driver counts them: a card is in flight in each.
deal_ticks=131
# A drag in Quinterra's FreeCell: pointer events every 10 ms (100 a second) for this many.
drag_events=300

# shellcheck disable=SC2086
ensure_packages $QUINTERRA_BUILD_PACKAGES xvfb xauth xdotool x11-utils imagemagick dbus-daemon libxext-dev \
    libxdamage-dev
# The peers are installed where this may install; a peer that is not there is left out.
peer_packages=()
for package in aisleriot kpat; do
    if [ "$(id -u)" -eq 0 ]; then
        ensure_packages "$package" || true
    fi
    if dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        peer_packages+=("$package")
    else
        echo "compare: $package is not installed; it is left out (sudo apt-get install $package)"
    fi
done

mkdir -p build/compare
if [ -n "${QUINTERRA_PROGRAM:-}" ]; then
    quinterra=$(realpath "$QUINTERRA_PROGRAM")
else
    echo "Building Quinterra (Release) into build/compare ..."
    if ! { cmake -S . -B build/compare -DCMAKE_BUILD_TYPE=Release -DQUINTERRA_BUILD_TESTS=OFF \
        -DQUINTERRA_BUILD_BENCH=OFF && cmake --build build/compare -j "${JOBS:-$(nproc)}" \
        --target quinterra; } >build/compare/build.log 2>&1; then
        tail -n 30 build/compare/build.log >&2
        exit 1
    fi
    quinterra=$PWD/build/compare/src/app/quinterra
fi
first_map=$PWD/build/compare/first_map
g++ -std=c++20 -O2 -o "$first_map" bench/first_map.cpp -lXdamage -lXext -lX11
bare_window=$PWD/build/compare/bare_window
g++ -std=c++20 -O2 -o "$bare_window" bench/bare_window.cpp -lXext -lX11

# A private user and X server for the run, the desktop tests' session (its deadlines, and its
# clean-up at exit of every process started from it); nothing of the caller's is seen or touched.
xvfb_screen=$screen_size
program=$quinterra
# shellcheck source=tests/desktop/xvfb_session.sh
. tests/desktop/xvfb_session.sh
session_start
export XDG_CACHE_HOME=$HOME/.cache
# Each program is started with its own options: none chooses its back end or store by the
# environment.
unset SDL_VIDEODRIVER QUINTERRA_BACKEND QUINTERRA_STORE
# AisleRiot keeps its settings in memory instead of starting a settings service.
export GSETTINGS_BACKEND=memory
# KPatience ends at once without a session bus; one bus serves the whole run, and what it starts
# for the peers (a document portal, say) ends with the session.
start_session_bus
session_display=$DISPLAY
server_pid=$xvfb_pid  # the X server the program being measured draws on
cookie=$(xauth -f "$session/server.auth" list | awk '{ print $3; exit }')

# own_server: a new X server for one program measured alone, so that the memory the server takes
# for it is the server's growth from its start (a server that served others before keeps their
# freed memory, and grows by less). It sets DISPLAY and $server_pid; the session bus and what it
# started stay on the session's own server.
own_server() {
    rm -f "$session/own.display"
    Xvfb -displayfd 3 -nolisten tcp -noreset -auth "$session/server.auth" -screen 0 "$screen_size" \
        3>"$session/own.display" >>"$session/xvfb.log" 2>&1 &
    server_pid=$!
    other_pids+=("$server_pid")
    own_server_ready() {
        [ -s "$session/own.display" ] || { alive "$server_pid" || fail "Xvfb did not start"; false; }
    }
    wait_until 10 "X display" own_server_ready
    DISPLAY=:$(head -n 1 "$session/own.display")
    xauth -q -f "$XAUTHORITY" add "$DISPLAY" MIT-MAGIC-COOKIE-1 "$cookie"
}
end_own_server() {
    stop "$server_pid"
    server_pid=$xvfb_pid
    DISPLAY=$session_display
}

# Quinterra's stores, one for each game: the game type it starts with, and Spider's suits.
make_store() {  # make_store NAME TYPE [SUITS]
    {
        printf 'REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Game]\n'
        printf '"LastQuinterra"=dword:%08x\n' "$2"
        if [ -n "${3:-}" ]; then
            printf '\n[HKEY_CURRENT_USER\\Software\\Brightmoor\\Quinterra\\Spider]\n'
            printf '"Suits"=dword:%08x\n' "$3"
        fi
    } >"$session/$1.reg"
    "$quinterra" --store "$session/$1.sqlite3" --import-registry "$session/$1.reg"
}
make_store freecell 1
make_store klondike 2
make_store spider4 3 4
make_store spider2 3 2

# The games, and each peer's same game: AisleRiot's Spider has four suits, KPatience's two.
games=(freecell klondike spider4 spider2)
declare -A command_of=(
    [quinterra.freecell]="$quinterra --store $session/freecell.run.sqlite3"
    [quinterra.klondike]="$quinterra --store $session/klondike.run.sqlite3"
    [quinterra.spider4]="$quinterra --store $session/spider4.run.sqlite3"
    [quinterra.spider2]="$quinterra --store $session/spider2.run.sqlite3"
    [bare.window]="$bare_window 720 960"
    [aisleriot.freecell]="/usr/games/sol --variation freecell"
    [aisleriot.klondike]="/usr/games/sol --variation klondike"
    [aisleriot.spider4]="/usr/games/sol --variation spider"
    [kpat.freecell]="/usr/games/kpat --gametype freecell"
    [kpat.klondike]="/usr/games/kpat --gametype klondike"
    [kpat.spider2]="/usr/games/kpat --gametype spider"
)
programs=(quinterra "${peer_packages[@]}")

# snapshot PID FILE: each thread of the process with its CPU time (ns), its context switches and
# the voluntary ones among them (its wake-ups).
# since FILE PID: the CPU time (ms), context switches and voluntary ones of the threads alive now
# since the snapshot; a thread that ended in between is not counted, so a figure is a lower bound.
snapshot() {
    # grep names each file it reads, and goes on past a thread that has just ended.
    { grep -H '' /proc/"$1"/task/*/schedstat; grep -H ctxt_switches /proc/"$1"/task/*/status; } \
        2>/dev/null | awk -F'[/:]' '
            $6 == "schedstat" { split($7, fields, " "); ns[$5] = fields[1] }
            $6 == "status" { switched[$5] += $8 }
            $6 == "status" && $7 == "voluntary_ctxt_switches" { woken[$5] += $8 }
            END { for (tid in ns) print tid, ns[tid], switched[tid] + 0, woken[tid] + 0 }' >"$2"
}
since() {
    snapshot "$2" "$1.after"
    awk 'NR == FNR { ns[$1] = $2; sw[$1] = $3; wo[$1] = $4; next }
         { cpu += $2 - ns[$1]; switched += $3 - sw[$1]; woken += $4 - wo[$1] }
         END { printf "%.2f %d %d\n", cpu / 1e6, switched, woken }' "$1" "$1.after"
}
memory_kb() {  # memory_kb PID FIELD: Rss or Pss of /proc/PID/smaps_rollup
    awk -v field="$2:" '$1 == field {print $2}' /proc/"$1"/smaps_rollup
}

# start PROGRAM GAME: starts it and waits for its first drawn frame; sets $pid, $window, $map_ms,
# $frame_ms, and the X server's memory before the start ($server_rss_kb, $server_pss_kb).
start() {
    local line
    # Each start from the store as made: a start keeps the table it ends with, and a kept game in
    # progress would turn the next start's Deal into the resign question.
    if [ "$1" = quinterra ]; then
        rm -f "$session/$2.run.sqlite3"*
        cp "$session/$2.sqlite3" "$session/$2.run.sqlite3"
    fi
    server_rss_kb=$(memory_kb "$server_pid" Rss)
    server_pss_kb=$(memory_kb "$server_pid" Pss)
    # shellcheck disable=SC2086
    line=$("$first_map" 30000 ${command_of[$1.$2]} 2>>"$session/programs.log") || {
        echo "compare: $1 ($2) drew no window; see its output:" >&2
        tail -n 20 "$session/programs.log" >&2
        exit 1
    }
    read -r map_ms frame_ms pid window <<<"$line"
    other_pids+=("$pid")
}
stop() {  # stop PID
    local others=() other
    for other in "${other_pids[@]}"; do
        [ "$other" = "$1" ] || others+=("$other")
    done
    other_pids=("${others[@]}")
    # A zombie counts as ended: first_map started it, and whoever reaps orphans may take its time.
    end_all "$1"
}

# memory PROGRAM GAME: its rows of memory, the program's own and the X server's growth for it.
memory() {
    local rss pss server_rss server_pss
    rss=$(memory_kb "$pid" Rss)
    pss=$(memory_kb "$pid" Pss)
    server_rss=$(($(memory_kb "$server_pid" Rss) - server_rss_kb))
    server_pss=$(($(memory_kb "$server_pid" Pss) - server_pss_kb))
    echo "$1 $2 rss $rss"
    echo "$1 $2 pss $pss"
    echo "$1 $2 xrss $server_rss"
    echo "$1 $2 both $((rss + server_rss))"
    echo "$1 $2 pssboth $((pss + server_pss))"
}

# Quinterra's screen pixel (X, Y) in its window at the window's scale.
click_screen() {
    local width
    width=$(xdotool getwindowgeometry "$window" | awk '/Geometry/ {split($2, s, "x"); print s[1]}')
    local scale=$((width / 240))
    xdotool mousemove --window "$window" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)) \
        click 1
}
# new_deal PROGRAM: a new game as a player asks for it: Quinterra's Deal in its menu (nothing
# is dealt at its start), the peers' new-game key (Ctrl+N).
new_deal() {
    if [ "$1" = quinterra ]; then
        # Nothing is dealt yet: a kept game would make Deal ask first, and nothing would be dealt.
        [ "$(xdotool getwindowname "$window")" = Quinterra ] ||
            fail "Quinterra started with a game: $(xdotool getwindowname "$window")"
        click_screen 15 307  # the menu bar's Menu button
        sleep 0.3
        snapshot "$pid" "$session/deal"
        snapshot "$server_pid" "$session/dealx"
        click_screen 40 176  # Deal, the second item of its pop-up
    else
        xdotool windowfocus --sync "$window" 2>/dev/null || true
        snapshot "$pid" "$session/deal"
        snapshot "$server_pid" "$session/dealx"
        xdotool key --clearmodifiers ctrl+n
    fi
}

# The figures of one program and game, on an X server of its own: PROGRAM GAME FIGURE VALUE.
measure_alone() {
    own_server
    [ "$1.$2" = quinterra.freecell ] && measure_pointer_alone
    start "$1" "$2"
    # The peers deal (and KPatience animates) at their start.
    [ "$1" = quinterra ] || sleep 1
    new_deal "$1"
    sleep "$deal_seconds"
    local deal dealx
    deal=$(since "$session/deal" "$pid")
    dealx=$(since "$session/dealx" "$server_pid")
    if [ "$1" = quinterra ] && ! [[ "$(xdotool getwindowname "$window")" =~ ^Quinterra\ \([0-9]+\)$ ]]; then
        fail "Quinterra ($2) did not deal: its title is $(xdotool getwindowname "$window")"
    fi
    sleep 0.2
    echo "$1 $2 start $map_ms"
    echo "$1 $2 frame $frame_ms"
    memory "$1" "$2"
    echo "$1 $2 deal ${deal%% *}"
    echo "$1 $2 dealx ${dealx%% *}"
    [ "$1.$2" = quinterra.freecell ] && measure_drag
    stop "$pid"
    end_own_server
}

# The floor: a bare Xlib window of Quinterra's size at scale 3, one shared-memory image put.
measure_bare() {
    own_server
    start bare window
    sleep 0.5
    echo "bare window start $map_ms"
    echo "bare window frame $frame_ms"
    memory bare window
    stop "$pid"
    end_own_server
}

# pointer_moves LEFT TOP SCALE: xdotool's commands for the drag's pointer events, to and fro
# across the table of a window at (LEFT, TOP) on the screen: one every 10 ms, drag_events of them.
pointer_moves() {
    local x=18 step=2 i
    moves=()
    for ((i = 0; i < drag_events; i++)); do
        x=$((x + step))
        [ "$x" -ge 218 ] || [ "$x" -le 18 ] && step=$((-step))
        moves+=(mousemove $(($1 + x * $3)) $(($2 + 160 * $3)) sleep 0.01)
    done
}

# The X server's CPU for the drag's pointer events alone, on its own server before the program
# starts: what the server spends on the injected events themselves, for reading the drag's figure.
measure_pointer_alone() {
    local moves started ended pointer
    pointer_moves 0 0 3
    snapshot "$server_pid" "$session/pointer"
    started=$EPOCHREALTIME
    xdotool "${moves[@]}"
    ended=$EPOCHREALTIME
    pointer=$(since "$session/pointer" "$server_pid")
    awk -v a="$started" -v b="$ended" -v x="${pointer%% *}" \
        'BEGIN { printf "quinterra drag pointerx %.1f\n", x * 1000 / ((b - a) * 1000 / 30) }'
}

# A drag in Quinterra's FreeCell, dealt: column 0's last card lifted and carried to and fro across
# the table by a pointer event every 10 ms; the CPU of the program and of the X server, and the
# program's wake-ups, for each 30 ms tick of it.
measure_drag() {
    local geometry left top scale moves started ended drag dragx cpu woken
    geometry=$(xdotool getwindowgeometry "$window")
    read -r left top < <(awk '/Position/ { split($2, p, ","); print p[1], p[2] }' <<<"$geometry")
    scale=$(($(awk '/Geometry/ { split($2, s, "x"); print s[1] }' <<<"$geometry") / 240))
    pointer_moves "$left" "$top" "$scale"
    xdotool mousemove $((left + 18 * scale + 1)) $((top + 125 * scale + 1)) mousedown 1
    sleep 0.3
    snapshot "$pid" "$session/drag"
    snapshot "$server_pid" "$session/dragx"
    started=$EPOCHREALTIME
    xdotool "${moves[@]}"
    ended=$EPOCHREALTIME
    drag=$(since "$session/drag" "$pid")
    dragx=$(since "$session/dragx" "$server_pid")
    xdotool mouseup 1
    read -r cpu _ woken <<<"$drag"
    awk -v a="$started" -v b="$ended" -v cpu="$cpu" -v x="${dragx%% *}" -v woken="$woken" \
        -v events="$drag_events" 'BEGIN {
            ticks = (b - a) * 1000 / 30
            printf "quinterra drag tick %.1f\n", cpu * 1000 / ticks
            printf "quinterra drag tickx %.1f\n", x * 1000 / ticks
            printf "quinterra drag woken %.2f\n", woken / ticks
            printf "quinterra drag rate %.0f\n", events / (b - a) }'
}

# Every program with FreeCell dealt, side by side, idle for idle_seconds. The headless driver's
# figures are taken meanwhile: they need no window, and the idle programs need no processor.
measure_idle() {
    local program pids=()
    for program in "${programs[@]}"; do
        start "$program" freecell
        [ "$program" = quinterra ] && new_deal quinterra
        pids+=("$pid")
    done
    sleep 4  # every deal has landed
    local i idle idle_ends cpu switched
    for i in "${!pids[@]}"; do
        snapshot "${pids[i]}" "$session/idle$i"
    done
    idle_ends=$(awk -v now="$EPOCHREALTIME" -v s="$idle_seconds" 'BEGIN { printf "%.3f", now + s }')
    for _ in 1 2 3; do
        measure_headless
    done
    sleep "$(awk -v end="$idle_ends" -v now="$EPOCHREALTIME" \
        'BEGIN { d = end - now; printf "%.3f", (d > 0 ? d : 0) }')"
    for i in "${!pids[@]}"; do
        idle=$(since "$session/idle$i" "${pids[i]}")
        read -r cpu switched _ <<<"$idle"
        echo "${programs[i]} freecell idle $cpu"
        echo "${programs[i]} freecell wakeups $switched"
        stop "${pids[i]}"
    done
}

# Headless: start to first screenshot, and a long script.
printf 'screenshot %s/shot.png\n' "$session" >"$session/shot.qs"
: >"$session/empty.qs"
{
    # Each deal resigns the one before. Every drag takes a column's last card onto the next
    # column, where it lands or flies back; the free cells stay empty, so no game is ever
    # blocked, and the resign question always comes.
    for ((deal = 1; deal <= 200; deal++)); do
        echo "menu select-game"
        [ "$deal" -gt 1 ] && echo "ok"
        echo "text 1002 $deal"
        echo "ok"
        echo "idle"
        for column in 0 1 2 3 4 5 6 7; do
            echo "drag $((18 + 29 * column)) 125 $((18 + 29 * ((column + 1) % 8))) 125"
            echo "idle"
        done
    done
} >"$session/long.qs"
long_stylus_events=$((200 * 8 * 4))
wall_ms() {  # wall_ms COMMAND...: milliseconds from its start to its end; the command must succeed
    local started=$EPOCHREALTIME
    "$@" >/dev/null || {
        echo "compare: $* failed" >&2
        exit 1
    }
    local ended=$EPOCHREALTIME
    awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.2f", (b - a) * 1000 }'
}
measure_headless() {
    local shot exec_true long
    shot=$(wall_ms "$quinterra" --headless --memory-store --script "$session/shot.qs")
    exec_true=$(wall_ms /bin/true)
    long=$(wall_ms "$quinterra" --headless --memory-store --script "$session/long.qs")
    echo "quinterra headless screenshot $shot"
    echo "quinterra headless true $exec_true"
    echo "quinterra headless events $(awk -v n="$long_stylus_events" -v ms="$long" \
        'BEGIN { printf "%.0f", n / ms * 1000 }')"
}

echo "Warming up (one unmeasured start of each) ..."
for program in "${programs[@]}" bare; do
    own_server
    start "$program" "$([ "$program" = bare ] && echo window || echo freecell)"
    sleep 1
    stop "$pid"
    end_own_server
done
"$quinterra" --headless --memory-store --script "$session/shot.qs" >/dev/null

results=$session/results
: >"$results"
started_at=$SECONDS
for ((run = 1; run <= runs; run++)); do
    echo "Run $run of $runs ($((SECONDS - started_at)) s so far) ..."
    # Each run takes the programs in another order, so that none always follows the same one.
    order=("${programs[@]:run % ${#programs[@]}}" "${programs[@]:0:run % ${#programs[@]}}")
    for game in "${games[@]}"; do
        for program in "${order[@]}"; do
            [ -n "${command_of[$program.$game]:-}" ] && measure_alone "$program" "$game" >>"$results"
        done
    done
    measure_bare >>"$results"
    measure_idle >>"$results"
done
# The raw figures, for a reader who wants more than the medians.
cp "$results" build/compare/results.txt

libraries=$(LD_DEBUG=libs "$quinterra" --headless --memory-store --script "$session/empty.qs" 2>&1 |
    grep -c 'calling init:' || true)
window_system=$(LD_DEBUG=libs "$quinterra" --headless --memory-store --script "$session/empty.qs" 2>&1 |
    grep 'calling init:' | grep -c -E 'libX|libxcb|SDL|wayland|pulse|dbus' || true)

echo
echo "$quinterra beside ${peer_packages[*]:-no peer}"
echo "Under Xvfb $screen_size, each program alone on a server of its own; $runs warm runs each,"
echo "interleaved; median (min - max)."
awk -v runs="$runs" -v peers="${peer_packages[*]}" -v libraries="$libraries" \
    -v window_system="$window_system" -v deal_seconds="$deal_seconds" \
    -v idle_seconds="$idle_seconds" -v deal_ticks="$deal_ticks" '
function median(key,    n, i, j, v, t) {
    n = count[key]
    for (i = 1; i <= n; i++) v[i] = value[key, i]
    for (i = 2; i <= n; i++) for (j = i; j > 1 && v[j - 1] > v[j]; j--) { t = v[j]; v[j] = v[j - 1]; v[j - 1] = t }
    low[key] = v[1]; high[key] = v[n]
    return n % 2 ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2
}
function figure_text(program, game, figure, scale, digits,    key, m) {
    key = program SUBSEP game SUBSEP figure
    if (!(key in count)) return "-"
    m = median(key)
    return sprintf("%." digits "f (%." digits "f-%." digits "f)", m / scale, low[key] / scale, high[key] / scale)
}
function cell(program, game, figure, scale, digits) {
    return sprintf("%-22s", figure_text(program, game, figure, scale, digits))
}
function ratio(game, figure, peer,    q, p) {
    q = program_game_figure("quinterra", game, figure); p = program_game_figure(peer, game, figure)
    if (q == "" || p == "" || p == 0) return sprintf("%-8s", "-")
    return sprintf("%-8s", sprintf("%.2f", q / p))
}
function program_game_figure(program, game, figure,    key) {
    key = program SUBSEP game SUBSEP figure
    return (key in count) ? median(key) : ""
}
{ key = $1 SUBSEP $2 SUBSEP $3; value[key, ++count[key]] = $4 }
END {
    np = split(peers, peer, " ")
    nfigures = split("start frame rss pss xrss both pssboth deal dealx idle wakeups", figures, " ")
    title["start"] = "exec to first window, ms"; scale["start"] = 1; digits["start"] = 1
    title["frame"] = "exec to first frame, ms"; scale["frame"] = 1; digits["frame"] = 1
    title["rss"] = "RSS with a game, MB"; scale["rss"] = 1024; digits["rss"] = 1
    title["pss"] = "PSS with a game, MB"; scale["pss"] = 1024; digits["pss"] = 1
    title["xrss"] = "X server grew, MB"; scale["xrss"] = 1024; digits["xrss"] = 1
    title["both"] = "RSS with the server, MB"; scale["both"] = 1024; digits["both"] = 1
    title["pssboth"] = "PSS with the server, MB"; scale["pssboth"] = 1024; digits["pssboth"] = 1
    title["deal"] = "CPU of a new deal, ms"; scale["deal"] = 1; digits["deal"] = 1
    title["dealx"] = "Xvfb CPU in it, ms"; scale["dealx"] = 1; digits["dealx"] = 1
    title["idle"] = "CPU idle " idle_seconds " s, ms"; scale["idle"] = 1; digits["idle"] = 2
    title["wakeups"] = "switches idle " idle_seconds " s"; scale["wakeups"] = 1; digits["wakeups"] = 0
    header = sprintf("%-28s %-10s %-22s", "figure", "game", "quinterra")
    for (i = 1; i <= np; i++) header = header sprintf(" %-22s %-8s", peer[i], "ratio")
    print header
    ngames = split("freecell klondike spider4 spider2", games, " ")
    for (f = 1; f <= nfigures; f++) {
        figure = figures[f]
        for (g = 1; g <= ngames; g++) {
            game = games[g]
            if (!((("quinterra") SUBSEP game SUBSEP figure) in count)) continue
            line = sprintf("%-28s %-10s %s", title[figure], game, cell("quinterra", game, figure, scale[figure], digits[figure]))
            for (i = 1; i <= np; i++)
                line = line " " cell(peer[i], game, figure, scale[figure], digits[figure]) " " ratio(game, figure, peer[i])
            print line
        }
    }
    print ""
    print "Ratios are Quinterra / peer, medians; below 1 Quinterra uses less. CPU of a new deal: the " deal_seconds " s after it."
    print "The deals differ: Quinterra animates its deal (" deal_ticks " ticks of 30 ms for FreeCell), AisleRiot deals"
    print "without animation (its CPU of a deal is one redraw), and KPatience animates its deal and then runs"
    print "its solver on the new game, within the same " deal_seconds " s."
    print ""
    print "A bare Xlib window of 720 x 960 (bench/bare_window.cpp: one shared-memory image put at its map):"
    printf "  exec to first window %s ms, to first frame %s ms; RSS %s MB, X server grew %s MB\n", \
        figure_text("bare", "window", "start", 1, 1), figure_text("bare", "window", "frame", 1, 1), \
        figure_text("bare", "window", "rss", 1024, 1), figure_text("bare", "window", "xrss", 1024, 1)
    print ""
    print "Quinterra alone, in its window (scale 3):"
    printf "  per tick of the FreeCell deal (a card in flight): program %s us, X server %s us\n", \
        figure_text("quinterra", "freecell", "deal", deal_ticks / 1000, 0), \
        figure_text("quinterra", "freecell", "dealx", deal_ticks / 1000, 0)
    printf "  per tick of a drag (%s pointer events a second): program %s us, %s wake-ups\n", \
        figure_text("quinterra", "drag", "rate", 1, 0), figure_text("quinterra", "drag", "tick", 1, 0), \
        figure_text("quinterra", "drag", "woken", 1, 2)
    printf "    (voluntary context switches); X server %s us, of which the pointer events alone\n", \
        figure_text("quinterra", "drag", "tickx", 1, 0)
    printf "    (xdotool, no program on the server) cost it %s us\n", \
        figure_text("quinterra", "drag", "pointerx", 1, 0)
    print ""
    print "Quinterra alone (headless):"
    printf "  start to first screenshot: %s ms (an exec of /bin/true, measured the same way: %s ms)\n", \
        figure_text("quinterra", "headless", "screenshot", 1, 2), figure_text("quinterra", "headless", "true", 1, 2)
    printf "  libraries loaded by a headless run: %d, of a window system: %d\n", libraries, window_system
    printf "  a long script (200 FreeCell deals, 6400 stylus events): %s stylus events/s\n", \
        figure_text("quinterra", "headless", "events", 1, 0)
}' "$results"
echo "Total: $((SECONDS - started_at)) s of measuring."
