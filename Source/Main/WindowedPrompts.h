#pragma once

#include "public/utils/UserPrompts.h"

class OpenDialogs;

// Prompts as the framework's alert windows, shown asynchronously; questions are modal to the app.
class WindowedPrompts final : public UserPrompts
{
public:
    void showMessage (Icon, const juce::String& title, const juce::String& message,
                      const juce::String& buttonText) override;
    void ask (Icon, const juce::String& title, const juce::String& message, const juce::StringArray& buttons,
              std::function<void (int)> onChoice) override;
    void askText (const juce::String& title, const juce::String& message, const juce::String& initialText,
                  const juce::String& placeholder, const juce::StringArray& buttons,
                  std::function<void (int, const juce::String&)> onChoice) override;

    // Questions opened while this is set are closed with the other dialogs on a model change.
    void setDialogRegistry (OpenDialogs* registry) { dialogs = registry; }

private:
    OpenDialogs* dialogs = nullptr;
};
