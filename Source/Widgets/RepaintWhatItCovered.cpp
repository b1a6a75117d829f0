/*
 * Each watched window gets a heap-allocated listener that owns itself. It records the screen
 * rectangle the window covers while shown. When the window hides, moves or is deleted, it asks
 * every other top-level peer to repaint that rectangle, and it deletes itself along with the
 * window.
 */
#include "RepaintWhatItCovered.h"

namespace
{
class Watcher final : private juce::ComponentListener
{
public:
    explicit Watcher (juce::Component& w) : window (w)
    {
        window.addComponentListener (this);
        if (window.isVisible())
            covered = window.getScreenBounds();
    }

private:
    // The destructor is private, so a Watcher ends only through componentBeingDeleted.
    ~Watcher() override = default;

    void componentVisibilityChanged (juce::Component&) override
    {
        if (window.isVisible())
            covered = window.getScreenBounds();
        else
            uncover();
    }

    void componentMovedOrResized (juce::Component&, bool, bool) override
    {
        if (!window.isVisible())
            return;
        // Where it stood before is uncovered as well.
        uncover();
        covered = window.getScreenBounds();
    }

    void componentBeingDeleted (juce::Component&) override
    {
        if (window.isVisible())
            covered = window.getScreenBounds();
        uncover();
        window.removeComponentListener (this);
        delete this;
    }

    void uncover()
    {
        if (covered.isEmpty())
            return;
        // The screen rectangle is converted into each peer's local coordinates, and the watched
        // window itself is skipped.
        for (int i = juce::ComponentPeer::getNumPeers(); --i >= 0;)
            if (auto* peer = juce::ComponentPeer::getPeer (i))
                if (auto& other = peer->getComponent(); &other != &window)
                    other.repaint (other.getLocalArea (nullptr, covered));
        covered = {};
    }

    juce::Component& window;
    // Empty while the window is hidden or once it has been uncovered, which makes uncover() do
    // nothing.
    juce::Rectangle<int> covered; // on the screen, while the window is shown
};
} // namespace

void RepaintWhatItCovered::watch (juce::Component& window)
{
    new Watcher (window);
}
