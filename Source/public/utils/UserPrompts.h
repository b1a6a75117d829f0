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

    static UserPrompts& get();
    // The program installs its windowed prompts at start; tests install a recorder.
    static void install (UserPrompts* prompts);
};
