#include "WrenB_MainControl.h"

#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/UserPrompts.h"

namespace
{
using WrenBLogic::Switch;

const juce::Colour clear{0x00000000}, captionGrey{0xff858585}, labelGrey{0xff999999}, orange{0xffde7200},
    white{0xffffffff}, backdropGrey{0xff292929};

WrenBPictures::Panel panelOf (WrenBRows::Section s)
{
    using P = WrenBPictures::Panel;
    constexpr P panels[] = {P::keyboard, P::transport, P::touch, P::knobs};
    return panels[(size_t)s];
}

struct Rect
{
    double x, y, w, h;
};
constexpr Rect panelPlaces[WrenBPictures::panelCount] = {
    {10, 10, 160, 420}, {180, 10, 480, 420}, {670, 10, 390, 205}, {670, 225, 390, 205}, {1070, 10, 175, 420},
};

// The frame's outlines over the device picture and the glows they light, by section.
SectionPage::Sections sections()
{
    namespace O = OutlineNames::WrenB;
    using P = WrenBPictures::Panel;
    auto s = SectionPage::Sections::outlined<P> (
        WrenBPictures::panelCount,
        {{O::keyboard, P::keyboard}, {O::knobs, P::knobs}, {O::touch, P::touch}, {O::transportRight, P::transport}});
    // Every glow of the family, hover ones included.
    s.hideBeforeLighting ({O::keyboard, O::knobs, O::touch, O::transportLeft, O::transportRight});
    return s;
}

const char* const curveNames[] = {"Linear", "Soft", "Hard", "Fixed", "Custom"};
// Transport columns from the left: Record, Stop, Play.
const TransportColumns::Look transportLook{
    {"Transport_PlayDashend", "Transport_StopDashend", "Transport_RecordDashend"},
    "Dashend",
    WrenBPictures::columnFrameName,
    "Momentary",
    580,
    -160,
    {-76, 32, 152, 392},
    {-44, 43, 14, 14},
    {-28, 40, 80, 20},
    {-76, 70, 44, 24},
    {-30, 65, 60, 34},
    {32, 70, 44, 24},
    {-78, 352, 78, 20},
    {-30, 374, 60, 34},
    {0, 352, 78, 20},
};
const char* const comboCaptionKeys[] = {"Arpeggio Order", "Arpeggio Range", "Arpeggio Swing", "Arpeggio Rate"};
const char* const unsentNoteKey = "Kept in presets only, not sent to the controller";
} // namespace

WrenB_MainControl::WrenB_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), WrenBRows::sectionTable(), WrenBRows::baseName, orange,
                      WrenBPictures::plusName(), WrenBPictures::minusName()),
      transport (transportLook, switches.data(), (int)Switch::playMode, (int)Switch::playToggle)
{
    loadPictures();

    buildKeyboard();
    buildTransport();
    buildTouchAndKnobs();
    buildArpeggio();

    // Every widget of a section picks that section: the rows by their table, the rest by their place.
    // The fixed velocity stands in for the scale and picks nothing; its edits still select the keyboard.
    forEachRow (
        [this] (Section s, int r)
        {
            if (s == Section::keyboard && r == WrenBRows::fixedVelocityRow)
                return;
            for (auto* c : rows (s).widgets (r))
                picker.add (*c, (int)panelOf (s), 0);
        });

    rowSet.onValueChange = [this] (RowSet::Ref ref, int v) { rowChanged (ref, v); };
    // Every drag movement steps: controller numbers by 4, the rest by 1. The wheel steps a value label
    // and never scrolls the view.
    drag.rule.numbers = {0, 4};
    drag.rule.others = {0, 1};
    drag.rule.rowDragsOwnWay ({(int)Section::keyboard, WrenBRows::fixedVelocityRow}, {0, 1});
    drag.rule.anchorFollowsAtEnd = true;
    rowSet.stepRange = [] (RowSet::Ref ref)
    {
        const auto& spec = WrenBRows::row ((Section)ref.section, ref.row);
        return PageKit::StepRange{spec.minimum, spec.maximum};
    };

    // Shown from a copy: the new block holds no tempo while the field shows the lowest one.
    WrenBLogic::writeStart (block, modes);
    auto shown = block;
    showView (WrenBLogic::showBlock (shown, modes));
    showCurve (0);
    showSection (Panel::knobs);
    finishBuilding();
}

//==============================================================================
void WrenB_MainControl::buildSwitch (Switch s, const juce::String& name, const char* off, const char* on)
{
    auto sw = PageControls::buildSideSwitch (*this, name, off, on, labelGrey,
                                             [this, s] (bool state) { switchChanged (s, state); });
    // Long names wrap onto a second line rather than shrink.
    sw->off.setMinimumHorizontalScale (1.0f);
    sw->on.setMinimumHorizontalScale (1.0f);
    switches[(size_t)s] = std::move (sw);
}

