#include "app/display.h"

#include <gtest/gtest.h>

#include <cstring>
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
        {"the user's driver", "dummy", nullptr, nullptr, 1, nullptr, "SDL_VIDEODRIVER", "dummy"},
        {"the user's driver over X", "directfb", ":0", "wayland-0", 1, nullptr, "SDL_VIDEODRIVER",
         "directfb"},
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

TEST(SdlSpeaksWayland, OnlyTheCompatibilityLayerOfThe12Series) {
    struct Case {
        int major, minor, patch, speaks;
    };
    const Case cases[] = {{1, 2, 15, 0}, {1, 2, 49, 0}, {1, 2, 50, 1}, {1, 2, 68, 1},
                          {1, 3, 0, 0},  {2, 0, 50, 0}, {1, 1, 60, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor) + "." +
                     std::to_string(c.patch));
        EXPECT_EQ(sdl_speaks_wayland(c.major, c.minor, c.patch), c.speaks);
    }
}

TEST(NoDisplayLine, NamesWaylandDisplayOnlyWhereTheSdlSpeaksWayland) {
    const std::string x_only = no_display_line(0);
    const std::string both = no_display_line(1);
    EXPECT_EQ(x_only.find("WAYLAND_DISPLAY"), std::string::npos);
    EXPECT_NE(both.find("neither DISPLAY nor WAYLAND_DISPLAY is set"), std::string::npos);
    for (const std::string& line : {x_only, both}) {
        EXPECT_EQ(line.rfind("ombrivel4k: no display to open the window on: ", 0), 0u);
        EXPECT_EQ(line.find('\n'), line.size() - 1) << line;
    }
}

// The line is made before the wait and written by a signal handler, whole or not at all.
TEST(WaitLine, NamesTheDisplayWaitedForInOneLine) {
    struct Case {
        DisplayChoice choice;
        const char* names;
        const char* cause;
    };
    const Case cases[] = {
        {choose_display(nullptr, ":6000", nullptr), "X display \":6000\" that DISPLAY names",
         "(its server does not answer)\n"},
        {choose_display(nullptr, nullptr, "/run/user/1000/wayland-1"),
         "Wayland display \"/run/user/1000/wayland-1\" that WAYLAND_DISPLAY names",
         "does not answer; under KDE, install kwin-style-breeze)\n"},
        {choose_display("x11", ":0", nullptr), "video driver \"x11\" that SDL_VIDEODRIVER names",
         "does not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.names);
        char line[320];
        const int length = format_wait_line(line, sizeof line, c.choice);
        const std::string text(line);
        EXPECT_EQ(length, static_cast<int>(text.size()));
        EXPECT_EQ(text.rfind("ombrivel4k: no window within 20 s on the ", 0), 0u);
        EXPECT_NE(text.find(c.names), std::string::npos) << text;
        EXPECT_NE(text.find(c.cause), std::string::npos) << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
}

TEST(WaitLine, CutShortStillEndsTheLine) {
    char line[24];
    std::memset(line, 'x', sizeof line);
    const int length = format_wait_line(line, sizeof line, choose_display(nullptr, ":1", nullptr));
    EXPECT_EQ(length, 23);
    EXPECT_EQ(std::string(line), "ombrivel4k: no window \n");
}

} // namespace
