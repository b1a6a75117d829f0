/*
 * Builds the Heron controller's editing page and keeps it in step with the page's data block, in
 * both directions. The constructor builds the keyboard, X knob, pedals, transport, knobs and
 * wheels sections in order, from the row table through rowSet, adding frames, option switches and
 * range labels around them. It then names and registers each section's widgets and writes a
 * starting state into the block. Knob, switch and transport-mode edits pass through HeronLogic
 * into the block. refreshPageFromData reads the block back into a view and sets the widgets
 * without notification, so nothing is written back. The transport mode picks a layout: a compact
 * one hides the transport rows, lifts the knobs and wheels, and swaps the section pictures.
 */
#include "Heron_MainControl.h"

#include "Pages/Heron/Model/HeronNames.h"
#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"

namespace
{
using HeronLogic::Switch;
using Section = HeronRows::Section;
using Panel = HeronPictures::Panel;

// Colours shared by the page's widgets; a label given clear as its background draws only its text.
const juce::Colour clear{0x00000000}, black{0xff000000}, captionGrey{0xff858585}, labelGrey{0xff999999},
    cyan{0xff00eaff}, red{0xffff0000}, white{0xffffffff}, backdropGrey{0xff292929}, orange{0xffde7200};

// All three transport-mode buttons share this radio group, so lighting one turns the others off.
constexpr int transportRadioGroup = 123;

// A place given as x, y, width and height, each a fraction handed to the design grid.
struct Rect
{
    double x, y, w, h;
};

// Section frames, as fractions of the page; the knobs and wheels move up with the compact transport.
constexpr Rect panelPlaces[HeronPictures::panelCount] = {
    {0.019, 0.0137, 0.275, 0.202}, {0.301, 0.0137, 0.275, 0.202}, {0.583, 0.0137, 0.4, 0.202},
    {0.019, 0.23, 0.962, 0.445},   {0.019, 0.688, 0.632, 0.305},  {0.659, 0.688, 0.322, 0.305},
};
// The panels that rise by the layout's lowerSectionsLift. resized also calls this with a Section
// index cast to Panel, so both enums must list the knobs and wheels at the same positions.
bool isLower (Panel p)
{
    return p == Panel::knobs || p == Panel::wheels;
}

// The frame's outlines over the device picture and the glows they light, by section.
SectionPage::Sections sections()
{
    namespace O = OutlineNames::Heron;
    // Pairs each outline of the device picture with the panel it lights; panelCount sizes the set.
    return SectionPage::Sections::outlined<Panel> (HeronPictures::panelCount, {{O::keyboard, Panel::keyboard},
                                                                               {O::xKnob, Panel::xKnob},
                                                                               {O::pedals, Panel::pedals},
                                                                               {O::transport, Panel::transport},
                                                                               {O::knobs, Panel::knobs},
                                                                               {O::wheels, Panel::wheels}});
}

// The label's text is set without telling listeners. Background and outline share one colour, so
// the outline never shows against the fill, and a clear background leaves text alone.
void setUpLabel (juce::Component& page, juce::Label& label, const juce::String& text, const juce::String& name,
                 juce::Colour textColour, juce::Colour background, juce::Justification justification)
{
    PageControls::setUpCaption (page, label, {}, name, textColour);
    label.setText (text, juce::dontSendNotification);
    label.setColour (juce::Label::backgroundColourId, background);
    label.setColour (juce::Label::outlineColourId, background);
    label.setJustificationType (justification);
}

// A font of `size` points in the Regular style, with `kerning` as its extra kerning factor.
juce::Font regular (float size, float kerning)
{
    return juce::Font (size).withTypefaceStyle ("Regular").withExtraKerningFactor (kerning);
}

// Button m stands for transport mode m + 1, the numbering that transportModeButton and currentView
// also use.
const char* const transportModeTexts[] = {"Mackie", "HUI", "CC"};
} // namespace

