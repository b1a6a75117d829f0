#include "WindowedPrompts.h"

#include "OpenDialogs.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
juce::MessageBoxIconType toIcon (UserPrompts::Icon icon)
{
    switch (icon)
    {
    case UserPrompts::Icon::info:
        return juce::MessageBoxIconType::InfoIcon;
    case UserPrompts::Icon::warning:
        return juce::MessageBoxIconType::WarningIcon;
    case UserPrompts::Icon::question:
        return juce::MessageBoxIconType::QuestionIcon;
    case UserPrompts::Icon::none:
        break;
    }
    return juce::MessageBoxIconType::NoIcon;
}
} // namespace

void WindowedPrompts::showMessage (Icon icon, const juce::String& title, const juce::String& message,
                                   const juce::String& buttonText)
{
    juce::AlertWindow::showMessageBoxAsync (toIcon (icon), title, message, buttonText);
}

void WindowedPrompts::ask (Icon icon, const juce::String& title, const juce::String& message,
                           const juce::StringArray& buttons, std::function<void (int)> onChoice)
{
    auto* window = new juce::AlertWindow (title, message, toIcon (icon));
    for (int i = 0; i < buttons.size(); ++i)
        window->addButton (buttons[i], i + 1, i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress());
    if (dialogs != nullptr)
        dialogs->add (window);
    // Results count buttons from 1; 0 means the window was closed some other way.
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [onChoice] (int result)
                                 {
                                     if (onChoice)
                                         onChoice (result - 1);
                                 }),
                             true);
}
