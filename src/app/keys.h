// The demo's keys, listed once. The frame handles them from this list (pump_events,
// app/frame_gl.h); the pages that name them (README.md, the manual page, the metainfo) are
// checked against it (tests/app/key_pages_test.cpp), and the trace test presses each one
// and finds its mark in the GL stream (tests/window/trace_test.sh).
//
// OMBRIVEL_KEYS(X): each key as X(key, change, send, name, effect): SDL's key symbol; the
// change it makes to the loop's or the demo's state (app/frame_loop.h); what the frame then
// sends GL of that change (app/frame_gl.h), send_nothing where GL holds none of it; the key's
// name and its effect as the pages give them. Only the key symbol counts, so a key acts
// the same with Shift.
#pragma once

#include <SDL_keysym.h>

// clang-format off
#define OMBRIVEL_KEYS(X) \
    X(SDLK_ESCAPE, stop_loop, send_nothing, "Esc", "quits") \
    X(SDLK_SPACE, end_rest, send_nothing, "Space", \
      "ends the rest at once: the knot slides out and the next one comes") \
    X(SDLK_w, flip_wireframe, send_polygon_mode, "W", \
      "switches between filled and wireframe drawing") \
    X(SDLK_o, flip_wobble, send_nothing, "O", "switches the ripple of the tube radius off and on")
// clang-format on