void WrenB_MainControl::buildKeyboard()
{
    const bool chinese = isChinese();
    curveBox.build (*this, picker, (int)Panel::keyboard, "keyboard_VelCur_text", {captionGrey, backdropGrey, orange},
                    [this] { context.openVelocityCurveWindow(); });
    buildSwitch (Switch::fixedVelocity, "darkModeSwitch", "Liner", "Fixed");

    rowSet.buildSection ((int)Section::keyboard, chinese);
    auto& sw = switchOf (Switch::fixedVelocity);
    for (auto* c : sw.parts())
        picker.add (*c, (int)Panel::keyboard, 0);
}

void WrenB_MainControl::buildTransport()
{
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
    PageControls::setUpCaption (*this, touchModeCaption, "MODE", "TouchPad_Text", captionGrey);
    PageControls::setUpCaption (*this, xAxisCaption, "X-axis", "TouchPad_Mode", labelGrey);
    PageControls::setUpCaption (*this, yAxisCaption, "Y-axis", "TouchPad_Mode", labelGrey);
    PageControls::setUpCaption (*this, k1Caption, {}, "Knobs_Text", labelGrey);
    PageControls::setUpCaption (*this, k2Caption, {}, "Knobs_Text", labelGrey);
    k1Caption.setText ("K1", juce::dontSendNotification);
    k2Caption.setText ("K2", juce::dontSendNotification);
    buildSwitch (Switch::touchPadXY, "TouchPad_Switch", "Pitch & Mod", "XY Pad");

    rowSet.buildSection ((int)Section::touch, isChinese());
    rowSet.buildSection ((int)Section::knobs, isChinese());

    auto& sw = switchOf (Switch::touchPadXY);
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
        fillItems (combo);
        box->setColour (juce::ComboBox::outlineColourId, juce::Colour (0xff3a3a3a));
        box->setColour (juce::ComboBox::textColourId, white);
        box->setColour (juce::ComboBox::backgroundColourId, clear);
        box->setColour (juce::ComboBox::arrowColourId, orange);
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
    tempo.setEditable (true, true, false);
    tempo.setColour (juce::Label::outlineColourId, juce::Colours::darkgrey);
    tempo.setColour (juce::Label::backgroundColourId, juce::Colours::darkgrey);
    tempo.setColour (juce::Label::textColourId, white);
    tempo.onTextChange = [this] { tempoTyped(); };
    for (auto* b : {&tempoAdd, &tempoDel})
    {
        addAndMakeVisible (b);
        const bool add = b == &tempoAdd;
        b->setName (add ? "Arp_slider_LSBCCAdd" : "Arp_slider_LSBCCDel");
        const auto image = Pictures::get (add ? WrenBPictures::plusName() : WrenBPictures::minusName());
        b->setImages (true, true, true, image, 0.965f, clear, {}, 1.0f, clear, {}, 1.0f, juce::Colour (0x42424242),
                      0.0f);
        b->onClick = [this, add] { stepTempo (add ? 1 : -1); };
    }
    PageControls::setUpCaption (*this, unsentNote, unsentNoteKey, "Arp_Note", captionGrey);

    auto& sw = switchOf (Switch::usbClock);
    std::vector<juce::Component*> parts{&clockCaption, &sw.button, &sw.off,   &sw.on,     &tempoCaption,
                                        &tempo,        &tempoAdd,  &tempoDel, &unsentNote};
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
    showEdited (ref, v, WrenBLogic::rowEdited (block, modes, section, ref.row, v));
    showSection (panelOf (section));
}

void WrenB_MainControl::switchChanged (Switch s, bool on)
{
    WrenBLogic::switchEdited (block, modes, s, on);
    showModes();
}

// Which rows and captions the switches show.
void WrenB_MainControl::showModes()
{
    const bool fixed = modes.isOn (Switch::fixedVelocity);
    for (auto* c : rows (Section::keyboard).widgets (WrenBRows::fixedVelocityRow))
        c->setVisible (fixed);
    for (auto* c : rows (Section::keyboard).widgets (WrenBRows::scaleRow))
        c->setVisible (!fixed);

    transport.showModes (rows (Section::transport), [this] (int s) { return modes.isOn ((Switch)s); });

    const bool xy = modes.isOn (Switch::touchPadXY);
    for (int r = 0; r < rows (Section::touch).size(); ++r)
        for (auto* c : rows (Section::touch).widgets (r))
            c->setVisible (xy);
    for (juce::Component* c : {(juce::Component*)&xAxisFrame, (juce::Component*)&yAxisFrame,
                               (juce::Component*)&xAxisCaption, (juce::Component*)&yAxisCaption})
        c->setVisible (xy);

    for (int s = 0; s < WrenBLogic::switchCount; ++s)
        switches[(size_t)s]->button.setToggleState (modes.switches[(size_t)s], juce::dontSendNotification);
}

void WrenB_MainControl::showView (const WrenBLogic::View& view)
{
    showRowValues (view);
    for (int c = 0; c < WrenBLogic::comboCount; ++c)
        comboOf ((Combo)c).setSelectedId (view.item ((Combo)c), juce::dontSendNotification);
    tempo.setText (juce::String (view.tempo), juce::dontSendNotification);
    showModes();
}

