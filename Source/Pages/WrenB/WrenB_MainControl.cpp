/*
 * Builds and runs the Wren B editor page. The constructor builds the keyboard, transport,
 * touch-pad and knob, and arpeggiator widgets and registers each one with the picker under its
 * panel; it then writes the starting block and shows it. Each widget edit goes to WrenBLogic
 * (rowEdited, switchEdited, comboEdited, tempoEdited), which changes the shared block and modes;
 * the page then shows the result and selects the edited panel. refreshPageFromData reads the block
 * back through showBlock, and refreshTexts re-translates the captions. resized places every widget
 * by fractional rectangles on the grid and then fits the fonts.
 */
#include "WrenB_MainControl.h"

#include "Pages/Common/PageCluster.h"
#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/UserPrompts.h"

namespace
{
using WrenBLogic::Switch;

// Colours shared by captions, switches and combo boxes; clear is fully transparent.
const juce::Colour clear{0x00000000}, captionGrey{0xff858585}, labelGrey{0xff999999}, orange{0xffde7200},
    white{0xffffffff}, backdropGrey{0xff292929};

// Maps a section to its picture panel by position, so the order here must match the Section enum:
// keyboard, transport, touch, knobs.
WrenBPictures::Panel panelOf (WrenBRows::Section s)
{
    using P = WrenBPictures::Panel;
    constexpr P panels[] = {P::keyboard, P::transport, P::touch, P::knobs};
    return panels[(size_t)s];
}

using PageLayout::Cluster;
using PageLayout::Rect;

// One fractional rectangle per picture panel, handed to placeSectionPictures in resized.
constexpr Rect panelPlaces[WrenBPictures::panelCount] = {
    {0.015, 0.0475, 0.1142, 0.91}, {0.1326, 0.0475, 0.375, 0.91}, {0.511, 0.0475, 0.32, 0.5059},
    {0.511, 0.5745, 0.32, 0.384},  {0.835, 0.0475, 0.1588, 0.91},
};

// One row's widgets as seven rectangles in Cluster's order; keyboardScale repeats the same shapes
// lower down.
constexpr Cluster keyboardChannel{{0.0248, 0.2998, 0.0923, 0.2572}, {0.0492, 0.3567, 0.0425, 0.1396},
                                  {0.0457, 0.5544, 0.0476, 0.0408}, {0.0354, 0.5544, 0.0142, 0.0408},
                                  {0.0923, 0.5544, 0.0142, 0.0408}, {0.0457, 0.4905, 0.019, 0.0672},
                                  {0.0733, 0.4905, 0.019, 0.0672}};
// The fixed velocity stands exactly over the scale, which names no ends; the fixed velocity's lie higher.
constexpr Cluster keyboardScale{{0.0248, 0.6041, 0.0923, 0.2572}, {0.0492, 0.662, 0.0425, 0.1396},
                                {0.0457, 0.8506, 0.0476, 0.0408}, {0.0354, 0.8506, 0.0142, 0.0408},
                                {0.0923, 0.8506, 0.0142, 0.0408}, {0.0457, 0.8006, 0.019, 0.0672},
                                {0.0733, 0.8006, 0.019, 0.0672}};
// The Play column's; a command stands exactly where its controller number does.
constexpr Cluster playNumber = PageLayout::transportNumber.movedBy (0.3985, 0.0);
// The Play column's clusters; clusterOf shifts them to Stop and Record by the difference of column
// x. For example, a Stop row moves by 0.278 - 0.3985 = -0.1205.
constexpr Cluster playChannel = PageLayout::transportChannel.movedBy (0.3985, 0.0);
// Knob x of the transport columns: Play, Stop, Record.
constexpr double columnX[] = {0.3985, 0.278, 0.15};
// Each column's frame starts a little left of its knob x.
constexpr double columnFrameX[] = {0.3825, 0.262, 0.141};
// Each icon stands just left of its title's text; "RECORD" is the widest.
constexpr double columnIconX[] = {0.0285, 0.0285, 0.0162};
// The touch pad's first cluster; the row's others stand at rowX, the knobs' row 0.4 lower. A channel's
// high end, "16", has a wider box than a controller number's "127".
constexpr Cluster touchFirst{{0.507, 0.2358, 0.0857, 0.24},    {0.5316, 0.293, 0.037, 0.1256},
                             {0.5055, 0.4745, 0.0928, 0.0408}, {0.517, 0.4745, 0.0142, 0.0408},
                             {0.574, 0.4745, 0.0142, 0.0408},  {0.529, 0.42, 0.019, 0.0672},
                             {0.54, 0.416, 0.035, 0.0772}};
// The x of the four touch and knob clusters; touchCluster shifts touchFirst by rowX[row] -
// rowX[0].
constexpr double rowX[] = {0.507, 0.586, 0.664, 0.741};
constexpr double knobsBelowTouch = 0.4;

// Odd rows are the channel rows. Their high-end box is replaced by a wider one, positioned
// relative to rowX[1]. For row 3, its x is 0.62 + 0.741 - 0.586 = 0.775.
Cluster touchCluster (int row)
{
    auto c = touchFirst.movedBy (rowX[row] - rowX[0], 0.0);
    if (row % 2 == 1)
        c.high = {0.62 + rowX[row] - rowX[1], 0.416, 0.038, 0.0772};
    return c;
}

// The scale and the fixed velocity share keyboardScale, which puts the fixed velocity exactly over
// the scale. A transport row picks its button by row / 3, and a command shares the number cluster.
// For example, row 7 is button 2, the Record column, moved by 0.15 - 0.3985 = -0.2485.
Cluster clusterOf (WrenBRows::Section s, int row)
{
    using S = WrenBRows::Section;
    switch (s)
    {
    case S::keyboard:
        return row == WrenBRows::channelRow ? keyboardChannel : keyboardScale;
    case S::transport:
    {
        const int button = row / 3;
        const auto& play = row % 3 == WrenBRows::buttonChannelRow ? playChannel : playNumber;
        return play.movedBy (columnX[button] - columnX[0], 0.0);
    }
    case S::touch:
    case S::knobs:
        return touchCluster (row).movedBy (0.0, s == S::knobs ? knobsBelowTouch : 0.0);
    }
    // Reached only for a section number outside the enum.
    return {};
}

// The ends a row's knob names under its value: none for the scale's and commands' names. The fixed
// velocity's knob stops at 5, above the curve numbers sharing its byte, and says so.
RangeLabels::Ends rangeEnds (WrenBRows::Section s, int row)
{
    using S = WrenBRows::Section;
    // These rows show words rather than numbers, so their knobs name no ends.
    if ((s == S::keyboard && row == WrenBRows::scaleRow) || (s == S::transport && row % 3 == WrenBRows::commandRow))
        return std::nullopt;
    const auto& spec = WrenBRows::row (s, row);
    // Every other row names its table minimum and maximum; for the fixed velocity this gives 5 and
    // 127.
    return std::make_pair (juce::String (spec.minimum), juce::String (spec.maximum));
}

// The frame's outlines over the device picture and the glows they light, by section.
SectionPage::Sections sections()
{
    namespace O = OutlineNames::WrenB;
    using P = WrenBPictures::Panel;
    // Four outlines mapped to their panels; transport lights by its right-hand outline.
    auto s = SectionPage::Sections::outlined<P> (
        WrenBPictures::panelCount,
        {{O::keyboard, P::keyboard}, {O::knobs, P::knobs}, {O::touch, P::touch}, {O::transportRight, P::transport}});
    // Every glow of the family, hover ones included.
    s.hideBeforeLighting ({O::keyboard, O::knobs, O::touch, O::transportLeft, O::transportRight});
    return s;
}

// A caption's text keeps this share of its font's height clear of its step buttons.
constexpr float captionApart = 0.22f;

// Indexed by the curve code, 0-4.
const char* const curveNames[] = {"Linear", "Soft", "Hard", "Fixed", "Custom"};
// The Play, Stop and Record columns (Play the rightmost), each part from its column's knob x; the Play
// icon is taller than the Stop and Record ones.
const TransportColumns::Look transportLook{
    {"Transport_PlayDashend", "Transport_StopDashend", "Transport_RecordDashend"},
    WrenBPictures::columnFrameName,
    "Momentary",
    0.0,
    0.0,
    {0.0, 0.1155, 0.115, 0.839},
    {0.0285, 0.144, 0.0055, 0.016},
    {0.0115, 0.1357, 0.0761, 0.0344},
    {-0.0109, 0.2044, 0.0345, 0.0421},
    {0.0175, 0.1832, 0.0475, 0.0935},
    {0.0611, 0.2044, 0.0345, 0.0421},
    {-0.0166, 0.8737, 0.0458, 0.05},
    {0.0245, 0.8475, 0.0445, 0.0935},
    {0.0605, 0.8737, 0.0428, 0.05},
    0.0027,
    columnX,
    columnFrameX,
    columnIconX,
};
// Caption keys in Combo order; setCaptions translates them again with TRANS.
const char* const comboCaptionKeys[] = {"Arpeggio Order", "Arpeggio Range", "Arpeggio Swing", "Arpeggio Rate"};
} // namespace