Heron_MainControl::Heron_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), HeronRows::sectionTable(), HeronRows::sectionName, cyan,
                      HeronPictures::addName(), HeronPictures::delName())
{
    // Chinese caption keys are chosen once while building; a later change of language goes through
    // refreshTexts.
    const bool chinese = isChinese();
    // The pictures follow the language and layout.compact as they are now. applyLayout and
    // refreshTexts load them again when either changes.
    loadPictures();

    // Thin empty bars between the sections: a press on one picks the keyboard, the wheel scrolls.
    for (auto& divider : dividers)
        setUpLabel (*this, divider, TRANS (""), HeronRows::sectionName (Section::keyboard), cyan, clear,
                    juce::Justification::centred);

    // Each section's rows are built before its buildRangeLabels call, which indexes the new
    // sliders and captions and appends to that section's minimum and maximum lists. The pedals',
    // knobs' and wheels' frames are added before their rows, so the rows lie on top of them.
    buildKeyboard (chinese);
    rowSet.buildSection ((int)Section::xKnob, chinese);
    buildRangeLabels (Section::xKnob);
    PageControls::buildOptionSwitch (*this, xKnobSwitch, {"X-Knob", "Mode", "Program Change", "CC"}, chinese, labelGrey,
                                     black);

    buildDecoratedRows (pedalRows, Section::pedals, HeronPictures::Row::pedal, {"Sustain", "Expression"});
    rowSet.buildSection ((int)Section::pedals, chinese);
    buildRangeLabels (Section::pedals);

    buildTransport (chinese);

    buildDecoratedRows (knobRows, Section::knobs, HeronPictures::Row::button, {"K1", "K2", "K3", "K4"});
    rowSet.buildSection ((int)Section::knobs, chinese);
    buildRangeLabels (Section::knobs);

    buildDecoratedRows (wheelRows, Section::wheels, HeronPictures::Row::wheel, {"Pitch Bend", "Modulation"});
    PageControls::buildOptionSwitch (*this, wheelsSwitch, {"Wheels", "Mode", "Pitch Bend", "CC"}, chinese, labelGrey,
                                     black);
    rowSet.buildSection ((int)Section::wheels, chinese);
    buildRangeLabels (Section::wheels);
    // This must come after the pedals and wheels are built, since it reaches rows 0 and 1 of
    // pedalRows and wheelRows.
    showOptionWords();

    // Runs only once every section exists: each pass registers with picker every child that
    // carries the section's name, including dividers, frames and switches.
    for (int s = 0; s < HeronRows::sectionCount; ++s)
        nameSection ((Section)s);

    // Only user edits reach rowChanged; show() and the starting values below do not pass through
    // this.
    rowSet.onValueChange = [this] (RowSet::Ref ref, int v) { rowChanged (ref, v); };
    // Numbers step by 4 on any drag movement, channels and the scale by 1 past 5 pixels. The wheel
    // steps a value label and scrolls the view by 60 over the widgets named after their section.
    drag.rule.numbers = {0, 4};
    drag.rule.others = {5, 1};
    drag.rule.anchorFollowsAtEnd = true;
    drag.rule.scrollStep = 60;
    drag.rule.scrolls = [] (const juce::Component& c)
    {
        static const juce::StringArray sectionNames{"key",  "X-Knob", "pedas", "transprot",
                                                    "Knob", "Wheels", "cv",    "Controller"};
        return sectionNames.contains (c.getName());
    };
    // Each switch hands its new toggle state to switchChanged, which writes the block and then
    // shows or hides rows.
    scaleModeSwitch.button.onClick = [this]
    { switchChanged (Switch::scaleMode, scaleModeSwitch.button.getToggleState()); };
    xKnobSwitch.button.onClick = [this] { switchChanged (Switch::xKnobMode, xKnobSwitch.button.getToggleState()); };
    wheelsSwitch.button.onClick = [this] { switchChanged (Switch::wheelsMode, wheelsSwitch.button.getToggleState()); };
    // Transport switch n is Switch::transport1 + n, the inverse of switchButton. The captured
    // pointer stays valid because each TransportRow lives on the heap and does not move when the
    // vector grows.
    for (int n = 0; n < (int)transportRows.size(); ++n)
    {
        auto* b = &transportRows[(size_t)n]->modeSwitch;
        b->onClick = [this, n, b] { switchChanged ((Switch)((int)Switch::transport1 + n), b->getToggleState()); };
    }
    velocityCurveButton.onClick = [this] { context.openVelocityCurveWindow(); };

    // The start: the switches on, the CC transport, every number and channel at 1 and the first curve,
    // each in its field's range; the keyboard's go out as 00 as the controller counts them.
    for (int s = 0; s < HeronRows::sectionCount; ++s)
        for (int r = 0; r < rows ((Section)s).size(); ++r)
        {
            // Each row gets 1 through the same path as a user edit, so the block takes the value
            // as the row's field stores it; showRowText then labels the knob.
            HeronLogic::rowEdited (block, (Section)s, r, 1);
            showRowText ((Section)s, r);
        }
    // No row carries the curve byte, so it is set directly. The curve button's text comes from
    // shownCurve below, not from this byte.
    block.set (HeronBlock::velocityCurveByte, 1);
    for (int n = 0; n < HeronLogic::switchCount; ++n)
    {
        // The toggle is set without notification, so onClick stays silent. switchChanged is then
        // called by hand, so the block and the rows' visibility are each updated exactly once.
        switchButton ((Switch)n).setToggleState (true, juce::dontSendNotification);
        switchChanged ((Switch)n, true);
    }
    // buildTransport lit mackieButton. Lighting ccButton in the same radio group leaves it the
    // only lit mode button, and transportModeClicked stores the mode and applies its layout.
    ccButton.setToggleState (true, juce::dontSendNotification);
    transportModeClicked (HeronLogic::cc);
    showCurveName (shownCurve);
    finishBuilding();
}

