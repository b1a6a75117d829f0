/*
 * Holds safe pointers to the dialogs the program opened, and closes them all at once, each in the
 * way that suits it.
 */
#include "OpenDialogs.h"

void OpenDialogs::add (juce::Component* dialog)
{
    if (dialog != nullptr)
        dialogs.add (dialog);
}

void OpenDialogs::closeAll()
{
    for (auto& d : dialogs)
    {
        juce::Component::SafePointer<juce::Component> target (d);
        juce::MessageManager::callAsync (
            [target]
            {
                if (auto* c = target.getComponent())
                {
                    if (c->isCurrentlyModal (false))
                        c->exitModalState (0);
                    else if (auto* window = dynamic_cast<juce::DocumentWindow*> (c))
                        window->closeButtonPressed();
                    else
                        c->setVisible (false);
                }
            });
    }
    // The list is emptied at once. Each queued close holds its own safe pointer, so a dialog
    // deleted in the meantime is skipped.
    dialogs.clear();
}