// The order of steps matters: widgets are built first, then range labels, then picker entries and
// callbacks. Only after that are the start block and its view written. transport receives the
// switch array together with the indices of the first mode and toggle switches.
WrenB_MainControl::WrenB_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), WrenBRows::sectionTable(), WrenBRows::baseName, orange,
                      WrenBPictures::plusName(), WrenBPictures::minusName(), WrenBRows::rowNames),
      transport (transportLook, switches.data(), (int)Switch::playMode, (int)Switch::playToggle)
{
    loadPictures();

    buildKeyboard();
    buildTransport();
    buildTouchAndKnobs();
    buildArpeggio();
    // The boxes are about as wide as "127": no border takes from them.
    for (int sec = 0; sec < WrenBRows::sectionCount; ++sec)
        ranges.build (
            *this, rowSet, sec, [sec] (int row) { return rangeEnds ((Section)sec, row); }, captionGrey);

    // Every widget of a section picks that section: the rows by their table, the rest by their place.
    // The fixed velocity stands in for the scale and picks nothing; its edits still select the keyboard.
    forEachRow (
        [this] (Section s, int r)
        {
            // The fixed velocity stands over the scale, so it registers no widgets of its own with
            // the picker.
            if (s == Section::keyboard && r == WrenBRows::fixedVelocityRow)
                return;
            for (auto* c : rows (s).widgets (r))
                picker.add (*c, (int)panelOf (s), 0);
            // A row may lack either range label, so null ones are skipped.
            for (auto* l : {rangeLabel (s, r, false), rangeLabel (s, r, true)})
                if (l != nullptr)
                    picker.add (*l, (int)panelOf (s), 0);
        });

    knobsCaptioned ("Channel", channelLookAndFeel);
    knobsCaptioned ("Command", orderLookAndFeel);
    knobsCaptioned ("Scale", valueLookAndFeel);

    // Every knob change goes through rowChanged, which stores the value in the block.
    rowSet.onValueChange = [this] (RowSet::Ref ref, int v) { rowChanged (ref, v); };
    // Every drag movement steps: controller numbers by 4, the rest by 1. The wheel steps a value label
    // and never scrolls the view.
    drag.rule.numbers = {0, 4};
    drag.rule.others = {0, 1};
    // The fixed velocity keeps a drag step of 1 of its own.
    drag.rule.rowDragsOwnWay ({(int)Section::keyboard, WrenBRows::fixedVelocityRow}, {0, 1});
    drag.rule.anchorFollowsAtEnd = true;
    // The step range each row reports comes from its table row.
    rowSet.stepRange = [] (RowSet::Ref ref) { return WrenBRows::row ((Section)ref.section, ref.row).step; };

    // writeStart fills block and modes first, so showBlock has start values to derive the view
    // from.
    WrenBLogic::writeStart (block, modes);
    showView (WrenBLogic::showBlock (block, modes));
    // The curve box starts on code 0, "Linear".
    showCurveName (0);
    showSection (Panel::knobs);
    finishBuilding();
}