// Every look this page handed out is taken back here, so no widget still points at a LookAndFeel
// when the page's members are destroyed. This covers the mode buttons, the curve button, the
// backdrop and the rows' knobs and value labels.
Heron_MainControl::~Heron_MainControl()
{
    for (auto* b : modeButtons)
        b->setLookAndFeel (nullptr);
    velocityCurveButton.setLookAndFeel (nullptr);
    transportModeBackdrop.setLookAndFeel (nullptr);
    rowSet.releaseLooks();
}

// Any switch other than these three is taken as a transport switch, its row counted from
// transport1, so `s` must lie within the transport switches.
jux::SwitchButton& Heron_MainControl::switchButton (Switch s)
{
    if (s == Switch::scaleMode)
        return scaleModeSwitch.button;
    if (s == Switch::xKnobMode)
        return xKnobSwitch.button;
    if (s == Switch::wheelsMode)
        return wheelsSwitch.button;
    return transportRows[(size_t)((int)s - (int)Switch::transport1)]->modeSwitch;
}

// The mode is clamped to the mackie..cc range before it becomes an index. A mode read below mackie
// lands on mackie's button; one above cc lands on cc's.
juce::TextButton& Heron_MainControl::transportModeButton (int mode)
{
    return *modeButtons[(size_t)(juce::jlimit ((int)HeronLogic::mackie, (int)HeronLogic::cc, mode) - 1)];
}

//==============================================================================
void Heron_MainControl::buildKeyboard (bool chinese)
{
    const auto name = HeronRows::sectionName (Section::keyboard);
    // A grey panel behind the curve's title and button. setUpLabel drew its outline in the same
    // grey, and the next line removes that outline.
    setUpLabel (*this, velocityCurveBackdrop, {}, name, captionGrey, backdropGrey, juce::Justification::centred);
    velocityCurveBackdrop.setColour (juce::Label::outlineColourId, clear);
    setUpLabel (*this, velocityCurveTitle, TRANS ("Velocity Curve"), name, cyan, clear, juce::Justification::centred);
    addAndMakeVisible (velocityCurveButton);
    velocityCurveButton.setName (name);
    // The button is drawn orange through upSliderLookAndFeel, which the destructor takes back.
    PageControls::setUpCurveButton (velocityCurveButton, orange, &upSliderLookAndFeel);

    rowSet.buildSection ((int)Section::keyboard, chinese);
    buildRangeLabels (Section::keyboard);

    PageControls::buildOptionSwitch (*this, scaleModeSwitch, {name, "Scale Mode", "Easy 1", "Easy 2"}, chinese,
                                     labelGrey, black);
}

void Heron_MainControl::buildTransport (bool chinese)
{
    const auto name = HeronRows::sectionName (Section::transport);
    setUpLabel (*this, transportModeCaption, TRANS ("Mode"), name, labelGrey, black, juce::Justification::centred);
    setUpLabel (*this, transportModeBackdrop, {}, name, red, backdropGrey, juce::Justification::centred);
    transportModeBackdrop.setLookAndFeel (&backdropLookAndFeel);

    // The callback's index m becomes mode m + 1, the numbering transportModeClicked and HeronLogic
    // use.
    PageControls::buildRadioButtons (*this, modeButtons, transportModeTexts, transportRadioGroup, name,
                                     {&textButtonLookAndFeel, clear, red, white, cyan},
                                     [this] (int m) { transportModeClicked (m + 1); });
    // Mackie starts lit; the constructor later moves the choice to CC.
    mackieButton.setToggleState (true, juce::dontSendNotification);

    // One frame per transport button, added before the section's rows so they draw on top of it;
    // the row's labels and switch are added after them.
    for (int k = 0; k < HeronRows::transportButtons; ++k)
    {
        auto row = std::make_unique<TransportRow>();
        row->frame.setName (name);
        Pictures::show (row->frame, HeronPictures::rowName (HeronPictures::Row::button));
        addAndMakeVisible (row->frame);
        transportRows.push_back (std::move (row));
    }
    rowSet.buildSection ((int)Section::transport, chinese);
    buildRangeLabels (Section::transport);
    for (int k = 0; k < HeronRows::transportButtons; ++k)
    {
        auto& row = *transportRows[(size_t)k];
        // The captions B1 to B6 are numbers, not words, so setCaptions leaves them untranslated.
        setUpLabel (*this, row.caption, "B" + juce::String (k + 1), name, labelGrey, black,
                    juce::Justification::centredTop);
        setUpLabel (*this, row.gate, TRANS ("Gate"), name, labelGrey, black, juce::Justification::centred);
        setUpLabel (*this, row.toggle, TRANS ("Toggle"), name, labelGrey, black, juce::Justification::centred);
        row.modeSwitch.setName (name);
        addAndMakeVisible (row.modeSwitch);
    }
}

