// The main window under a real window manager: its limits hold against the frame's drags, maximising
// and resize requests of other programs. The tests run on a virtual screen of their own, so the
// window manager never touches the windows of the tests that share the outer screen.
#include <gtest/gtest.h>

#include "Application/Application.h"
#include "MessagePump.h"
#include "PrivateScreen.h"
#include "WindowProbe.h"
#include "public/utils/AppPaths.h"

#include <signal.h>
#include <sys/wait.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace
{
constexpr const char* windowManagerName = "openbox";
// Only a hang reaches it: every wait given it ends on an event, seconds later on a busy machine.
constexpr int waitMs = 60000;

juce::String findProgram (const juce::String& name)
{
    for (auto& dir : juce::StringArray::fromTokens (juce::SystemStats::getEnvironmentVariable ("PATH", {}), ":", {}))
        if (auto f = juce::File (dir).getChildFile (name); dir.isNotEmpty() && f.existsAsFile())
            return f.getFullPathName();
    return {};
}

bool hasProperty (::Display* display, ::Window w, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty (display, w, XInternAtom (display, name, False), 0, 16, False,
                                           AnyPropertyType, &type, &format, &items, &after, &data) == Success &&
                       type != None;
    if (data != nullptr)
        XFree (data);
    return found;
}

// A virtual screen of this test program's own (1920 x 1200, so that a maximised window does not have
// the window's proportions) with a window manager on it. The framework connects to it, since
// DISPLAY points there before the first window is made.
class PrivateDesktop final : public ::testing::Environment
{
public:
    void SetUp() override
    {
        windowManager = findProgram (windowManagerName);
        if (windowManager.isEmpty())
            return;

        ASSERT_TRUE (findProgram ("xdotool").isNotEmpty()) << "xdotool is missing";
        ASSERT_TRUE (screen.start (1920, 1200, waitMs)) << "the virtual screen did not start";
        auto* display = screen.display;

        // The window manager claims the screen early in its start, but what reaches it before it has
        // started (a test's window mapped meanwhile) it takes into a queue of its own that it looks at only
        // when more comes: with nothing more, the window is never framed. It runs the command it is given
        // once it has started, and that command names a window of ours.
        const auto started = XCreateSimpleWindow (display, DefaultRootWindow (display), 0, 0, 1, 1, 0, 0, 0);
        XSync (display, False);
        manager = spawnQuietly ({windowManager.toStdString(), "--sm-disable", "--startup",
                                 "xdotool set_window --name started " + std::to_string (started)});
        ASSERT_TRUE (pumpUntil ([&] { return hasProperty (display, started, "WM_NAME"); }, waitMs))
            << "the window manager did not start";
        XDestroyWindow (display, started);
        XSync (display, False);
    }

    void TearDown() override
    {
        if (manager > 0)
        {
            kill (manager, SIGTERM);
            waitpid (manager, nullptr, 0);
        }
        // The server goes once the framework's connection, then the last one, closes.
        if (screen.display != nullptr)
            XCloseDisplay (screen.display);
        screen.display = nullptr;
    }

    static PrivateDesktop* instance;
    PrivateScreen screen;
    juce::String windowManager;
    pid_t manager = 0;
};

PrivateDesktop* PrivateDesktop::instance =
    static_cast<PrivateDesktop*> (::testing::AddGlobalTestEnvironment (new PrivateDesktop()));

void xdotool (juce::StringArray args)
{
    args.insert (0, "xdotool");
    juce::ChildProcess p;
    ASSERT_TRUE (p.start (args, 0)) << "xdotool is missing";
    ASSERT_TRUE (p.waitForProcessToFinish (waitMs));
    ASSERT_EQ (p.getExitCode(), 0u) << args.joinIntoString (" ");
}

// The content keeps the design's proportions (to a pixel) and never goes below its size.
bool withinLimits (juce::Rectangle<int> r)
{
    constexpr double ratio = 1050.0 / 580.0;
    return r.getWidth() >= 1050 && r.getHeight() >= 580 && std::abs (r.getWidth() - r.getHeight() * ratio) <= ratio;
}

class UnderAWindowManager : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (PrivateDesktop::instance->windowManager.isEmpty())
            GTEST_SKIP() << windowManagerName << " is not installed";
        ASSERT_NE (PrivateDesktop::instance->screen.display, nullptr);

        AppPaths::setProgramFolderForTesting (program.folder);
        AppPaths::setUserDataFolderForTesting (user.folder);
        // As the application makes it.
        window = std::make_unique<MainWindow> ("KORVALIS Mapdeck");
        window->setResizable (true, true);
        window->setSize (1050, 580);

        probe = std::make_unique<WindowProbe> (*window, PrivateDesktop::instance->screen.name.c_str());
        x = probe->display();
        ASSERT_NE (x, nullptr);
        // The window stays on top for its first moments, and is made anew when that ends.
        ASSERT_TRUE (pumpUntil (
            [&] {
                return !window->isAlwaysOnTop() && probe->isViewable() &&
                       hasProperty (x, handle(), "_NET_FRAME_EXTENTS");
            },
            waitMs))
            << "the window manager did not frame the window";
    }

    void TearDown() override
    {
        if (x != nullptr && asker != 0)
            XDestroyWindow (x, asker);
        probe = nullptr;
        window = nullptr;
        pumpUntilIdle();
        AppPaths::setProgramFolderForTesting ({});
        AppPaths::setUserDataFolderForTesting ({});
    }

    ::Window handle() const { return (::Window)probe->handle(); }
    juce::Rectangle<int> content() const { return window->getContentComponent()->getBounds(); }

    // The window manager has handled every event the server gave it so far: it answers a request sent
    // after them, and it handles its events in turn. (Asked for the frame of a window it does not manage,
    // it sets that window's frame extents.)
    bool windowManagerCaughtUp()
    {
        const auto extents = XInternAtom (x, "_NET_FRAME_EXTENTS", False);
        if (asker == 0)
        {
            asker = XCreateSimpleWindow (x, DefaultRootWindow (x), 0, 0, 1, 1, 0, 0, 0);
            XSelectInput (x, asker, PropertyChangeMask);
        }
        XDeleteProperty (x, asker, extents);
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = asker;
        e.xclient.message_type = XInternAtom (x, "_NET_REQUEST_FRAME_EXTENTS", False);
        e.xclient.format = 32;
        XSendEvent (x, DefaultRootWindow (x), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XSync (x, False);
        for (;;)
        {
            // Other events on the connection only tell of changes that the callers read afresh.
            while (XPending (x) > 0)
            {
                XEvent answer{};
                XNextEvent (x, &answer);
                if (answer.type == PropertyNotify && answer.xproperty.window == asker &&
                    answer.xproperty.atom == extents && answer.xproperty.state == PropertyNewValue)
                    return true;
            }
            if (!probe->awaitEvent())
                return false;
        }
    }

    // Nothing is left to do with the window on either side: a round of the program's loop and of the
    // window manager leaves the window and its frame as they were.
    bool settled()
    {
        for (int round = 0; round < 16; ++round)
        {
            const auto bounds = probe->serverBounds();
            const auto frame = frameExtents();
            if (!pumpUntilIdle() || !windowManagerCaughtUp() || !pumpUntilIdle())
                return false;
            if (probe->serverBounds() == bounds && frameExtents() == frame)
                return true;
        }
        return false;
    }

    // The server's size changes from before's, and the window takes it on with its content within the
    // limits, filling the window unless the window manager has maximised it.
    bool settlesAwayFrom (juce::Rectangle<int> before, bool maximised = false)
    {
        if (!windowManagerCaughtUp())
            return false;
        return probe->waitForNewSize (
            before,
            [&]
            {
                return withinLimits (content()) && (maximised ? window->getLocalBounds().contains (content())
                                                              : content() == window->getLocalBounds());
            },
            waitMs);
    }

    juce::String describe()
    {
        return "server " + probe->serverBounds().toString() + ", window " + window->getBounds().toString() +
               ", content " + content().toString();
    }

    // Left, right, top and bottom.
    std::array<long, 4> frameExtents()
    {
        std::array<long, 4> e{};
        Atom type = None;
        int format = 0;
        unsigned long items = 0, after = 0;
        unsigned char* data = nullptr;
        if (XGetWindowProperty (x, handle(), XInternAtom (x, "_NET_FRAME_EXTENTS", False), 0, 4, False, XA_CARDINAL,
                                &type, &format, &items, &after, &data) == Success &&
            data != nullptr && format == 32 && items == 4)
            std::memcpy (e.data(), data, sizeof (long) * 4);
        if (data != nullptr)
            XFree (data);
        return e;
    }

    void requestMaximised (bool on)
    {
        XEvent e{};
        e.xclient.type = ClientMessage;
        e.xclient.window = handle();
        e.xclient.message_type = XInternAtom (x, "_NET_WM_STATE", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = on ? 1 : 0;
        e.xclient.data.l[1] = (long)XInternAtom (x, "_NET_WM_STATE_MAXIMIZED_VERT", False);
        e.xclient.data.l[2] = (long)XInternAtom (x, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
        e.xclient.data.l[3] = 1;
        XSendEvent (x, DefaultRootWindow (x), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
        XFlush (x);
    }

    // Presses on the frame at a point and drags it in steps, as a hand would: the window manager has
    // handled each step before the next comes, however long it takes.
    bool drag (juce::Point<int> from, juce::Point<int> by)
    {
        const int screen = DefaultScreen (x);
        XTestFakeMotionEvent (x, screen, from.x, from.y, CurrentTime);
        XTestFakeButtonEvent (x, 1, True, CurrentTime);
        if (!windowManagerCaughtUp())
            return false;
        constexpr int steps = 6;
        for (int i = 1; i <= steps; ++i)
        {
            const auto p = from + by * i / steps;
            XTestFakeMotionEvent (x, screen, p.x, p.y, CurrentTime);
            if (!windowManagerCaughtUp())
                return false;
        }
        XTestFakeButtonEvent (x, 1, False, CurrentTime);
        return windowManagerCaughtUp();
    }

    TempFolder program, user;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<WindowProbe> probe;
    ::Display* x = nullptr;
    ::Window asker = 0; // a window of the test's own, never mapped, that the window manager is asked about
};
} // namespace

TEST_F (UnderAWindowManager, ToldLimitsHoldAgainstResizeRequestsAndMaximising)
{
    XSizeHints hints{};
    long supplied = 0;
    // The window made anew carries the framework's own limits (no proportions) until the program, having
    // taken in the window manager's notices about it, tells its own: each change of them is a notice.
    XSelectInput (x, handle(), PropertyChangeMask);
    XSync (x, False);
    auto toldProportions = [&]
    { return XGetWMNormalHints (x, handle(), &hints, &supplied) != 0 && (hints.flags & PAspect) != 0; };
    for (int round = 0; round < 32 && !toldProportions(); ++round)
    {
        while (XPending (x) > 0)
        {
            XEvent e{};
            XNextEvent (x, &e);
        }
        ASSERT_TRUE (pumpUntilIdle());
        if (!toldProportions())
        {
            ASSERT_TRUE (probe->awaitEvent()) << "the limits were never told";
        }
    }
    ASSERT_NE (XGetWMNormalHints (x, handle(), &hints, &supplied), 0);
    EXPECT_TRUE ((hints.flags & PMinSize) != 0);
    EXPECT_EQ (hints.min_width, 1050);
    EXPECT_EQ (hints.min_height, 580);
    EXPECT_TRUE ((hints.flags & PAspect) != 0);
    if ((hints.flags & PAspect) != 0)
    {
        EXPECT_NEAR ((double)hints.min_aspect.x / hints.min_aspect.y, 1050.0 / 580.0, 1e-6);
        EXPECT_NEAR ((double)hints.max_aspect.x / hints.max_aspect.y, 1050.0 / 580.0, 1e-6);
    }

    // Each request leads somewhere other than where the one before left the window.
    const std::pair<int, int> requests[] = {{1438, 549}, {600, 300}, {1400, 900}, {1100, 560}};
    for (auto [w, h] : requests)
    {
        SCOPED_TRACE (juce::String (w) + " x " + juce::String (h) + " requested");
        const auto before = probe->serverBounds();
        xdotool ({"windowsize", juce::String ((juce::int64)handle()), juce::String (w), juce::String (h)});
        EXPECT_TRUE (settlesAwayFrom (before)) << describe();
    }

    const auto normal = probe->serverBounds();
    requestMaximised (true);
    EXPECT_TRUE (settlesAwayFrom (normal, true)) << describe();
    EXPECT_GT (content().getWidth(), normal.getWidth());

    const auto maximised = probe->serverBounds();
    requestMaximised (false);
    EXPECT_TRUE (settlesAwayFrom (maximised)) << describe();
}

TEST_F (UnderAWindowManager, DragsOfTheFrameKeepTheLimits)
{
    using Grip = std::function<juce::Point<int> (juce::Rectangle<int> content, std::array<long, 4> frame)>;
    // Points half way into the frame's border beside the content.
    const Grip rightEdge = [] (auto c, auto f)
    { return juce::Point<int> (c.getRight() + (int)f[1] / 2, c.getCentreY()); };
    const Grip bottomEdge = [] (auto c, auto f)
    { return juce::Point<int> (c.getCentreX(), c.getBottom() + (int)f[3] / 2); };
    const Grip bottomRightCorner = [] (auto c, auto f)
    { return juce::Point<int> (c.getRight() - 8, c.getBottom() + (int)f[3] / 2); };

    struct Case
    {
        const char* what;
        const Grip& grip;
        juce::Point<int> by;
    };
    // Each drag changes the size the one before left.
    const Case cases[] = {
        {"right edge outwards", rightEdge, {300, 0}},
        {"bottom edge far inwards", bottomEdge, {0, -400}},
        {"bottom right corner outwards", bottomRightCorner, {150, 40}},
        {"right edge far inwards", rightEdge, {-600, 0}},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // The grip is found on the window and frame as they stand once nothing moves them any more.
        ASSERT_TRUE (settled()) << describe();
        const auto before = probe->serverBounds();
        ASSERT_TRUE (drag (c.grip (before, frameExtents()), c.by)) << "the window manager stopped answering";
        EXPECT_TRUE (settlesAwayFrom (before)) << describe();
        EXPECT_EQ (probe->serverBounds().getWidth() > before.getWidth(), c.by.x + c.by.y > 0) << describe();
    }
}
