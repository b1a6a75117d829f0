/*
 * Hands out the installed prompt implementation, or a fallback that writes each prompt to the
 * debug output and answers every question as dismissed.
 */
#include "UserPrompts.h"
#include "DebugOutput.h"

namespace
{
// Until the windowed prompts are installed, prompts only reach the debug output.
class DebugPrompts final : public UserPrompts
{
public:
    void showMessage (Icon, const juce::String& title, const juce::String& message, const juce::String&) override
    {
        debugOutput ("Alert: " + title + " " + message);
    }

    void ask (Icon, const juce::String& title, const juce::String& message, const juce::StringArray&,
              std::function<void (int)> onChoice) override
    {
        debugOutput ("Question: " + title + " " + message);
        // Answers at once with -1, a dismissal, so callers waiting on a choice still go on.
        if (onChoice)
            onChoice (-1);
    }

    void askText (const juce::String& title, const juce::String& message, const juce::String& initialText,
                  const juce::String&, const juce::StringArray&,
                  std::function<void (int, const juce::String&)> onChoice) override
    {
        debugOutput ("Question: " + title + " " + message);
        // The text comes back as it stood when asked.
        if (onChoice)
            onChoice (-1, initialText);
    }
};

DebugPrompts fallbackPrompts;
std::atomic<UserPrompts*> installed{nullptr};
} // namespace

UserPrompts& UserPrompts::get()
{
    // Read atomically, so get and install may run on different threads; installing nullptr brings
    // back the fallback.
    auto* p = installed.load();
    return p != nullptr ? *p : static_cast<UserPrompts&> (fallbackPrompts);
}

void UserPrompts::install (UserPrompts* prompts)
{
    installed.store (prompts);
}
