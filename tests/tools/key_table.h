// The demo's key table (app/keys.h) as the tests and the tools read it: each key with the
// names of its change and as the pages give it.
#pragma once

#include <SDL_keysym.h>

#include "app/keys.h"

struct TableKey {
    SDLKey key;
    const char* change; // the change's function, by name
    const char* name;   // as the pages write the key
    const char* effect; // as the pages say it
};

inline constexpr TableKey kTableKeys[] = {
#define OMBRIVEL_TABLE_KEY(key, change, send, name, effect) {key, #change, name, effect},
    OMBRIVEL_KEYS(OMBRIVEL_TABLE_KEY)
#undef OMBRIVEL_TABLE_KEY
};
