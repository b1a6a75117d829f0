#include "AccountDialog.h"

#include "Account/Window2Component.h"
#include "Account/AccountHost.h"

AccountDialog::AccountDialog (AccountHost& h) : host (h) {}

AccountDialog::~AccountDialog()
{
    // The window borrows the frame's look-and-feel and client: it goes first.
    delete dialog.getComponent();
}

void AccountDialog::open()
{
    delete dialog.getComponent();

    auto content = std::make_unique<Window2Component> (host, *this);
    content->setSize (500, 500);

    juce::DialogWindow::LaunchOptions options;
    options.content.setOwned (content.release());
    options.dialogTitle = TRANS ("User Center");
    options.dialogBackgroundColour = juce::Colour (0x00ffffff);
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = false;
    options.resizable = false;

    // Look and size are set before the window is first shown: shown at the content's size and grown
    // after, it can stay cut off at the first size.
    auto* d = options.create();
    // The focus the dialog gets goes on to its content, which puts it in the first field to fill.
    d->setWantsKeyboardFocus (false);
    host.adoptDialog (*d);
    d->centreWithSize (730, 440);
    d->enterModalState (true, nullptr, true);
    dialog = d;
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