WrenB_MainControl::~WrenB_MainControl()
{
    rowSet.releaseLooks();
}

//==============================================================================
void WrenB_MainControl::buildSwitch (Switch s, const juce::String& name, const char* off, const char* on)
{
    // The toggle reports to switchChanged with its own Switch. The switch is stored at its enum
    // index, where switchOf and showModes find it. showModes reads all switchCount entries, so
    // every Switch has to be built before it runs.
    auto sw = PageControls::buildSideSwitch (*this, "YPW", name, off, on, labelGrey,
                                             [this, s] (bool state) { switchChanged (s, state); });
    // Long names wrap onto a second line rather than shrink.
    sw->off.setMinimumHorizontalScale (1.0f);
    sw->on.setMinimumHorizontalScale (1.0f);
    switches[(size_t)s] = std::move (sw);
}

void WrenB_MainControl::buildKeyboard()
{
    const bool chinese = isChinese();
    // Clicking the curve button opens the velocity curve window.
    curveBox.build (*this, picker, (int)Panel::keyboard, "keyboard_VelCur_text", {captionGrey, backdropGrey, orange},
                    [this] { context.openVelocityCurveWindow(); });
    // The fixed velocity's switch lies over the button and hides the curve's name.
    curveBox.captionClicksButton();
    buildSwitch (Switch::fixedVelocity, "darkModeSwitch", "Liner", "Fixed");

    rowSet.buildSection ((int)Section::keyboard, chinese);
    // Its captions and button pick the keyboard panel along with the rows.
    auto& sw = switchOf (Switch::fixedVelocity);
    // Its captions lie over the curve button: on black they read.
    for (auto* l : {&sw.off, &sw.on})
        l->setColour (juce::Label::backgroundColourId, juce::Colours::black);
    for (auto* c : sw.parts())
        picker.add (*c, (int)Panel::keyboard, 0);
}

