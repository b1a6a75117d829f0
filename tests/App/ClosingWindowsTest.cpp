// Windows over the main window open whole and close clean: a dialog is mapped at its final size, a
// window or menu that closes has the main window repaint what it covered at once (the system's notice
// to do so can lie unread until the pointer moves), and Escape closes the settings panel.
#include "AppFixture.h"

#include "Main/SidePanelMain.h"
#include "Main/WindowedPrompts.h"
#include "PointerEvents.h"
#include "VelocityCurve/Window3Component.h"
#include "Account/Window2Component.h"

#include <X11/Xlib.h>
// The server's event names that the framework's names share.
#undef KeyPress
#undef KeyRelease

#include <map>

namespace
{
// Every area the program itself asks a window to repaint (a repaint of the window or of anything in
// it), never the system's notices of uncovered areas: those go to the window's peer directly.
class RepaintRecorder final : public juce::CachedComponentImage
{
public:
    explicit RepaintRecorder (juce::Component& c) : window (c) {}

    void paint (juce::Graphics& g) override { window.paintEntireComponent (g, false); }
    bool invalidateAll() override
    {
        asked.push_back (window.getLocalBounds());
        return true;
    }
    bool invalidate (const juce::Rectangle<int>& area) override
    {
        asked.push_back (area);
        return true;
    }
    void releaseResources() override {}

    // What was asked from the moment `closing` hid or went (a repaint asked before, while it still
    // covered the window, leaves the covered part as the closed window drew it).
    juce::RectangleList<int> askedSinceClosed() const
    {
        juce::RectangleList<int> list;
        if (closedAt.has_value())
            for (size_t i = *closedAt; i < asked.size(); ++i)
                list.add (asked[i]);
        return list;
    }
    void watchClosing (juce::Component& closing) { closingWatch = std::make_unique<ClosingWatch> (closing, *this); }
    // What is asked from now on counts, as for a window that closed now (for a window that moves instead).
    void countFromNow() { closedAt = asked.size(); }

    std::vector<juce::Rectangle<int>> asked;

private:
    // The listener that goes in last hears first, before the window's own listeners.
    struct ClosingWatch final : juce::ComponentListener
    {
        ClosingWatch (juce::Component& c, RepaintRecorder& r) : closing (&c), recorder (r)
        {
            c.addComponentListener (this);
        }
        ~ClosingWatch() override
        {
            if (closing != nullptr)
                closing->removeComponentListener (this);
        }
        void componentVisibilityChanged (juce::Component& c) override
        {
            if (!c.isVisible())
                closed();
        }
        void componentBeingDeleted (juce::Component&) override
        {
            closed();
            closing->removeComponentListener (this);
            closing = nullptr;
        }
        void closed()
        {
            if (!recorder.closedAt.has_value())
                recorder.closedAt = recorder.asked.size();
        }
        juce::Component* closing;
        RepaintRecorder& recorder;
    };

    juce::Component& window;
    std::optional<size_t> closedAt;
    std::unique_ptr<ClosingWatch> closingWatch;
};

// The server's notices about the windows on the root, as a window manager hears them: the size each
// window had when it was first mapped.
class MapWatcher
{
public:
    MapWatcher() : display (XOpenDisplay (nullptr))
    {
        if (display == nullptr)
            return;
        XSelectInput (display, DefaultRootWindow (display), SubstructureNotifyMask);
        XSync (display, False);
    }
    ~MapWatcher()
    {
        if (display != nullptr)
            XCloseDisplay (display);
    }
    MapWatcher (const MapWatcher&) = delete;
    MapWatcher& operator= (const MapWatcher&) = delete;

    // Nothing when the window was not mapped since the watch began.
    std::optional<juce::Point<int>> sizeWhenFirstMapped (unsigned long window)
    {
        if (display == nullptr)
            return {};
        XSync (display, False);
        while (XPending (display) > 0)
        {
            XEvent e{};
            XNextEvent (display, &e);
            if (e.type == CreateNotify)
                sizes[e.xcreatewindow.window] = {e.xcreatewindow.width, e.xcreatewindow.height};
            else if (e.type == ConfigureNotify)
                sizes[e.xconfigure.window] = {e.xconfigure.width, e.xconfigure.height};
            else if (e.type == MapNotify && mapped.count (e.xmap.window) == 0)
                mapped[e.xmap.window] = sizes[e.xmap.window];
        }
        const auto found = mapped.find (window);
        if (found == mapped.end())
            return {};
        return found->second;
    }

