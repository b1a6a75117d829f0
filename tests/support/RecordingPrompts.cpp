/*
 * Logs every prompt under one lock and answers each question from a queue of button indices, a
 * queue of button-and-text pairs, or by keeping its callback until a test answers it with
 * answerOpenQuestion(). The recorder built last is the one instance() returns. Callbacks are
 * always called after the lock is released.
 */
#include "RecordingPrompts.h"

#include <utility>

namespace
{
RecordingPrompts* current = nullptr;
}

RecordingPrompts::RecordingPrompts()
{
    current = this;
}
RecordingPrompts::~RecordingPrompts()
{
    // Only the current recorder clears the pointer, so destroying an older one after a newer was
    // built leaves the newer installed.
    if (current == this)
        current = nullptr;
}

RecordingPrompts& RecordingPrompts::instance()
{
    jassert (current != nullptr);
    return *current;
}

void RecordingPrompts::showMessage (Icon icon, const juce::String& title, const juce::String& message,
                                    const juce::String& buttonText)
{
    const juce::ScopedLock sl (lock);
    log.push_back ({icon, title, message, juce::StringArray (buttonText), {}});
}

void RecordingPrompts::ask (Icon icon, const juce::String& title, const juce::String& message,
                            const juce::StringArray& buttons, std::function<void (int)> onChoice)
{
    // With nothing queued the question reads as dismissed: the callback hears -1.
    int answer = -1;
    {
        const juce::ScopedLock sl (lock);
        log.push_back ({icon, title, message, buttons, {}});
        // The exchange consumes the flag, so only one question stays open per
        // keepNextQuestionOpen() call, and it takes no queued answer.
        if (std::exchange (keepOpen, false))
        {
            // Wrapped to the text-question signature so one slot holds either kind; the text is
            // dropped.
            openQuestion = [onChoice] (int choice, const juce::String&)
            {
                if (onChoice)
                    onChoice (choice);
            };
            return;
        }
        if (!answers.empty())
        {
            answer = answers.front();
            answers.pop_front();
        }
    }
    if (onChoice)
        onChoice (answer);
}

void RecordingPrompts::askText (const juce::String& title, const juce::String& message, const juce::String& initialText,
                                const juce::String&, const juce::StringArray& buttons,
                                std::function<void (int, const juce::String&)> onChoice)
{
    // Unanswered, a text question gets -1 with its initial text unchanged.
    std::pair<int, juce::String> answer{-1, initialText};
    {
        const juce::ScopedLock sl (lock);
        log.push_back ({Icon::none, title, message, buttons, initialText});
        if (std::exchange (keepOpen, false))
        {
            openQuestion = onChoice;
            return;
        }
        if (!textAnswers.empty())
        {
            answer = textAnswers.front();
            textAnswers.pop_front();
        }
    }
    if (onChoice)
        onChoice (answer.first, answer.second);
}

void RecordingPrompts::keepNextQuestionOpen()
{
    const juce::ScopedLock sl (lock);
    keepOpen = true;
}

bool RecordingPrompts::answerOpenQuestion (int buttonIndex, const juce::String& text)
{
    std::function<void (int, const juce::String&)> question;
    {
        const juce::ScopedLock sl (lock);
        // Taken out under the lock before the call, so a second answer finds nothing open and the
        // callback may open another question.
        question = std::exchange (openQuestion, nullptr);
    }
    if (question)
        question (buttonIndex, text);
    return question != nullptr;
}

void RecordingPrompts::clear()
{
    const juce::ScopedLock sl (lock);
    log.clear();
    answers.clear();
    textAnswers.clear();
    keepOpen = false;
    openQuestion = nullptr;
}

std::vector<RecordingPrompts::Shown> RecordingPrompts::shown() const
{
    const juce::ScopedLock sl (lock);
    return log;
}

int RecordingPrompts::countText (const juce::String& text) const
{
    const juce::ScopedLock sl (lock);
    int n = 0;
    for (auto& s : log)
        n += (s.title == text || s.message == text) ? 1 : 0;
    return n;
}
