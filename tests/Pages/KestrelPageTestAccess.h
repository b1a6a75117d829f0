/*
 * Wraps a reference to a Kestrel_MainControl and hands out references to its private widgets and
 * internal state. Tests use these to check bounds, fonts and clicks on widgets the page does not
 * expose. The page is held by reference, so it must outlive any use of this object.
 */
#pragma once

#include "Pages/Kestrel/Kestrel_MainControl.h"

// Reaches the page's private widgets for the tests.
class KestrelPageTestAccess
{
public:
    explicit KestrelPageTestAccess (Kestrel_MainControl& p) : page (p) {}

    juce::ComboBox& sceneSelector() { return page.sceneSelector; }
    juce::Label& sceneCaption() { return page.sceneCaption; }
    juce::ImageComponent& background() { return page.background; }
    juce::Label& backgroundLabel() { return page.backgroundLabel; }
    juce::Label& pickModeOverlay() { return page.pickModeOverlay; }
    juce::Label& faderOverlay() { return page.faderOverlay; }
    juce::Label& aftertouchOverlay() { return page.aftertouchOverlay; }
    juce::TextButton& buttonModeOff() { return page.buttonModeOff; }
    juce::TextButton& buttonModeOn() { return page.buttonModeOn; }
    juce::TextButton& padModeOff() { return page.padModeOff; }
    juce::TextButton& padModeOn() { return page.padModeOn; }
    juce::ImageButton& velocityCurveButton() { return page.velocityCurveButton; }
    juce::Label& velocityCurveCaption() { return page.velocityCurveCaption; }
    // The index is cast to size_t and passed straight to the page's arrays; the tests use pedal
    // titles 0 and 2 and split caption 2.
    juce::ImageComponent& pedalBox (int i) { return page.pedalBoxes[(size_t)i]; }
    juce::Label& pedalTitle (int i) { return page.pedalTitles[(size_t)i]; }
    juce::ImageComponent& splitBox (int i) { return page.splitBoxes[(size_t)i]; }
    juce::Label& splitCaption (int i) { return page.splitCaptions[(size_t)i]; }
    juce::OwnedArray<juce::Label>& sectionTitles() { return page.sectionTitles; }
    juce::OwnedArray<juce::ShapeButton>& palette() { return page.palette; }
    bool scrollsView (const juce::Component& c) const { return page.picker.doesScrollView (&c); }
    int layoutOffset() const { return page.grid.offset; }
    // Returned by non-const reference so a test can set the page's recorded mouse-down y directly.
    int& mouseDownY() { return page.drag.downY; }

private:
    Kestrel_MainControl& page;
};
