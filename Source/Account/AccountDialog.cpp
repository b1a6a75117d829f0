#include "AccountDialog.h"

#include "Account/Window2Component.h"
#include "Main/MainComponent.h"

AccountDialog::AccountDialog (MainComponent& o) : owner (o) {}

AccountDialog::~AccountDialog()
{
    // The window borrows the main component's look-and-feel and client: it goes first.
    delete dialog.getComponent();
}

void AccountDialog::open()
{
    delete dialog.getComponent();

    auto content = std::make_unique<Window2Component> (owner);
    content->setSize (500, 500);

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (content.release());
    options.dialogTitle = TRANS ("User Center");
    options.dialogBackgroundColour = juce::Colour (0x00ffffff);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;
    dialog = options.launchAsync();

    if (auto* d = dialog.getComponent())
    {
        d->setLookAndFeel (&owner.comboBoxLookAndFeel);
        d->centreWithSize (730, 440);
        owner.openDialogs.add (d);
    }
}

void AccountDialog::closeLater()
{
    juce::Component::SafePointer<juce::DialogWindow> target (dialog);
    juce::MessageManager::callAsync ([target] { delete target.getComponent(); });
}

Window2Component* AccountDialog::window() const
{
    auto* d = dialog.getComponent();
    return d != nullptr ? dynamic_cast<Window2Component*> (d->getContentComponent()) : nullptr;
}
