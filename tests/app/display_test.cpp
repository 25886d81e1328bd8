#include "app/display.h"

#include <gtest/gtest.h>

#include <cstdio>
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
            choose_display(c.sdl_videodriver, c.display, c.wayland_display, "/run/user/1000");
        EXPECT_EQ(choice.found, c.found);
        EXPECT_EQ(text(choice.driver), text(c.driver));
        EXPECT_EQ(text(choice.variable), text(c.variable));
        EXPECT_EQ(text(choice.name), text(c.display_name));
        EXPECT_EQ(text(choice.fault), text(nullptr));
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
    struct Case {
        int speaks_wayland;
        const char* line;
    };
    const Case cases[] = {
        {0, "ombrivel4k: no display to open the window on: set DISPLAY, or start it from a "
            "desktop session\n"},
        {1, "ombrivel4k: no display to open the window on: set DISPLAY or WAYLAND_DISPLAY, or "
            "start it from a desktop session\n"},
    };
    for (const Case& c : cases) {
        char line[200];
        std::snprintf(line, sizeof line, kNoDisplayLine, other_display_variable(c.speaks_wayland));
        EXPECT_STREQ(line, c.line);
    }
}

// Where the demo chooses Wayland, the socket's path that the Wayland library would make is
// checked first, by the library's own rules: no path, or one longer than a socket address
// holds, is the demo's line, before the library can say a line of its own.
TEST(WaylandFault, FindsThePathsTheWaylandLibraryCannotMake) {
    struct Case {
        const char* what;
        const char* runtime_dir;
        std::string name;
        const char* fault;
    };
    const char* none = nullptr;
    const char* no_path = kNoSocketPathReason;
    const std::string long_folder = "/" + std::string(97, 'r'); // with /wayland-0: 108 bytes
    const Case cases[] = {
        {"a display in the runtime folder", "/run/user/1000", "wayland-0", none},
        {"no runtime folder", nullptr, "wayland-0", no_path},
        {"an empty runtime folder", "", "wayland-1", no_path},
        {"a relative runtime folder", "run/user/1000", "wayland-1", no_path},
        {"a whole path needs no runtime folder", nullptr, "/tmp/wayland-1", none},
        {"a whole path of 107 bytes", nullptr, "/" + std::string(106, 'w'), none},
        {"a whole path of 108 bytes", "/tmp", "/" + std::string(107, 'w'), no_path},
        {"a joined path of 107 bytes", "/tmp", std::string(102, 'w'), none},
        {"a joined path of 108 bytes", "/tmp", std::string(103, 'w'), no_path},
        {"a long runtime folder", long_folder.c_str(), "wayland-0", no_path},
        // Bytes outside printable ASCII make a path that can exist: only the lines show them
        // as '?'.
        {"an escape in a short name", "/tmp", "w\x1b[2J", none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(text(wayland_fault(c.runtime_dir, c.name.c_str())), text(c.fault));
    }
}

// The choice carries the fault where it is Wayland's, and only there: a display the user
// reaches through X, or a driver the user names, is SDL's to reach.
TEST(WaylandFault, IsTheChoicesOnlyWhereTheDemoChoosesWayland) {
    EXPECT_EQ(text(choose_display(nullptr, nullptr, "wayland-0", nullptr).fault),
              text(kNoSocketPathReason));
    EXPECT_EQ(text(choose_display(nullptr, ":0", "wayland-0", nullptr).fault), text(nullptr));
    EXPECT_EQ(text(choose_display("wayland", nullptr, "wayland-0", nullptr).fault), text(nullptr));
}

// The line is made before the wait and written by a signal handler, whole or not at all.
TEST(WaitLine, NamesTheDisplayWaitedForInOneLine) {
    struct Case {
        DisplayChoice choice;
        const char* line;
    };
    const Case cases[] = {
        {choose_display(nullptr, ":6000", nullptr, nullptr),
         "ombrivel4k: the window did not open within 20 s on the X display \":6000\" that "
         "DISPLAY names\n"},
        {choose_display(nullptr, nullptr, "/run/user/1000/wayland-1", nullptr),
         "ombrivel4k: the window did not open within 20 s on the Wayland display "
         "\"/run/user/1000/wayland-1\" that WAYLAND_DISPLAY names\n"},
        {choose_display("x11", ":0", nullptr, nullptr),
         "ombrivel4k: the window did not open within 20 s on the video driver \"x11\" that "
         "SDL_VIDEODRIVER names\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        char line[kWaitLineBytes];
        const int length = format_wait_line(line, c.choice);
        EXPECT_STREQ(line, c.line);
        EXPECT_EQ(length, static_cast<int>(std::strlen(c.line)));
    }
}

std::string shown(const std::string& name) {
    char out[kShownNameRoom];
    const int length = show_name(out, name.c_str());
    EXPECT_EQ(length, static_cast<int>(std::strlen(out)));
    return out;
}

// A name is shown, never obeyed: no control, no C1 control and no byte of a character
// outside ASCII reaches the terminal, whatever it held.
TEST(ShowName, ShowsEveryByteOutsidePrintableAsciiAsAQuestionMark) {
    struct Case {
        const char* name;
        const char* shown;
    };
    const Case cases[] = {
        {":0", ":0"},
        {" !/~ \\ \"x\"", " !/~ \\ \"x\""},
        {"\x1b]0;pwned\a:99", "?]0;pwned?:99"},
        {":99\nombrivel4k: fake second line", ":99?ombrivel4k: fake second line"},
        {"\x01\t\r\x1f\x7f\x80\x9b\x9f\xa0\xff", "??????????"},
        {"\xc2\x9b"
         "2J\xc2\x9d"
         "0;t\a",
         "??2J??0;t?"}, // CSI and OSC in UTF-8
        {"caf\xc3\xa9 \xe2\x82\xac", "caf?? ???"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(shown(c.name), c.shown);
    }
}

// The cut keeps the line to a size known before: a plain cut, whatever the bytes.
TEST(ShowName, CutsAfterItsBytes) {
    struct Case {
        const char* what;
        std::string name;
        std::string shown;
    };
    const std::string room(kShownNameBytes, 'n');
    const Case cases[] = {
        {"ASCII", std::string(5000, 'n'), room},
        {"exactly the room", room, room},
        {"one byte less", room.substr(1), room.substr(1)},
        {"a character across the cut", room.substr(1) + "\xe2\x82\xac", room.substr(1) + "?"},
        {"a lead byte and continuation bytes", "x" + std::string(300, '\x80'),
         "x" + std::string(kShownNameBytes - 1, '?')},
        {"controls", std::string(300, '\n'), std::string(kShownNameBytes, '?')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shown(c.name), c.shown);
    }
}

// A name of any length: the lines show it cut and still fit, one line.
TEST(WaitLine, ALongNameStillFitsInOneLine) {
    const std::string name(5000, '\n');
    char name_shown[kShownNameRoom];
    show_name(name_shown, name.c_str());
    const DisplayChoice choices[] = {choose_display(name_shown, nullptr, nullptr, nullptr),
                                     choose_display(nullptr, name_shown, nullptr, nullptr),
                                     choose_display(nullptr, nullptr, name_shown, nullptr)};
    for (const DisplayChoice& choice : choices) {
        SCOPED_TRACE(choice.variable);
        char line[kWaitLineBytes];
        const int length = format_wait_line(line, choice);
        const std::string text(line);
        ASSERT_LT(length, kWaitLineBytes);
        EXPECT_EQ(length, static_cast<int>(text.size()));
        EXPECT_NE(text.find("\"" + std::string(name_shown) + "\" that "), std::string::npos)
            << text;
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
}

} // namespace
