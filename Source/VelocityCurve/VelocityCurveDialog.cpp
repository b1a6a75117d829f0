#include "VelocityCurveDialog.h"

#include "VelocityCurveHost.h"
#include "Window3Component.h"

VelocityCurveDialog::VelocityCurveDialog (VelocityCurveHost& h) : host (h) {}

VelocityCurveDialog::~VelocityCurveDialog()
{
    // The window borrows the frame's look-and-feel and curve points: it goes first.
    delete dialog.getComponent();
}

void VelocityCurveDialog::open()
{
    close();

    auto content = std::make_unique<Window3Component> (host);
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
    host.adoptDialog (*d);
    d->centreWithSize (730, 510);
    // Modal, and deleted with its content when it closes.
    d->enterModalState (true, nullptr, true);
    dialog = d;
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