// One frame and caption for each text, in order, so the number of captions sets the row count.
// resized's place tables and showOptionWords rely on two pedal rows, four knob rows and two wheel
// rows.
void Heron_MainControl::buildDecoratedRows (std::vector<std::unique_ptr<DecoratedRow>>& list, Section section,
                                            HeronPictures::Row picture, const juce::StringArray& captions)
{
    const auto name = HeronRows::sectionName (section);
    for (auto& text : captions)
    {
        auto row = std::make_unique<DecoratedRow>();
        row->frame.setName (name);
        Pictures::show (row->frame, HeronPictures::rowName (picture));
        addAndMakeVisible (row->frame);
        setUpLabel (*this, row->caption, text, name, labelGrey, black, juce::Justification::centredTop);
        list.push_back (std::move (row));
    }
}

// Adds a low and a high label under each knob, showing the table row's minimum and maximum as
// plain integers; a row from 0 to 127 would show "0" and "127". Channel rows' knobs take
// textButtonLookAndFeel.
void Heron_MainControl::buildRangeLabels (Section section)
{
    const auto name = HeronRows::sectionName (section);
    auto& r = rows (section);
    for (int row = 0; row < r.size(); ++row)
    {
        const auto& spec = HeronRows::row (section, row);
        if (HeronRows::isChannelRow (section, row))
            r.sliders[row]->setLookAndFeel (&textButtonLookAndFeel);
        for (auto* list : {&minimumLabels[(size_t)section], &maximumLabels[(size_t)section]})
        {
            // The scale shows names, not a range: it has no ends.
            if (section == Section::keyboard && row == HeronRows::scaleRow)
            {
                // A null entry keeps each list indexed by row number. valueGroup's callers skip
                // nulls, and placeGroup and setFonts skip the scale row.
                list->add (nullptr);
                continue;
            }
            auto* label = list->add (new juce::Label());
            // The loop's list picks the end: the minimum list takes spec.minimum, the maximum list
            // spec.maximum.
            const int value = list == &minimumLabels[(size_t)section] ? spec.minimum : spec.maximum;
            setUpLabel (*this, *label, juce::String (value), name, captionGrey, clear,
                        juce::Justification::centredBottom);
            label->setBorderSize ({});
        }
        // The captions fill the room between the Del and Add buttons.
        r.captions[row]->setBorderSize ({});
    }
}

// The kit names a row's widgets after its base; the page's pointer handlers know them by section.
void Heron_MainControl::nameSection (Section section)
{
    // Every widget of a row first takes the section's name, so the pointer rule's scrolls test and
    // the children scan below see it.
    const auto name = HeronRows::sectionName (section);
    auto& r = rows (section);
    for (int row = 0; row < r.size(); ++row)
    {
        for (auto* c : valueGroup (section, row))
            if (c != nullptr)
                c->setName (name);
        // Each value label then takes its own name from valueLabelName and is registered below
        // with its own row.
        r.values[row]->setName (HeronRows::valueLabelName (section, row));
    }
    // Registers every child named after this section as row 0: frames, switches and, for the
    // keyboard, the dividers that carry its name.
    for (auto* child : getChildren())
        if (child->getName() == name)
            picker.add (*child, (int)section, 0);
    for (int row = 0; row < r.size(); ++row)
        picker.add (*r.values[row], (int)section, row);
}

// The seven widgets that show and hide together for one row. Both range labels are null for the
// keyboard's scale row.
std::array<juce::Component*, 7> Heron_MainControl::valueGroup (Section section, int row)
{
    auto& r = rows (section);
    return {r.sliders[row],
            r.values[row],
            r.captions[row],
            minimumLabels[(size_t)section][row],
            maximumLabels[(size_t)section][row],
            r.addButtons[row],
            r.delButtons[row]};
}