void WrenB_MainControl::buildTransport()
{
    // The transport builds its switches through this callback, which turns its int back into a
    // Switch.
    transport.build (*this, picker, (int)Panel::transport, captionGrey,
                     [this] (int s, const juce::String& name, const char* off, const char* on)
                     { buildSwitch ((Switch)s, name, off, on); });
    rowSet.buildSection ((int)Section::transport, isChinese());
}

void WrenB_MainControl::buildTouchAndKnobs()
{
    for (auto* frame : {&xAxisFrame, &yAxisFrame, &k1Frame, &k2Frame})
    {
        Pictures::show (*frame, WrenBPictures::axisFrameName());
        addAndMakeVisible (frame);
    }
    // All four dashed frames carry the touch pad's name, the knobs' two included: a press on any of
    // them picks the touch pad, while the "K1" and "K2" captions pick the knobs.
    for (auto* frame : {&xAxisFrame, &yAxisFrame, &k1Frame, &k2Frame})
        frame->setName ("TouchPad_Text");
    // The frames and captions keep their own widget names; the texts are translated again in
    // setCaptions.
    PageControls::setUpCaption (*this, touchModeCaption, "MODE", "TouchPad_Text", captionGrey);
    PageControls::setUpCaption (*this, xAxisCaption, "X-axis", "TouchPad_Mode", labelGrey);
    PageControls::setUpCaption (*this, yAxisCaption, "Y-axis", "TouchPad_Mode", labelGrey);
    // The knobs' names share the first knob's channel knob's name.
    PageControls::setUpCaption (*this, k1Caption, {}, "Slider_K1CH", labelGrey);
    PageControls::setUpCaption (*this, k2Caption, {}, "Slider_K1CH", labelGrey);
    // Their caption key is empty, so the text is set here and is never translated.
    k1Caption.setText ("K1", juce::dontSendNotification);
    k2Caption.setText ("K2", juce::dontSendNotification);
    buildSwitch (Switch::touchPadXY, "TouchPad_Switch", "Pitch & Mod", "XY Pad");

    rowSet.buildSection ((int)Section::touch, isChinese());
    rowSet.buildSection ((int)Section::knobs, isChinese());

    auto& sw = switchOf (Switch::touchPadXY);
    // These widgets all pick the touch panel; only the K1 and K2 captions pick the knobs.
    for (juce::Component* c : {(juce::Component*)&xAxisFrame, (juce::Component*)&yAxisFrame, (juce::Component*)&k1Frame,
                               (juce::Component*)&k2Frame, (juce::Component*)&touchModeCaption,
                               (juce::Component*)&xAxisCaption, (juce::Component*)&yAxisCaption,
                               (juce::Component*)&sw.button, (juce::Component*)&sw.off, (juce::Component*)&sw.on})
        picker.add (*c, (int)Panel::touch, 0);
    for (auto* c : {&k1Caption, &k2Caption})
        picker.add (*c, (int)Panel::knobs, 0);
}

