#include "app/window_sdl.h"

#include <SDL.h>

#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "app/display.h"
#include "app/window_wait_sdl.h"
#include "common/types.h"

namespace {

static_assert(sizeof(sockaddr_un{}.sun_path) == kSocketPathBytes,
              "the Wayland socket's path is checked against this system's socket address");

// The display's name, and the reason a line gives (SDL's, which may repeat the name), as
// the lines show them (show_name).
char g_shown_name[kShownNameRoom];
char g_shown_reason[kShownNameRoom];

const char* shown(char* room, const char* text) {
    show_name(room, text);
    return room;
}

// Points SDL at the display the environment names, unless the user chose a video driver,
// and keeps in choice its name as the lines show it. Returns 0, having said so, when no
// display is named at all.
int aim_at_display(DisplayChoice& choice) {
    choice = choose_display(std::getenv("SDL_VIDEODRIVER"), std::getenv("DISPLAY"),
                            std::getenv("WAYLAND_DISPLAY"), std::getenv("XDG_RUNTIME_DIR"));
    if (!choice.found) {
        const SDL_version* sdl = SDL_Linked_Version();
        dprintf(STDERR_FILENO, kNoDisplayLine,
                other_display_variable(sdl_speaks_wayland(sdl->major, sdl->minor, sdl->patch)));
        return 0;
    }
    choice.name = shown(g_shown_name, choice.name);
    if (choice.driver != nullptr) {
        setenv("SDL_VIDEODRIVER", choice.driver, 1);
    }
    // Under Wayland, SDL left to itself asks the compositor to frame the window and, told
    // to draw the frame itself, makes the window again through its decoration library and
    // waits for good where the compositor has no frame to offer (KDE without its
    // decoration plugin). Through that library from the start, the compositor's own frame
    // is still asked for first, and used where there is one. Only SDL's Wayland driver
    // reads the setting; one the user made stays.
    setenv("SDL_VIDEO_WAYLAND_PREFER_LIBDECOR", "1", 0);
    return 1;
}

// SDL, the GL attributes and the window; 0 on failure, said in one line. A Wayland
// display that SDL could not reach is told before SDL starts (wayland_fault), so that the
// line is the only one. SDL 1.2 is kept from handling SIGSEGV, SIGBUS, SIGFPE and SIGQUIT:
// its handler shuts SDL down inside the signal handler, which can wait for ever in the GL
// driver, so they keep their default action and their core dump.
int bring_up_window(const DisplayChoice& choice) {
    const char* why = choice.fault;
    if (why == nullptr && SDL_Init(SDL_INIT_TIMER | SDL_INIT_VIDEO | SDL_INIT_NOPARACHUTE) != 0) {
        why = SDL_GetError(); // SDL fails to start where the display or driver is out of reach
    }
    if (why != nullptr) {
        dprintf(STDERR_FILENO, kUnreachableLine, choice.kind, choice.name, choice.variable,
                shown(g_shown_reason, why));
        return 0;
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    if (SDL_SetVideoMode(kDemoConfig.width, kDemoConfig.height, 32,
                         SDL_HWSURFACE | SDL_OPENGL | SDL_ANYFORMAT | SDL_DOUBLEBUF) == nullptr) {
        dprintf(STDERR_FILENO, "ombrivel4k: cannot open the %dx%d OpenGL window: %s\n",
                kDemoConfig.width, kDemoConfig.height, shown(g_shown_reason, SDL_GetError()));
        SDL_Quit();
        return 0;
    }
    return 1;
}

} // namespace

int open_window() {
    begin_window_wait(); // first, so that each line below is written within the deadline
    DisplayChoice choice;
    if (!aim_at_display(choice)) {
        return 0;
    }
    name_window_wait(choice);
    if (!bring_up_window(choice)) {
        return 0; // the deadline stays: the demo ends at once, or at it
    }
    end_window_wait();
    return 1;
}
