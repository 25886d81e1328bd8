// Which display the window goes to, decided from the environment before SDL starts.
//
// Left to itself, SDL 1.2 falls back to a text-mode driver that takes over the terminal,
// and its compatibility layer to an invisible off-screen one, when no display can be
// reached. So unless the user names a video driver, the demo insists on the one that
// serves the display the environment names, and fails cleanly when there is none.
#pragma once

// What to ask of SDL.
struct DisplayChoice {
    int found;            // 0: no display is named at all; SDL is not to be started
    const char* driver;   // the SDL video driver to insist on, or null: the user chose one
    const char* kind;     // the display's kind for messages ("X", "Wayland"), when driver
    const char* variable; // the variable that names the display, when driver
    const char* name;     // the display it names, when driver
};

// Chooses from the values of SDL_VIDEODRIVER, DISPLAY and WAYLAND_DISPLAY (null or empty
// when unset): the user's driver if one is named, else X when DISPLAY names a display
// (SDL's first choice anyway), else Wayland when WAYLAND_DISPLAY does, else none.
DisplayChoice choose_display(const char* sdl_videodriver, const char* display,
                             const char* wayland_display);