void WrenB_MainControl::buildArpeggio()
{
    PageControls::setUpCaption (*this, clockCaption, "Clock Source", "Arp_Mode", labelGrey);
    buildSwitch (Switch::usbClock, "Arp_Switch", "Internal Clock", "USB Clock");

    // Each name serves both the box and its caption, which adds "Text", for example
    // "Arp_OrderText".
    const char* names[] = {"Arp_Order", "Arp_Range", "Arp_Swing", "Arp_Rate"};
    for (int c = 0; c < WrenBLogic::comboCount; ++c)
    {
        PageControls::setUpCaption (*this, comboCaptions[(size_t)c], comboCaptionKeys[c],
                                    juce::String (names[c]) + "Text", labelGrey);
        comboCaptions[(size_t)c].setJustificationType (juce::Justification::centredLeft);
        combos[(size_t)c] = std::make_unique<juce::ComboBox> (names[c]);
        auto* box = combos[(size_t)c].get();
        addAndMakeVisible (*box);
        const auto combo = (Combo)c;
        // Filled while the box is still empty, so the kept id is 0 and nothing is chosen.
        fillItems (combo);
        box->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff3a3a3a));
        box->setColour (juce::ComboBox::textColourId, white);
        box->setColour (juce::ComboBox::backgroundColourId, clear);
        box->setColour (juce::ComboBox::arrowColourId, orange);
        // Sends the chosen id to comboEdited and then selects the arpeggio panel.
        box->onChange = [this, combo]
        {
            WrenBLogic::comboEdited (block, combo, comboOf (combo).getSelectedId());
            showSection (Panel::arpeggio);
        };
    }

    PageControls::setUpCaption (*this, tempoCaption, "Arpeggio Tempo", "Arp_slider_LSBCCText2", labelGrey);
    addAndMakeVisible (tempo);
    tempo.setName ("Arp_slider_LSBCCText");
    tempo.setJustificationType (juce::Justification::centred);
    // Editable on a single or double click; losing focus keeps the typed text, so it still reaches
    // tempoTyped.
    tempo.setEditable (true, true, false);
    tempo.setColour (juce::Label::outlineColourId, juce::Colours::darkgrey);
    tempo.setColour (juce::Label::backgroundColourId, juce::Colours::darkgrey);
    tempo.setColour (juce::Label::textColourId, white);
    tempo.setFont (juce::Font (15.1f).withTypefaceStyle ("Regular").withExtraKerningFactor (0.02f));
    tempo.onTextChange = [this] { tempoTyped(); };
    for (auto* b : {&tempoAdd, &tempoDel})
    {
        addAndMakeVisible (b);
        const bool add = b == &tempoAdd;
        b->setName (add ? "Arp_slider_LSBCCAdd" : "Arp_slider_LSBCCDel");
        b->setButtonText (b->getName());
        const auto image = Pictures::get (add ? WrenBPictures::plusName() : WrenBPictures::minusName());
        b->setImages (true, true, true, image, 0.965f, clear, {}, 1.0f, clear, {}, 1.0f, juce::Colour (0x42424242),
                      0.0f);
        // The plus button steps up by 1 and the minus button steps down by 1.
        b->onClick = [this, add] { stepTempo (add ? 1 : -1); };
    }

    auto& sw = switchOf (Switch::usbClock);
    // Every arpeggiator widget picks the arpeggio panel, the combo boxes and their captions
    // included.
    std::vector<juce::Component*> parts{&clockCaption, &sw.button, &sw.off,   &sw.on,
                                        &tempoCaption, &tempo,     &tempoAdd, &tempoDel};
    for (int c = 0; c < WrenBLogic::comboCount; ++c)
    {
        parts.push_back (combos[(size_t)c].get());
        parts.push_back (&comboCaptions[(size_t)c]);
    }
    for (auto* c : parts)
        picker.add (*c, (int)Panel::arpeggio, 0);
}

// The order names are translated; the other items are numbers and note values. The choice stays.
void WrenB_MainControl::fillItems (Combo c)
{
    auto& box = comboOf (c);
    // clear() drops the selection, so the chosen id is read first and restored afterwards without
    // notification. This means a language change keeps the user's choice.
    const int chosen = box.getSelectedId();
    box.clear (juce::dontSendNotification);
    for (int id = 1; id <= WrenBLogic::itemCount (c); ++id)
    {
        const auto text = WrenBLogic::itemText (c, id);
        box.addItem (c == Combo::order ? TRANS (text) : text, id);
    }
    box.setSelectedId (chosen, juce::dontSendNotification);
}

void WrenB_MainControl::loadPictures()
{
    showPanelPictures (WrenBPictures::panelCount, WrenBPictures::panelName);
}

//==============================================================================
void WrenB_MainControl::rowChanged (RowSet::Ref ref, int v)
{
    const auto section = (Section)ref.section;
    // rowEdited stores the value and returns the one the knob is to show, kept within the row's
    // steps; showEdited receives both values.
    showEdited (ref, v, WrenBLogic::rowEdited (block, modes, section, ref.row, v));
    // Edits to the fixed velocity still select the keyboard panel, because section comes from the
    // ref.
    showSection (panelOf (section));
}

void WrenB_MainControl::switchChanged (Switch s, bool on)
{
    // The edit may change both block and modes, so the visibility of rows follows through
    // showModes.
    WrenBLogic::switchEdited (block, modes, s, on);
    showModes();
}

// Which rows and captions the switches show.
void WrenB_MainControl::showModes()
{
    // While the fixed velocity is on, its row takes the scale's place; otherwise the scale shows.
    const bool fixed = modes.isOn (Switch::fixedVelocity);
    for (auto* c : rows (Section::keyboard).widgets (WrenBRows::fixedVelocityRow))
        c->setVisible (fixed);
    for (auto* c : rows (Section::keyboard).widgets (WrenBRows::scaleRow))
        c->setVisible (!fixed);

    transport.showModes (rows (Section::transport), [this] (int s) { return modes.isOn ((Switch)s); });

    // The touch rows, axis frames and axis captions show only in XY Pad mode; the knob rows are
    // not affected.
    const bool xy = modes.isOn (Switch::touchPadXY);
    for (int r = 0; r < rows (Section::touch).size(); ++r)
        for (auto* c : rows (Section::touch).widgets (r))
            c->setVisible (xy);
    for (juce::Component* c : {(juce::Component*)&xAxisFrame, (juce::Component*)&yAxisFrame,
                               (juce::Component*)&xAxisCaption, (juce::Component*)&yAxisCaption})
        c->setVisible (xy);

    // Range labels follow the visibility their rows have just been given.
    ranges.followRows (rowSet);

    // Toggles are set without notification, so showing the modes does not call switchChanged
    // again.
    for (int s = 0; s < WrenBLogic::switchCount; ++s)
        switches[(size_t)s]->button.setToggleState (modes.switches[(size_t)s], juce::dontSendNotification);
}

