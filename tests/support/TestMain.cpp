#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "AssertionHook.h"
#include "PrivateScreen.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "public/utils/DiskFiles.h"
#include "public/utils/TaskRunner.h"
#include "public/utils/UserPrompts.h"
#include "RecordingPrompts.h"

#include <string>

#if JUCE_LINUX
#include <X11/Xlib.h>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace
{
// A program the editor starts (its updater, say), standing in for it: tells into the named pipe what file
// each handle it was given leads to, a "device node" line each and "end", then runs until the pipe's
// reader has gone.
int tellGivenHandles (const char* pipe)
{
    const int told = ::open (pipe, O_WRONLY | O_CLOEXEC);
    if (told < 0)
        return 1;
    std::string lines;
    if (auto* handles = ::opendir ("/proc/self/fd"))
    {
        while (const auto* entry = ::readdir (handles))
        {
            const int h = std::atoi (entry->d_name);
            struct stat info
            {
            };
            if (entry->d_name[0] != '.' && h != told && h != ::dirfd (handles) && ::fstat (h, &info) == 0)
                lines += std::to_string (info.st_dev) + " " + std::to_string (info.st_ino) + "\n";
        }
        ::closedir (handles);
    }
    lines += "end\n";
    for (size_t at = 0; at < lines.size();)
    {
        const auto done = ::write (told, lines.data() + at, lines.size() - at);
        if (done < 0 && errno != EINTR)
            return 1;
        at += done > 0 ? (size_t)done : 0;
    }
    // A pipe's writer hears that its last reader has gone as an error.
    pollfd gone{told, 0, 0};
    while (::poll (&gone, 1, -1) < 0 && errno == EINTR)
    {
    }
    return 0;
}

// Test programs share one virtual display: another program's window can go between the framework's
// listing of windows and its query of one, which must not end this program.
int ignoreXErrors (::Display*, XErrorEvent*)
{
    return 0;
}

// A bare virtual display has no settings daemon either, and without one the framework runs a helper
// program to learn the desktop's theme, a fork and a wait in every test program. This window gives
// the theme as a desktop's daemon does; another program's window serves as well while it lasts.
void offerDesktopSettings (::Display* display)
{
    const std::string name = "Net/ThemeName", value = "Default";
    auto padded = [] (size_t n) { return (n + 3) & ~(size_t)3; };
    std::vector<unsigned char> settings;
    auto card16 = [&] (uint16_t v) { settings.insert (settings.end(), {(unsigned char)v, (unsigned char)(v >> 8)}); };
    auto card32 = [&] (uint32_t v)
    {
        card16 ((uint16_t)v);
        card16 ((uint16_t)(v >> 16));
    };
    auto text = [&] (const std::string& s)
    {
        settings.insert (settings.end(), s.begin(), s.end());
        settings.resize (settings.size() + padded (s.size()) - s.size(), 0);
    };
    settings.insert (settings.end(), {LSBFirst, 0, 0, 0});
    card32 (0); // serial
    card32 (1); // one setting: a string
    settings.insert (settings.end(), {1, 0});
    card16 ((uint16_t)name.size());
    text (name);
    card32 (0); // the setting's serial
    card32 ((uint32_t)value.size());
    text (value);

    const auto window = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
    const auto settingsAtom = XInternAtom (display, "_XSETTINGS_SETTINGS", False);
    XChangeProperty (display, window, settingsAtom, settingsAtom, 8, PropModeReplace, settings.data(),
                     (int)settings.size());
    XSetSelectionOwner (display, XInternAtom (display, "_XSETTINGS_S0", False), window, CurrentTime);
    XSync (display, False);
}
} // namespace
#endif

// JUCE needs its message manager for timers, async updates and components; every test program
// runs on one message thread made here.
int main (int argc, char** argv)
{
    // As the program starts.
    DiskFiles::keepRunningPastSizeLimits();
    // Another copy of the program clearing a folder of what crashes left, as its Log out does: tests start
    // this program so to meet that clean-up in a process of its own.
    if (argc == 3 && std::string (argv[1]) == "--remove-left-temporaries")
    {
        DiskFiles::removeLeftTemporaries (juce::File (argv[2]));
        return 0;
    }
#if JUCE_LINUX
    if (argc == 3 && std::string (argv[1]) == "--tell-given-handles")
        return tellGivenHandles (argv[2]);
#endif
    ::testing::InitGoogleTest (&argc, argv);
    AssertionHook::install();
    // No test reaches the maker's services; the ones that need them start their own on loopback.
    MaintenanceServices::configure ({}, {});

#if JUCE_LINUX
    // A write to a peer that went away (the display, a local service) fails with a message to read,
    // instead of ending the program without a word.
    std::signal (SIGPIPE, SIG_IGN);
    // A bare virtual display has no window manager, so the window-manager atoms are not interned yet
    // and the framework would set properties with an empty atom. Interning them first keeps it valid;
    // the connection stays open, since the server forgets its atoms when its last client leaves.
    XSetErrorHandler (ignoreXErrors);
    // A test that reads the pixels on its screen is run alone on a screen of its own: on the screen the
    // others share, another test's window could cover its.
    PrivateScreen ownScreen;
    if (juce::SystemStats::getEnvironmentVariable ("KORVALIS_PRIVATE_SCREEN", {}).isNotEmpty() &&
        !ownScreen.start (1920, 1080))
    {
        std::fprintf (stderr, "The virtual screen of its own did not start\n");
        return 1;
    }
    auto* display = XOpenDisplay (nullptr);
    if (display != nullptr)
        for (auto* name : {"WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING", "WM_CHANGE_STATE",
                           "WM_STATE", "_NET_WM_WINDOW_TYPE", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN"})
            XInternAtom (display, name, False);
    if (display != nullptr)
        offerDesktopSettings (display);
#endif
    juce::ScopedJuceInitialiser_GUI juce;
    RecordingPrompts prompts;
    UserPrompts::install (&prompts);
    const int result = RUN_ALL_TESTS();
    // As the program does at shut-down: background work that no test waited for (a transfer whose caller
    // heard its deadline among it) is given time to end.
    TaskRunner::waitForBackgroundWork (10000);
    UserPrompts::install (nullptr);
    juce::Typeface::clearTypefaceCache();
    juce::DeletedAtShutdown::deleteAll();
#if JUCE_LINUX
    if (display != nullptr)
        XCloseDisplay (display);
#endif
    // An assertion outside any test (setting up, shutting down) fails the program too.
    const bool assertedOutsideTests = AssertionHook::assertedOutsideTests();
    AssertionHook::mainReturns();
    return assertedOutsideTests ? 1 : result;
}
