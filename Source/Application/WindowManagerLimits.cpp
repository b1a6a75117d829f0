/*
 * Tells the X11 window manager a window's size limits, taken from a constrainer, and reads whether
 * the manager shows the window maximised. On other platforms apply does nothing and maximised
 * means full screen. apply detaches the constrainer from the peer. It then writes the minimum, an
 * optional maximum and an aspect ratio, all in physical pixels, while holding the X lock.
 * isMaximised reads the window's _NET_WM_STATE list.
 */
#if defined(__linux__) || defined(__FreeBSD__)
#define JUCE_GUI_BASICS_INCLUDE_XHEADERS 1
#endif

#include "WindowManagerLimits.h"

namespace WindowManagerLimits
{
#if JUCE_LINUX || JUCE_BSD

namespace
{
::Window nativeWindowOf (juce::ResizableWindow& window)
{
    // A null peer, meaning the window is not on the desktop yet, gives 0, which the callers treat
    // as no window.
    auto* peer = window.getPeer();
    return peer != nullptr ? (::Window) (juce::pointer_sized_uint)peer->getNativeHandle() : 0;
}
} // namespace

void apply (juce::ResizableWindow& window, const juce::ComponentBoundsConstrainer& limits)
{
    auto* peer = window.getPeer();
    const auto handle = nativeWindowOf (window);
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (peer == nullptr || handle == 0 || display == nullptr)
        return;

    // Without a constrainer on the peer the framework no longer writes its own limits.
    peer->setConstrainer (nullptr);

    auto* x = juce::X11Symbols::getInstance();
    // The display lock is held from allocating the hints until they are sent and flushed.
    const juce::XWindowSystemUtilities::ScopedXLock lock;
    auto* hints = x->xAllocSizeHints();
    if (hints == nullptr)
        return;

    const auto scale = peer->getPlatformScaleFactor();
    // Logical sizes become physical pixels, rounded up and kept within 1..32767; for example, 1050
    // at scale 1.5 gives 1575.
    auto physical = [scale] (int logical) { return juce::jlimit (1, 32767, (int)std::ceil ((double)logical * scale)); };

    hints->flags = PMinSize | PBaseSize;
    hints->base_width = hints->base_height = 0;
    hints->min_width = physical (limits.getMinimumWidth());
    hints->min_height = physical (limits.getMinimumHeight());

    // 0x3fffffff is the maximum a JUCE constrainer holds when none was set, so a maximum hint goes
    // out only when at least one maximum was set.
    if (limits.getMaximumWidth() < 0x3fffffff || limits.getMaximumHeight() < 0x3fffffff)
    {
        hints->flags |= PMaxSize;
        // The maximum is never let below the minimum.
        hints->max_width = juce::jmax (hints->min_width, physical (limits.getMaximumWidth()));
        hints->max_height = juce::jmax (hints->min_height, physical (limits.getMaximumHeight()));
    }

    if (const auto ratio = limits.getFixedAspectRatio(); ratio > 0.0)
    {
        // The ratio as a fraction of the minimum size when that matches it, else to four places.
        const bool fromMinimum = std::abs ((double)hints->min_width / hints->min_height - ratio) < 1.0e-9;
        // For example, a minimum of 1050x580 with a ratio of 1050/580 gives 1050:580, while a
        // ratio of 1.5 that differs from the minimum gives 15000:10000.
        const int num = fromMinimum ? hints->min_width : juce::roundToInt (ratio * 10000.0);
        const int den = fromMinimum ? hints->min_height : 10000;
        hints->flags |= PAspect;
        hints->min_aspect.x = hints->max_aspect.x = num;
        hints->min_aspect.y = hints->max_aspect.y = den;
    }

    x->xSetWMNormalHints (display, handle, hints);
    x->xFree (hints);
    // Flushing sends the request now rather than with later X traffic.
    x->xFlush (display);
}

bool isMaximised (juce::ResizableWindow& window)
{
    if (window.isFullScreen())
        return true;

    const auto handle = nativeWindowOf (window);
    auto* display = juce::XWindowSystem::getInstance()->getDisplay();
    if (handle == 0 || display == nullptr)
        return false;

    using namespace juce::XWindowSystemUtilities;
    const ScopedXLock lock;
    const auto state = Atoms::getIfExists (display, "_NET_WM_STATE");
    const auto vertical = Atoms::getIfExists (display, "_NET_WM_STATE_MAXIMIZED_VERT");
    const auto horizontal = Atoms::getIfExists (display, "_NET_WM_STATE_MAXIMIZED_HORZ");
    // An atom that was never interned means no client uses that state, so the window cannot be
    // maximised through it.
    if (state == None || vertical == None || horizontal == None)
        return false;

    GetXProperty prop (display, handle, state, 0, 64, false, XA_ATOM);
    if (!prop.success || prop.actualFormat != 32 || prop.actualType != XA_ATOM || prop.data == nullptr)
        return false;

    // Xlib returns format-32 property items as longs, hence the cast.
    const auto* atoms = juce::unalignedPointerCast<const long*> (prop.data);
    const auto* end = atoms + prop.numItems;
    // Both directions must be listed; a window maximised in only one direction counts as not
    // maximised.
    return std::find (atoms, end, (long)vertical) != end && std::find (atoms, end, (long)horizontal) != end;
}

#else

void apply (juce::ResizableWindow&, const juce::ComponentBoundsConstrainer&) {}

bool isMaximised (juce::ResizableWindow& window)
{
    return window.isFullScreen();
}

#endif
} // namespace WindowManagerLimits