void WrenB_MainControl::showView (const WrenBLogic::View& view)
{
    showRowValues (view);
    for (int c = 0; c < WrenBLogic::comboCount; ++c)
        comboOf ((Combo)c).setSelectedId (view.item ((Combo)c), juce::dontSendNotification);
    tempo.setText (juce::String (view.tempo), juce::dontSendNotification);
    // showModes runs after the values, since the modes come from the same showBlock call.
    showModes();
}

void WrenB_MainControl::showCurveName (int curveCode)
{
    // A fixed velocity names no curve: the last curve's name stays.
    curveBox.showCurve (curveNames, curveCode);
}

void WrenB_MainControl::tempoTyped()
{
    // A valid tempo goes to the block. Otherwise, for example "301" or "abc", the field shows 30
    // and a warning appears, while the block keeps its earlier tempo.
    if (const auto t = WrenBLogic::tempoOfText (tempo.getText()))
        storeTempo (*t);
    else
    {
        tempo.setText (juce::String (WrenBLogic::lowestTempo), juce::dontSendNotification);
        UserPrompts::get().showMessage (UserPrompts::Icon::none, "Warning", "Please enter a value for '30 - 300'",
                                        "OK");
    }
    showSection (Panel::arpeggio);
}

void WrenB_MainControl::stepTempo (int direction)
{
    // No tempo is stored when the shown text is not a tempo, or when the step would pass an end;
    // the text is then left as it was.
    if (const auto t = WrenBLogic::tempoStepped (tempo.getText(), direction))
        storeTempo (*t);
    showSection (Panel::arpeggio);
}

void WrenB_MainControl::storeTempo (int t)
{
    WrenBLogic::tempoEdited (block, t);
    tempo.setText (juce::String (t), juce::dontSendNotification);
}

//==============================================================================
void WrenB_MainControl::refreshPageFromData()
{
    // showBlock can change modes as well, and curve is -1 while the fixed velocity is on.
    const auto view = WrenBLogic::showBlock (block, modes);
    showView (view);
    showCurveName (view.curve);
}

void WrenB_MainControl::refreshTexts()
{
    loadPictures();
    setCaptions();
    // With the fixed velocity on it passes -1, so the last curve name stays; otherwise it passes
    // the curve byte straight from the block.
    showCurveName (modes.isOn (Switch::fixedVelocity) ? -1 : block.get (WrenBBlock::velocityCurveByte));
    // Translated texts change width, so the layout and font fitting run again.
    resized();
}

void WrenB_MainControl::setCaptions()
{
    showRowCaptions (Section::keyboard, WrenBRows::channelRow);

    curveBox.showCaption();
    struct Pair
    {
        Switch s;
        const char *off, *on;
    };
    // The three side switches outside the transport; the transport translates its own switches in
    // setCaptions.
    const Pair pairs[] = {
        {Switch::fixedVelocity, "Liner", "Fixed"},
        {Switch::touchPadXY, "Pitch & Mod", "XY Pad"},
        {Switch::usbClock, "Internal Clock", "USB Clock"},
    };
    for (const auto& p : pairs)
    {
        switchOf (p.s).off.setText (TRANS (p.off), juce::dontSendNotification);
        switchOf (p.s).on.setText (TRANS (p.on), juce::dontSendNotification);
    }
    transport.setCaptions();
    touchModeCaption.setText (TRANS ("MODE"), juce::dontSendNotification);
    xAxisCaption.setText (TRANS ("X-axis"), juce::dontSendNotification);
    yAxisCaption.setText (TRANS ("Y-axis"), juce::dontSendNotification);
    clockCaption.setText (TRANS ("Clock Source"), juce::dontSendNotification);
    tempoCaption.setText (TRANS ("Arpeggio Tempo"), juce::dontSendNotification);
    for (int c = 0; c < WrenBLogic::comboCount; ++c)
    {
        comboCaptions[(size_t)c].setText (TRANS (comboCaptionKeys[c]), juce::dontSendNotification);
        // Refilling translates the order names again while keeping the chosen item.
        fillItems ((Combo)c);
    }
}

