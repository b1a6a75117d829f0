/*
 * Gives page tests a Kestrel_MainControl built on a SimplePageContext under a US region and sized
 * to the 1260 by 1311 design size. Helpers reach its sliders, labels and switches and read or
 * write bytes of its settings buffer. Members are built in declaration order, so the region is set
 * before the page is built. Being declared first, the region is also destroyed last, after the
 * access object and the page.
 */
#pragma once

#include <gtest/gtest.h>

#include "KestrelPageTestAccess.h"
#include "MessagePump.h"
#include "public/utils/Region.h"

// Presses a button as a user would, and returns once its click has been handled.
inline void clickAndWait (juce::Button& b)
{
    b.triggerClick();
    // The test fails unless the pump reports idle, so callers inspect the page only after the
    // message loop has run what the click set off.
    EXPECT_TRUE (pumpUntilIdle());
}

// A Kestrel page on a fake context, built in an English region.
class KestrelPageFixture : public ::testing::Test
{
protected:
    using Section = Kestrel_MainControl::Section;
    using Switch = Kestrel_MainControl::Switch;

    struct ScopedRegion
    {
        explicit ScopedRegion (const juce::String& region) { Region::setForTesting (region); }
        ~ScopedRegion()
        {
            // Clears the test region and the global translation mappings so the next test starts
            // with no region and no translation.
            Region::setForTesting ({});
            juce::LocalisedStrings::setCurrentMappings (nullptr);
        }
    };

    KestrelPageFixture() { page.setSize (1260, 1311); }

    // The user turns a knob to v.
    void move (Section s, int row, double v) { page.rows (s).sliders[row]->setValue (v, juce::sendNotificationSync); }

    juce::Slider& slider (Section s, int row) { return *page.rows (s).sliders[row]; }
    juce::Label& value (Section s, int row) { return *page.rows (s).values[row]; }
    juce::Label& caption (Section s, int row) { return *page.rows (s).captions[row]; }
    jux::SwitchButton& switchButton (Switch s) { return page.optionSwitch (s).button; }

    void click (juce::Button& b) { clickAndWait (b); }
    void selectScene (int id) { page.selectScene (id); }

    int byte (int index) const { return page.settings.settingsBuffer[(size_t)index]; }
    static int recordIndex (int scene, int r) { return KestrelSettings::recordIndex (scene, r); }
    // Byte of record r in a scene, found through KestrelSettings::recordIndex; setRec writes the
    // same byte, keeping only the low 8 bits of v.
    int rec (int scene, int r) const { return byte (recordIndex (scene, r)); }
    void setRec (int scene, int r, int v)
    {
        page.settings.settingsBuffer[(size_t)recordIndex (scene, r)] = (juce::uint8)v;
    }

    ScopedRegion region{"US"};
    SimplePageContext context;
    Kestrel_MainControl page{context};
    KestrelPageTestAccess access{page};
};
