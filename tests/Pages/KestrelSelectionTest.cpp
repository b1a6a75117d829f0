/*
 * Tests how presses, drags and wheel turns on the Kestrel page pick a section and edit values. The
 * fixture builds one image per glow of each outline group, in group order, and gives the page a
 * lookup by name. visibleGroup walks that same order to find the group the page shows. Each
 * selection check reads three things: the panel showing its highlighted picture, the section title
 * in orange, and the visible glow group, each as an index, -1 for none or -2 for several. Drag
 * tests call mouseDown before mouseDrag because each step is measured from the stored press
 * position.
 */
#include "KestrelPageFixture.h"

namespace
{
using Panel = KestrelPictures::Panel;
using Group = Kestrel_MainControl::OutlineGroup;
using Section = Kestrel_MainControl::Section;
using Switch = Kestrel_MainControl::Switch;

// Builds a single-click event with the component as both event and originator component, and the
// position used as both position and press position.
juce::MouseEvent eventOn (juce::Component& c, juce::Point<float> position)
{
    auto source = juce::Desktop::getInstance().getMainMouseSource();
    return juce::MouseEvent (source, position, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, juce::Time::getCurrentTime(),
                             position, juce::Time::getCurrentTime(), 1, false);
}

class KestrelSelection : public KestrelPageFixture
{
protected:
    // Glow images per outline group, in group order, 46 in all; visibleGroup walks outlines in
    // this same order.
    static constexpr int groupSizes[] = {1, 1, 8, 6, 8, 8, 8, 3, 1, 2};
    // The frame's glow pictures of each outline group, by the name the frame gives them.
    static constexpr const char* glowNames[] = {
        "Kestrel_Keyboard100", "Kestrel__Xknob100", "Kestrel__Knobs100",  "Kestrel_Transp100", "Kestrel_Button100",
        "Kestrel__Feader100",  "Kestrel__Pad100",   "Kestrel_Sustain100", "Kestrel__Xband100", "Kestrel__While100"};

    KestrelSelection()
    {
        // Creates groupSizes[g] images named glowNames[g] for each group, so several images share
        // one name and are returned together.
        for (int g = 0; g < Kestrel_MainControl::outlineGroupCount; ++g)
            for (int i = 0; i < groupSizes[g]; ++i)
                outlines.add (new juce::ImageComponent (glowNames[g]));
        // The page receives every fixture image whose name equals the requested one; an unknown
        // name yields an empty array.
        page.connectFrameGlows (
            [this] (const juce::String& name)
            {
                juce::Array<juce::Component*> found;
                for (auto* o : outlines)
                    if (o->getName() == name)
                        found.add (o);
                return found;
            });
    }

    void press (juce::Component& widget, juce::Point<float> at = {3.7f, 8.9f})
    {
        // Passes the event straight to the page's mouseDown, as if the page listened to the
        // widget's mouse events.
        page.mouseDown (eventOn (widget, at));
    }