void Heron_MainControl::loadPictures()
{
    // Language and compact are captured by value, so each picture name uses the state at this
    // call. Panel index p is read as a Section to name each picture, which relies on the shared
    // order.
    const bool chinese = isChinese(), compact = layout.compact;
    showSectionPictures (
        HeronPictures::panelCount,
        [=] (int p, bool lit) { return HeronPictures::panelName ((Panel)p, lit, chinese, compact); },
        [] (int p) { return juce::String (HeronRows::sectionName ((Section)p)); });
}

//==============================================================================
void Heron_MainControl::rowChanged (RowSet::Ref ref, int v)
{
    // HeronLogic::rowEdited writes the value into the block, and its result goes to showEdited
    // with the knob's value. The row's section index then doubles as its panel to light.
    const auto section = (Section)ref.section;
    showEdited (ref, v, HeronLogic::rowEdited (block, section, ref.row, v));
    showSection ((Panel)ref.section);
}

void Heron_MainControl::switchChanged (Switch s, bool on)
{
    // The block is written before the rows' visibility changes.
    HeronLogic::switchEdited (block, s, on);
    showSwitchedRows (s, on);
}

// The X knob's values matter only while it sends controllers; so does the pitch-bend wheel's.
void Heron_MainControl::showSwitchedRows (Switch s, bool on)
{
    // Only the X knob and wheels switches change what is shown. The scale and transport switches
    // hide nothing here.
    if (s == Switch::xKnobMode)
        for (int r = 0; r < rows (Section::xKnob).size(); ++r)
            for (auto* c : valueGroup (Section::xKnob, r))
                if (c != nullptr)
                    c->setVisible (on);
    // Only wheels rows 0 and 2 follow the switch; any other wheels row stays shown.
    if (s == Switch::wheelsMode)
        for (const int r : {0, 2})
            for (auto* c : valueGroup (Section::wheels, r))
                if (c != nullptr)
                    c->setVisible (on);
}

void Heron_MainControl::transportModeClicked (int mode)
{
    // The mode is stored first, then the layout for that mode is applied.
    HeronLogic::transportModeChosen (block, mode);
    applyLayout (HeronLogic::layoutOf (mode));
}

void Heron_MainControl::applyLayout (const HeronLogic::Layout& next)
{
    // Compared before `layout` is replaced, because loadPictures reads the new layout.compact and
    // the pictures differ only when compact flips.
    const bool pictureChanges = next.compact != layout.compact;
    layout = next;

    // The compact layout hides every transport value group and every transport button's frame,
    // caption, labels and switch.
    const bool rowsShown = !layout.compact;
    for (int r = 0; r < rows (Section::transport).size(); ++r)
        for (auto* c : valueGroup (Section::transport, r))
            if (c != nullptr)
                c->setVisible (rowsShown);
    for (auto& row : transportRows)
        for (juce::Component* c :
             {(juce::Component*)&row->frame, (juce::Component*)&row->caption, (juce::Component*)&row->gate,
              (juce::Component*)&row->toggle, (juce::Component*)&row->modeSwitch})
            c->setVisible (rowsShown);

    if (pictureChanges)
        loadPictures();
    // Always re-places the page, since the shrink, offset and lift may change even when compact
    // does not.
    resized();
}

std::optional<int> Heron_MainControl::limitedViewY (int frameWidth, int viewY) const
{
    // In the full layout no limit is given; in the compact one HeronLogic::limitedScroll works out
    // the limit from the frame's width and the view's position.
    if (!layout.compact)
        return std::nullopt;
    return HeronLogic::limitedScroll (frameWidth, viewY);
}

// An empty name, for a curve code with no name, leaves the button's text as it was.
void Heron_MainControl::showCurveName (int curveCode)
{
    const auto name = HeronNames::curveName (curveCode, context.modelVariant().instrumentCurveNames);
    if (name.isNotEmpty())
        velocityCurveButton.setButtonText (TRANS (name));
}

// Reads the page's current state from its widgets; switchButton is non-const, hence the cast. If
// no mode button is lit, transportMode keeps View's default.
HeronLogic::View Heron_MainControl::currentView() const
{
    HeronLogic::View view;
    for (int n = 0; n < HeronLogic::switchCount; ++n)
        view.switches[(size_t)n] = const_cast<Heron_MainControl*> (this)->switchButton ((Switch)n).getToggleState();
    for (int m = 0; m < 3; ++m)
        if (modeButtons[(size_t)m]->getToggleState())
            view.transportMode = m + 1;
    view.curve = shownCurve;
    return view;
}