//==============================================================================
void WrenB_MainControl::resized()
{
    placeSectionPictures (grid, panelPlaces);
    const auto put = [this] (juce::Component& c, const Rect& r) { grid.place (c, r.x, r.y, r.w, r.h); };
    forEachRow (
        [this] (Section s, int r) {
            // Every row, hidden ones included, is placed by its section's cluster.
            PageLayout::place (grid, clusterOf (s, r), rows (s), r, rangeLabel (s, r, false), rangeLabel (s, r, true));
        });

    // Keyboard: the curve switch's row lies over the lower part of the curve button.
    curveBox.place (grid,
                    {{{0.0211, 0.1251, 0.102, 0.15}, {0.0211, 0.1211, 0.102, 0.074}, {0.0211, 0.196, 0.102, 0.076}}});
    PageControls::placeSideSwitch (
        grid, switchOf (Switch::fixedVelocity),
        {{{0.018, 0.202, 0.0345, 0.0451}, {0.051, 0.1832, 0.0435, 0.0935}, {0.0925, 0.2044, 0.0345, 0.0401}}});

    transport.place (grid);

    // Touch pad; the knobs' frames and captions lie a little further down than their rows.
    put (touchModeCaption, {0.569, 0.084, 0.0561, 0.0344});
    PageControls::placeSideSwitch (
        grid, switchOf (Switch::touchPadXY),
        {{{0.513, 0.1414, 0.065, 0.0551}, {0.574, 0.1162, 0.0475, 0.0935}, {0.617, 0.1414, 0.0428, 0.0551}}});
    const Rect frames[] = {{0.516, 0.227, 0.1528, 0.3251}, {0.672, 0.227, 0.1518, 0.3251}};
    const Rect axisCaptions[] = {{0.568, 0.248, 0.0428, 0.0301}, {0.725, 0.248, 0.0428, 0.0301}};
    put (xAxisFrame, frames[0]);
    put (yAxisFrame, frames[1]);
    // The knob frames sit 0.4014 below the axis frames, a little lower than the knobs' rows, which
    // are 0.4 lower.
    put (k1Frame, {frames[0].x, frames[0].y + 0.4014, frames[0].w, frames[0].h});
    put (k2Frame, {frames[1].x, frames[1].y + 0.4014, frames[1].w, frames[1].h});
    put (xAxisCaption, axisCaptions[0]);
    put (yAxisCaption, axisCaptions[1]);
    // The K1 and K2 captions sit 0.417 below the axis captions.
    put (k1Caption, {axisCaptions[0].x, axisCaptions[0].y + 0.417, axisCaptions[0].w, axisCaptions[0].h});
    put (k2Caption, {axisCaptions[1].x, axisCaptions[1].y + 0.417, axisCaptions[1].w, axisCaptions[1].h});

    // Arpeggiator.
    put (clockCaption, {0.845, 0.1084, 0.1428, 0.0651});
    PageControls::placeSideSwitch (
        grid, switchOf (Switch::usbClock),
        {{{0.837, 0.1884, 0.065, 0.0551}, {0.898, 0.1702, 0.0475, 0.0935}, {0.947, 0.1884, 0.0428, 0.0551}}});
    // The vertical positions of the four combo captions and boxes, in Combo order.
    const double captionY[] = {0.255, 0.39, 0.538, 0.677}, comboY[] = {0.315, 0.457, 0.6, 0.737};
    for (int c = 0; c < WrenBLogic::comboCount; ++c)
    {
        put (comboCaptions[(size_t)c], {0.838, captionY[c], 0.1228, 0.0551});
        put (*combos[(size_t)c], {0.84, comboY[c], 0.1438, 0.07});
    }
    put (tempoCaption, {0.852, 0.8084, 0.1228, 0.0651});
    put (tempoDel, {0.845, 0.8745, 0.0142, 0.0508});
    put (tempo, {0.867, 0.8745, 0.0928, 0.0508});
    put (tempoAdd, {0.967, 0.8745, 0.0142, 0.0508});

    // Fonts are fitted after placing, because fitting uses each label's bounds.
    setFonts();
}

PageControls::PageFonts WrenB_MainControl::fonts() const
{
    return PageControls::PageFonts (*this, 1.0f);
}

// A value label's font by the table, before fitting: names at 15.7, numbers at 26.
juce::Font WrenB_MainControl::valueFont (Section s, int row) const
{
    // The fixed velocity's font is made directly rather than through fonts(), so it does not
    // follow the page-width sizing.
    if (s == Section::keyboard && row == WrenBRows::fixedVelocityRow)
        return juce::Font (26.0f, juce::Font::bold);
    // The scale and command rows show words, which get a smaller font than numbers.
    const bool named = (s == Section::keyboard && row == WrenBRows::scaleRow) ||
                       (s == Section::transport && row % 3 == WrenBRows::commandRow);
    return fonts().bold (named ? 15.7f : 26.0f);
}

