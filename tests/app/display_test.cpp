#include "app/display.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string text(const char* value) {
    return value == nullptr ? "(none)" : value;
}

TEST(ChooseDisplay, InsistsOnTheDriverOfTheNamedDisplayUnlessTheUserChoseOne) {
    struct Case {
        const char* name;
        const char* sdl_videodriver;
        const char* display;
        const char* wayland_display;
        int found;
        const char* driver;
        const char* variable;
        const char* display_name;
    };
    const Case cases[] = {
        {"X", nullptr, ":0", nullptr, 1, "x11", "DISPLAY", ":0"},
        {"X before Wayland", nullptr, ":1", "wayland-0", 1, "x11", "DISPLAY", ":1"},
        {"Wayland alone", nullptr, nullptr, "wayland-0", 1, "wayland", "WAYLAND_DISPLAY",
         "wayland-0"},
        {"empty DISPLAY is unset", "", "", "wayland-1", 1, "wayland", "WAYLAND_DISPLAY",
         "wayland-1"},
        {"nothing", nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr},
        {"all empty", "", "", "", 0, nullptr, nullptr, nullptr},
        {"the user's driver", "dummy", nullptr, nullptr, 1, nullptr, nullptr, nullptr},
        {"the user's driver over X", "directfb", ":0", "wayland-0", 1, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DisplayChoice choice =
            choose_display(c.sdl_videodriver, c.display, c.wayland_display);
        EXPECT_EQ(choice.found, c.found);
        EXPECT_EQ(text(choice.driver), text(c.driver));
        EXPECT_EQ(text(choice.variable), text(c.variable));
        EXPECT_EQ(text(choice.name), text(c.display_name));
    }
}

} // namespace
