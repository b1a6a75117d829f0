/*
 * Tests the WrenA main control page twice through a bool parameter: true sets the region to "CN",
 * writes a translation file and picks one language path, false sets "US" and picks another. The
 * fixture points AppPaths at a temporary program folder and builds a 1050×725 page from a
 * SimplePageContext. On teardown it resets the region, the program folder and the localised string
 * mappings. Tests drive the page through its block, switch buttons, step buttons, sliders and
 * hand-built mouse events. They call pumpUntilIdle so queued updates land before checking texts,
 * visibility, highlights, bounds and fonts through accessors such as rows(), switchButton() and
 * rangeLabel().
 */
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

#include <functional>

namespace
{
using Section = WrenA_MainControl::Section;
using Switch = WrenA_MainControl::Switch;
using Panel = WrenA_MainControl::Panel;

// GetParam() is true for the Chinese run and false for the other. Every test reads it to choose
// expected texts, picture sizes and caption positions.
class WrenAPage : public ::testing::TestWithParam<bool>
{
protected:
    // The region, the program folder and the translation file are all set before make_unique
    // builds the page, so whatever the constructor reads from them is already in place.
    WrenAPage()
    {
        Region::setForTesting (GetParam() ? "CN" : "US");
        AppPaths::setProgramFolderForTesting (programFolder.folder);
        // Only the true run writes translate.zelt into the temporary program folder. The file
        // holds a language header, a country list and one quoted key/value mapping.
        if (GetParam())
            programFolder.folder.getChildFile ("translate.zelt")
                .replaceWithText (juce::String::fromUTF8 ("language: Chinese\ncountries: cn\n"
                                                          "\"Channe1\" = \"\xe9\x80\x9a\xe9\x81\x93\"\n"));
        // The language path is chosen per run and reaches the page through the context passed to
        // its constructor on the next line.
        context.language = juce::File (GetParam() ? "/opt/korvalis/translate.zelt" : "/opt/korvalis/translate_ES.zelt");
        page = std::make_unique<WrenA_MainControl> (context);
        // 1050×725 is the base size that the layout, font and position tests measure from; tests
        // that resize start from here.
        page->setSize (1050, 725);
    }
    ~WrenAPage() override
    {
        // The page is destroyed before the global overrides are reset. Each override is then
        // cleared so the next parameterised run starts without them.
        page.reset();
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
        // Passing nullptr drops any translation mappings loaded during the run.
        juce::LocalisedStrings::setCurrentMappings (nullptr);
    }

    // Shorthand for the text of a row's value label in a section.
    juce::String text (Section s, int row) { return page->rows (s).values[row]->getText(); }
    // A row counts as shown when its slider is visible; the tests use this for rows the page hides
    // or reveals by mode.
    bool shown (Section s, int row) { return page->rows (s).sliders[row]->isVisible(); }

    // Declared before context and page, so it is destroyed after them and outlasts the page.
    TempFolder programFolder;
    SimplePageContext context;
    std::unique_ptr<WrenA_MainControl> page;
};
} // namespace