    // The panel whose highlighted picture shows, or -1 (and -2 when more than one shows).
    int highlightedPanel()
    {
        int found = -1;
        for (int p = 0; p < KestrelPictures::panelCount; ++p)
        {
            auto& pair = page.pictures ((Panel)p);
            // Each panel must show exactly one of its two pictures; both or neither is reported as
            // a failure.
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
                // A group must be fully shown or hidden. A partly shown group fails here but still
                // counts as visible.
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
    const char* name; // the widget's name, as the selection rules know it
    std::function<juce::Component&(Kestrel_MainControl&, KestrelPageTestAccess&)> find;
    int panel;
    int title;
    int group;
};

TEST_F (KestrelSelection, APressSelectsTheSectionOfTheWidget)
{
    constexpr int none = -1;
    using P = Kestrel_MainControl&;
    using A = KestrelPageTestAccess&;
    auto value = [] (Section s, int row)
    {
        // Each helper returns a finder rather than a component, so the widget is looked up on the
        // page when its case runs.
        return [s, row] (P p, A) -> juce::Component& { return *p.rows (s).values[row]; };
    };
    auto knob = [] (Section s, int row)
    {
        return [s, row] (P p, A) -> juce::Component& { return *p.rows (s).sliders[row]; };
    };
    auto caption = [] (Section s, int row)
    {
        return [s, row] (P p, A) -> juce::Component& { return *p.rows (s).captions[row]; };
    };
    auto title = [] (int i)
    {
        return [i] (P, A a) -> juce::Component& { return *a.sectionTitles()[i]; };
    };
    // Some widgets highlight their panel but turn no title orange and show no glow (none). Title
    // 11 is reached from the global, pad and pedals panels alike.
    const SelectCase cases[] = {
        {"Kestrel_Knob_font3", value (Section::knob, 2), (int)Panel::knob, 1, (int)Group::knobs},
        {"Kestrel_Selec_FADER", title (3), (int)Panel::fader, 3, none},
        {"Kestrel_Global", knob (Section::global, 0), (int)Panel::global, 11, none},
        {"Kestrel_Global_combine", caption (Section::global, 1), (int)Panel::global, 8, none},
        {"Kestrel_Global_font2", value (Section::global, 1), (int)Panel::global, 8, none},
        {"Kestrel_Global_font", value (Section::global, 0), (int)Panel::global, none, none},
        {"Kestrel_Global_font4", value (Section::global, 3), (int)Panel::global, none, none},
        {"Kestrel_Pad_font4", value (Section::pad, 3), (int)Panel::pad, 11, none},
        {"Kestrel_Pad_combine", caption (Section::pad, 0), (int)Panel::pad, 4, (int)Group::pads},
        {"Kestrel_SplitControlAssign_font", value (Section::splitControlAssign, 0), (int)Panel::split, 10, none},
        {"Kestrel_SplitControlAssign_font2", value (Section::splitControlAssign, 1), (int)Panel::split, none, none},
        {"Kestrel_Xknob_font", value (Section::xKnob, 0), (int)Panel::xKnob, none, none},
        {"Kestrel_PitchBend_font", value (Section::pitchBend, 0), (int)Panel::pitchBend, none, none},
        {"Kestrel_Transport", knob (Section::transport, 0), (int)Panel::transport, 0, (int)Group::transport},
        {"Kestrel_AfterTouch_combine", caption (Section::afterTouch, 0), (int)Panel::afterTouch, 9, none},
        {"Kestrel_Modulation_font", value (Section::modulation, 0), (int)Panel::modulation, 5, (int)Group::wheels},
        {"Kestrel_Xband_combine", caption (Section::xBand, 0), (int)Panel::xBand, 6, (int)Group::xBand},
        {"Kestrel_Keyboard_font", value (Section::keyboard, 0), (int)Panel::keyboard, 7, (int)Group::keyboard},
        {"Kestrel_Arpeggiator_font9", value (Section::arpeggiator, 8), (int)Panel::arpeggiator, 12, none},
        {"Kestrel_Selec_ARPEGGIATOR", title (12), (int)Panel::arpeggiator, 12, none},
        {"Kestrel_Pedals_font6", value (Section::pedals, 5), (int)Panel::pedals, 11, none},
        // Widgets other than rows, named after their section.
        {"Kestrel_Keyboard_combine",
         [] (P p, A) -> juce::Component& { return p.optionSwitch (Switch::scaleMode).button; }, (int)Panel::keyboard, 7,
         (int)Group::keyboard},
        {"Kestrel_Keyboard_combine", [] (P, A a) -> juce::Component& { return a.velocityCurveCaption(); },
         (int)Panel::keyboard, 7, (int)Group::keyboard},
        {"Kestrel_Button_combine", [] (P, A a) -> juce::Component& { return a.buttonModeOn(); }, (int)Panel::button, 2,
         (int)Group::buttons},
        {"Kestrel_Pedals_combine", [] (P, A a) -> juce::Component& { return a.pedalBox (1); }, (int)Panel::pedals, 11,
         none},
        {"Kestrel_SplitLeftPart_combine", [] (P, A a) -> juce::Component& { return a.splitBox (2); }, (int)Panel::split,
         10, none},
        {"Kestrel_Arpeggiator_combine", [] (P, A a) -> juce::Component& { return a.faderOverlay(); },
         (int)Panel::arpeggiator, 12, none},
        {"Kestrel_Fader_combine", [] (P p, A) -> juce::Component& { return p.pictures (Panel::fader).normal; },
         (int)Panel::fader, 3, (int)Group::faders},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        auto& widget = c.find (page, access);
        EXPECT_EQ (widget.getName(), c.name);
        // Selects the button section first, so each case starts from the same known selection.
        press (*page.rows (Section::button).sliders[1]); // a known starting selection
        press (widget);
        EXPECT_EQ (highlightedPanel(), c.panel);
        EXPECT_EQ (orangeTitle(), c.title);
        EXPECT_EQ (visibleGroup(), c.group);
    }
}

TEST_F (KestrelSelection, OtherWidgetsSelectNothingButRecordThePress)
{
    // Carries a page widget's name but is not a child of the page, so a matching name alone must
    // not select anything.
    juce::Label stranger ("Kestrel_Knob_font3");
    juce::Component* others[] = {&access.background(), &access.backgroundLabel(), &access.pickModeOverlay(),
                                 access.palette()[3],  &access.sceneCaption(),    &stranger};
    for (auto* widget : others)
    {
        SCOPED_TRACE (widget->getName());
        press (*page.rows (Section::button).sliders[1]);
        // The press lands at y 34.6 and mouseDownY records 34. The page keeps the press point even
        // when the press selects nothing.
        press (*widget, {12.9f, 34.6f});
        EXPECT_EQ (highlightedPanel(), (int)Panel::button);
        EXPECT_EQ (orangeTitle(), 2);
        EXPECT_EQ (visibleGroup(), (int)Group::buttons);
        EXPECT_EQ (access.mouseDownY(), 34);
    }
}

TEST_F (KestrelSelection, FrameOutlinesSelectTheirSectionAndKeepItsGlows)
{
    // The sustain outline selects the pedals panel and title 11 but shows its own sustain glow
    // group.
    EXPECT_TRUE (page.selectSectionByOutline ("Kestrel_SustainLine"));
    EXPECT_EQ (highlightedPanel(), (int)Panel::pedals);
    EXPECT_EQ (orangeTitle(), 11);
    EXPECT_EQ (visibleGroup(), (int)Group::sustain);
    EXPECT_TRUE (page.isSectionSelected ("Kestrel_SustainLine"));
    EXPECT_FALSE (page.isSectionSelected ("Kestrel_PadLine"));

    EXPECT_TRUE (page.selectSectionByOutline ("Kestrel_WhileLine"));
    EXPECT_EQ (highlightedPanel(), (int)Panel::modulation);
    EXPECT_EQ (orangeTitle(), 5);
    EXPECT_EQ (visibleGroup(), (int)Group::wheels);
    EXPECT_FALSE (page.isSectionSelected ("Kestrel_SustainLine"));

    // An unknown outline name returns false and leaves the wheels selection in place.
    EXPECT_FALSE (page.selectSectionByOutline ("TranspRightLine"));
    EXPECT_FALSE (page.isSectionSelected ("TranspRightLine"));
    EXPECT_EQ (highlightedPanel(), (int)Panel::modulation);
}

TEST_F (KestrelSelection, OwnerZonesPassTheirOwnRegionNumbers)
{
    auto& keyboard = page.pictures (Panel::keyboard);
    // The region number decides title and glow, not the pictures passed: region 43 with the
    // keyboard pictures turns on the wheels title (5) and wheels glows.
    page.showSection (&keyboard.highlighted, &keyboard.normal, 43);
    EXPECT_EQ (highlightedPanel(), (int)Panel::keyboard);
    EXPECT_EQ (orangeTitle(), 5);
    EXPECT_EQ (visibleGroup(), (int)Group::wheels);

    auto& pedals = page.pictures (Panel::pedals);
    // Region 33 turns on title 11 but no glow group. A region of 0 or -5 turns on no title while
    // the passed panel is still highlighted.
    page.showSection (&pedals.highlighted, &pedals.normal, 33);
    EXPECT_EQ (orangeTitle(), 11);
    EXPECT_EQ (visibleGroup(), -1);

    auto& xKnob = page.pictures (Panel::xKnob);
    page.showSection (&xKnob.highlighted, &xKnob.normal, 0);
    EXPECT_EQ (highlightedPanel(), (int)Panel::xKnob);
    EXPECT_EQ (orangeTitle(), -1);

    page.showSection (&xKnob.highlighted, &xKnob.normal, -5);
    EXPECT_EQ (orangeTitle(), -1);
    // hideOverviewLines leaves no glow group visible.
    page.hideOverviewLines();
    EXPECT_EQ (visibleGroup(), -1);
}

//==============================================================================
TEST_F (KestrelSelection, DraggingAValueLabelSteps)
{
    auto& channel = value (Section::knob, 3);
    // Set without notification so the start value is exactly 8 and nothing reacts before the drag.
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
    // From the press at 50, the drag to 46.5 is 3.5 up, so 126 rises to 127 and the press point
    // becomes 46. The drags to 42 and 38 would step again, but at 127 neither the value nor the
    // stored press point changes.
    for (float y : {46.5f, 46.0f, 42.0f, 38.0f})
        page.mouseDrag (eventOn (cc, {10.0f, y}));
    EXPECT_EQ (slider (Section::knob, 2).getValue(), 127.0);
    EXPECT_EQ (access.mouseDownY(), 46);
}

TEST_F (KestrelSelection, DragAtTheLimitOrOutsideTheBandChangesNothing)
{
    auto& channel = value (Section::knob, 3);
    slider (Section::knob, 3).setValue (0, juce::dontSendNotification);
    // At 0, a downward drag of 20 pixels cannot lower further, so value and stored press point
    // both stay.
    page.mouseDown (eventOn (channel, {10.0f, 20.0f}));
    page.mouseDrag (eventOn (channel, {10.0f, 40.0f}));
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 0.0);
    EXPECT_EQ (access.mouseDownY(), 20);
    page.mouseDrag (eventOn (channel, {10.0f, 15.0f})); // not yet 10 pixels above the press
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 0.0);
    page.mouseDrag (eventOn (channel, {10.0f, 9.0f}));
    EXPECT_EQ (slider (Section::knob, 3).getValue(), 1.0);

