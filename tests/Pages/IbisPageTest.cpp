/*
 * Drives the Ibis control surface page as a user would, then checks what it writes to its data
 * block and what it shows. The fixture builds one page on a SimplePageContext, sizes it and shows
 * it. Its helpers reach the page three ways: direct calls to its mouse handlers, pointer events
 * sent through its window peer, and changes to its combo boxes and number fields. Each helper
 * pumps the message loop until idle, so deferred updates land before the checks. changedSince
 * compares a saved copy of the block with the live one, so a test proves exactly which bytes an
 * action wrote, and captions are looked up on whichever model picture is showing.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "OffScreenWindow.h"
#include "Pages/Ibis/IbisSeries_MainControl.h"
#include "Pictures/PictureLibrary.h"

#include <functional>
#include <map>
#include <set>

using namespace IbisControls;

namespace
{
// The control surface page alone, on a fake context, at the frame's smallest page size.
class IbisPage : public ::testing::Test
{
protected:
    // Shown: its text boxes exist only while it is.
    IbisPage()
    {
        // Sized before it is shown, so the first layout happens at 1050 x 500; tests that need
        // another size call setSize again.
        page.setSize (1050, 500);
        page.setVisible (true);
    }

    // Builds a press-like event at (2, 2) inside c, with c as both the event and the originating
    // component, one click, zero pressure and the current time; it lets tests call the page's
    // mouse handlers directly without a desktop window.
    juce::MouseEvent eventOn (juce::Component& c)
    {
        const auto now = juce::Time::getCurrentTime();
        return juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f,
                                 0.0f, 0.0f, &c, &c, now, {2.0f, 2.0f}, now, 1, false);
    }

    // Looks the caption up on the compact picture when that one is visible and on the full one
    // otherwise, so an id resolves to the label the user would see. A missing caption records a
    // non-fatal failure naming the id and returns controlNameLabel instead, so the test carries on
    // without following a null pointer.
    juce::Label& caption (const char* id)
    {
        auto* label = page.captionOf (id, page.compactModelPicture.isVisible());
        EXPECT_NE (label, nullptr) << id;
        return label != nullptr ? *label : page.controlNameLabel;
    }

    // Only mouseDown is sent, straight to the page with the caption as the event's component; no
    // release follows.
    void click (const char* id)
    {
        page.mouseDown (eventOn (caption (id)));
        EXPECT_TRUE (pumpUntilIdle());
    }

    // Selects by item id, not index, and notifies synchronously so the page's change handler runs
    // at once; the pump then settles anything it posted.
    void choose (juce::ComboBox& box, int id)
    {
        box.setSelectedId (id, juce::sendNotificationSync);
        EXPECT_TRUE (pumpUntilIdle());
    }

    // The true argument makes the editor send its text-changed message, so the page reacts as to
    // typing; setText with false, used elsewhere, only seeds a value.
    void type (IbisSeries_MainControl::NumberField& field, const juce::String& text)
    {
        field.box()->setText (text, true);
        EXPECT_TRUE (pumpUntilIdle());
    }

    // Maps each index whose value differs from the saved copy to its current value, scanning all
    // IbisBlock::size entries; if an edit set only byte 72 to 1 the result is {{72, 1}}, and an
    // empty map means nothing was written.
    std::map<int, int> changedSince (const IbisBlock& before) const
    {
        std::map<int, int> diff;
        for (int i = 0; i < IbisBlock::size; ++i)
            if (before.get (i) != page.block.get (i))
                diff[i] = page.block.get (i);
        return diff;
    }

    // Returns the index of the first full-picture group holding a caption named id, or -1 when
    // none does.
    int group (const char* id)
    {
        auto& groups = page.fullGroups;
        for (int g = 0; g < groups.size(); ++g)
            for (auto* label : groups[g]->captions)
                if (label->getName() == id)
                    return g;
        return -1;
    }

    // A press and release of the pointer on a caption, as the system delivers them to the page's window.
    void pointerClick (juce::Component& c)
    {
        // The peer exists only once the page is on the desktop, so the first pointer click puts it
        // there off screen and later ones reuse it.
        if (!page.isOnDesktop())
            addToDesktopOffScreen (page);
        // The caption's centre, in the page's coordinates, is where every event of the click is
        // sent.
        const auto where = page.getLocalPoint (&c, c.getLocalBounds().getCentre());
        // Fails and leaves the helper if another child covers that point, since the events would
        // then reach that child instead of c.
        ASSERT_EQ (page.getComponentAt (where), &c) << c.getName();
        // A move with no button, a left-button press and a release, each taking the next value of
        // time, so no two events share a timestamp.
        for (const bool down : {false, true, false})
            page.getPeer()->handleMouseEvent (
                juce::MouseInputSource::InputSourceType::mouse, where.toFloat(),
                down ? juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier) : juce::ModifierKeys(),
                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, ++time);
        EXPECT_TRUE (pumpUntilIdle());
    }

    // The ids whose selection picture is shown on one model picture.
    std::set<juce::String> selectedOn (bool compact)
    {
        // A group counts as selected when its selection picture is visible, and is reported by the
        // name of its first caption only, whichever of its captions was clicked.
        std::set<juce::String> ids;
        for (auto* g : page.modelSet (compact).groups)
            if (g->selectionPicture.isVisible())
                ids.insert (g->captions[0]->getName());
        return ids;
    }

    // Declared before page so it is constructed first and destroyed last, members being built in
    // declaration order; tests read its pressed frame buttons and set its language.
    SimplePageContext context;
    IbisSeries_MainControl page{context};
    // Starts at the current time in milliseconds and grows by one for each synthetic pointer
    // event.
    juce::int64 time = juce::Time::currentTimeMillis();
};
} // namespace

TEST_F (IbisPage, SelectingAControlFillsItsEditorFromItsRecord)
{
    page.block.set (536, 1); // "Fader 2 Touch" disabled
    page.block.set (290, 2); // "Sel 6" a Program Change of program 12 on channel 3
    page.block.set (291, 11);
    page.block.set (294, 3);
    // Loads the edited block into the page so the records selected below show these values.
    page.refreshPageFromData();

    // Each case names a control, the one editor panel that should be visible for it, and the text
    // each listed widget should show.
    struct Case
    {
        const char* id;
        juce::Component* panel;
        std::vector<std::pair<juce::Component*, juce::String>> shows; // text of a box or a field
    };
    const Case cases[] = {
        {"F 1",
         &page.buttonEditorPanel,
         {{&page.mode.box, "Control Change"},
          {page.controlChange.box(), "41"},
          {page.onValue.box(), "127"},
          {page.offValue.box(), "0"},
          {&page.type.box, "Gate"},
          {&page.channel.box, "Global"}}},
        {"Solo 1",
         &page.buttonEditorPanel,
         {{&page.mode.box, "Note"}, {&page.note.box, "C"}, {&page.octave.box, "4"}, {page.velocity.box(), "100"}}},
        {"Fader 2",
         &page.faderEditorPanel,
         {{page.faderCC.box(), "89"}, {page.faderMax.box(), "127"}, {page.faderMin.box(), "0"}}},
        {"VPot 2 Rotate", &page.knobEditorPanel, {{page.knobCC.box(), "60"}}},
        {"Fader 2 Touch", &page.buttonEditorPanel, {{&page.mode.box, "Disable"}}},
        {"Sel 6",
         &page.buttonEditorPanel,
         {{&page.mode.box, "Program Change"}, {page.programChange.box(), "12"}, {&page.channel.box, "3"}}},
    };
    // Reads a combo box's text and otherwise treats the widget as a TextEditor, which every
    // non-box entry in shows is.
    const auto textOf = [] (juce::Component* c)
    {
        if (auto* box = dynamic_cast<juce::ComboBox*> (c))
            return box->getText();
        return dynamic_cast<juce::TextEditor*> (c)->getText();
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        // Saved before the click so changedSince can show that selecting writes nothing.
        const auto before = page.block;
        click (c.id);
        EXPECT_EQ (page.controlNameLabel.getText(), juce::String (c.id));
        // Exactly one of the three editor panels is visible: the one the case names.
        for (auto* panel : {&page.buttonEditorPanel, &page.faderEditorPanel, &page.knobEditorPanel})
            EXPECT_EQ (panel->isVisible(), panel == c.panel);
        for (auto& [widget, text] : c.shows)
            EXPECT_EQ (textOf (widget), text);
        EXPECT_TRUE (changedSince (before).empty()); // selecting never writes
    }

    // The disabled touch offers only its two modes and hides every other row.
    click ("Fader 2 Touch");
    EXPECT_EQ (page.mode.box.getNumItems(), 2);
    EXPECT_FALSE (page.note.box.isVisible());
    EXPECT_FALSE (page.channel.box.isVisible());
    // A Program Change's channel takes the type's place.
    click ("Sel 6");
    EXPECT_TRUE (page.programChange.editor.isVisible());
    EXPECT_FALSE (page.type.box.isVisible());
    // Within one pixel the channel box sits at 0.678 of the panel's height, e.g. near y = 135.6 in
    // a 200-pixel panel.
    EXPECT_NEAR (page.channel.box.getY(), 0.678 * page.buttonEditorPanel.getHeight(), 1.0);
}

TEST_F (IbisPage, EachWidgetEditWritesOnlyTheSelectedRecord)
{
    struct Case
    {
        const char* select; // nullptr: before any click
        std::function<void()> edit;
        std::map<int, int> changed;
        const char* captionOf;
        const char* caption;
    };
    // Each case selects a control, makes one edit, and lists every byte that edit may change with
    // the caption expected afterwards. A channel item id of 17 writes 16 and octave id 1 writes 0,
    // one below the id; typing 300 writes 127, the field's top; velocity typed while Fader 2 is
    // selected writes nothing.
    const Case cases[] = {
        {nullptr, [&] { choose (page.type.box, 2); }, {{72, 1}}, "F 1", "CC#41"},
        {"Solo 1", [&] { choose (page.note.box, 4); }, {{165, 3}}, "Solo 1", "D#4"},
        {"Mute 1", [&] { choose (page.channel.box, 17); }, {{175, 16}}, "Mute 1", "C#4"},
        {"F 2", [&] { type (page.controlChange, "300"); }, {{75, 127}}, "F 2", "CC#127"},
        {"Solo 3", [&] { choose (page.mode.box, 2); }, {{188, 1}, {189, 0}, {190, 127}, {192, 0}}, "Solo 3", "CC#\n0"},
        {"F 3", [&] { choose (page.mode.box, 3); }, {{80, 2}, {81, 0}, {82, 0}}, "F 3", "PC#1"},
        {"Fader 4 Touch", [&] { choose (page.mode.box, 2); }, {{548, 1}}, "Fader 4 Touch", "NONE"},
        {"Fader 4 Touch", [&] { type (page.velocity, "3"); }, {{552, 3}}, "Fader 4 Touch", "G5"},
        {"Fader 1", [&] { type (page.faderMax, "100"); }, {{1, 100}}, "Fader 1", "CC#\n88"},
        {"Fader 1", [&] { type (page.faderCC, "7"); }, {{0, 7}}, "Fader 1", "CC#\n7"},
        {"VPot 8 Rotate", [&] { type (page.knobCC, "1"); }, {{60, 1}}, "VPot 8 Rotate", "CC#1"},
        {"Jog Wheel Rotate", [&] { choose (page.knobChannel.box, 17); }, {{67, 16}}, "Jog Wheel Rotate", "CC#115"},
        {"Cycle", [&] { type (page.offValue, "5"); }, {{527, 5}}, "Cycle", "CC#\n117"},
        {"F 1", [&] { choose (page.combGlobalChannel, 16); }, {{578, 16}}, "F 1", "CC#41"},
        {"Fader 2", [&] { type (page.velocity, "9"); }, {}, "Fader 2", "CC#\n89"},
        // Each field's top end, and past it.
        {"Solo 2", [&] { type (page.velocity, "127"); }, {{180, 127}}, "Solo 2", "D4"},
        {"Mute 2", [&] { type (page.velocity, "300"); }, {{186, 127}}, "Mute 2", "D#4"},
        {"Sel 2", [&] { type (page.offValue, "127"); }, {{269, 127}}, "Sel 2", "CC#\n52"},
        {"Sel 3", [&] { type (page.onValue, "126"); }, {{274, 126}}, "Sel 3", "CC#\n53"},
        {"Fader 5", [&] { type (page.faderMin, "127"); }, {{18, 127}}, "Fader 5", "CC#\n99"},
        {"Fader 6", [&] { choose (page.faderChannel.box, 17); }, {{23, 16}}, "Fader 6", "CC#\n100"},
        {"VPot 2 Rotate", [&] { type (page.knobMin, "127"); }, {{38, 127}}, "VPot 2 Rotate", "CC#60"},
        {"VPot 3 Rotate", [&] { type (page.knobMax, "5"); }, {{41, 5}}, "VPot 3 Rotate", "CC#61"},
        {"Solo 4", [&] { choose (page.octave.box, 1); }, {{202, 0}}, "Solo 4", "F#-1"},
        {"Solo 4", [&] { choose (page.type.box, 2); }, {{203, 1}}, "Solo 4", "F#4"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.select != nullptr ? c.select : "before any click");
        // A page built just for its block supplies the starting bytes, so no case sees an earlier
        // case's edits.
        IbisSeries_MainControl fresh{context};
        fresh.setSize (1050, 500);
        // Each case starts from a new page.
        page.block = fresh.block;
        // The copied block is loaded so captions and editor match it before the case's click.
        page.refreshPageFromData();
        if (c.select != nullptr)
            click (c.select);
        else
            page.selectControl ("F 1");
        const auto before = page.block;
        c.edit();
        // The whole set of written bytes must match, so an edit that also touched another record
        // fails here.
        EXPECT_EQ (changedSince (before), c.changed);
        EXPECT_EQ (caption (c.captionOf).getText(), juce::String (c.caption));
        // The label must also equal the caption computed from the block for the same control, so
        // display and data agree.
        EXPECT_EQ (caption (c.captionOf).getText(), IbisControls::caption (page.block, *find (c.captionOf)));
    }
}

TEST_F (IbisPage, ClickingADisabledTouchKeepsItsNote)
{
    // As in the first test, byte 536 at 1 disables Fader 2 Touch; the next bytes give its record a
    // stored note.
    page.block.set (536, 1);
    page.block.set (537, 9);
    page.block.set (538, 2);
    page.block.set (540, 55);
    // Another control is selected first, so the click on the touch loads its record into the
    // editor anew.
    click ("Solo 3");
    const auto before = page.block;
    click ("Fader 2 Touch");
    EXPECT_TRUE (changedSince (before).empty());
    // Only byte 536 goes back to 0; the note bytes set above were never overwritten, and they now
    // give the caption A1.
    choose (page.mode.box, 1); // enabled again: its own note comes back
    EXPECT_EQ (changedSince (before), (std::map<int, int>{{536, 0}}));
    EXPECT_EQ (caption ("Fader 2 Touch").getText(), "A1");
}

TEST_F (IbisPage, NoteAndOctaveListsStayWithinMidiNotes)
{
    click ("Solo 1");
    choose (page.octave.box, 11); // octave 9
    // With octave 9 the note list stops at G, eight items from C, and the C chosen before stays.
    EXPECT_EQ (page.note.box.getNumItems(), 8);
    EXPECT_EQ (page.note.box.getText(), "C");
    // Octave item ids run two above the octave, so id 6 is octave 4, as id 11 was octave 9.
    choose (page.octave.box, 6);
    choose (page.note.box, 10); // A
    // With A chosen, octave 9 leaves the list, which keeps the ten octaves from -1 to 8.
    EXPECT_EQ (page.octave.box.getNumItems(), 10);
    EXPECT_EQ (page.octave.box.getText(), "4");

    // A record past G9 from outside is brought within the lists where it is loaded; the caption, the
    // editor and the block agree.
    page.block.set (164, 0);
    page.block.set (165, 11);
    page.block.set (166, 10);
    page.refreshPageFromData();
    EXPECT_EQ (page.note.box.getText(), "B");
    EXPECT_EQ (page.octave.box.getText(), "8");
    EXPECT_EQ (caption ("Solo 1").getText(), "B8");
    EXPECT_EQ (page.block.get (166), 9);
}

TEST_F (IbisPage, StepButtonsAndTypingKeepFieldsInRange)
{
    struct Case
    {
        const char* select;
        IbisSeries_MainControl::NumberField* field;
        const char* start;
        bool up;
        const char* result;
    };
    // Step buttons stop at each field's ends: 127 up stays 127, 0 down stays 0, and the Program
    // Change field's 1 down stays 1. An empty field steps up to 1, counting from 0.
    const Case cases[] = {
        {"VPot 1 Rotate", &page.knobMax, "127", true, "127"}, {"VPot 1 Rotate", &page.knobMin, "0", false, "0"},
        {"VPot 1 Rotate", &page.knobMin, "", true, "1"},      {"F 1", &page.programChange, "1", false, "1"},
        {"F 1", &page.bankMsb, "126", true, "127"},
    };
    for (auto& c : cases)
    {
        click (c.select);
        // Seeded without a change message, so only the step press below can write.
        c.field->box()->setText (c.start, false);
        (c.up ? c.field->up : c.field->down).triggerClick();
        EXPECT_TRUE (pumpUntilIdle());
        EXPECT_EQ (c.field->box()->getText(), juce::String (c.result)) << c.field->editor.getName();
    }
    // Only digits pass the page's input filter: "a1-b2 3." becomes "123".
    EXPECT_EQ (page.filterNewText (*page.velocity.box(), "a1-b2 3."), "123");
}

TEST_F (IbisPage, HoverLightsOneGroupAndModelCodePicksThePicture)
{
    // Collects the indexes of full-picture groups whose hover picture is visible.
    const auto lit = [&]
    {
        std::vector<int> groups;
        for (int g = 0; g < page.fullGroups.size(); ++g)
            if (page.fullGroups[g]->hoverPicture.isVisible())
                groups.push_back (g);
        return groups;
    };
    // Entering and then leaving Solo 3 first checks that leaving clears its light before Mute 3 is
    // entered.
    page.mouseEnter (eventOn (caption ("Solo 3")));
    page.mouseExit (eventOn (caption ("Solo 3")));
    page.mouseEnter (eventOn (caption ("Mute 3")));
    EXPECT_EQ (lit(), std::vector<int>{group ("Mute 3")});
    page.mouseExit (eventOn (caption ("Mute 3")));
    // A touch caption lights the group of its fader.
    page.mouseEnter (eventOn (caption ("Fader 5 Touch")));
    EXPECT_EQ (lit(), std::vector<int>{group ("Fader 5")});
    // Leaving onto the page itself clears every light.
    page.mouseExit (eventOn (page));
    EXPECT_TRUE (lit().empty());

    struct Case
    {
        const char* code;
        bool compact;
    };
    // Both codes starting WBJ09 show the compact picture, WBJ08 and the shorter WBJ0 the full one,
    // and in each case exactly one picture shows.
    for (auto c : {Case{"WBJ09", true}, Case{"WBJ09A0001", true}, Case{"WBJ08", false}, Case{"WBJ0", false}})
    {
        page.setModelCode (c.code);
        EXPECT_EQ (page.compactModelPicture.isVisible(), c.compact) << c.code;
        EXPECT_EQ (page.fullModelPicture.isVisible(), !c.compact) << c.code;
    }
}

TEST_F (IbisPage, PageButtonsPressTheFramesButtons)
{
    using F = PageContext::FrameButton;
    // Each of the page's four buttons is clicked once; the context must record the frame buttons
    // in this order.
    for (auto* b : {&page.sendButton, &page.readButton, &page.exportButton, &page.importButton})
        b->triggerClick();
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_EQ (context.pressedFrameButtons, (std::vector<F>{F::send, F::read, F::exportPreset, F::importPreset}));
}

TEST_F (IbisPage, FieldBordersAreNeverNegative)
{
    // Widths from 1 up to 1920 pixels, at a height of 500, must each leave the velocity box's top
    // and left border at zero or more.
    for (int width : {1, 600, 1050, 1260, 1920})
    {
        page.setSize (width, 500);
        const auto border = page.velocity.box()->getBorder();
        EXPECT_GE (border.getTop(), 0) << width;
        EXPECT_GE (border.getLeft(), 0) << width;
    }
    // At 1920 x 900 the border top is 5 and the selected control's name uses a 26-pixel font.
    page.setSize (1920, 900);
    EXPECT_EQ (page.velocity.box()->getBorder().getTop(), 5);
    EXPECT_FLOAT_EQ (page.controlNameLabel.getFont().getHeight(), 26.0f);
}

TEST_F (IbisPage, SelectedFaderAndEncoderCaptionsAreMarked)
{
    // Colours are compared as exact ARGB values.
    const juce::Colour orange (0xffde7200), cyan (0xff29cee1);
    click ("Fader 2");
    // After Fader 2 is chosen the other faders and both touches, Fader 2's own included, stay
    // black.
    for (auto* id : {"Fader 1", "Fader 8", "Fader 1 Touch", "Fader 2 Touch"})
        EXPECT_EQ (caption (id).findColour (juce::Label::textColourId), juce::Colours::black) << id;
    EXPECT_EQ (caption ("Fader 2").findColour (juce::Label::textColourId), orange);
    // Choosing a touch moves the orange mark from Fader 2 to it.
    click ("Fader 3 Touch");
    EXPECT_EQ (caption ("Fader 3 Touch").findColour (juce::Label::textColourId), orange);
    EXPECT_EQ (caption ("Fader 2").findColour (juce::Label::textColourId), juce::Colours::black);

    // After VPot 2 Switch is chosen, VPot 1 Rotate, chosen before it, still reads cyan like it,
    // while the button caption F 1 reads white.
    click ("VPot 1 Rotate");
    click ("VPot 2 Switch");
    EXPECT_EQ (caption ("VPot 1 Rotate").findColour (juce::Label::textColourId), cyan);
    EXPECT_EQ (caption ("VPot 2 Switch").findColour (juce::Label::textColourId), cyan);
    EXPECT_EQ (caption ("F 1").findColour (juce::Label::textColourId), juce::Colours::white);
}

// Every child stands at its fractions of its parent, at the smallest page and a large one.
TEST_F (IbisPage, LayoutKeepsItsFractionsAtEverySize)
{
    // Each place gives a child's x, y, width and height as fractions of its parent's size;
    // component is looked up afresh on each use.
    struct Place
    {
        const char* what;
        std::function<juce::Component&()> component;
        float x, y, w, h;
    };
    // Defers the caption lookup until the place is checked, after each resize.
    const auto captionOn = [this] (const char* id, bool compact) -> std::function<juce::Component&()>
    {
        return [this, id, compact]() -> juce::Component& { return *page.captionOf (id, compact); };
    };
    // Wraps a member of the fixture's page, so the reference lives as long as the page.
    const auto of = [] (juce::Component& c) -> std::function<juce::Component&()>
    {
        return [&c]() -> juce::Component& { return c; };
    };
    // The Octave title starts left of its parent, so its x fraction is negative.
    const Place places[] = {
        {"full background", of (page.fullModelPicture), 0.139f, 0.0375f, 0.545f, 0.84f},
        {"Sent", of (page.sendButton), 0.0703f, 0.645f, 0.054f, 0.117f},
        {"Import", of (page.importButton), 0.0703f, 0.76f, 0.054f, 0.117f},
        {"combGlobalChannel", of (page.combGlobalChannel), 0.015f, 0.07f, 0.112f, 0.0313f},
        {"selected control", of (page.controlNameLabel), 0.01f, 0.135f, 0.15f, 0.039f},
        {"button editor", of (page.buttonEditorPanel), 0.012f, 0.18f, 0.116f, 0.46f},
        {"teVelocity", of (page.velocity.editor), 0.018f, 0.524f, 0.97f, 0.074f},
        {"Octave title", of (page.octave.title), -0.015f, 0.3f, 1.0f, 0.06f},
        {"Fader 1", captionOn ("Fader 1", false), 0.174f, 0.438f, 0.027f, 0.03f},
        {"Fader 8 Touch", captionOn ("Fader 8 Touch", false), 0.794f, 0.547f, 0.027f, 0.03f},
        {"VPot 3 Rotate", captionOn ("VPot 3 Rotate", false), 0.3495f, 0.195f, 0.033f, 0.02f},
        {"Jog Wheel Rotate", captionOn ("Jog Wheel Rotate", false), 0.902f, 0.6095f, 0.033f, 0.02f},
        {"Channel key", captionOn ("Channel", false), 0.9195f, 0.502f, 0.033f, 0.045f},
        {"F 2", captionOn ("F 2", false), 0.252f, 0.042f, 0.051f, 0.035f},
        {"compact Fader 1", captionOn ("Fader 1", true), 0.084f, 0.43f, 0.035f, 0.035f},
        {"compact Sel 8", captionOn ("Sel 8", true), 0.87f, 0.854f, 0.04f, 0.045f},
    };
    for (const auto size : {juce::Point<int> (1050, 500), juce::Point<int> (1920, 900)})
    {
        page.setSize (size.x, size.y);
        for (auto& p : places)
        {
            auto& c = p.component();
            // Fractions are of the parent's own bounds, not the page's, so a field inside a panel
            // is measured against the panel.
            const auto parent = c.getParentComponent()->getLocalBounds().toFloat();
            const auto b = c.getBounds().toFloat();
            // Each edge may be off by one pixel for rounding: a child with x fraction 0.0703 in a
            // 1050-wide parent must start within 1 of 73.8.
            EXPECT_NEAR (b.getX(), p.x * parent.getWidth(), 1.0f) << p.what << " at " << size.x;
            EXPECT_NEAR (b.getY(), p.y * parent.getHeight(), 1.0f) << p.what << " at " << size.x;
            EXPECT_NEAR (b.getWidth(), p.w * parent.getWidth(), 1.0f) << p.what << " at " << size.x;
            EXPECT_NEAR (b.getHeight(), p.h * parent.getHeight(), 1.0f) << p.what << " at " << size.x;
        }
    }
}

// A caption follows the field as typed: leading zeros stay, an empty field leaves the bare prefix,
// and a field without a caption leaves it as it was.
TEST_F (IbisPage, CaptionsShowTheNumberAsTyped)
{
    using Field = IbisSeries_MainControl::NumberField IbisSeries_MainControl::*;
    // field points at one of the page's number fields; when byte is at least 0, value is what that
    // block index must hold after typing.
    struct Case
    {
        const char* id;
        int mode; // 0: as it starts
        Field field;
        const char* typed;
        const char* caption;
        int byte, value; // -1: the byte is not looked at here
    };
    // Leading zeros stay in the caption but not in the byte: "007" shows as typed and stores 7. An
    // empty Control Change field stores 0, while an empty Program Change field on Mute 2 captions
    // as 1.
    const Case cases[] = {
        {"Fader 1", 0, &IbisSeries_MainControl::faderCC, "007", "CC#\n007", 0, 7},
        {"VPot 3 Rotate", 0, &IbisSeries_MainControl::knobCC, "0012", "CC#0012", 40, 12},
        {"F 2", 0, &IbisSeries_MainControl::controlChange, "", "CC#", 75, 0},
        {"Sel 1", 2, &IbisSeries_MainControl::controlChange, "09", "CC#\n09", 261, 9},
        {"F 3", 3, &IbisSeries_MainControl::programChange, "05", "PC#05", -1, 0},
        {"Mute 2", 3, &IbisSeries_MainControl::programChange, "", "PC#\n1", -1, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.id);
        click (c.id);
        if (c.mode != 0)
            choose (page.mode.box, c.mode);
        // Types into the chosen field through the member pointer.
        type (page.*c.field, c.typed);
        EXPECT_EQ (caption (c.id).getText(), juce::String (c.caption));
        if (c.byte >= 0)
        {
            EXPECT_EQ (page.block.get (c.byte), c.value);
        }
    }

    // Fields without a caption leave the typed one, and so does the channel of a fader.
    click ("F 2");
    type (page.controlChange, "040");
    type (page.onValue, "5");
    EXPECT_EQ (caption ("F 2").getText(), "CC#040");
    // Fader 1 still carries "007" from the first case, since this test never resets the page; its
    // maximum and channel edits leave that caption.
    click ("Fader 1");
    type (page.faderMax, "100");
    choose (page.faderChannel.box, 3);
    EXPECT_EQ (caption ("Fader 1").getText(), "CC#\n007");
}

// The two marked keys are never shown: English reads the plain words, Chinese the translation.
TEST_F (IbisPage, MarkedTitlesReadAsWords)
{
    // Gathers the type title and the three channel titles.
    auto titles = [this]
    {
        return juce::StringArray{page.type.title.getText(), page.channel.title.getText(),
                                 page.faderChannel.title.getText(), page.knobChannel.title.getText()};
    };
    // With no translation installed the titles read as plain words, with no marked key shown.
    EXPECT_EQ (titles(), (juce::StringArray{"Type", "Channel", "Channel", "Channel"}));

    // Installs translations for the keys Type1 and Channel1 only, so the titles change only if the
    // page looks them up by those keys.
    juce::LocalisedStrings::setCurrentMappings (new juce::LocalisedStrings (
        juce::String::fromUTF8 ("language: Chinese\n\"Type1\" = \"\xe7\xb1\xbb\xe5\x9e\x8b\"\n"
                                "\"Channel1\" = \"\xe9\x80\x9a\xe9\x81\x93\"\n"),
        false));
    context.language = juce::File ("/opt/korvalis/translate.zelt");
    // The titles are read again through refreshTexts once the context names a language file.
    page.refreshTexts();
    const auto type = juce::String::fromUTF8 ("\xe7\xb1\xbb\xe5\x9e\x8b"),
               channel = juce::String::fromUTF8 ("\xe9\x80\x9a\xe9\x81\x93");
    EXPECT_EQ (titles(), (juce::StringArray{type, channel, channel, channel}));
    // Removes the mappings so later tests see untranslated text.
    juce::LocalisedStrings::setCurrentMappings (nullptr);
}

// Every choice box's list highlights its item in grey with near-white text.
TEST_F (IbisPage, ChoiceBoxMenusHighlightInGrey)
{
    for (auto* box : {&page.combGlobalChannel, &page.mode.box, &page.note.box, &page.octave.box, &page.type.box,
                      &page.channel.box, &page.faderChannel.box, &page.knobChannel.box})
    {
        // A cleared, transparent image the size of one menu item.
        juce::Image image (juce::Image::ARGB, 240, 24, true);
        {
            juce::Graphics g (image);
            // Draws an active, highlighted item that is not a separator, not ticked and has no
            // submenu, using each box's own look and feel.
            box->getLookAndFeel().drawPopupMenuItem (g, {0, 0, 240, 24}, false, true, true, false, false, "WWWWWWWW",
                                                     {}, nullptr, nullptr);
        }
        // Near the right edge, past the text, only the highlight colour is drawn.
        EXPECT_EQ (image.getPixelAt (215, 12), juce::Colour (0xff616161)) << box->getName();
        bool whiteText = false;
        // Somewhere in the first 200 columns of the middle row a pixel must be exactly the text
        // colour.
        for (int x = 0; x < 200 && !whiteText; ++x)
            whiteText = image.getPixelAt (x, 12) == juce::Colour (0xfffffefe);
        EXPECT_TRUE (whiteText) << box->getName();
    }
}

// Each caption is as large as its chip lets it be, two-line ones included, and still whole.
TEST_F (IbisPage, CaptionsFillTheirChips)
{
    for (const auto size : {juce::Point<int> (1050, 500), juce::Point<int> (1920, 900)})
    {
        page.setSize (size.x, size.y);
        for (auto* id : {"Fader 1", "Fader 1 Touch", "VPot 1 Rotate", "Solo 1", "F 1", "Track", "Jog Wheel Rotate"})
        {
            auto& label = caption (id);
            // Two-line captions, such as a fader's prefix and number, are split at the line break
            // and measured line by line.
            const auto lines = juce::StringArray::fromLines (label.getText());
            const auto font = label.getFont();
            // One line is sized as a note with a sharp would be, so the notes of a row show one size.
            float widest = lines.size() > 1 ? 0.0f : font.getStringWidthFloat ("A#4");
            for (auto& line : lines)
                widest = juce::jmax (widest, font.getStringWidthFloat (line));
            const auto w = (float)label.getWidth(), h = (float)label.getHeight();
            // Total height of all lines at the label's font.
            const auto high = font.getHeight() * (float)lines.size();
            EXPECT_LE (high, h) << id << " at " << size.x;
            // 0.85 of the widest line must fit, so text may run up to about 18% wider than the
            // label.
            EXPECT_LE (widest * 0.85f, w) << id << " at " << size.x;
            // Large enough means the lines fill at least 90% of the height, or width is the limit
            // with 0.85 of the text covering at least 75% of the label; in a 40 x 20 label a
            // 16-pixel single line passes only if 0.85 of its width reaches 30.
            EXPECT_TRUE (high >= 0.9f * h || widest * 0.85f >= 0.75f * w)
                << id << " at " << size.x << ": " << font.getHeight() << " px in " << w << " x " << h;
        }
    }
}

TEST_F (IbisPage, PicturesAreDrawnAtTheirSizesOnlyOnceShown)
{
    // Never sized or shown, so it has drawn no picture yet.
    IbisSeries_MainControl hidden{context};
    EXPECT_FALSE (hidden.fullModelPicture.getImage().isValid());
    // Which picture shows, by its own size; it is drawn at the size it is shown.
    const auto drawnFrom = [] (const juce::ImageComponent& c)
    {
        // The image must match the component's own bounds, so it was drawn at the shown size.
        EXPECT_EQ (c.getImage().getBounds(), c.getLocalBounds());
        // The image's name leads back to its source picture, whose pixel size tells which picture
        // was used.
        return Pictures::sizeOf (Pictures::nameOf (c.getImage()));
    };
    EXPECT_EQ (drawnFrom (page.fullModelPicture), juce::Point<int> (1210, 843));
    EXPECT_EQ (drawnFrom (page.compactModelPicture), juce::Point<int> (1009, 893));
    const auto& groups = page.fullGroups;
    EXPECT_EQ (drawnFrom (groups[group ("F 1")]->hoverPicture), juce::Point<int> (97, 45));
    EXPECT_EQ (drawnFrom (groups[group ("F 1")]->selectionPicture), juce::Point<int> (99, 47));
    EXPECT_EQ (drawnFrom (groups[group ("Jog Wheel Switch")]->selectionPicture), juce::Point<int> (255, 249));
    EXPECT_EQ (drawnFrom (groups[group ("Fader 3")]->hoverPicture), juce::Point<int> (141, 205));
}

// An edit captions and selects on the model picture shown; the hidden picture keeps what it showed
// until a refresh, which writes the captions of both.
TEST_F (IbisPage, EditsTouchOnlyThePictureShown)
{
    using Ids = std::set<juce::String>;
    // The same control has one caption on each picture; both are held across the switches below.
    auto& fullF3 = *page.captionOf ("F 3", false);
    auto& compactF3 = *page.captionOf ("F 3", true);

    page.setModelCode ("WBJ08");
    // A real pointer click on the full picture's caption selects F 3.
    pointerClick (fullF3);
    EXPECT_EQ (page.controlNameLabel.getText(), "F 3");
    type (page.controlChange, "55");
    EXPECT_EQ (fullF3.getText(), "CC#55");
    // The compact caption keeps the text it had.
    EXPECT_EQ (compactF3.getText(), "CC#45");
    choose (page.mode.box, 3); // the caption follows the mode
    EXPECT_TRUE (fullF3.getText().startsWith ("PC#"));
    EXPECT_EQ (compactF3.getText(), "CC#45");
    EXPECT_EQ (selectedOn (false), Ids{"F 3"});
    EXPECT_EQ (selectedOn (true), Ids{"F 1"}); // as the page started

    // Refreshing rewrites the captions on both pictures, so they agree again.
    page.refreshPageFromData();
    EXPECT_EQ (compactF3.getText(), fullF3.getText());
    const auto refreshed = fullF3.getText();

    // The other way round, on the compact picture.
    page.setModelCode ("WBJ09");
    pointerClick (compactF3);
    choose (page.mode.box, 2);
    type (page.controlChange, "60");
    EXPECT_EQ (compactF3.getText(), "CC#60");
    // The full caption keeps the text from the refresh.
    EXPECT_EQ (fullF3.getText(), refreshed);
    EXPECT_EQ (selectedOn (true), Ids{"F 3"});
    // The full picture's selection, F 3 since the first half, is left as it was.
    EXPECT_EQ (selectedOn (false), Ids{"F 3"});

    // A control the compact picture lacks selects nothing there and leaves the editor as it is.
    page.selectControl ("Jog Wheel Rotate");
    // Settles any deferred work before checking that nothing changed.
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_EQ (page.controlNameLabel.getText(), "F 3");
    EXPECT_TRUE (page.buttonEditorPanel.isVisible());
    EXPECT_EQ (page.controlChange.getText(), "60");
    EXPECT_EQ (selectedOn (true), Ids{"F 3"});
    EXPECT_EQ (selectedOn (false), Ids{"F 3"});
}

// After a picture switch and a Read the editor shows what the block holds, and the picture that came
// into view shows the block's captions and the selection. A control that picture lacks still shows its
// record but cannot be edited: neither its step buttons under the pointer nor a change of its boxes
// writes anything.
TEST_F (IbisPage, EditorShowsTheBlockAfterASwitchAndARead)
{
    using Ids = std::set<juce::String>;
    struct Case
    {
        const char* id;
        const char *from, *to;
        IbisSeries_MainControl::NumberField* field; // the control's number
        juce::ComboBox* box;                        // and its channel
        std::map<int, int> read;                    // what a Read brings into the block
        const char *number, *channel;               // the editor after the Read
        bool editable;
    };
    // The Jog Wheel controls end on WBJ09, the compact picture, and cannot be edited there; Cycle
    // stays on WBJ08.
    const Case cases[] = {
        {"Jog Wheel Switch",
         "WBJ08",
         "WBJ09",
         &page.controlChange,
         &page.channel.box,
         {{519, 99}, {523, 9}},
         "99",
         "9",
         false},
        {"Jog Wheel Rotate",
         "WBJ08",
         "WBJ09",
         &page.knobCC,
         &page.knobChannel.box,
         {{64, 20}, {67, 5}},
         "20",
         "5",
         false},
        {"F 3", "WBJ08", "WBJ09", &page.controlChange, &page.channel.box, {{81, 55}, {85, 2}}, "55", "2", true},
        {"Fader 2", "WBJ09", "WBJ08", &page.faderCC, &page.faderChannel.box, {{4, 70}, {7, 1}}, "70", "1", true},
        {"Cycle", "WBJ08", "WBJ08", &page.controlChange, &page.channel.box, {{525, 60}, {529, 16}}, "60", "16", true},
    };
    // Put on the desktop once for all cases, so pointer clicks reach captions and step buttons.
    addToDesktopOffScreen (page);
    for (auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " from " + c.from + " to " + c.to);
        // Each case starts from a new page's block and the case's starting picture.
        IbisSeries_MainControl fresh{context};
        page.block = fresh.block;
        page.setModelCode (c.from);
        page.refreshPageFromData();
        EXPECT_TRUE (pumpUntilIdle());

        // Among these codes only WBJ09 shows the compact picture.
        const bool compact = juce::String (c.to) == "WBJ09";
        // Clicks the control's caption on the picture then shown.
        pointerClick (*page.captionOf (c.id, !page.fullModelPicture.isVisible()));
        type (*c.field, "77");
        choose (*c.box, 4); // channel 3

        page.setModelCode (c.to);
        EXPECT_TRUE (pumpUntilIdle());
        // Every control with a caption on the picture now shown must caption as the block says,
        // edits made on the other picture included.
        for (auto& control : all())
        {
            if (auto* label = page.captionOf (control.id, compact))
            {
                EXPECT_EQ (label->getText(), IbisControls::caption (page.block, control)) << control.id;
            }
        }
        // The selection mark appears on the new picture only for a control that can be edited
        // there.
        EXPECT_EQ (selectedOn (compact), c.editable ? Ids{c.id} : Ids{});

        // Bytes are written straight into the block and the page refreshed, as a Read would leave
        // them.
        for (auto [index, value] : c.read)
            page.block.set (index, value);
        page.refreshPageFromData();
        EXPECT_TRUE (pumpUntilIdle());
        EXPECT_EQ (page.controlNameLabel.getText(), juce::String (c.id));
        EXPECT_EQ (c.field->getText(), juce::String (c.number));
        EXPECT_EQ (c.box->getText(), juce::String (c.channel));
        // The channel box is enabled exactly when the control can be edited.
        EXPECT_EQ (c.box->isEnabled(), c.editable);

        const auto before = page.block;
        // A pointer click on the up button and a box change must both write nothing for a control
        // that cannot be edited.
        pointerClick (c.field->up);
        choose (*c.box, 2);
        EXPECT_EQ (changedSince (before).empty(), !c.editable);
        if (!c.editable)
        {
            // The number also stays as the Read set it.
            EXPECT_EQ (c.field->getText(), juce::String (c.number));
        }
    }
}

// The selected control's name ends inside the editor panel, at its design font wherever it fits there
// and not much smaller where it does not.
TEST_F (IbisPage, ControlNameStaysInsideItsPanel)
{
    addToDesktopOffScreen (page);
    for (const auto size : {juce::Point<int> (1050, 500), juce::Point<int> (1920, 900)})
    {
        page.setSize (size.x, size.y);
        // The design height is 25 plus the label step for this width.
        const auto design = 25.0f + (float)fontStepsForWidth (size.x).label;
        for (auto* id : {"F 1", "Sel 8", "VPot 8 Rotate", "Fader 8 Touch", "Jog Wheel Rotate", "Jog Wheel Switch"})
        {
            SCOPED_TRACE (juce::String (id) + " at " + juce::String (size.x));
            pointerClick (caption (id));
            auto& label = page.controlNameLabel;
            ASSERT_EQ (label.getText(), juce::String (id));
            const auto font = label.getFont();
            // Text starts after the label's left border.
            const auto left = (float)(label.getX() + label.getBorderSize().getLeft());
            // Room runs from there to the editor panel's right edge.
            const auto room = (float)page.buttonEditorPanel.getRight() - left;
            const auto width = font.getStringWidthFloat (label.getText());
            EXPECT_LE (left + width, (float)page.buttonEditorPanel.getRight());
            EXPECT_LE (font.getHeight(), design + 0.001f);
            // When the name at design height would use at most 90% of the room, the font must stay
            // at design height; otherwise it may shrink only so far that the name still fills at
            // least 90% of the room.
            if (font.withHeight (design).getStringWidthFloat (label.getText()) <= 0.9f * room)
            {
                EXPECT_FLOAT_EQ (font.getHeight(), design);
            }
            else
            {
                EXPECT_GE (width, 0.9f * room);
            }
        }
    }
}