void WrenB_MainControl::fitValue (Section s, int row)
{
    auto& label = *rows (s).values[row];
    // fitted shrinks the font until the text fits the label.
    label.setFont (PageControls::fitted (label, valueFont (s, row)));
}

void WrenB_MainControl::showRowText (Section s, int row)
{
    // The text's length may have changed, so the font is fitted again.
    RowSectionPage::showRowText (s, row);
    fitValue (s, row);
}

// Sizes by the table, two points larger on a page wider than 1350 pixels; a text that does not fit
// its room at that size shrinks as far as it needs to.
void WrenB_MainControl::setFonts()
{
    const auto f = fonts();
    const auto regular = [&f] (float height, float kerning)
    { return f.regular (height, kerning).withTypefaceStyle ("Regular"); };
    const auto plain = [&f] (float height, float kerning) { return f.regular (height, kerning); };
    const auto set = [] (juce::Label& l, const juce::Font& font) { l.setFont (PageControls::fitted (l, font)); };

    for (int sec = 0; sec < WrenBRows::sectionCount; ++sec)
    {
        const auto section = (Section)sec;
        auto& r = rows (section);
        // Touch and knob rows share one caption size.
        const bool oneRow = section == Section::touch || section == Section::knobs;
        for (int i = 0; i < r.size(); ++i)
        {
            fitValue (section, i);
            juce::Font caption;
            if (section == Section::keyboard && i == WrenBRows::fixedVelocityRow)
                caption = juce::Font (13.4f).withTypefaceStyle ("Regular").withExtraKerningFactor (0.02f);
            else if (oneRow)
                caption = regular (13.0f, 0.02f);
            else if (section == Section::transport && i % 3 == WrenBRows::numberRow)
                caption = regular (14.0f, 0.02f);
            else
                caption = regular (14.5f, 0.02f);
            auto& label = *r.captions[i];
            // The caption's ends lie under its step buttons: its text stays between them, shrunk only
            // as far as it needs itself.
            const auto& del = *r.delButtons[i];
            const auto& add = *r.addButtons[i];
            // The room runs from the del button's right edge to the add button's left edge,
            // measured from the label's x.
            PageControls::fitBetween (label, caption, {del.getRight() - label.getX(), add.getX() - label.getX()},
                                      captionApart, 1.0f);
        }
    }
    // The fixed velocity's ends keep their first size.
    for (int sec = 0; sec < WrenBRows::sectionCount; ++sec)
        for (int i = 0; i < rows ((Section)sec).size(); ++i)
            for (auto* l : {rangeLabel ((Section)sec, i, false), rangeLabel ((Section)sec, i, true)})
                if (l != nullptr && !((Section)sec == Section::keyboard && i == WrenBRows::fixedVelocityRow))
                    l->setFont (plain (12.0f, 0.0f));
    PageLayout::clearRingEnds (rowSet, ranges);
    set (curveBox.caption, regular (15.3f, 0.01f));
    auto& fixed = switchOf (Switch::fixedVelocity);
    set (fixed.off, plain (15.9f, 0.04f));
    set (fixed.on, plain (15.4f, 0.0f));
    for (auto s : {Switch::playMode, Switch::stopMode, Switch::recordMode, Switch::playToggle, Switch::stopToggle,
                   Switch::recordToggle})
        for (auto* l : {&switchOf (s).off, &switchOf (s).on})
            set (*l, regular (15.0f, 0.01f));
    transport.setTitleFonts (regular (14.5f, 0.01f), f.bold (14.5f));
    auto& xy = switchOf (Switch::touchPadXY);
    for (auto* l : {&touchModeCaption, &xAxisCaption, &yAxisCaption, &k1Caption, &k2Caption, &xy.off, &xy.on})
        set (*l, regular (14.5f, 0.01f));
    auto& clock = switchOf (Switch::usbClock);
    for (auto* l : {&clockCaption, &tempoCaption, &clock.off, &clock.on})
        set (*l, plain (14.5f, 0.0f));
    for (auto& l : comboCaptions)
        set (l, plain (14.5f, 0.0f));

    // The two names of a switch, of one size in the table, stay of one size when one of them shrinks.
    for (int s = 0; s < WrenBLogic::switchCount; ++s)
    {
        // The fixed velocity's two names are set to different sizes above (15.9 and 15.4), so they
        // are left apart.
        if ((Switch)s == Switch::fixedVelocity)
            continue;
        auto& sw = *switches[(size_t)s];
        // Both names take the smaller height; for example, off fitted to 13 and on at 15 both end
        // at 13.
        const float height = juce::jmin (sw.off.getFont().getHeight(), sw.on.getFont().getHeight());
        for (auto* l : {&sw.off, &sw.on})
            l->setFont (l->getFont().withHeight (height));
    }
}
