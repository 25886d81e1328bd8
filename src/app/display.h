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
};

// Chooses from the values of SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY (null or empty
// when unset): the user's driver if one is named, else X when DISPLAY names a display
// (SDL's first choice anyway), else Wayland when WAYLAND_DISPLAY does, else none.
DisplayChoice choose_display(const char* sdl_videodriver, const char* display,
                             const char* wayland_display);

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

// The line, newline included, said when the display chosen cannot be reached: its kind,
// its name (at most kShownNameBytes of it), the variable that names it, and why.
inline constexpr const char* kUnreachableLine =
    "ombrivel4k: cannot reach the %s \"%.200s\" that %s names: %s\n";

// The precision of the name in kUnreachableLine: it keeps the line to a size known before.
constexpr int kShownNameBytes = 200;

// Why, when the window is not up in time; its number is the deadline itself.
inline constexpr char kNoAnswer[] = "no answer within 20 s";

// The first number written in text, which has one.
constexpr unsigned number_in(const char* text) {
    while (*text < '0' || *text > '9') {
        ++text;
    }
    unsigned number = 0;
    for (; *text >= '0' && *text <= '9'; ++text) {
        number = number * 10 + static_cast<unsigned>(*text - '0');
    }
    return number;
}

// How long the window may take to come up, in seconds: well above the slowest start seen,
// a software-rendered GL under an emulated processor included.
constexpr unsigned kWindowDeadlineSeconds = number_in(kNoAnswer);

// Room for the wait line, terminator included, whatever the display's name.
constexpr int kWaitLineBytes = 320;

// Writes into out (kWaitLineBytes) the one line, newline included, said when the window is
// not up after kWindowDeadlineSeconds: kUnreachableLine with kNoAnswer. Returns its length.
int format_wait_line(char* out, const DisplayChoice& choice);
