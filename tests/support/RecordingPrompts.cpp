#include "RecordingPrompts.h"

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
    log.push_back ({icon, title, message, juce::StringArray (buttonText)});
}

void RecordingPrompts::ask (Icon icon, const juce::String& title, const juce::String& message,
                            const juce::StringArray& buttons, std::function<void (int)> onChoice)
{
    int answer = -1;
    {
        const juce::ScopedLock sl (lock);
        log.push_back ({icon, title, message, buttons});
        if (!answers.empty())
        {
            answer = answers.front();
            answers.pop_front();
        }
    }
    if (onChoice)
        onChoice (answer);
}

void RecordingPrompts::clear()
{
    const juce::ScopedLock sl (lock);
    log.clear();
    answers.clear();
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
