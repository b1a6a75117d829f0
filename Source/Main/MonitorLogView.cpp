/*
 * Mirrors the monitor log into its text box only while the box is visible. The constructor hooks
 * the log's line callback and the box's visibility. Refill copies the whole log, and each later
 * line is appended until the box holds twice the log's capacity.
 */
#include "MonitorLogView.h"

MonitorLogView::MonitorLogView (MonitorLog& l, juce::TextEditor& b) : log (l), box (b)
{
    box.addComponentListener (this);
    log.onLineAdded = [this] (const juce::String& line) { lineAdded (line); };
    if (box.isVisible())
        refill();
}

MonitorLogView::~MonitorLogView()
{
    // The callback captures this, so it is cleared before the view is destroyed.
    log.onLineAdded = nullptr;
    box.removeComponentListener (this);
}

void MonitorLogView::componentVisibilityChanged (juce::Component&)
{
    if (box.isVisible())
    {
        refill();
    }
    else
    {
        box.clear();
        linesInBox = 0;
    }
}

void MonitorLogView::lineAdded (const juce::String& line)
{
    if (!box.isVisible())
        return;

    // The box keeps at most twice the log's lines; then it starts again from the log's own.
    if (linesInBox >= 2 * log.getCapacity())
    {
        refill();
        return;
    }
    box.moveCaretToEnd();
    box.insertTextAtCaret (line + "\r\n");
    ++linesInBox;
}

void MonitorLogView::refill()
{
    box.setText (log.getText(), false);
    box.moveCaretToEnd();
    linesInBox = log.getNumLines();
}
