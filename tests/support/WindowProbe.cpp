/*
 * Inspects and drives the native X11 window behind a JUCE component through a second X server
 * connection of its own, separate from the framework's. It reports whether the window is mapped,
 * its bounds in root coordinates and its pixels, and asks the server to resize it. waitForNewSize
 * alternates between draining this connection's events, pumping the framework's loop and reading
 * the server's size, until the size has changed, the component has followed and the caller's check
 * holds. Every query returns false or an empty result while there is no connection or the
 * component has no peer.
 */
#include "WindowProbe.h"

#include "MessagePump.h"

#include <fcntl.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace
{
// A window that goes away between two queries is not fatal to the test program.
int ignoreErrors (::Display*, XErrorEvent*)
{
    return 0;
}
} // namespace

WindowProbe::WindowProbe (juce::Component& w, const char* displayName) : window (w)
{
    // XSetErrorHandler is process-wide, so this also silences errors on the framework's own
    // connection.
    XSetErrorHandler (ignoreErrors);
    connection = XOpenDisplay (displayName);
    // Close-on-exec keeps processes started by the tests from inheriting the connection's socket.
    if (connection != nullptr)
        fcntl (ConnectionNumber (connection), F_SETFD, FD_CLOEXEC);
}

WindowProbe::~WindowProbe()
{
    if (connection != nullptr)
        XCloseDisplay (connection);
}

unsigned long WindowProbe::handle() const
{
    auto* peer = window.getPeer();
    return peer != nullptr ? (unsigned long)(juce::pointer_sized_uint)peer->getNativeHandle() : 0;
}

bool WindowProbe::isViewable() const
{
    XWindowAttributes a{};
    return connection != nullptr && handle() != 0 && XGetWindowAttributes (connection, handle(), &a) != 0 &&
           a.map_state == IsViewable;
}

juce::Rectangle<int> WindowProbe::serverBounds() const
{
    XWindowAttributes a{};
    if (connection == nullptr || handle() == 0 || XGetWindowAttributes (connection, handle(), &a) == 0)
        return {};
    int rootX = 0, rootY = 0;
    ::Window child = 0;
    // The window's origin is translated into root-window coordinates; the size comes from its
    // attributes.
    XTranslateCoordinates (connection, handle(), DefaultRootWindow (connection), 0, 0, &rootX, &rootY, &child);
    return {rootX, rootY, a.width, a.height};
}

juce::Image WindowProbe::capture() const
{
    XWindowAttributes a{};
    if (!isViewable() || XGetWindowAttributes (connection, handle(), &a) == 0 || a.width <= 0 || a.height <= 0)
        return {};
    auto* x = XGetImage (connection, handle(), 0, 0, (unsigned)a.width, (unsigned)a.height, AllPlanes, ZPixmap);
    if (x == nullptr)
        return {};

    // Scales a masked colour field to 0..255: for mask 0xF800, shift is 11 and top 31, so field
    // value 31 gives 255 and 16 gives 131.
    auto channel = [] (unsigned long pixel, unsigned long mask)
    {
        if (mask == 0)
            return (juce::uint8)0;
        int shift = 0;
        while (((mask >> shift) & 1) == 0)
            ++shift;
        const auto value = (pixel & mask) >> shift;
        const auto top = mask >> shift;
        return (juce::uint8) (value * 255 / top);
    };

    // Read pixel by pixel with XGetPixel, so it works for any visual the masks describe; alpha is
    // not kept.
    juce::Image image (juce::Image::RGB, a.width, a.height, false);
    for (int py = 0; py < a.height; ++py)
        for (int px = 0; px < a.width; ++px)
        {
            const auto pixel = XGetPixel (x, px, py);
            image.setPixelAt (px, py,
                              juce::Colour (channel (pixel, x->red_mask), channel (pixel, x->green_mask),
                                            channel (pixel, x->blue_mask)));
        }
    XDestroyImage (x);
    return image;
}

void WindowProbe::requestSize (int width, int height) const
{
    if (connection == nullptr || handle() == 0)
        return;
    XResizeWindow (connection, handle(), (unsigned)width, (unsigned)height);
    XFlush (connection);
}

void WindowProbe::wakeTheFramework() const
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = handle();
    // False as the last argument creates the atom if it does not exist yet.
    e.xclient.message_type = XInternAtom (connection, "KORVALIS_TEST_WAKE", False);
    e.xclient.format = 32;
    XSendEvent (connection, handle(), False, NoEventMask, &e);
    // Handled by the server, so the framework's connection has it before the loop runs again.
    XSync (connection, False);
}

bool WindowProbe::awaitEvent() const
{
    constexpr int neverComesMs = 60000;
    return pumpUntil ([this] { return XPending (connection) > 0; }, neverComesMs);
}

bool WindowProbe::waitForNewSize (juce::Rectangle<int> before, std::function<bool()> check, int rounds) const
{
    if (connection == nullptr || handle() == 0)
        return false;
    // StructureNotifyMask makes resize notices arrive on this connection, which is what ends
    // awaitEvent.
    XSelectInput (connection, handle(), StructureNotifyMask);
    XSync (connection, False);
    for (int round = 0; round < rounds; ++round)
    {
        // What came so far is seen in the state read below; only later notices wake the next wait.
        while (XPending (connection) > 0)
        {
            XEvent e{};
            XNextEvent (connection, &e);
        }
        if (!pumpUntilIdle())
            return false;
        const auto s = serverBounds();
        const bool sameSize = s.getWidth() == before.getWidth() && s.getHeight() == before.getHeight();
        // The server has the new size but the component does not yet, so the framework is woken to
        // take it in; once the component follows, the check decides, and otherwise the next notice
        // is awaited.
        if (!sameSize && (s.getWidth() != window.getWidth() || s.getHeight() != window.getHeight()))
            wakeTheFramework();
        else if (!sameSize && check())
            return true;
        else if (!awaitEvent())
            return false;
    }
    // Every round used without the check passing.
    return false;
}
