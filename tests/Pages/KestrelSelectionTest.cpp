#include "KestrelPageFixture.h"

namespace
{
using Panel = KestrelPictures::Panel;
using Group = Kestrel_MainControl::OutlineGroup;
using Section = Kestrel_MainControl::Section;

juce::MouseEvent eventOn (juce::Component& c, juce::Point<float> position)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, position, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(),
                             position, juce::Time::getCurrentTime(), 1, false);
}

class KestrelSelection : public KestrelPageFixture
{
protected:
    static constexpr int groupSizes[] = {1, 1, 8, 6, 8, 8, 8, 3, 1, 2};

    KestrelSelection()
    {
        for (int g = 0; g < Kestrel_MainControl::outlineGroupCount; ++g)
        {
            juce::Array<juce::Component*> pictures;
            for (int i = 0; i < groupSizes[g]; ++i)
                pictures.add (outlines.add (new juce::ImageComponent()));
            page.setOutlineGroup ((Group)g, pictures);
        }
    }

    void press (const juce::String& name, juce::Point<float> at = {3.7f, 8.9f})
    {
        juce::Label widget (name);
        widget.setName (name);
        page.mouseDown (eventOn (widget, at));
    }

    // The panel whose highlighted picture shows, or -1 (and -2 when more than one shows).
    int highlightedPanel()
    {
        int found = -1;
        for (int p = 0; p < KestrelPictures::panelCount; ++p)
        {
            auto& pair = page.pictures ((Panel)p);
            EXPECT_NE (pair.highlighted.isVisible(), pair.normal.isVisible()) << "panel " << p;
            if (pair.highlighted.isVisible())
                found = found == -1 ? p : -2;
        }
        return found;
    }

    int orangeTitle()
    {
        int found = -1;
        auto& titles = access.sectionTitles();
        for (int i = 0; i < titles.size(); ++i)
            if (titles[i]->findColour (juce::Label::textColourId) == juce::Colour (0xffff7300))
                found = found == -1 ? i : -2;
        return found;
    }

    int visibleGroup()
    {
        int found = -1, index = 0;
        for (int g = 0; g < Kestrel_MainControl::outlineGroupCount; ++g)
        {
            int shown = 0;
            for (int i = 0; i < groupSizes[g]; ++i)
                shown += outlines[index++]->isVisible() ? 1 : 0;
            if (shown > 0)
            {
                EXPECT_EQ (shown, groupSizes[g]) << "group " << g << " partly shown";
                found = found == -1 ? g : -2;
            }
        }
        return found;
    }

    juce::OwnedArray<juce::ImageComponent> outlines;
};

struct SelectCase
{
    const char* name;
    int panel; // -1: nothing changes from the starting selection
    int title;
    int group;
};

TEST_F (KestrelSelection, APressSelectsTheSectionOfTheWidgetsName)
{
    constexpr int none = -1;
    const SelectCase cases[] = {
        {"Kestrel_Knob_font3", (int)Panel::knob, 1, (int)Group::knobs},
        {"Kestrel_Selec_FADER", (int)Panel::fader, 3, none},
        {"Kestrel_Global", (int)Panel::global, 11, none},
        {"Kestrel_Global_combine", (int)Panel::global, 8, none},
        {"Kestrel_Global_font2", (int)Panel::global, 8, none},
        {"Kestrel_Global_font", (int)Panel::global, none, none},
        {"Kestrel_Global_font4", (int)Panel::global, none, none},
        {"Kestrel_Pad_font4", (int)Panel::pad, 11, none},
        {"Kestrel_Pad_combine", (int)Panel::pad, 4, (int)Group::pads},
        {"Kestrel_SplitControlAssign_font", (int)Panel::split, 10, none},
        {"Kestrel_SplitControlAssign_font2", (int)Panel::split, none, none},
        {"Kestrel_Xknob_font", (int)Panel::xKnob, none, none},
        {"Kestrel_PitchBend_font", (int)Panel::pitchBend, none, none},
        {"Kestrel_Transport", (int)Panel::transport, 0, (int)Group::transport},
        {"Kestrel_AfterTouch_combine", (int)Panel::afterTouch, 9, none},
        {"Kestrel_Modulation_font", (int)Panel::modulation, 5, (int)Group::wheels},
        {"Kestrel_Xband_combine", (int)Panel::xBand, 6, (int)Group::xBand},
        {"Kestrel_Keyboard_font", (int)Panel::keyboard, 7, (int)Group::keyboard},
        {"Kestrel_Arpeggiator_font9", (int)Panel::arpeggiator, 12, none},
        {"Kestrel_Selec_ARPEGGIATOR", (int)Panel::arpeggiator, 12, none},
        {"Kestrel_Pedals_font6", (int)Panel::pedals, 11, none},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        press ("Kestrel_Button"); // a known starting selection
        press (c.name);
        EXPECT_EQ (highlightedPanel(), c.panel);
        EXPECT_EQ (orangeTitle(), c.title);
        EXPECT_EQ (visibleGroup(), c.group);
    }
}

