#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class AccountHost;
class Window2Component;

// Opens the account window ("User Center") as a dialog that owns its content, one at a time; the dialog
// is among those a change of model closes.
class AccountDialog
{
public:
    explicit AccountDialog (AccountHost& host);
    ~AccountDialog();

    void open();
    // Closes this dialog only, after the caller has returned.
    void closeLater();
    Window2Component* window() const;

private:
    AccountHost& host;
    juce::Component::SafePointer<juce::DialogWindow> dialog;

    JUCE_DECLARE_NON_COPYABLE (AccountDialog)
};