    // The band is the page width divided by 20 in integers; x of 0 and x equal to band both count
    // as outside, like the negative and beyond-band points.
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
    // false leaves ownership with the fixture; the page is detached again before the viewport goes
    // out of scope.
    viewport.setViewedComponent (&page, false);
    auto turn = [this] (juce::Component& c, float deltaY)
    {
        juce::MouseWheelDetails wheel{};
        wheel.deltaY = deltaY;
        page.mouseWheelMove (eventOn (c, {1.0f, 1.0f}), wheel);
    };

    // A positive deltaY at the top does nothing, a negative one scrolls down by 80 pixels, and a
    // positive one scrolls back, even at 0.5.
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

    // Forty turns of 80 pixels reach the bottom, where the view position is clamped to the page
    // height minus the visible height.
    for (int i = 0; i < 40; ++i)
        turn (access.background(), -1.0f);
    EXPECT_EQ (viewport.getViewPositionY(), page.getHeight() - viewport.getMaximumVisibleHeight());

    // Knobs and captions of every section turn the view too; the scene selector is not the page's.
    EXPECT_TRUE (access.scrollsView (slider (Section::pitchBend, 0)));
    EXPECT_TRUE (access.scrollsView (caption (Section::splitControlAssign, 0)));
    EXPECT_TRUE (access.scrollsView (*access.sectionTitles()[4]));
    EXPECT_FALSE (access.scrollsView (access.sceneSelector()));
    EXPECT_FALSE (access.scrollsView (*access.palette()[13]));
    viewport.setViewedComponent (nullptr, false);
}
} // namespace