TEST_F (KestrelSelection, NamesOutsideTheListSelectNothingButRecordThePress)
{
    for (const char* name : {"Kestrel_one_bg", "pickmode", "", "Kestrel_Knob_font3x", "Kestrel_Knob2_font",
                             "Kestrel_Knob_font_combine", "ColorsButton", "kestrel_Knob"})
    {
        SCOPED_TRACE (name);
        press ("Kestrel_Button");
        press (name, {12.9f, 34.6f});
        EXPECT_EQ (highlightedPanel(), (int)Panel::button);
        EXPECT_EQ (orangeTitle(), 2);
        EXPECT_EQ (visibleGroup(), (int)Group::buttons);
        EXPECT_EQ (access.mouseDownY(), 34);
    }
}

TEST_F (KestrelSelection, OwnerZonesPassTheirOwnRegionNumbers)
{
    auto& keyboard = page.pictures (Panel::keyboard);
    page.showSection (&keyboard.highlighted, &keyboard.normal, 43);
    EXPECT_EQ (highlightedPanel(), (int)Panel::keyboard);
    EXPECT_EQ (orangeTitle(), 5);
    EXPECT_EQ (visibleGroup(), (int)Group::wheels);

    auto& pedals = page.pictures (Panel::pedals);
    page.showSection (&pedals.highlighted, &pedals.normal, 33);
    EXPECT_EQ (orangeTitle(), 11);
    EXPECT_EQ (visibleGroup(), -1);

    auto& xKnob = page.pictures (Panel::xKnob);
    page.showSection (&xKnob.highlighted, &xKnob.normal, 0);
    EXPECT_EQ (highlightedPanel(), (int)Panel::xKnob);
    EXPECT_EQ (orangeTitle(), -1);

    page.showSection (&xKnob.highlighted, &xKnob.normal, -5);
    EXPECT_EQ (orangeTitle(), -1);
    page.hideOverviewLines();
    EXPECT_EQ (visibleGroup(), -1);
}

//==============================================================================
TEST_F (KestrelSelection, DraggingAValueLabelSteps)
{
    auto& channel = value (Section::knob, 3);
    slider (Section::knob, 3).setValue (8, juce::dontSendNotification);
    page.mouseDown (eventOn (channel, {10.0f, 5.0f}));

    // Channel: step range 0..16, one step per more than 10 pixels.
    for (float y : {10.0f, 15.5f, 16.0f, 26.0f, 27.0f, 30.0f})
        page.mouseDrag (eventOn (channel, {10.0f, y}));
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 6.0);
    EXPECT_EQ (access.mouseDownY(), 26);

    // Controller number: maximum 127, three pixels a step, upward raises.
    auto& cc = value (Section::knob, 2);
    slider (Section::knob, 2).setValue (126, juce::dontSendNotification);
    page.mouseDown (eventOn (cc, {10.0f, 50.0f}));
    for (float y : {46.5f, 46.0f, 42.0f, 38.0f})
        page.mouseDrag (eventOn (cc, {10.0f, y}));
    EXPECT_EQ (slider (Section::knob, 2).getValue(), 127.0);
    EXPECT_EQ (access.mouseDownY(), 46);
}

TEST_F (KestrelSelection, DragAtTheLimitOrOutsideTheBandChangesNothing)
{
    auto& channel = value (Section::knob, 3);
    slider (Section::knob, 3).setValue (0, juce::dontSendNotification);
    page.mouseDown (eventOn (channel, {10.0f, 20.0f}));
    page.mouseDrag (eventOn (channel, {10.0f, 40.0f}));
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 0.0);
    EXPECT_EQ (access.mouseDownY(), 20);
    page.mouseDrag (eventOn (channel, {10.0f, 15.0f})); // not yet 10 pixels above the press
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 0.0);
    page.mouseDrag (eventOn (channel, {10.0f, 9.0f}));
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 1.0);

    const auto band = (float)(page.getWidth() / 20);
    for (float x : {0.0f, -3.0f, band, band + 10.0f})
        page.mouseDrag (eventOn (channel, {x, -50.0f}));
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 1.0);

    // A widget that is not a value label.
    page.mouseDrag (eventOn (caption (Section::knob, 3), {10.0f, -80.0f}));
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 1.0);
}

TEST_F (KestrelSelection, WheelScrollsTheViewOverPicturesAndLabelsOnly)
{
    juce::Viewport viewport;
    viewport.setSize (600, 500);
    viewport.setViewedComponent (&page, false);
    auto turn = [this] (juce::Component& c, float deltaY)
    {
        juce::MouseWheelDetails wheel{};
        wheel.deltaY = deltaY;
        page.mouseWheelMove (eventOn (c, {1.0f, 1.0f}), wheel);
    };

    turn (access.pickModeOverlay(), 1.0f);
    EXPECT_EQ (viewport.getViewPositionY(), 0);
    turn (access.pickModeOverlay(), -1.0f);
    EXPECT_EQ (viewport.getViewPositionY(), 80);
    turn (*access.palette()[3], -1.0f);
    EXPECT_EQ (viewport.getViewPositionY(), 80);
    turn (value (Section::knob, 2), 0.0f); // sideways only
    EXPECT_EQ (viewport.getViewPositionY(), 80);
    turn (value (Section::knob, 2), 0.5f);
    EXPECT_EQ (viewport.getViewPositionY(), 0);

    for (int i = 0; i < 40; ++i)
        turn (access.background(), -1.0f);
    EXPECT_EQ (viewport.getViewPositionY(), page.getHeight() - viewport.getMaximumVisibleHeight());
    viewport.setViewedComponent (nullptr, false);
}
} // namespace
