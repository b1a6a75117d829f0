/*
 * Checks that the text box mirrors the monitor log only while it is visible: hidden, it stays
 * empty; shown, it gets the log's last lines and then each new one; hidden again, it is cleared.
 */
#include <gtest/gtest.h>

#include "Main/MonitorLogView.h"

TEST (MonitorLogView, TheTextBoxHoldsTheLogOnlyWhileItIsShown)
{
    MonitorLog log (0.0, 3);
    juce::TextEditor box;
    box.setMultiLine (true);
    box.setReadOnly (true);
    MonitorLogView view (log, box);
    auto lines = [&] { return juce::StringArray::fromLines (box.getText().trimEnd()); };

    for (int i = 0; i < 5; ++i)
        log.appendLogText ("line " + juce::String (i));
    EXPECT_TRUE (box.isEmpty()); // hidden: nothing is written into it

    box.setVisible (true);
    EXPECT_EQ (lines(), juce::StringArray ({"line 2", "line 3", "line 4"}));

    log.appendLogText ("line 5");
    EXPECT_EQ (lines().size(), 4);
    EXPECT_EQ (lines()[3], "line 5");

    // Shown for long, the box holds at most twice the log's lines.
    for (int i = 6; i < 40; ++i)
        log.appendLogText ("line " + juce::String (i));
    EXPECT_LE (lines().size(), 2 * log.getCapacity());
    EXPECT_EQ (lines()[lines().size() - 1], "line 39");

    box.setVisible (false);
    EXPECT_TRUE (box.isEmpty());
}