//==============================================================================
void Heron_MainControl::refreshPageFromData()
{
    // HeronLogic::showBlock combines the block with what the page shows now to produce the view to
    // display.
    const auto view = HeronLogic::showBlock (block, currentView());

    for (int n = 0; n < HeronLogic::switchCount; ++n)
    {
        // Setting the buttons without notification keeps the block from being written while it is
        // read; showSwitchedRows then applies their visibility.
        switchButton ((Switch)n).setToggleState (view.isOn ((Switch)n), juce::dontSendNotification);
        showSwitchedRows ((Switch)n, view.isOn ((Switch)n));
    }
    // The mode button is lit from the view and its layout applied, then the curve name follows the
    // view's curve.
    showRowValues (view);

    transportModeButton (view.transportMode).setToggleState (true, juce::dontSendNotification);
    applyLayout (HeronLogic::layoutOf (view.transportMode));
    shownCurve = view.curve;
    showCurveName (shownCurve);
}

void Heron_MainControl::refreshTexts()
{
    // Runs after a language change: pictures carry language, captions and the curve name are
    // translated again, and resized re-places and re-fonts everything.
    loadPictures();
    setCaptions();
    showCurveName (shownCurve);
    resized();
}

// The switches' option words and the pedals' and wheels' names, in the page's language.
void Heron_MainControl::showOptionWords()
{
    // TRANS runs on each call, so the words follow the language at that moment.
    const std::pair<juce::Label*, const char*> words[] = {
        {&xKnobSwitch.first, "Program Change"}, {&xKnobSwitch.second, "CC"},
        {&wheelsSwitch.first, "Pitch Bend"},    {&wheelsSwitch.second, "CC"},
        {&scaleModeSwitch.first, "Easy 1"},     {&scaleModeSwitch.second, "Easy 2"},
        {&pedalRows[0]->caption, "Sustain"},    {&pedalRows[1]->caption, "Expression"},
        {&wheelRows[0]->caption, "Pitch Bend"}, {&wheelRows[1]->caption, "Modulation"},
    };
    for (auto& [label, key] : words)
        label->setText (TRANS (key), juce::dontSendNotification);
}

void Heron_MainControl::setCaptions()
{
    showRowCaptions (Section::keyboard, HeronRows::keyboardChannelRow);
    velocityCurveTitle.setText (TRANS ("Velocity Curve"), juce::dontSendNotification);
    scaleModeSwitch.title.setText (TRANS ("Scale Mode"), juce::dontSendNotification);
    showOptionWords();
    // The X knob switch, the wheels switch and the transport share one "Mode" title.
    for (auto* title : {&xKnobSwitch.title, &wheelsSwitch.title, &transportModeCaption})
        title->setText (TRANS ("Mode"), juce::dontSendNotification);
    for (auto& row : transportRows)
    {
        row->gate.setText (TRANS ("Gate"), juce::dontSendNotification);
        row->toggle.setText (TRANS ("Toggle"), juce::dontSendNotification);
    }
    // The three mode buttons take their texts in the order of transportModeTexts.
    for (int m = 0; m < 3; ++m)
        modeButtons[(size_t)m]->setButtonText (TRANS (transportModeTexts[m]));
}

//==============================================================================
void Heron_MainControl::placeGroup (Section section, int row, double lift)
{
    // The table row's place is in design units; dividing by designUnits gives page fractions, with
    // x at half of designUnits becoming 0.5. `lift` then raises the whole group.
    const auto& spec = HeronRows::row (section, row);
    const double gx = spec.place.x / (double)HeronRows::designUnits;
    const double gy = spec.place.y / (double)HeronRows::designUnits - lift;
    auto& r = rows (section);
    const bool scale = section == Section::keyboard && row == HeronRows::scaleRow;

    // The other widgets sit at fixed offsets from the knob's corner. The scale row's value label
    // shifts right by 0.001 more, and that row has no range labels.
    grid.place (*r.sliders[row], gx, gy, 0.09, 0.13);
    grid.place (*r.values[row], gx + (scale ? 0.021 : 0.02), gy + 0.032, 0.05, 0.067);
    // The range sits just over the caption, low enough to clear the end dots of the knob's ring. The
    // caption has the room between Del and Add but for a small gap on each side, so that its text
    // never reaches under the buttons.
    if (!scale)
    {
        grid.place (minimumLabel (section, row), gx + 0.0207, gy + 0.103, 0.0172, 0.0172);
        grid.place (maximumLabel (section, row), gx + 0.0483, gy + 0.103, 0.0202, 0.0172);
    }
    grid.place (*r.captions[row], gx + 0.0167, gy + 0.118, 0.0566, 0.0208);
    grid.place (*r.delButtons[row], gx + 0.0005, gy + 0.118, 0.0142, 0.0208);
    grid.place (*r.addButtons[row], gx + 0.0753, gy + 0.118, 0.0142, 0.0208);
}

