// The events the tests and the tools feed the frame: SDL's own records, filled as SDL fills
// them for a key press, a key release and a window close.
#pragma once

#include <SDL_events.h>

// A key pressed, with the modifiers held at the time.
inline SDL_Event key_down(SDLKey sym, SDLMod mod = KMOD_NONE) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = sym;
    event.key.keysym.mod = mod;
    return event;
}

// The same key released.
inline SDL_Event key_up(SDLKey sym) {
    SDL_Event event = key_down(sym);
    event.type = SDL_KEYUP;
    return event;
}

// The window manager's close request.
inline SDL_Event quit_request() {
    SDL_Event event{};
    event.type = SDL_QUIT;
    return event;
}
