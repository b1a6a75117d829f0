/*
 * Shows the program's prompts as the framework's alert windows, each entering a modal state that
 * deletes the window when it is dismissed. Every window is handed to RepaintWhatItCovered before
 * it opens. The questions, but not the plain messages, join the dialog registry when one is set.
 * Answers reach the caller asynchronously through the modal callback, as a button index counted
 * from 0 and, for askText, the typed text.
 */
#include "WindowedPrompts.h"

#include "OpenDialogs.h"
#include "Widgets/RepaintWhatItCovered.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
// Maps the prompt icon onto the framework's icon; none, and any value the switch does not name,
// gives NoIcon.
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
    // Made as the framework makes a message box, so that it can be watched like the questions.
    auto* window = juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (
        title, message, buttonText.isEmpty() ? TRANS ("OK") : buttonText, {}, {}, toIcon (icon), 1, nullptr);
    RepaintWhatItCovered::watch (*window);
    window->enterModalState (true, nullptr, true);
}

void WindowedPrompts::ask (Icon icon, const juce::String& title, const juce::String& message,
                           const juce::StringArray& buttons, std::function<void (int)> onChoice)
{
    auto* window = new juce::AlertWindow (title, message, toIcon (icon));
    // Button ids start at 1, so id 0 stays free for a window closed by other means; only the first
    // button answers the Return key.
    for (int i = 0; i < buttons.size(); ++i)
        window->addButton (buttons[i], i + 1, i == 0 ? juce::KeyPress (juce::KeyPress::returnKey) : juce::KeyPress());
    if (dialogs != nullptr)
        dialogs->add (window);
    RepaintWhatItCovered::watch (*window);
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

void WindowedPrompts::askText (const juce::String& title, const juce::String& message, const juce::String& initialText,
                               const juce::String& placeholder, const juce::StringArray& buttons,
                               std::function<void (int, const juce::String&)> onChoice)
{
    auto* window = new juce::AlertWindow (title, message, juce::MessageBoxIconType::NoIcon);
    window->addTextEditor ("option", initialText);
    if (auto* editor = window->getTextEditor ("option"))
        editor->setTextToShowWhenEmpty (placeholder, juce::Colour (0xff696969));
    // The first button takes Return and the last takes Escape; with a single button, the
    // first-button rule wins and it gets Return only.
    for (int i = 0; i < buttons.size(); ++i)
        window->addButton (
            buttons[i], i + 1,
            i == 0 ? juce::KeyPress (juce::KeyPress::returnKey)
                   : (i == buttons.size() - 1 ? juce::KeyPress (juce::KeyPress::escapeKey) : juce::KeyPress()));
    if (dialogs != nullptr)
        dialogs->add (window);
    RepaintWhatItCovered::watch (*window);
    // The callback reads the editor through a SafePointer, so a window already deleted yields an
    // empty string instead of a dangling read.
    juce::Component::SafePointer<juce::AlertWindow> safeWindow (window);
    window->enterModalState (true,
                             juce::ModalCallbackFunction::create (
                                 [onChoice, safeWindow] (int result)
                                 {
                                     // With buttons {"Save", "Cancel"}, Save gives result 1 and
                                     // reaches onChoice as 0; Cancel, or Escape, gives 1; a window
                                     // closed otherwise gives -1.
                                     const auto text = safeWindow != nullptr
                                                           ? safeWindow->getTextEditorContents ("option")
                                                           : juce::String();
                                     if (onChoice)
                                         onChoice (result - 1, text);
                                 }),
                             true);
}
