#pragma once

#include "public/utils/UserPrompts.h"

#include <deque>

// Records every prompt and answers questions from a script (or dismisses them).
class RecordingPrompts final : public UserPrompts
{
public:
    struct Shown
    {
        Icon icon;
        juce::String title, message;
        juce::StringArray buttons;
        juce::String initialText; // of a question with a text field
    };

    RecordingPrompts();
    ~RecordingPrompts() override;

    void showMessage (Icon, const juce::String& title, const juce::String& message,
                      const juce::String& buttonText) override;
    void ask (Icon, const juce::String& title, const juce::String& message, const juce::StringArray& buttons,
              std::function<void (int)> onChoice) override;
    void askText (const juce::String& title, const juce::String& message, const juce::String& initialText,
                  const juce::String& placeholder, const juce::StringArray& buttons,
                  std::function<void (int, const juce::String&)> onChoice) override;

    // The recorder installed by the test main.
    static RecordingPrompts& instance();

    void answerNext (int buttonIndex) { answers.push_back (buttonIndex); }
    // Answers the next question with a text field: that button, with that text entered.
    void answerNextText (int buttonIndex, const juce::String& text) { textAnswers.push_back ({buttonIndex, text}); }
    // The next question stays open, as a dialog the user has not answered yet, until answerOpenQuestion().
    void keepNextQuestionOpen();
    // False when no question is open. The text goes to a question with a text field.
    bool answerOpenQuestion (int buttonIndex, const juce::String& text = {});
    void clear();
    std::vector<Shown> shown() const;
    // How many prompts carried this text as title or message.
    int countText (const juce::String& text) const;

private:
    mutable juce::CriticalSection lock;
    std::vector<Shown> log;
    std::deque<int> answers;
    std::deque<std::pair<int, juce::String>> textAnswers;
    bool keepOpen = false;
    std::function<void (int, const juce::String&)> openQuestion;
};