// A new page shows what its block holds: what Send would send is what the user sees.
TEST_P (WrenAPage, ANewPageShowsItsBlock)
{
    using namespace WrenARows;
    // The reference block comes from the same writeStart the page should start from, so the
    // equality below covers every byte, not just the rows sampled after it.
    WrenABlock start;
    WrenALogic::writeStart (start);
    EXPECT_EQ (page->block, start);
    // Start texts as the labels format them: a bare number, the word Omni, and a note name with
    // octave.
    EXPECT_EQ (text (Section::keyboard, keyboardChannelRow), "1");
    EXPECT_EQ (text (Section::controller, inputChannelRow), "Omni");
    EXPECT_EQ (text (Section::arp, tempoRow), "32");
    EXPECT_EQ (text (Section::arp, swingRow), "51");
    EXPECT_EQ (text (Section::cv, octaveRow), "-1");
    EXPECT_EQ (text (Section::pad, padNumberRow), "C#-1");
    EXPECT_EQ (page->curveButton().getButtonText(), "Linear");
    // Each entry pairs a section row with the texts expected on its low and high range labels;
    // rangeLabel's third argument picks the high end when true.
    struct Ends
    {
        Section section;
        int row;
        const char *low, *high;
    };
    const Ends ends[] = {{Section::cv, noteRow, "c", "8"},
                         {Section::cv, octaveRow, "-2", "8"},
                         {Section::cv, bendRangeRow, "1", "24"},
                         {Section::controller, inputChannelRow, "Omni", "16"}};
    for (const auto& e : ends)
    {
        EXPECT_EQ (page->rangeLabel (e.section, e.row, false).getText(), e.low) << e.row;
        EXPECT_EQ (page->rangeLabel (e.section, e.row, true).getText(), e.high) << e.row;
    }
    // All three transports start showing their command row, with the number row and the type
    // switch hidden.
    for (int t = 0; t < 3; ++t)
    {
        EXPECT_TRUE (shown (Section::transport, transportRow (t, transportCommand)));
        EXPECT_FALSE (shown (Section::transport, transportRow (t, transportNumber)));
        EXPECT_FALSE (page->switchButton (WrenALogic::transportType (t)).isVisible());
    }
    // The touch section starts with its mod number row shown and its pitch number row hidden.
    EXPECT_TRUE (shown (Section::touch, touchModNumber));
    EXPECT_FALSE (shown (Section::touch, touchPitchNumber));
    // No panel starts highlighted; each index below panelCount is cast to Panel.
    for (int p = 0; p < WrenAPictures::panelCount; ++p)
        EXPECT_FALSE (page->isHighlighted ((Panel)p));

    // The section pictures in the page's language, told apart by their own sizes.
    const auto touch = Pictures::sizeOf (Pictures::nameOf (page->sectionImage (Panel::touch, false)));
    // The touch picture's size differs between runs (1538×375 against 1404×369), which tells the
    // language-specific image apart.
    EXPECT_EQ (touch.x, GetParam() ? 1538 : 1404);
    EXPECT_EQ (touch.y, GetParam() ? 375 : 369);
    // In the true run the caption shows the translated text; otherwise it shows the untranslated
    // Channel.
    EXPECT_EQ (page->rows (Section::keyboard).captions[keyboardChannelRow]->getText(),
               GetParam() ? juce::String::fromUTF8 ("\xe9\x80\x9a\xe9\x81\x93") : juce::String ("Channel"));
}

// Two refreshes before the message loop runs leave what one leaves: switches take their state
// directly, so no queued click can turn one twice.
TEST_P (WrenAPage, RefreshingTwiceIsRefreshingOnce)
{
    // This is a start block with seven bytes overwritten. Together they turn play mode on and show
    // the first transport's number row and the touch pitch row, as the last checks of this test
    // confirm.
    WrenABlock dump;
    WrenALogic::writeStart (dump);
    for (auto [i, v] :
         std::vector<std::pair<int, int>>{{77, 0}, {84, 1}, {89, 1}, {104, 0}, {107, 1}, {108, 0}, {12, 0}})
        dump.set (i, v);

    // First pass: one refresh, then a full pump. The resulting block and every switch state become
    // the baseline.
    page->block = dump;
    page->refreshPageFromData();
    pumpUntilIdle();
    const auto once = page->block;
    // Value-initialised, one entry per switch index below switchCount.
    std::array<bool, WrenALogic::switchCount> onceStates{};
    for (int i = 0; i < WrenALogic::switchCount; ++i)
        onceStates[(size_t)i] = page->switchButton ((Switch)i).getToggleState();

    // Second pass: start from the same dump but refresh twice before pumping. A click queued by
    // each refresh would toggle some switch away from the baseline.
    page->block = dump;
    page->refreshPageFromData();
    page->refreshPageFromData();
    pumpUntilIdle();
    EXPECT_EQ (page->block, once);
    // The block also still equals the dump, so refreshing writes nothing back into it.
    EXPECT_EQ (page->block, dump);
    for (int i = 0; i < WrenALogic::switchCount; ++i)
        EXPECT_EQ (page->switchButton ((Switch)i).getToggleState(), onceStates[(size_t)i]) << "switch " << i;
    EXPECT_TRUE (page->switchButton (Switch::playMode).getToggleState());
    EXPECT_TRUE (shown (Section::transport, WrenARows::transportRow (0, WrenARows::transportNumber)));
    EXPECT_TRUE (shown (Section::touch, WrenARows::touchPitchNumber));
}