void WrenB_MainControl::showCurve (int curve)
{
    // A fixed velocity names no curve: the last curve's name stays.
    curveBox.showCurve (curveNames, curve);
}

void WrenB_MainControl::tempoTyped()
{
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
    const auto view = WrenBLogic::showBlock (block, modes);
    showView (view);
    showCurve (view.curve);
}

void WrenB_MainControl::refreshTexts()
{
    loadPictures();
    setCaptions();
    showCurve (modes.isOn (Switch::fixedVelocity) ? -1 : block.get (WrenBBlock::velocityCurveByte));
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
        fillItems ((Combo)c);
    }
    unsentNote.setText (TRANS (unsentNoteKey), juce::dontSendNotification);
}

//==============================================================================
void WrenB_MainControl::resized()
{
    placeSectionPictures (grid, panelPlaces);
    rowSet.place (grid, {});

    // Keyboard.
    curveBox.place (grid, {{{20, 38, 140, 54}, {20, 40, 140, 18}, {24, 60, 132, 28}}});
    PageControls::placeSideSwitch (grid, switchOf (Switch::fixedVelocity),
                                   {{{14, 100, 48, 26}, {62, 96, 56, 34}, {118, 100, 48, 26}}});

    transport.place (grid);

    // Touch pad and knobs.
    grid.place (touchModeCaption, 825, 30, 80, 18);
    PageControls::placeSideSwitch (grid, switchOf (Switch::touchPadXY),
                                   {{{700, 52, 133, 26}, {835, 48, 60, 34}, {897, 52, 100, 26}}});
    // Two rows to a frame, the frames side by side inside the section's own.
    grid.place (xAxisFrame, 676, 84, 188, 128);
    grid.place (yAxisFrame, 866, 84, 188, 128);
    grid.place (xAxisCaption, 735, 86, 70, 16);
    grid.place (yAxisCaption, 925, 86, 70, 16);
    grid.place (k1Frame, 676, 248, 188, 178);
    grid.place (k2Frame, 866, 248, 188, 178);
    grid.place (k1Caption, 735, 254, 70, 16);
    grid.place (k2Caption, 925, 254, 70, 16);

    // Arpeggiator.
    grid.place (clockCaption, 1080, 30, 155, 18);
    PageControls::placeSideSwitch (grid, switchOf (Switch::usbClock),
                                   {{{1074, 50, 84, 18}, {1130, 70, 56, 32}, {1158, 50, 84, 18}}});
    for (int c = 0; c < WrenBLogic::comboCount; ++c)
    {
        grid.place (comboCaptions[(size_t)c], 1082, 108 + 46 * c, 155, 16);
        grid.place (*combos[(size_t)c], 1082, 124 + 46 * c, 153, 24);
    }
    grid.place (tempoCaption, 1080, 294, 155, 16);
    grid.place (tempoDel, 1088, 317, 18, 18);
    grid.place (tempo, 1112, 312, 86, 28);
    grid.place (tempoAdd, 1204, 317, 18, 18);
    grid.place (unsentNote, 1078, 348, 160, 68);

    setFonts (grid.fontScale (*this));
}

void WrenB_MainControl::setFonts (float s)
{
    const PageControls::PageFonts fonts (*this, s);

    for (int sec = 0; sec < WrenBRows::sectionCount; ++sec)
    {
        auto& r = rows ((Section)sec);
        for (int i = 0; i < r.size(); ++i)
        {
            const bool named = (sec == (int)Section::keyboard && i == WrenBRows::scaleRow) ||
                               (sec == (int)Section::transport && i % 3 == WrenBRows::commandRow);
            r.values[i]->setFont (fonts.bold (named ? 15.7f : 24.0f));
            // The touch pad and knob rows stand closer together, so their captions are smaller.
            const bool small = sec == (int)Section::touch || sec == (int)Section::knobs;
            r.captions[i]->setFont (fonts.regular (small ? 11.0f : 13.0f, small ? 0.0f : 0.02f));
        }
    }
    curveBox.caption.setFont (fonts.regular (15.3f, 0.01f));
    for (auto& sw : switches)
        for (auto* l : {&sw->off, &sw->on})
            l->setFont (fonts.regular (13.0f, 0.0f));
    transport.setTitleFonts (fonts.regular (15.0f, 0.01f), fonts.bold (15.0f));
    for (auto* l :
         {&touchModeCaption, &xAxisCaption, &yAxisCaption, &k1Caption, &k2Caption, &clockCaption, &tempoCaption})
        l->setFont (fonts.regular (14.5f, 0.01f));
    for (auto& l : comboCaptions)
        l.setFont (fonts.regular (14.5f, 0.0f));
    tempo.setFont (fonts.regular (16.0f, 0.02f));
    unsentNote.setFont (fonts.regular (12.5f, 0.0f));
}