void Heron_MainControl::resized()
{
    // S shortens the transport panel, T moves the mode row, and U raises the knobs and wheels
    // panels, their rows, frames, captions and switch.
    const double S = layout.transportShrink, T = layout.modeRowOffset, U = layout.lowerSectionsLift;

    for (int p = 0; p < HeronPictures::panelCount; ++p)
    {
        auto r = panelPlaces[p];
        if (isLower ((Panel)p))
            r.y -= U;
        if ((Panel)p == Panel::transport)
            r.h -= S;
        // A panel's lit and plain pictures share one rectangle.
        grid.place (sectionPictures[(size_t)p].highlighted, r.x, r.y, r.w, r.h);
        grid.place (sectionPictures[(size_t)p].normal, r.x, r.y, r.w, r.h);
    }

    // Each section's rows rise by U when its index, read as a Panel, is a lower panel.
    for (int s = 0; s < HeronRows::sectionCount; ++s)
        for (int r = 0; r < rows ((Section)s).size(); ++r)
            placeGroup ((Section)s, r, isLower ((Panel)s) ? U : 0.0);

    // The dividers keep their places whatever the transport's mode.
    const juce::Rectangle<float> dividerPlaces[] = {
        {0.002f, 0.0251f, 0.0169f, 0.966f},
        {0.017f, 0.2201f, 0.966f, 0.0169f},
        {0.017f, 0.3401f, 0.966f, 0.03f},
        {0.017f, 0.6781f, 0.966f, 0.0169f},
    };
    // Dividers are placed relative to the page's own size, not through the grid and with none of
    // the layout's offsets.
    for (size_t d = 0; d < dividers.size(); ++d)
        dividers[d].setBoundsRelative (dividerPlaces[d]);

    // Keyboard and X knob.
    grid.place (velocityCurveBackdrop, 0.1, 0.0401, 0.17, 0.032);
    grid.place (velocityCurveTitle, 0.1, 0.0401, 0.0869, 0.032);
    grid.place (velocityCurveButton, 0.19, 0.0401, 0.0869, 0.032);
    auto placeSwitch = [this] (PageControls::OptionSwitch& sw, Rect title, Rect upper, Rect button, Rect lower)
    {
        grid.place (sw.title, title.x, title.y, title.w, title.h);
        grid.place (sw.first, upper.x, upper.y, upper.w, upper.h);
        grid.place (sw.button, button.x, button.y, button.w, button.h);
        grid.place (sw.second, lower.x, lower.y, lower.w, lower.h);
    };
    placeSwitch (scaleModeSwitch, {0.024, 0.036, 0.068, 0.0351}, {0.026, 0.068, 0.06, 0.026},
                 {0.04, 0.098, 0.032, 0.08}, {0.026, 0.18, 0.06, 0.026});
    placeSwitch (xKnobSwitch, {0.32, 0.036, 0.06, 0.0351}, {0.3025, 0.068, 0.096, 0.026}, {0.33, 0.098, 0.032, 0.08},
                 {0.33, 0.18, 0.035, 0.026});

    // Pedals.
    const Rect pedalFrames[] = {{0.59, 0.0455, 0.19, 0.168}, {0.785, 0.0455, 0.19, 0.168}};
    const Rect pedalCaptions[] = {{0.655, 0.05, 0.046, 0.026}, {0.855, 0.05, 0.064, 0.026}};
    for (size_t k = 0; k < pedalRows.size(); ++k)
    {
        const auto f = pedalFrames[k], c = pedalCaptions[k];
        grid.place (pedalRows[k]->frame, f.x, f.y, f.w, f.h);
        grid.place (pedalRows[k]->caption, c.x, c.y, c.w, c.h);
    }

    // Transport: the mode row, then the six buttons' rows.
    grid.place (transportModeCaption, 0.485, 0.249 + T, 0.041, 0.029);
    grid.place (transportModeBackdrop, 0.357, 0.273 + T, 0.3, 0.042);
    constexpr double modeX[] = {0.35, 0.463, 0.585};
    for (size_t m = 0; m < std::size (modeX); ++m)
        grid.place (*modeButtons[m], modeX[m], 0.277 + T, 0.0869, 0.0335);
    constexpr double frameX[] = {0.035, 0.192, 0.349, 0.506, 0.663, 0.821};
    constexpr double captionX[] = {0.085, 0.243, 0.401, 0.557, 0.713, 0.875};
    constexpr double gateX[] = {0.039, 0.198, 0.355, 0.51, 0.67, 0.83};
    constexpr double toggleX[] = {0.132, 0.289, 0.448, 0.603, 0.761, 0.918};
    constexpr double switchX[] = {0.077, 0.236, 0.396, 0.552, 0.71, 0.868};
    for (size_t k = 0; k < transportRows.size(); ++k)
    {
        auto& row = *transportRows[k];
        grid.place (row.frame, frameX[k], 0.3255, 0.145, 0.35);
        grid.place (row.caption, captionX[k], 0.33, 0.043, 0.023);
        grid.place (row.gate, gateX[k], 0.632, 0.045, 0.026);
        grid.place (row.toggle, toggleX[k], 0.632, 0.045, 0.026);
        grid.place (row.modeSwitch, switchX[k], 0.623, 0.055, 0.042);
    }

    // Knobs and wheels.
    constexpr double knobFrameX[] = {0.031, 0.186, 0.34, 0.495};
    constexpr double knobCaptionX[] = {0.035, 0.193, 0.346, 0.502};
    for (size_t k = 0; k < knobRows.size(); ++k)
    {
        grid.place (knobRows[k]->frame, knobFrameX[k], 0.7155 - U, 0.145, 0.275);
        grid.place (knobRows[k]->caption, knobCaptionX[k], 0.7205 - U, 0.03, 0.023);
    }
    const Rect wheelFrames[] = {{0.66, 0.712, 0.32, 0.145}, {0.66, 0.856, 0.32, 0.138}};
    const Rect wheelCaptions[] = {{0.665, 0.715, 0.065, 0.023}, {0.665, 0.8605, 0.08, 0.023}};
    for (size_t k = 0; k < wheelRows.size(); ++k)
    {
        const auto f = wheelFrames[k], c = wheelCaptions[k];
        grid.place (wheelRows[k]->frame, f.x, f.y - U, f.w, f.h);
        grid.place (wheelRows[k]->caption, c.x, c.y - U, c.w, c.h);
    }
    placeSwitch (wheelsSwitch, {0.7285, 0.716 - U, 0.045, 0.025}, {0.723, 0.735 - U, 0.06, 0.026},
                 {0.735, 0.755 - U, 0.032, 0.08}, {0.738, 0.83 - U, 0.025, 0.02});

    // Pages wider than 1350 pixels get every font 2 points larger.
    setFonts (getWidth() > 1350 ? 2.0f : 0.0f);
}

