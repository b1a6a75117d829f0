#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Link/MonitorLog.h"

// Shows the monitor log in its text box, but only while the box is visible: a hidden box holds no
// text and costs nothing per message. Shown, it is filled from the log and then follows it.
class MonitorLogView final : private juce::ComponentListener
{
public:
    MonitorLogView (MonitorLog& log, juce::TextEditor& box);
    ~MonitorLogView() override;

private:
    void componentVisibilityChanged (juce::Component&) override;
    void lineAdded (const juce::String& line);
    void refill();

    MonitorLog& log;
    juce::TextEditor& box;
    int linesInBox = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MonitorLogView)
};