// Row buttons that share a look step their own row; a value change selects its section.
TEST_P (WrenAPage, StepButtonsAndSwitchesEditTheirOwnRow)
{
    using namespace WrenARows;
    // This snapshot shows that the step button leaves other bytes alone.
    const auto before = page->block;
    // One click of add button 4 steps byte 7 to 2, leaves byte 3 at its start value, and
    // highlights the knob panel.
    page->rows (Section::knob).addButtons[4]->triggerClick(); // K3's number
    pumpUntilIdle();
    EXPECT_EQ (page->block.get (7), 2);
    EXPECT_EQ (page->block.get (3), before.get (3));
    EXPECT_TRUE (page->isHighlighted (Panel::knob));

    // The bank switch chooses the upper bank's first pad, whose note the pad rows then edit.
    page->block.set (21, 64);
    // sendNotificationSync runs the slider's listener at once. The bank switch then moves the
    // selection to PAD9 with range 9 to 16. The value 64 written to byte 21 just before shows as
    // the note E4.
    page->rows (Section::pad).sliders[padSelectorRow]->setValue (3, juce::sendNotificationSync);
    page->switchButton (Switch::padBank).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (text (Section::pad, padSelectorRow), "PAD9");
    EXPECT_EQ (page->rangeLabel (Section::pad, padSelectorRow, false).getText(), "9");
    EXPECT_EQ (page->rangeLabel (Section::pad, padSelectorRow, true).getText(), "16");
    EXPECT_EQ (text (Section::pad, padNumberRow), "E4");

    // Controller mode: the same pad's record; the third switch is its button type.
    page->switchButton (Switch::padType).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page->rows (Section::pad).captions[padNumberRow]->getText(), "CC Number");
    page->switchButton (Switch::padThird).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page->block.get (31 + 3 * 8), 1);
    EXPECT_EQ (page->block.get (12), before.get (12));

    // STOP to CC shows its number and channel and hides its command.
    page->switchButton (Switch::stopMode).triggerClick();
    pumpUntilIdle();
    EXPECT_EQ (page->block.get (81), 0);
    EXPECT_TRUE (shown (Section::transport, transportRow (1, transportNumber)));
    EXPECT_FALSE (shown (Section::transport, transportRow (1, transportCommand)));
    EXPECT_TRUE (page->switchButton (WrenALogic::transportType (1)).isVisible());
}

// Every TEST_P of the suite runs once with false and once with true, under the Languages prefix.
INSTANTIATE_TEST_SUITE_P (Languages, WrenAPage, ::testing::Values (false, true));