void Heron_MainControl::setFonts (float s)
{
    // `s` is added to every size, so one extra value scales all of the page's text at once.
    velocityCurveTitle.setFont (regular (17.0f + s, 0.005f));
    for (auto& divider : dividers)
        divider.setFont (regular (17.0f + s, 0.005f));
    for (int sec = 0; sec < HeronRows::sectionCount; ++sec)
    {
        const auto section = (Section)sec;
        auto& r = rows (section);
        for (int i = 0; i < r.size(); ++i)
        {
            const bool scale = section == Section::keyboard && i == HeronRows::scaleRow;
            // Value labels are bold at 26 points, except the scale row, which shows names at 15.7.
            r.values[i]->setFont (juce::Font (scale ? 15.7f + s : 26.0f + s, juce::Font::bold));
            const bool channel = HeronRows::isChannelRow (section, i);
            // Channel and scale captions run half a point larger than the rest.
            r.captions[i]->setFont (regular ((channel || scale ? 14.5f : 14.0f) + s, 0.02f));
            if (!scale)
            {
                minimumLabel (section, i).setFont (juce::Font (12.0f + s));
                maximumLabel (section, i).setFont (juce::Font (12.0f + s));
            }
        }
    }

    const auto option = regular (14.5f + s, 0.01f);
    for (auto* sw : {&scaleModeSwitch, &xKnobSwitch, &wheelsSwitch})
        for (auto* l : {&sw->title, &sw->first, &sw->second})
            l->setFont (option);
    transportModeCaption.setFont (option);
    for (auto& row : pedalRows)
        row->caption.setFont (option);
    // The backdrop behind the mode buttons takes its own smaller font.
    transportModeBackdrop.setFont (regular (13.0f + s, 0.01f));

    const auto rowCaption = regular (16.0f + s, 0.01f);
    for (auto* list : {&knobRows, &wheelRows})
        for (auto& row : *list)
            row->caption.setFont (rowCaption);
    for (auto& row : transportRows)
    {
        // Transport captions share the knob and wheel rows' caption font; Gate and Toggle use a
        // plain font.
        row->caption.setFont (rowCaption);
        row->gate.setFont (juce::Font (14.4f + s));
        row->toggle.setFont (juce::Font (14.4f + s));
    }
}
