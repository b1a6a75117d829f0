// The questions and warnings of the main component.

#include "MainComponent.h"

#include "public/utils/UserPrompts.h"

namespace
{
// Shared wording for the three firmware prompts below, so they always show the same text.
juce::String firmwareTooOldText()
{
    return TRANS ("The firmware version is too old.Please upgrade to the latest firmware");
}
} // namespace

void MainComponent::showFirmwareTooOldAlert()
{
    // The single OK button and the null callback mean closing the prompt changes no state.
    UserPrompts::get().ask (UserPrompts::Icon::question, firmwareTooOldText(), {}, {TRANS ("OK")}, nullptr);
}

void MainComponent::showFirmwareTooOldChoice()
{
    // Both buttons are offered, but with no callback the choice changes no state;
    // firmwareBlocksTransfer returns true either way, so the transfer is still withheld.
    UserPrompts::get().ask (UserPrompts::Icon::question, firmwareTooOldText(), {}, {TRANS ("OK"), TRANS ("Cancel")},
                            nullptr);
}

void MainComponent::showFirmwareTooOldAlertOnce()
{
    // The prompt is answered later, so the callback checks through a SafePointer that the
    // component still exists.
    juce::Component::SafePointer<MainComponent> safeThis (this);
    UserPrompts::get().ask (UserPrompts::Icon::question, firmwareTooOldText(), {}, {TRANS ("OK"), TRANS ("Cancel")},
                            [safeThis] (int)
                            {
                                // Either button marks the warning as given; closedPortCleanup sets
                                // the flag back to 0 so the next connection can warn again.
                                if (safeThis != nullptr)
                                    safeThis->firmwareTooOldWarned = 1;
                            });
}

void MainComponent::confirmSendModifiedPreset()
{
    juce::Component::SafePointer<MainComponent> safeThis (this);
    // The Chinese interface gets the upper-case label, and every other language gets the
    // mixed-case one.
    const auto sendText = isChinese() ? TRANS ("SEND") : TRANS ("Send");
    UserPrompts::get().ask (UserPrompts::Icon::question, TRANS ("Modifiled Preset"),
                            TRANS ("The current preset has been modifiled, do you want to send to device?"),
                            {sendText, TRANS ("Cancel")},
                            [safeThis] (int choice)
                            {
                                // Choice 0 is the first button, the Send label, so Cancel or a
                                // deleted component sends nothing.
                                if (safeThis != nullptr && choice == 0)
                                    safeThis->sendToDevice();
                            });
}