// A press anywhere on a section's widgets selects it; the sections with a glow over the device picture
// light theirs, the CV and controller sections leave the one lit.
TEST_P (WrenAPage, PressingAWidgetSelectsItsSection)
{
    // connectFrameGlows receives a lookup that returns knobGlow or padGlow for their two names and
    // an empty array for any other name. Sections with no match therefore have no glow to light.
    juce::Component knobGlow, padGlow;
    page->connectFrameGlows (
        [&] (const juce::String& name)
        {
            juce::Array<juce::Component*> found;
            if (name == "WrenA_Knobs100")
                found.add (&knobGlow);
            if (name == "WrenA_Pad100")
                found.add (&padGlow);
            return found;
        });
    // Calls the page's mouseDown directly with an event at (1, 1) whose event and originator
    // component are c, so the page picks the section from c.
    auto press = [this] (juce::Component& c)
    {
        const auto now = juce::Time::getCurrentTime();
        page->mouseDown (juce::MouseEvent (juce::Desktop::getInstance().getMainMouseSource(), {1.0f, 1.0f}, {}, 0.0f,
                                           0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, {1.0f, 1.0f}, now, 1, false));
    };

    press (*page->rows (Section::knob).captions[3]);
    EXPECT_TRUE (page->isHighlighted (Panel::knob));
    EXPECT_TRUE (knobGlow.isVisible());
    EXPECT_FALSE (padGlow.isVisible());

    // The off label of the pad bank switch belongs to the pad section.
    press (page->switchOffLabel (Switch::padBank));
    EXPECT_TRUE (page->isHighlighted (Panel::pad));
    EXPECT_FALSE (page->isHighlighted (Panel::knob));
    EXPECT_TRUE (padGlow.isVisible());
    EXPECT_FALSE (knobGlow.isVisible());

    // CV takes the highlight but has no glow of its own, so the pad glow stays lit.
    press (*page->rows (Section::cv).values[WrenARows::noteRow]);
    EXPECT_TRUE (page->isHighlighted (Panel::cv));
    EXPECT_FALSE (page->isHighlighted (Panel::pad));
    EXPECT_TRUE (padGlow.isVisible());

    // The clock source belongs to the arpeggiator.
    press (page->switchButton (Switch::clockSource));
    EXPECT_TRUE (page->isHighlighted (Panel::arp));

    // The empty strips along the left edge and between the rows of sections lie in front of all and
    // select the keyboard.
    for (int i = 0; i < 4; ++i)
    {
        auto& strip = page->stripLabel (i);
        // Selecting the arpeggiator first gives each strip press a highlight to move away from.
        press (page->switchButton (Switch::clockSource));
        ASSERT_TRUE (strip.isVisible());
        // The strips are the last four children in order. In JUCE, later children lie in front, so
        // the strips take presses over anything beneath them.
        EXPECT_EQ (page->getIndexOfChildComponent (&strip), page->getNumChildComponents() - 4 + i);
        EXPECT_TRUE (strip.getText().isEmpty());
        press (strip);
        EXPECT_TRUE (page->isHighlighted (Panel::keyboard)) << i;
        EXPECT_FALSE (page->isHighlighted (Panel::arp)) << i;
    }
    // Strip places are fractions (x, y, width, height) of the page, scaled by its size and
    // rounded. For example, the first strip's x at 1050 wide is 0.002 × 1050 = 2.1, which rounds
    // to 2.
    const auto pageArea = page->getLocalBounds().toFloat();
    const juce::Rectangle<float> stripPlaces[] = {{0.002f, 0.0251f, 0.0169f, 0.966f},
                                                  {0.017f, 0.2351f, 0.966f, 0.0169f},
                                                  {0.017f, 0.5401f, 0.966f, 0.0169f},
                                                  {0.017f, 0.7471f, 0.966f, 0.019f}};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ (page->stripLabel (i).getBounds(),
                   stripPlaces[i]
                       .transformedBy (juce::AffineTransform::scale (pageArea.getWidth(), pageArea.getHeight()))
                       .toNearestInt())
            << i;
    // Selecting by outline name succeeds for a section outline the page knows and returns false
    // for a name it does not.
    EXPECT_TRUE (page->selectSectionByOutline ("WrenA_TouchLine"));
    EXPECT_TRUE (page->isSectionSelected ("WrenA_TouchLine"));
    EXPECT_FALSE (page->selectSectionByOutline ("KeyboardLine"));
}

// The wheel over a value label steps it once, however many listeners hear the turn.
TEST_P (WrenAPage, TheWheelStepsAValueOnce)
{
    // The tempo label starts at 32, as the first test checks.
    auto& label = *page->rows (Section::arp).values[WrenARows::tempoRow];
    juce::MouseWheelDetails up{};
    // deltaY 0.2 is one upward turn. From 32, one step gives 33; a step per listener would give
    // 34.
    up.deltaY = 0.2f;
    const auto now = juce::Time::getCurrentTime();
    juce::MouseEvent e (juce::Desktop::getInstance().getMainMouseSource(), {2.0f, 2.0f}, {}, 0.0f, 0.0f, 0.0f, 0.0f,
                        0.0f, &label, &label, now, {2.0f, 2.0f}, now, 1, false);
    label.mouseWheelMove (e, up); // the label hands the turn to the page as its parent
    page->mouseWheelMove (e, up); // and the page hears it as the label's listener
    // Byte 98 and the label agree at 33 after both calls.
    EXPECT_EQ (page->block.get (98), 33);
    EXPECT_EQ (label.getText(), "33");
}