    ::Display* const display;

private:
    std::map<unsigned long, juce::Point<int>> sizes, mapped;
};

// The left button pressed on the window at `from` (a point of the window), the pointer moved by `by` in
// steps and let go, delivered through the window's peer as the system delivers them. Each step is a
// point on the screen, wherever the window has gone by then; the system's pointer stands there too, as
// a drag reads it. False when `from` is not on the window itself.
bool pointerDrag (juce::Component& window, juce::Point<int> from, juce::Point<int> by)
{
    auto* peer = window.getPeer();
    if (peer == nullptr || window.getComponentAt (from) != &window)
        return false;
    const auto start = window.localPointToGlobal (from);
    static juce::int64 time = juce::Time::currentTimeMillis();
    auto send = [&] (juce::Point<int> onScreen, bool down)
    {
        juce::Desktop::setMousePosition (onScreen);
        peer->handleMouseEvent (
            juce::MouseInputSource::InputSourceType::mouse, (onScreen - window.getScreenPosition()).toFloat(),
            down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
            juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
    };
    send (start, false);
    send (start, true);
    constexpr int steps = 6;
    for (int i = 1; i <= steps; ++i)
        send (start + by * i / steps, true);
    send (start + by, false);
    return true;
}

// The program's alert window on the screen, if one is shown.
juce::AlertWindow* shownAlert()
{
    auto& desktop = juce::Desktop::getInstance();
    for (int i = 0; i < desktop.getNumComponents(); ++i)
        if (auto* alert = dynamic_cast<juce::AlertWindow*> (desktop.getComponent (i));
            alert != nullptr && alert->isShowing())
            return alert;
    return nullptr;
}

class ClosingWindows : public AppFixture
{
protected:
    void TearDown() override
    {
        if (main != nullptr)
            main->setCachedComponentImage (nullptr);
        AppFixture::TearDown();
    }

    RepaintRecorder& recordRepaints()
    {
        auto* recorder = new RepaintRecorder (*main);
        main->setCachedComponentImage (recorder);
        return *recorder;
    }

    // The part of the main window that the window at `screenArea` covered, in the main window.
    juce::Rectangle<int> coveredBy (juce::Rectangle<int> screenArea) const
    {
        return main->getLocalArea (nullptr, screenArea).getIntersection (main->getLocalBounds());
    }

    static juce::String describe (const juce::RectangleList<int>& list)
    {
        juce::StringArray parts;
        for (auto& r : list)
            parts.add (r.toString());
        return parts.joinIntoString ("; ");
    }

    // The closed window's area of the main window was asked to be repainted once it closed.
    static void expectRepaintedOnClosing (const RepaintRecorder& recorder, juce::Rectangle<int> covered)
    {
        const auto asked = recorder.askedSinceClosed();
        EXPECT_TRUE (asked.containsRectangle (covered))
            << "covered " << covered.toString() << ", repainted " << describe (asked);
    }

    // The dialog each of the frame's buttons opens, with the size it is shown at.
    struct Dialog
    {
        const char* what;
        std::function<void (MainComponent&)> open;
        std::function<juce::Component*(MainComponent&)> window; // the dialog's window, while open
        juce::Point<int> size;
    };
    // The dialog opened and shown, with nothing left pending; null when it never showed.
    juce::Component* openShown (const Dialog& d, MainComponent& m)
    {
        d.open (m);
        if (!pumpUntil ([&] { return d.window (m) != nullptr && d.window (m)->isShowing(); }) || !pumpUntilIdle())
            return nullptr;
        return d.window (m);
    }
    static std::vector<Dialog> dialogs()
    {
        return {
            {"velocity curve",
             [] (MainComponent& m) { insideOf (m).velocityCurveButton().triggerClick(); },
             [] (MainComponent& m) -> juce::Component*
             {
                 auto* w = insideOf (m).velocityCurveDialog().window();
                 return w != nullptr ? w->getTopLevelComponent() : nullptr;
             },
             {730, 510}},
            {"user center",
             [] (MainComponent& m) { insideOf (m).userCenterButton().triggerClick(); },
             [] (MainComponent& m) -> juce::Component*
             {
                 auto* w = insideOf (m).accountDialog().window();
                 return w != nullptr ? w->getTopLevelComponent() : nullptr;
             },
             {730, 440}},
        };
    }
};
} // namespace

// A window manager sizes and frames a window as it is when it is mapped: each dialog is mapped at the
// size it keeps, never at its content's size first.
TEST_F (ClosingWindows, EachDialogIsMappedAtItsFinalSize)
{
    auto& m = makeShownMain (DeviceModel::wrenB);
    for (auto& d : dialogs())
    {
        SCOPED_TRACE (d.what);
        MapWatcher watcher;
        ASSERT_NE (watcher.display, nullptr);
        auto* window = openShown (d, m);
        ASSERT_NE (window, nullptr) << "the dialog never showed";
        ASSERT_NE (window->getPeer(), nullptr);
        EXPECT_EQ (window->getWidth(), d.size.x);
        EXPECT_EQ (window->getHeight(), d.size.y);
        const auto handle = (unsigned long)(juce::pointer_sized_uint)window->getPeer()->getNativeHandle();
        const auto mapped = watcher.sizeWhenFirstMapped (handle);
        ASSERT_TRUE (mapped.has_value()) << "the dialog's window was never mapped";
        EXPECT_EQ (*mapped, d.size) << "mapped at " << mapped->x << " x " << mapped->y;

        ASSERT_TRUE (keyPress (*window, juce::KeyPress (juce::KeyPress::escapeKey)));
        ASSERT_TRUE (pumpUntil ([&] { return d.window (m) == nullptr; }));
        ASSERT_TRUE (pumpUntilIdle());
    }
}

// Closed by Escape, each dialog has the main window repaint all it covered, with no pointer move.
TEST_F (ClosingWindows, ADialogClosedByEscapeHasWhatItCoveredRepaintedAtOnce)
{
    auto& m = makeShownMain (DeviceModel::wrenB);
    for (auto& d : dialogs())
    {
        SCOPED_TRACE (d.what);
        auto* window = openShown (d, m);
        ASSERT_NE (window, nullptr) << "the dialog never showed";
        const auto covered = coveredBy (window->getScreenBounds());
        ASSERT_FALSE (covered.isEmpty());

        auto& recorder = recordRepaints();
        recorder.watchClosing (*window);
        ASSERT_TRUE (keyPress (*window, juce::KeyPress (juce::KeyPress::escapeKey)));
        ASSERT_TRUE (pumpUntil ([&] { return d.window (m) == nullptr; }));
        ASSERT_TRUE (pumpUntilIdle());
        expectRepaintedOnClosing (recorder, covered);
        m.setCachedComponentImage (nullptr);
    }
}

// Each dialog dragged by its title bar has the main window repaint at once the part it no longer covers.
TEST_F (ClosingWindows, ADialogDraggedByItsTitleBarHasWhatItLeftRepaintedAtOnce)
{
    auto& m = makeShownMain (DeviceModel::wrenB);
    for (auto& d : dialogs())
    {
        SCOPED_TRACE (d.what);
        auto* window = openShown (d, m);
        ASSERT_NE (window, nullptr) << "the dialog never showed";
        auto* dialog = dynamic_cast<juce::DialogWindow*> (window);
        ASSERT_NE (dialog, nullptr);
        const auto before = window->getScreenBounds();

        auto& recorder = recordRepaints();
        recorder.countFromNow();
        const juce::Point<int> by (150, 90);
        ASSERT_TRUE (pointerDrag (*window, {window->getWidth() / 3, dialog->getTitleBarHeight() / 2}, by));
        ASSERT_TRUE (pumpUntilIdle());
        const auto after = window->getScreenBounds();
        ASSERT_EQ (after, before + by);

        juce::RectangleList<int> left (coveredBy (before));
        left.subtract (coveredBy (after));
        ASSERT_FALSE (left.isEmpty());
        const auto asked = recorder.askedSinceClosed();
        for (auto& part : left)
            EXPECT_TRUE (asked.containsRectangle (part))
                << "left " << part.toString() << ", repainted " << describe (asked);

        m.setCachedComponentImage (nullptr);
        ASSERT_TRUE (keyPress (*window, juce::KeyPress (juce::KeyPress::escapeKey)));
        ASSERT_TRUE (pumpUntil ([&] { return d.window (m) == nullptr; }));
        ASSERT_TRUE (pumpUntilIdle());
    }
}

// The program's own alerts (a message, a question, a question asking for a text) have the main window
// repaint what they covered as soon as they close, with no pointer move.
TEST_F (ClosingWindows, AnAlertClosedHasWhatItCoveredRepaintedAtOnce)
{
    auto& m = makeShownMain (DeviceModel::wrenB);
    WindowedPrompts prompts;
    struct Case
    {
        const char* what;
        std::function<void()> show;
    };
    const Case cases[] = {
        {"message", [&] { prompts.showMessage (UserPrompts::Icon::info, "Write", "Data has been sent", "OK"); }},
        {"question",
         [&] {
             prompts.ask (UserPrompts::Icon::question, "Sign out", "Sign out now?", {"Yes", "No"}, [] (int) {});
         }},
        {"question asking for a text",
         [&]
         {
             prompts.askText ("Save", "A name for the preset", "mine", "name", {"OK", "Cancel"},
                              [] (int, const juce::String&) {});
         }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.show();
        juce::AlertWindow* alert = nullptr;
        ASSERT_TRUE (pumpUntil ([&] { return (alert = shownAlert()) != nullptr; }));
        ASSERT_TRUE (pumpUntilIdle());
        const auto covered = coveredBy (alert->getScreenBounds());
        ASSERT_FALSE (covered.isEmpty());
        juce::Component::SafePointer<juce::Component> shown (alert);

        auto& recorder = recordRepaints();
        recorder.watchClosing (*alert);
        ASSERT_TRUE (keyPress (*alert, juce::KeyPress (juce::KeyPress::returnKey)));
        ASSERT_TRUE (pumpUntil ([&] { return shown == nullptr; }));
        ASSERT_TRUE (pumpUntilIdle());
        expectRepaintedOnClosing (recorder, covered);
        m.setCachedComponentImage (nullptr);
    }
}

// The device selector's menu, closed by the keyboard, leaves no strip of itself painted on the main
// window, whether the choice changes the page under it or not.
TEST_F (ClosingWindows, TheSelectorsClosedMenuHasWhatItCoveredRepaintedAtOnce)
{
    auto& m = makeShownMain (DeviceModel::wrenB);
    auto& selector = insideOf (m).deviceSelector();
    using K = juce::KeyPress;
    struct Case
    {
        const char* what;
        std::vector<int> keys;
        bool changes;
    };
    const Case cases[] = {
        {"the chosen model chosen again", {K::returnKey}, false},
        {"the menu left by Escape", {K::downKey, K::escapeKey}, false},
        {"the next model", {K::downKey, K::returnKey}, true},
        {"two models on", {K::downKey, K::downKey, K::returnKey}, true},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const int before = selector.getSelectedId();
        // A menu closes itself while the program is not in front: the window has the focus, as under a
        // user's click, before the menu opens.
        m.toFront (true);
        ASSERT_TRUE (pumpUntil ([&] { return juce::Process::isForegroundProcess() && m.getPeer()->isFocused(); }));
        ASSERT_TRUE (pointerClick (selector));
        juce::Component* menu = nullptr;
        ASSERT_TRUE (pumpUntil (
            [&]
            {
                for (int i = 0; i < juce::ComponentPeer::getNumPeers(); ++i)
                    if (auto& w = juce::ComponentPeer::getPeer (i)->getComponent();
                        w.getName() == "menu" && w.isShowing())
                        menu = &w;
                return menu != nullptr;
            }));
        juce::Component::SafePointer<juce::Component> shownMenu (menu);
        ASSERT_TRUE (pumpUntilIdle());
        ASSERT_NE (shownMenu, nullptr) << "the menu closed by itself";
        const auto covered = coveredBy (shownMenu->getScreenBounds());
        ASSERT_FALSE (covered.isEmpty());

        auto& recorder = recordRepaints();
        recorder.watchClosing (*shownMenu);
        for (const int key : c.keys)
            ASSERT_TRUE (keyPress (m, K (key)));
        ASSERT_TRUE (pumpUntil ([&] { return shownMenu == nullptr; }));
        ASSERT_TRUE (pumpUntilIdle());
        EXPECT_EQ (selector.getSelectedId() != before, c.changes);
        expectRepaintedOnClosing (recorder, covered);
        m.setCachedComponentImage (nullptr);
    }
}

// Escape closes the open settings panel wherever the keyboard focus is, and a locked panel (an upgrade
// under way) stays.
TEST_F (ClosingWindows, EscapeClosesTheSettingsPanelWhereverTheFocusIs)
{
    auto& m = makeShownMain (DeviceModel::wrenB);
    auto& panel = m.getSidePanel();
    struct Case
    {
        const char* focus;
        std::function<juce::Component*()> focused; // nothing: no component has the focus
        bool locked = false;
    };
    auto content = [&] { return dynamic_cast<SidePanelMain*> (panel.getContent()); };
    const Case cases[] = {
        {"nowhere", [] { return nullptr; }},
        {"on the panel's language button", [&] { return &content()->englishToggle; }},
        {"on the device selector", [&] { return &insideOf (m).deviceSelector(); }},
        {"nowhere, the panel locked", [] { return nullptr; }, true},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.focus);
        ASSERT_TRUE (pointerClick (insideOf (m).menuButton()));
        ASSERT_TRUE (pumpUntil (
            [&]
            { return panel.isPanelShowing() && !juce::Desktop::getInstance().getAnimator().isAnimating (&panel); }));
        if (auto* f = c.focused())
        {
            f->grabKeyboardFocus();
            ASSERT_TRUE (f->hasKeyboardFocus (false));
        }
        else
        {
            juce::Component::unfocusAllComponents();
        }
        panel.setEnabled (!c.locked);

        keyPress (m, juce::KeyPress (juce::KeyPress::escapeKey));
        ASSERT_TRUE (pumpUntilIdle());
        EXPECT_EQ (panel.isPanelShowing(), c.locked);

        panel.setEnabled (true);
        panel.showOrHide (false);
        ASSERT_TRUE (pumpUntil ([&] { return !juce::Desktop::getInstance().getAnimator().isAnimating (&panel); }));
    }
}
