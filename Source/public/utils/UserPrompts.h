#pragma once

#include <juce_core/juce_core.h>
#include <functional>

// Every alert and question the program shows goes through here, so tests can read and answer them.
class UserPrompts
{
public:
    enum class Icon
    {
        none,
        info,
        warning,
        question
    };

    virtual ~UserPrompts() = default;

    // A box with one button, shown without blocking.
    virtual void showMessage (Icon icon, const juce::String& title, const juce::String& message,
                              const juce::String& buttonText) = 0;

    // A question; the callback receives the index of the chosen button, or -1 when dismissed.
    virtual void ask (Icon icon, const juce::String& title, const juce::String& message,
                      const juce::StringArray& buttons, std::function<void (int)> onChoice) = 0;

    // A question with one line of text to enter (a name); the callback receives the button's index (-1
    // when dismissed) and the text as it stood. The first button answers Return, the last Escape.
    virtual void askText (const juce::String& title, const juce::String& message, const juce::String& initialText,
                          const juce::String& placeholder, const juce::StringArray& buttons,
                          std::function<void (int, const juce::String&)> onChoice) = 0;

    static UserPrompts& get();
    // The program installs its windowed prompts at start; tests install a recorder.
    static void install (UserPrompts* prompts);
};