namespace
{
// Returns the first direct child Label whose text equals text exactly, or nullptr. Labels nested
// below the page's own children are not searched.
juce::Label* labelReading (juce::Component& page, const juce::String& text)
{
    for (auto* c : page.getChildren())
        if (auto* l = dynamic_cast<juce::Label*> (c); l != nullptr && l->getText() == text)
            return l;
    return nullptr;
}
} // namespace

// A sample of every kind of place, in fractions of the page: the value cells within the few thousandths
// their layout may stray, all else to the pixel.
TEST_P (WrenAPage, ChildrenLieAtTheirFractionsOfThePage)
{
    using namespace WrenARows;
    // Each place holds a component and its expected bounds as page fractions (x, y, width,
    // height). Leeway is a fraction of the page width for x edges and of the height for y edges.
    struct Place
    {
        const char* what;
        const juce::Component* component;
        juce::Rectangle<double> bounds;
        double leeway; // of the page's width or height
    };
    auto& keyboard = page->rows (Section::keyboard);
    auto& knob = page->rows (Section::knob);
    auto& pad = page->rows (Section::pad);
    auto& arp = page->rows (Section::arp);
    auto& cv = page->rows (Section::cv);
    auto& controller = page->rows (Section::controller);
    // The cv picture's width is written as its right edge 0.7047 minus its left edge 0.019. The
    // labelReading entries may be null, which the loop asserts before use.
    const Place places[] = {
        {"knob picture", &page->sectionPicture (Panel::knob), {0.288, 0.0137, 0.695, 0.2256}, 0.0},
        {"cv picture", &page->sectionPicture (Panel::cv), {0.019, 0.7586, 0.7047 - 0.019, 0.2206}, 0.0},
        {"keyboard channel knob", keyboard.sliders[keyboardChannelRow], {0.0628, 0.093, 0.0923, 0.1252}, 0.005},
        {"keyboard channel value", keyboard.values[keyboardChannelRow], {0.0856, 0.1215, 0.047, 0.0675}, 0.005},
        {"K3 channel knob", knob.sliders[5], {0.7208, 0.073, 0.0823, 0.1252}, 0.005},
        {"K3 channel value", knob.values[5], {0.7407, 0.1046, 0.042, 0.06}, 0.005},
        {"K3 channel add", knob.addButtons[5], {0.7863, 0.1875, 0.0142, 0.0258}, 0.005},
        {"pad channel minimum",
         &page->rangeLabel (Section::pad, padChannelRow, false),
         {0.2997, 0.4335, 0.019, 0.0172},
         0.005},
        {"pad note caption", pad.captions[padNumberRow], {0.1857, 0.4445, 0.0476, 0.0258}, 0.005},
        {"tempo maximum", &page->rangeLabel (Section::arp, tempoRow, true), {0.9253, 0.6835, 0.035, 0.0172}, 0.005},
        {"tempo delete", arp.delButtons[tempoRow], {0.8934, 0.6945, 0.0142, 0.0258}, 0.005},
        {"bend caption", cv.captions[bendRangeRow], {0.0487, 0.9245, 0.07, 0.0258}, 0.0},
        {"bend maximum", &page->rangeLabel (Section::cv, bendRangeRow, true), {0.0863, 0.9135, 0.019, 0.0172}, 0.0},
        {"priority value", cv.values[priorityRow], {0.1673, 0.8385, 0.047, 0.0675}, 0.0},
        {"0 V note caption", cv.captions[noteRow], {0.2967, 0.9345, 0.07, 0.0258}, 0.0},
        {"0 V octave add", cv.addButtons[octaveRow], {0.407, 0.9135, 0.0142, 0.0258}, 0.0},
        {"source delete", cv.delButtons[sourceRow], {0.598, 0.9245, 0.0142, 0.0258}, 0.0},
        {"shutdown caption", controller.captions[shutdownRow], {0.7507, 0.9475, 0.07, 0.0258}, 0.0},
        {"input channel value", controller.values[inputChannelRow], {0.8816, 0.8595, 0.047, 0.0675}, 0.0},
        {"input channel add", controller.addButtons[inputChannelRow], {0.939, 0.9475, 0.0142, 0.0258}, 0.0},
        {"pad type switch", &page->switchButton (Switch::padType), {0.1859, 0.2881, 0.0552, 0.0445}, 0.0},
        {"pad type caption", &page->switchCaption (Switch::padType), {0.1659, 0.2712, 0.0952, 0.0206}, 0.0},
        {"record type off", &page->switchOffLabel (Switch::recordType), {0.7938, 0.5065, 0.0571, 0.0206}, 0.0},
        {"MIDI thru off", &page->switchOffLabel (Switch::midiThru), {0.7318, 0.8105, 0.0271, 0.0206}, 0.0},
        {"touch mode off", &page->switchOffLabel (Switch::touchMode), {0.2378, 0.6065, 0.0501, 0.0206}, 0.0},
        {"clock source switch", &page->switchButton (Switch::clockSource), {0.5149, 0.6302, 0.0322, 0.0845}, 0.0},
        {"K2 name", labelReading (*page, "K2"), {0.53, 0.059, 0.0428, 0.0301}, 0.0},
        {"RECORD title", labelReading (*page, "RECORD"), {0.812, 0.272, 0.0418, 0.0251}, 0.0},
        {"PITCH title", labelReading (*page, "PITCH"), {0.358, 0.58, 0.0358, 0.0201}, 0.0},
        {"GATE OUT title", labelReading (*page, "GATE OUT"), {0.425, 0.785, 0.0658, 0.0301}, 0.0},
        {"curve button", &page->curveButton(), {0.16, 0.0511, 0.087, 0.0381}, 0.0},
    };
    // As made, and after the changes that show other widgets or give a caption another text.
    const std::pair<const char*, std::function<void()>> changes[] = {
        {"as made", [] {}},
        {"transports on controllers, their TYPE shown",
         [this]
         {
             // Clicking each transport's mode switch puts all three on controllers, which shows
             // their TYPE switches.
             for (int t = 0; t < 3; ++t)
                 page->switchButton (WrenALogic::transportMode (t)).triggerClick();
         }},
        {"pads on controllers", [this] { page->switchButton (Switch::padType).triggerClick(); }},
        {"pitch strip shown", [this] { page->switchButton (Switch::touchMode).triggerClick(); }},
        {"texts refreshed", [this] { page->refreshTexts(); }},
    };
    // Changes accumulate. The last pass checks a page with transports and pads on controllers, the
    // pitch strip shown and the texts refreshed.
    for (const auto& [what, change] : changes)
    {
        SCOPED_TRACE (what);
        change();
        // The pump must report true before any bounds are read in this pass.
        ASSERT_TRUE (pumpUntilIdle());
        const double w = page->getWidth(), h = page->getHeight();
        for (const auto& p : places)
        {
            ASSERT_NE (p.component, nullptr) << p.what;
            const auto b = p.component->getBounds();
            // With leeway 0.005 on a 1050×725 page, each x edge may stray 0.005 × 1050 + 1 = 6.25
            // pixels and each y edge 4.625. Leeway 0 still allows one pixel.
            const double dx = p.leeway * w + 1.0, dy = p.leeway * h + 1.0;
            EXPECT_NEAR (b.getX(), p.bounds.getX() * w, dx) << p.what;
            EXPECT_NEAR (b.getY(), p.bounds.getY() * h, dy) << p.what;
            EXPECT_NEAR (b.getRight(), p.bounds.getRight() * w, dx) << p.what;
            EXPECT_NEAR (b.getBottom(), p.bounds.getBottom() * h, dy) << p.what;
        }
    }
}

