#include "VelocityCurveDialog.h"

#include "Main/MainComponent.h"
#include "VelocityCurveHost.h"
#include "Window3Component.h"

namespace
{
class MainComponentCurveHost final : public VelocityCurveHost
{
public:
    explicit MainComponentCurveHost (MainComponent& m) : main (m) {}

    LinkHost& link() override { return main; }
    bool isChinese() const override { return main.isChinese(); }

    void startInput() override
    {
        if (main.deviceInput != nullptr)
            main.deviceInput->start();
    }

private:
    MainComponent& main;
};
} // namespace

VelocityCurveDialog::VelocityCurveDialog (MainComponent& o)
    : owner (o), host (std::make_unique<MainComponentCurveHost> (o))
{
}

VelocityCurveDialog::~VelocityCurveDialog()
{
    // The window borrows the main component's look-and-feel and curve points: it goes first.
    delete dialog.getComponent();
}

void VelocityCurveDialog::open()
{
    close();

    auto content = std::make_unique<Window3Component> (*host);
    content->setSize (500, 500);

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (content.release());
    options.dialogTitle = TRANS ("Velocity Curve");
    options.dialogBackgroundColour = juce::Colour (0x42424242);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;

    // Look and size are set before the window is first shown: a window that grows after it was mapped
    // can keep a strip of its title bar unpainted until something repaints it.
    auto* d = options.create();
    d->setLookAndFeel (&owner.comboBoxLookAndFeel);
    d->centreWithSize (730, 510);
    // Modal, and deleted with its content when it closes.
    d->enterModalState (true, nullptr, true);
    dialog = d;
    owner.openDialogs.add (d);
}

void VelocityCurveDialog::close()
{
    delete dialog.getComponent();
}

void VelocityCurveDialog::curvesMayHaveChanged()
{
    if (auto* w = window())
    {
        w->curveGraph.rebuildPoints();
        w->wrenACurveGraph.rebuildPoints();
    }
}

Window3Component* VelocityCurveDialog::window() const
{
    auto* d = dialog.getComponent();
    return d != nullptr ? dynamic_cast<Window3Component*> (d->getContentComponent()) : nullptr;
}
