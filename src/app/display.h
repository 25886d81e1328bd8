// Which display the window goes to, decided from the environment before SDL starts, and
// what the demo says when it cannot have it.
//
// Left to itself, SDL 1.2 falls back to a text-mode driver that takes over the terminal,
// and its compatibility layer to an invisible off-screen one, when no display can be
// reached. So unless the user names a video driver, the demo insists on the one that
// serves the display the environment names, and fails cleanly when there is none.
#pragma once

// What to ask of SDL, and what to call the display in messages.
struct DisplayChoice {
    int found;            // 0: no display is named at all; SDL is not to be started
    const char* driver;   // the SDL video driver to insist on, or null: the user chose one
    const char* kind;     // "X display", "Wayland display", or "video driver" (the user's)
    const char* variable; // the variable that names it
    const char* name;     // its name there
    const char* fault;    // why it cannot be reached, known before SDL starts, or null
};

// Chooses from the values of SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY (null or empty
// when unset): the user's driver if one is named, else X when DISPLAY names a display
// (SDL's first choice anyway), else Wayland when WAYLAND_DISPLAY does, else none. For
// Wayland, runtime_dir (XDG_RUNTIME_DIR) tells whether the display can be reached at all
// (wayland_fault). A driver the user names is handed to SDL as it is.
DisplayChoice choose_display(const char* sdl_videodriver, const char* display,
                             const char* wayland_display, const char* runtime_dir);

// Whether the SDL 1.2 of this version can reach a Wayland display: its compatibility
// layer (versions 1.2.50 and up, over a later SDL) can, SDL 1.2 itself cannot.
int sdl_speaks_wayland(int major, int minor, int patch);

// The one line (newline included) for a start with no display named: DISPLAY, then
// other_display_variable in the place of the %s.
inline constexpr const char* kNoDisplayLine = "ombrivel4k: no display to open the window on: "
                                              "set DISPLAY%s, or start it from a desktop session\n";

// What the no-display line names beside DISPLAY: " or WAYLAND_DISPLAY" where the SDL can
// speak Wayland, nothing where it cannot.
const char* other_display_variable(int speaks_wayland);

// The room for a path in a local socket's address, its terminator included.
constexpr unsigned kSocketPathBytes = 108;

// The reason the lines give where the Wayland library could make no path for its
// display's socket.
inline constexpr const char* kNoSocketPathReason =
    "no socket path of it and XDG_RUNTIME_DIR";

// Why the Wayland display name (WAYLAND_DISPLAY, set) cannot be reached under runtime_dir
// (XDG_RUNTIME_DIR, or null), or null where it may be. The Wayland library makes its
// socket's path from them, the name alone where it begins with '/', else runtime_dir/name
// where runtime_dir begins with '/'; where it cannot, or the path is longer than a socket
// address holds, it says so in a raw line of its own, the names in it as they are, before
// SDL fails. So SDL is not started then, and the demo's line says why
// (kNoSocketPathReason).
const char* wayland_fault(const char* runtime_dir, const char* name);

// How many bytes of a name the lines show at most.
constexpr int kShownNameBytes = 200;

// Room for a name as the lines show it, the terminator included.
constexpr int kShownNameRoom = kShownNameBytes + 1;

// Writes into out (kShownNameRoom) the first kShownNameBytes bytes at most of text, each
// byte outside printable ASCII (0x20 to 0x7e) as '?', terminated, so that no control, no
// C1 control and no broken character can reach the terminal or start a line of its own.
// Every name and every library's reason that a line shows goes through it. Returns its
// length.
int show_name(char* out, const char* text);

// The line, newline included, said when the display chosen cannot be reached: its kind,
// its name, the variable that names it, and why (SDL's reason or the demo's own); the
// name and the reason as show_name shows them.
inline constexpr const char* kUnreachableLine =
    "ombrivel4k: cannot reach the %s \"%s\" that %s names: %s\n";

// How long the window may take to come up, in seconds: well above the slowest start seen,
// a software-rendered GL under an emulated processor included.
constexpr unsigned kWindowDeadlineSeconds = 20;

// The line, newline included, said when the window is not up at the deadline. It says only
// what is known then: the display may have answered slowly, or the demo may have been
// stopped for a while (Ctrl+Z) in between.
inline constexpr const char* kWaitLine =
    "ombrivel4k: the window did not open within %u s on the %s \"%s\" that %s names\n";

// Room for the wait line, terminator included, whatever the display's name.
constexpr int kWaitLineBytes = 320;

// Writes into out (kWaitLineBytes) kWaitLine for the display chosen, whose name is already
// as show_name shows it. Returns its length.
int format_wait_line(char* out, const DisplayChoice& choice);