// The fonts do not scale with the page: their heights hold up to 1350 pixels and grow by 2 points
// past it, and back again. Labels whose text fits at every width tell it.
TEST_P (WrenAPage, FontsStepUpPastThirteenHundredFifty)
{
    using namespace WrenARows;
    struct Expected
    {
        juce::Label* label;
        float height;
        bool bold;
        float kerning;
    };
    auto& knob = page->rows (Section::knob);
    // Each entry gives a label's font height at the base width, whether it is bold, and its extra
    // kerning factor.
    const Expected expected[] = {
        {page->rows (Section::keyboard).values[keyboardChannelRow], 26.0f, true, 0.0f},
        {page->rows (Section::keyboard).values[scaleRow], 14.0f, true, 0.0f},
        {knob.values[0], 26.0f, true, 0.0f},
        {page->rows (Section::touch).values[touchModNumber], 22.0f, true, 0.0f},
        {page->rows (Section::controller).values[inputChannelRow], 21.0f, true, 0.0f},
        {page->rows (Section::pad).values[padSelectorRow], 19.0f, true, 0.0f},
        {page->rows (Section::controller).values[shutdownRow], 16.0f, true, 0.0f},
        {page->rows (Section::arp).values[orderRow], 15.7f, true, 0.0f},
        {page->rows (Section::cv).values[sourceRow], 14.0f, true, 0.0f},
        {page->rows (Section::arp).captions[swingRow], 13.4f, false, 0.02f},
        {page->rows (Section::keyboard).captions[scaleRow], 14.5f, false, 0.02f},
        {&page->switchCaption (Switch::playMode), 14.4f, false, 0.01f},
        {&page->switchCaption (Switch::midiThru), 14.4f, false, 0.0f},
        {&page->switchOffLabel (Switch::padType), 14.4f, false, 0.0f},
        {labelReading (*page, "K1"), 14.5f, false, 0.01f},
        {&page->rangeLabel (Section::cv, bendRangeRow, true), 12.0f, false, 0.0f},
        {&page->rangeLabel (Section::controller, inputChannelRow, true), 12.0f, false, 0.0f},
        {&page->rangeLabel (Section::controller, inputChannelRow, false), 11.0f, false, 0.0f}, // "Omni"
    };
    // Widths cross the threshold and return to 1350, so the step must appear at 1351 and go away
    // again.
    for (const int width : {1050, 1350, 1351, 1920, 1350})
    {
        page->setSize (width, 725);
        // For example, the keyboard channel value is 26 points at 1050 and 1350 and 28 points at
        // 1351 and 1920.
        const float step = width > 1350 ? 2.0f : 0.0f;
        for (const auto& e : expected)
        {
            ASSERT_NE (e.label, nullptr);
            const auto font = e.label->getFont();
            EXPECT_FLOAT_EQ (font.getHeight(), e.height + step) << e.label->getText() << " at " << width;
            EXPECT_EQ (font.isBold(), e.bold) << e.label->getText();
            EXPECT_FLOAT_EQ (font.getExtraKerningFactor(), e.kerning) << e.label->getText();
        }
    }
}

// A caption too long for the room between its step buttons shrinks to fit it, and fits again when its
// text changes: the pad's note caption in controller mode reads as the touch strip's.
TEST_P (WrenAPage, ACaptionFitsItsRoomAgainWhenItsTextChanges)
{
    using namespace WrenARows;
    auto& padCaption = *page->rows (Section::pad).captions[padNumberRow];
    auto& touchCaption = *page->rows (Section::touch).captions[touchModNumber];
    // The touch caption already reads CC Number. Its height is below the swing caption's 13.4, so
    // it has been shrunk to fit.
    ASSERT_EQ (touchCaption.getText(), "CC Number");
    EXPECT_LT (touchCaption.getFont().getHeight(), 13.4f);
    const auto noteFont = padCaption.getFont().getHeight();

    // Controller mode gives the pad caption the same text. It must refit to the touch caption's
    // height rather than keep the note caption's.
    page->switchButton (Switch::padType).triggerClick();
    pumpUntilIdle();
    ASSERT_EQ (padCaption.getText(), "CC Number");
    EXPECT_FLOAT_EQ (padCaption.getFont().getHeight(), touchCaption.getFont().getHeight());
    EXPECT_NE (padCaption.getFont().getHeight(), noteFont);
}

// The clock source's caption stands a little further left only on a wide page in Chinese.
TEST_P (WrenAPage, TheClockSourceCaptionMovesLeftOnlyWhenWideAndChinese)
{
    // 1450 and 1451 sit on either side of the threshold. Only the true run at 1451 uses 0.5015:
    // round(0.5015 × 1451) = 728 against round(0.503 × 1451) = 730.
    for (const int width : {1450, 1451})
    {
        page->setSize (width, 725);
        const double x = GetParam() && width > 1450 ? 0.5015 : 0.503;
        EXPECT_EQ (page->switchCaption (Switch::clockSource).getX(), juce::roundToInt (x * width)) << width;
    }
}

// Laying the page out again never changes what a child shows, its value or whether it shows.
TEST_P (WrenAPage, ResizingKeepsVisibilityTextsAndValues)
{
    // STOP on controllers, the pitch strip shown and tempo 120 put several widgets out of their
    // start state before the snapshot.
    page->switchButton (Switch::stopMode).triggerClick();
    page->switchButton (Switch::touchMode).triggerClick();
    page->rows (Section::arp).sliders[WrenARows::tempoRow]->setValue (120, juce::sendNotificationSync);
    pumpUntilIdle();

    // Describes each direct child by name and visibility, plus text for labels, value for sliders,
    // and toggle state and text for buttons. A child matching several casts gets each part.
    auto state = [this]
    {
        juce::StringArray s;
        for (auto* c : page->getChildren())
        {
            juce::String line = c->getName() + (c->isVisible() ? " shown" : " hidden");
            if (auto* l = dynamic_cast<juce::Label*> (c))
                line << " '" << l->getText() << "'";
            if (auto* slider = dynamic_cast<juce::Slider*> (c))
                line << " " << slider->getValue();
            if (auto* b = dynamic_cast<juce::Button*> (c))
                line << " " << (int)b->getToggleState() << " '" << b->getButtonText() << "'";
            s.add (line);
        }
        return s;
    };
    const auto before = state();
    for (const int width : {1351, 1920, 1050})
    {
        // The height keeps the 1050:725 proportion with integer division. For example, 1351 × 725
        // / 1050 = 932.8, truncated to 932.
        page->setSize (width, width * 725 / 1050);
        pumpUntilIdle();
        EXPECT_EQ (state(), before) << width;
    }
}

// Captions along one row keep close in size when a switch shows captions of its own in that row.
TEST_P (WrenAPage, CaptionsAlongARowStayCloseInSizeAsTheyShowAndHide)
{
    // This caption marks the row: only visible captions at its y are compared.
    auto& stopNumber = *page->rows (Section::transport).captions[WrenARows::transportRow (1, 0)];
    auto spread = [&]
    {
        // Returns the smallest font height among those captions over the largest. For a largest of
        // 14.5, the 0.879 bound allows a smallest of about 12.75.
        float smallest = 100.0f, largest = 0.0f;
        for (int s = 0; s < WrenARows::sectionCount; ++s)
            for (auto* c : page->rows ((Section)s).captions)
                if (c->isVisible() && c->getY() == stopNumber.getY())
                {
                    smallest = juce::jmin (smallest, c->getFont().getHeight());
                    largest = juce::jmax (largest, c->getFont().getHeight());
                }
        return smallest / largest;
    };
    EXPECT_GE (spread(), 0.879f);
    // The click shows the number caption on that row, and the row must still keep within the
    // ratio.
    page->switchButton (Switch::stopMode).triggerClick();
    pumpUntilIdle();
    ASSERT_TRUE (stopNumber.isVisible());
    EXPECT_GE (spread(), 0.879f);
}
