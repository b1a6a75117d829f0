/*
 * Builds and runs the MidgeTwo editor page. The constructor creates the panel pictures and each
 * section's own widgets, has the shared row set build the knob rows, and wires knobs, switches and
 * bank buttons to handlers. Those handlers edit the block through MidgeTwoLogic and then redraw
 * only the rows and widgets the change affects. refreshPageFromData reads the whole block back
 * into the switches and rows, and showModes shows or hides widgets to match the switches. Layout
 * works in fractions of the page: resized places everything, then setFonts records each label's
 * base font in baseFonts and fitFont shrinks any text too wide for its box.
 */
#include "MidgeTwo_MainControl.h"

#include "Pages/MidgeTwo/Model/MidgeTwoNames.h"
#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"

#include <algorithm>
#include <map>

namespace
{
using namespace MidgeTwoRows;
using MidgeTwoLogic::Switch;
using Part = MidgeTwoPictures::Part;

// JUCE colours in ARGB order: clear has alpha 0 and so draws nothing, while every other colour
// here is fully opaque.
const juce::Colour clear{0x00000000}, black{0xff000000}, ember{0xffee5712}, captionGrey{0xff858585},
    labelGrey{0xff999999}, backdropGrey{0xff292929}, bankText{0xffa2a2a2};

// All four bank buttons share this radio group, so JUCE turns the others off when one is turned
// on.
constexpr int bankRadioGroup = 88;
// Passed through TRANS wherever they are shown, so these texts also serve as translation keys.
const char* const bankNames[] = {"bank A", "bank B", "bank C", "bank D"};

// The frame's outlines over the device picture and their glows, by section. The keyboard, joystick
// and transport ones are shared with the Midge model.
SectionPage::Sections sections()
{
    namespace O = OutlineNames::Midge;
    using P = MidgeTwoPictures::Panel;
    // Pairs each outline name with its panel; the keyboard, joystick and transport outlines come
    // from the Midge outline set.
    auto s = SectionPage::Sections::outlined<P> (MidgeTwoPictures::panelCount, {{O::keyboard, P::keyboard},
                                                                                {O::joystick, P::joystick},
                                                                                {O::knobs, P::knobs},
                                                                                {O::pads, P::pads},
                                                                                {O::transport, P::transport}});
    // Every glow of the model, hover ones included.
    s.hideBeforeLighting ({O::keyboard, O::joystick, O::pads, O::knobs, O::transport});
    return s;
}

//==============================================================================
// Places in fractions of the page.
struct Rect
{
    // Each field is a fraction of the page's width or height, not a pixel count.
    float x, y, w, h;
};

// setBoundsRelative scales these fractions by the parent's current size, so every call in resized
// follows the page's width and height.
void place (juce::Component& c, Rect r)
{
    c.setBoundsRelative (r.x, r.y, r.w, r.h);
}

// A value row's widgets around its knob's top-left corner, by kind.
struct RowShape
{
    // Offsets from the knob's top-left corner, with sizes. A zero-sized minimum or maximum marks a
    // row with no limit labels; see hasLimits.
    Rect knob, value, caption, minimum, maximum, add, del;
};

// clang-format off
constexpr RowShape standardShape {
    {0, 0, 0.0857f, 0.1501f}, {0.0246f, 0.0357f, 0.0370f, 0.0785f}, {-0.0030f, 0.1492f, 0.0928f, 0.0255f},
    {0.0220f, 0.1151f, 0.0190f, 0.0420f}, {0.0330f, 0.1114f, 0.0350f, 0.0483f},
    {0.0630f, 0.1492f, 0.0142f, 0.0255f}, {0.0100f, 0.1492f, 0.0142f, 0.0255f}};
// Transport rows: the caption starts left of the knob and is wider than the standard one, to hold
// longer texts.
constexpr RowShape transportShape {
    {0, 0, 0.0857f, 0.1501f}, {0.0244f, 0.0349f, 0.0370f, 0.0785f}, {-0.0279f, 0.1486f, 0.1428f, 0.0255f},
    {0.0211f, 0.1137f, 0.0190f, 0.0420f}, {0.0331f, 0.1117f, 0.0350f, 0.0483f},
    {0.0680f, 0.1506f, 0.0142f, 0.0255f}, {0.0040f, 0.1506f, 0.0142f, 0.0255f}};
// The keyboard channel row has a larger knob, and its limit labels sit at 0.0209 and 0.0485.
constexpr RowShape keyboardShape {
    {0, 0, 0.0923f, 0.1609f}, {0.0244f, 0.0355f, 0.0425f, 0.0873f}, {0.0209f, 0.1592f, 0.0476f, 0.0255f},
    {0.0209f, 0.1192f, 0.0190f, 0.0420f}, {0.0485f, 0.1192f, 0.0190f, 0.0420f},
    {0.0675f, 0.1592f, 0.0142f, 0.0255f}, {0.0106f, 0.1592f, 0.0142f, 0.0255f}};
// The pad selector has no limit labels, and its caption sits higher than the standard 0.1492.
constexpr RowShape padSelectShape {
    {0, 0, 0.0857f, 0.1501f}, {0.0236f, 0.0339f, 0.0400f, 0.0804f}, {-0.0030f, 0.1368f, 0.0928f, 0.0255f},
    {}, {}, {0.0630f, 0.1368f, 0.0142f, 0.0255f}, {0.0100f, 0.1368f, 0.0142f, 0.0255f}};
// Command rows: the same wide caption as the transport shape, raised to 0.1406, with no limit
// labels.
constexpr RowShape commandShape {
    {0, 0, 0.0857f, 0.1501f}, {0.0243f, 0.0349f, 0.0370f, 0.0785f}, {-0.0279f, 0.1406f, 0.1428f, 0.0255f},
    {}, {}, {0.0680f, 0.1406f, 0.0142f, 0.0255f}, {0.0040f, 0.1406f, 0.0142f, 0.0255f}};
// clang-format on

const RowShape& shapeOf (Section s, int row)
{
    // row % 3 gives a row's place inside its button's group of three transport rows, so each
    // button's command row takes the command shape.
    if (s == Section::keyboard)
        return keyboardShape;
    if (s == Section::pads && row == padSelectRow)
        return padSelectShape;
    if (s == Section::transport)
        return row % 3 == commandRow ? commandShape : transportShape;
    return standardShape;
}

// A channel row is recognised only by its maximum of 16; number rows end at 127 or 128 and so
// never match.
bool isChannelRow (const PageKit::RowSpec& spec)
{
    return spec.maximum == 16;
}

bool hasLimits (Section s, int row)
{
    // Only the pad selector and the transport command rows go without minimum and maximum labels.
    return !(s == Section::pads && row == padSelectRow) && !(s == Section::transport && row % 3 == commandRow);
}

// The section pictures, in the page's fractions.
constexpr Rect panelPlaces[MidgeTwoPictures::panelCount] = {
    {0.0140f, 0.0250f, 0.2201f, 0.2670f}, // keyboard
    {0.2421f, 0.0250f, 0.3835f, 0.2670f}, // joystick
    {0.0140f, 0.3064f, 0.6106f, 0.3064f}, // knobs
    {0.6336f, 0.0250f, 0.1800f, 0.5879f}, // pads
    {0.0140f, 0.6250f, 0.7990f, 0.3670f}, // transport
};

// The Stop and Record groups lie this far right of Play's.
constexpr float transportColumn = 0.2610f;

// A caption's text keeps this share of its font's height clear of its step buttons.
constexpr float captionApart = 0.22f;
} // namespace

//==============================================================================
MidgeTwo_MainControl::CustomFontLookAndFeel::~CustomFontLookAndFeel()
{
    // The Desktop must not keep a look that is going away: it falls back to the framework's own.
    if (&juce::LookAndFeel::getDefaultLookAndFeel() == this)
        juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
}

// Draws the tick box and its text sized from the button's height. For a height of 20 the font is
// 14, the tick is min(15.4, 20) = 15.4 and sits 2.3 from the top, and the text starts 25 pixels
// in.
void MidgeTwo_MainControl::BankButtonLookAndFeel::drawToggleButton (juce::Graphics& g, juce::ToggleButton& button,
                                                                    bool isHighlighted, bool isDown)
{
    const float fontSize = (float)button.getHeight() * 0.7f;
    const float tick = juce::jmin (fontSize * 1.1f, (float)button.getHeight());
    drawTickBox (g, button, 4.0f, ((float)button.getHeight() - tick) * 0.5f, tick, tick, button.getToggleState(),
                 button.isEnabled(), isHighlighted, isDown);
    g.setColour (button.findColour (juce::ToggleButton::textColourId));
    g.setFont (fontSize);
    g.drawFittedText (button.getButtonText(), button.getLocalBounds().withTrimmedLeft (juce::roundToInt (tick) + 10),
                      juce::Justification::centredLeft, 1);
}

// Widgets added earlier lie beneath later ones in JUCE's order, so the pictures are built first.
// Each section builds its own widgets before rowSet.buildSection adds its knob rows.
MidgeTwo_MainControl::MidgeTwo_MainControl (PageContext& contextToUse)
    : RowSectionPage (contextToUse, sections(), MidgeTwoRows::sectionTable(), MidgeTwoRows::baseName, ember,
                      MidgeTwoPictures::partName (Part::plus), MidgeTwoPictures::partName (Part::minus),
                      MidgeTwoRows::rowNames)
{
    // Read once so that every section is built in the same language.
    const bool chinese = isChinese();

    // The five row looks all draw with the alternate accent on this page.
    channelLookAndFeel.useAlternateAccent = true;
    knobLookAndFeel.useAlternateAccent = true;
    upLookAndFeel.useAlternateAccent = true;
    rangeLookAndFeel.useAlternateAccent = true;
    orderLookAndFeel.useAlternateAccent = true;

    buildPictures();
    buildKeyboard();
    rowSet.buildSection ((int)Section::keyboard, chinese);
    buildJoystick();
    rowSet.buildSection ((int)Section::joystick, chinese);
    buildKnobs();
    rowSet.buildSection ((int)Section::knobs, chinese);
    buildPads();
    rowSet.buildSection ((int)Section::pads, chinese);
    buildTransport();
    rowSet.buildSection ((int)Section::transport, chinese);
    buildLimits();

    // For each built row, picks its look: the range look for the pad selector, the order look for
    // command rows and the channel look for channel rows. Other rows keep the look the row set
    // gave them.
    for (int s = 0; s < sectionCount; ++s)
    {
        auto& r = rows ((Section)s);
        for (int i = 0; i < r.size(); ++i)
        {
            const auto& spec = rowSet.spec (s, i);
            auto* slider = r.sliders[i];
            if ((Section)s == Section::pads && i == padSelectRow)
                slider->setLookAndFeel (&rangeLookAndFeel);
            else if ((Section)s == Section::transport && i % 3 == commandRow)
                slider->setLookAndFeel (&orderLookAndFeel);
            else if (isChannelRow (spec))
                slider->setLookAndFeel (&channelLookAndFeel);
            // On a 0 to 16 channel range, a midpoint of 10 puts 10 at the middle of the knob's
            // travel, leaving more travel for the low channels.
            if (isChannelRow (spec))
                slider->setSkewFactorFromMidPoint (10.0);
            // Rows without limits (the pad selector and command rows) cover their whole range in
            // 35 pixels of drag, against JUCE's default of 250.
            if (!hasLimits ((Section)s, i))
                slider->setMouseDragSensitivity (35);
            // Every row widget selects its own section when picked.
            for (auto* c : r.widgets (i))
                picker.add (*c, s, 0);
        }
    }

    // Every knob and value change of any row arrives in rowChanged.
    rowSet.onValueChange = [this] (RowSet::Ref ref, int v) { rowChanged (ref, v); };
    // A drag steps past 2 pixels (the pad selector past 10): controller numbers and notes by 4, the
    // rest by 1. Drag and wheel step a value under them, on its label or, but for the transport's, on
    // its knob. The wheel scrolls the view by 60 over the page's other named widgets but the pads'
    // mode captions and the transport's MODE and TYPE captions.
    drag.rule.numbers = {2, 4};
    drag.rule.others = {2, 1};
    // The pad selector steps once per 10 pixels of drag, by 1.
    drag.rule.rowDragsOwnWay ({(int)Section::pads, MidgeTwoRows::padSelectRow}, {10, 1});
    drag.rule.anchorFollowsAtEnd = true;
    // Transport knobs take no drag or wheel steps; their values still step on their labels.
    drag.rule.knobSteps = [] (RowSet::Ref ref) { return (Section)ref.section != Section::transport; };
    drag.rule.scrollStep = 60;
    drag.rule.scrolls = [this] (const juce::Component& c)
    {
        std::vector<const juce::Component*> still{&noteCaption, &ccCaption, &gateCaption, &toggleCaption,
                                                  &padTypeCaption};
        for (auto& t : transport)
            still.insert (still.end(), {&t.modeCaption, &t.typeCaption});
        return c.getName().isNotEmpty() && std::find (still.begin(), still.end(), &c) == still.end() &&
               !rowSet.findValueLabel (&c).has_value() && !rowSet.findKnob (&c).has_value();
    };
    // Each row's step range depends on whether its mode is currently on, so the joystick and pad
    // rows change range with their switches.
    rowSet.stepRange = [this] (RowSet::Ref ref)
    {
        const auto& spec = rowSet.spec (ref.section, ref.row);
        return spec.stepIn (isModeOn (spec.variant.mode));
    };
    // The lambdas capture the switch index and a reference to a member button, which lives as long
    // as the page does.
    for (int s = 0; s < MidgeTwoLogic::switchCount; ++s)
    {
        auto& b = switchButton ((Switch)s);
        b.onClick = [this, s, &b] { switchChanged ((Switch)s, b.getToggleState()); };
    }
    for (int bank = 0; bank < 4; ++bank)
    {
        auto& b = bankButtons[(size_t)bank];
        // A radio partner being switched off also reports a click; only the button turned on counts.
        b.onClick = [this, bank, &b]
        {
            if (b.getToggleState())
                bankClicked (bank);
        };
    }
    // The curve button only opens the curve window; the block is not edited here.
    velocityCurveButton.onClick = [this] { context.openVelocityCurveWindow(); };

    // The start: every knob's first value stored, all transports MMC, the joystick on its up and down.
    MidgeTwoLogic::writeStartValues (block);
    // Shows the start block before finishBuilding, so the first view already matches the stored
    // values.
    refreshPageFromData();
    finishBuilding();
    // The bank buttons keep their presses to themselves.
    for (auto& b : bankButtons)
        b.removeMouseListener (this);
}

// Clears the looks set on child widgets, because a LookAndFeel destroyed while still set on a
// component trips JUCE's debug assertion.
MidgeTwo_MainControl::~MidgeTwo_MainControl()
{
    rowSet.releaseLooks();
    velocityCurveButton.setLookAndFeel (nullptr);
    for (auto& b : bankButtons)
        b.setLookAndFeel (nullptr);
}

jux::SwitchButton& MidgeTwo_MainControl::switchButton (Switch s)
{
    // In the switches' order: joystick, pad mode and type, then the transports' kinds and behaviours.
    const std::array<jux::SwitchButton*, MidgeTwoLogic::switchCount> all{&joystickSwitch,
                                                                         &padModeSwitch,
                                                                         &padTypeSwitch,
                                                                         &transport[0].kindSwitch,
                                                                         &transport[1].kindSwitch,
                                                                         &transport[2].kindSwitch,
                                                                         &transport[0].behaviourSwitch,
                                                                         &transport[1].behaviourSwitch,
                                                                         &transport[2].behaviourSwitch};
    // An index past the list falls back to the joystick switch instead of reading out of bounds.
    const auto i = (size_t)s;
    return i < all.size() ? *all[i] : joystickSwitch;
}

//==============================================================================
void MidgeTwo_MainControl::setUpLabel (juce::Label& label, const juce::String& name, const juce::String& text,
                                       Section section, juce::Colour colour, bool selects)
{
    // Labels are not editable and have transparent boxes. Callers change the background afterwards
    // where they need one.
    addAndMakeVisible (label);
    label.setText (text, juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::outlineColourId, clear);
    label.setColour (juce::Label::backgroundColourId, clear);
    label.setColour (juce::Label::textColourId, colour);
    label.setName (name);
    // Passing false leaves the label out of the picker, so clicking it selects no section.
    if (selects)
        picker.add (label, (int)section, 0);
}

void MidgeTwo_MainControl::setUpSwitch (jux::SwitchButton& sw, const juce::String& name, Section section)
{
    // Every switch selects its section when clicked.
    addAndMakeVisible (sw);
    sw.setName (name);
    picker.add (sw, (int)section, 0);
}

void MidgeTwo_MainControl::buildPictures()
{
    // Lit, then not, by panel.
    const char* const pictureNames[MidgeTwoPictures::panelCount][2] = {
        {"midgeTwo_keyboard_bg_on", "midgeTwo_keyboard_bg_off"},
        {"midgeTwo_joyStick_bg_on", "midgeTwo_joyStick_bg_off"},
        {"midgeTwo_KnobOn", "midgeTwo_KnobOff"},
        {"midgeTwo_PadsOn", "midgeTwo_PadsOff"},
        {"midgeTwo_transport_bg_on", "midgeTwo_transport_bg_off"},
    };
    // Only names the lit and unlit picture components here; loadPictures fills them by those
    // names.
    for (int p = 0; p < MidgeTwoPictures::panelCount; ++p)
    {
        auto& pair = sectionPictures[(size_t)p];
        pair.highlighted.setName (pictureNames[p][0]);
        pair.normal.setName (pictureNames[p][1]);
    }
    const char* const lineNames[] = {"midgeTwo_transport_play_line", "midgeTwo_transport_stop_line",
                                     "midgeTwo_transport_record_line"};
    // One line picture per transport button, each named for its button and selecting the transport
    // section.
    for (int b = 0; b < buttonCount; ++b)
    {
        auto& line = transportLines[(size_t)b];
        Pictures::show (line, MidgeTwoPictures::partName (Part::transportLine));
        line.setName (lineNames[b]);
        picker.add (line, (int)Section::transport, 0);
        addAndMakeVisible (line);
    }
    // Runs again from refreshTexts so the panel pictures are reloaded with the texts.
    loadPictures();
}

void MidgeTwo_MainControl::loadPictures()
{
    showPanelPictures (MidgeTwoPictures::panelCount, MidgeTwoPictures::panelName);
}

void MidgeTwo_MainControl::buildKeyboard()
{
    // The curve's three widgets share one name.
    const juce::String curveGroup = "midgeTwo_keyboard_VelCur_text";
    // The backdrop is an empty label whose grey background lies under the caption and the curve
    // button, all three sharing one name.
    setUpLabel (velocityBackdrop, curveGroup, {}, Section::keyboard, captionGrey);
    velocityBackdrop.setColour (juce::Label::backgroundColourId, backdropGrey);
    setUpLabel (velocityCaption, curveGroup, TRANS ("VELOCITY CURVE"), Section::keyboard, captionGrey);

    addAndMakeVisible (velocityCurveButton);
    velocityCurveButton.setName (curveGroup);
    velocityCurveButton.setButtonText (TRANS ("Linear"));
    // The curve button takes the up look and the ember accent.
    PageControls::setUpCurveButton (velocityCurveButton, ember, &upLookAndFeel);
    picker.add (velocityCurveButton, (int)Section::keyboard, 0);
}

void MidgeTwo_MainControl::buildJoystick()
{
    setUpSwitch (joystickSwitch, "midgeTwo_joyStick_SwitchButton", Section::joystick);
    setUpLabel (xCaption, "midgeTwo_joyStick_X", TRANS ("X"), Section::joystick, labelGrey);
    setUpLabel (yCaption, "midgeTwo_joyStick_Y", TRANS ("Y"), Section::joystick, labelGrey);
    // The first frame belongs to X and the second to Y, told apart by address.
    for (auto& frame : pairFrames)
    {
        Pictures::show (frame, MidgeTwoPictures::partName (Part::frame));
        frame.setName (&frame == &pairFrames[0] ? "midgeTwo_joyStick_Ximg" : "midgeTwo_joyStick_Yimg");
        picker.add (frame, (int)Section::joystick, 0);
        addAndMakeVisible (frame);
    }
    // The direction captions start empty; setCaptions fills them from the joystick axis.
    for (auto& caption : directionCaptions)
    {
        setUpLabel (caption, &caption == &directionCaptions[0] ? "midgeTwo_joyStick_Mode3" : "midgeTwo_joyStick_Mode4",
                    {}, Section::joystick, labelGrey);
        caption.setColour (juce::Label::backgroundColourId, black);
        caption.setColour (juce::Label::outlineColourId, black);
    }
}

void MidgeTwo_MainControl::buildKnobs()
{
    // Knobs are named K1 to K4, giving for example "midgeTwo_knobs_K3Img" and
    // "midgeTwo_knobs_K3Lab".
    for (int k = 0; k < 4; ++k)
    {
        auto& frame = knobFrames[(size_t)k];
        const auto knob = "K" + juce::String (k + 1);
        Pictures::show (frame, MidgeTwoPictures::partName (Part::frame));
        frame.setName ("midgeTwo_knobs_" + knob + "Img");
        picker.add (frame, (int)Section::knobs, 0);
        addAndMakeVisible (frame);
        auto& label = knobCaptions[(size_t)k];
        setUpLabel (label, "midgeTwo_knobs_" + knob + "Lab", knob, Section::knobs, labelGrey);
        label.setColour (juce::Label::backgroundColourId, black);
        label.setColour (juce::Label::outlineColourId, black);
    }
}

void MidgeTwo_MainControl::buildPads()
{
    // Both pad switches are picked for the pads section like every other switch.
    setUpSwitch (padModeSwitch, "midgeTwo_PADs_Mode_Switch", Section::pads);
    setUpSwitch (padTypeSwitch, "midgeTwo_PADs_type_Switch", Section::pads);
    // The switches' captions stand out on black; the five captions share one name.
    const juce::String captions = "midgeTwo_pads";
    setUpLabel (noteCaption, captions, TRANS ("Note"), Section::pads, labelGrey);
    setUpLabel (ccCaption, captions, "CC", Section::pads, labelGrey);
    setUpLabel (gateCaption, captions, TRANS ("Gate"), Section::pads, labelGrey);
    setUpLabel (toggleCaption, captions, TRANS ("Toggle"), Section::pads, labelGrey);
    for (auto* l : {&noteCaption, &ccCaption, &gateCaption, &toggleCaption})
        for (const auto id : {juce::Label::outlineColourId, juce::Label::backgroundColourId})
            l->setColour (id, black);
    // The off-side captions align right and the on-side ones left, so each hugs its switch.
    for (auto* l : {&noteCaption, &gateCaption})
        l->setJustificationType (juce::Justification::right);
    for (auto* l : {&ccCaption, &toggleCaption})
        l->setJustificationType (juce::Justification::left);
    // TYPE is captioned in the caption grey, unlike the switch names, and is shown only in CC
    // mode; see showModes.
    setUpLabel (padTypeCaption, captions, TRANS ("TYPE"), Section::pads, captionGrey);

    Pictures::show (bankFrame, MidgeTwoPictures::partName (Part::bankFrame));
    bankFrame.setName ("midgeTwo_pads_bank_bg");
    picker.add (bankFrame, (int)Section::pads, 0);
    addAndMakeVisible (bankFrame);

    // Bank buttons are not added to the picker; the constructor also removes the page as their
    // mouse listener.
    for (int b = 0; b < 4; ++b)
    {
        auto& button = bankButtons[(size_t)b];
        button.setRadioGroupId (bankRadioGroup);
        button.setButtonText (TRANS (bankNames[b]));
        button.setLookAndFeel (&bankLookAndFeel);
        button.setColour (juce::ToggleButton::textColourId, bankText);
        addAndMakeVisible (button);
    }
    // Bank A starts selected without notification, so bankClicked does not run during building.
    bankButtons[0].setToggleState (true, juce::dontSendNotification);
}

void MidgeTwo_MainControl::buildTransport()
{
    const Part icons[] = {Part::playIcon, Part::stopIcon, Part::recordIcon};
    const char* captions[] = {"PLAY", "STOP", "RECORD"};
    const char* buttons[] = {"Play", "Stop", "Record"};
    // For Stop (b = 1) this gives "Transport_StopSwitch" and "Transport_StopMode" for the kind
    // widgets, and "Transport_StopSwitch3" and "Transport_StopMode3" for the behaviour widgets.
    for (int b = 0; b < buttonCount; ++b)
    {
        auto& t = transport[(size_t)b];
        const auto named = "Transport_" + juce::String (buttons[b]);
        // The behaviour widgets are numbered 2, 3 and 4 by button.
        const auto behaviour = juce::String (b + 2);
        Pictures::show (t.icon, MidgeTwoPictures::partName (icons[b]));
        // The three icons share the Play switch captions' name.
        t.icon.setName ("Transport_PlayMode");
        picker.add (t.icon, (int)Section::transport, 0);
        addAndMakeVisible (t.icon);

        setUpLabel (t.caption, named + "Text", TRANS (captions[b]), Section::transport, captionGrey);
        // The MODE and TYPE captions are the only widgets of the page that select nothing.
        setUpLabel (t.modeCaption, "Transport", TRANS ("MODE"), Section::transport, captionGrey, false);
        setUpLabel (t.typeCaption, "Transport", TRANS ("TYPE"), Section::transport, captionGrey, false);
        setUpSwitch (t.kindSwitch, named + "Switch", Section::transport);
        setUpLabel (t.ccCaption, named + "Mode", "CC", Section::transport, labelGrey);
        setUpLabel (t.mmcCaption, named + "Mode", "MMC", Section::transport, labelGrey);
        setUpSwitch (t.behaviourSwitch, named + "Switch" + behaviour, Section::transport);
        setUpLabel (t.momentaryCaption, named + "Mode" + behaviour, TRANS ("Momentary"), Section::transport, labelGrey);
        setUpLabel (t.toggleCaption, named + "Mode" + behaviour, TRANS ("Toggle"), Section::transport, labelGrey);
        for (auto* l : {&t.ccCaption, &t.momentaryCaption})
            l->setJustificationType (juce::Justification::right);
        for (auto* l : {&t.mmcCaption, &t.toggleCaption})
            l->setJustificationType (juce::Justification::left);
    }
}

// The callback gives no ends for rows without limits. Other rows get their spec's minimum and
// maximum as text, for example "0" and "16" for a channel row.
void MidgeTwo_MainControl::buildLimits()
{
    for (int s = 0; s < sectionCount; ++s)
    {
        limits.build (
            *this, rowSet, s,
            [this, s] (int r) -> RangeLabels::Ends
            {
                if (!hasLimits ((Section)s, r))
                    return std::nullopt;
                const auto& spec = rowSet.spec (s, r);
                return std::make_pair (juce::String (spec.minimum), juce::String (spec.maximum));
            },
            captionGrey, {}, juce::Label().getBorderSize());
        // Each existing limit label selects its row's section; rows without limits return null for
        // both sides and are skipped.
        for (int r = 0; r < rows ((Section)s).size(); ++r)
            for (auto* l : {limits.label (s, r, false), limits.label (s, r, true)})
                if (l != nullptr)
                    picker.add (*l, s, 0);
    }
}

//==============================================================================
bool MidgeTwo_MainControl::isModeOn (int mode) const
{
    // The joystick axis is page state held in modes, while pad CC mode is read from the block
    // itself; any other mode counts as off.
    if (mode == yAxisMode)
        return modes.yAxis;
    if (mode == padCcMode)
        return MidgeTwoLogic::isPadCcMode (block);
    return false;
}

void MidgeTwo_MainControl::rowChanged (RowSet::Ref ref, int v)
{
    const auto section = (Section)ref.section;
    // Choosing a pad only changes which pad the pad rows show: the pad rows are refreshed from
    // that pad's record and the type switch follows it.
    if (section == Section::pads && ref.row == padSelectRow)
    {
        // Another pad of the bank: the pad rows show its record; nothing is stored.
        MidgeTwoLogic::padChosen (modes, v);
        showRows (Section::pads);
        padTypeSwitch.setToggleState (MidgeTwoLogic::isOn (block, modes, Switch::padType), juce::dontSendNotification);
    }
    else
    {
        // The logic may keep a value other than the one dialled. When it does, the knob is set
        // back to the kept value without storing anything else.
        const int shown = MidgeTwoLogic::rowEdited (block, modes, section, ref.row, v);
        if (shown != v)
            rowSet.show (ref, shown);
        showRow (section, ref.row);
    }
    // Refreshes the whole section once the row is handled.
    showSection ((Panel)section);
}

void MidgeTwo_MainControl::showRow (Section section, int row)
{
    const int s = (int)section;
    const bool padSelector = section == Section::pads && row == padSelectRow;
    // The pad selector's text is shifted by 4 times the bank, so in bank C (2) the shift is 8;
    // other rows get no shift.
    rowSet.showValueText (
        {s, row}, isChinese(), [this] (int mode) { return isModeOn (mode); }, padSelector ? 4 * modes.bank : 0);

    // Pitch bend names the left and right controller rows too.
    if (section == Section::joystick && (row == firstController || row == secondController))
    {
        // On the X axis a controller value of 128 makes the caption read "Pitch". Any value up to
        // 127, or any value on the Y axis, reads "CC Number".
        const int v = (int)rows (section).sliders[row]->getValue();
        rows (section).captions[row]->setText (TRANS (!modes.yAxis && v > 127 ? "Pitch" : "CC Number"),
                                               juce::dontSendNotification);
    }
    // Refits the value and caption only once setFonts has recorded their base fonts; before that
    // baseFonts holds no entry and nothing is fitted.
    for (auto* label : {rows (section).values[row], rows (section).captions[row]})
        if (const auto base = baseFonts.find (label); base != baseFonts.end())
            fitFont (*label, base->second);
}

void MidgeTwo_MainControl::showRows (Section section)
{
    for (int r = 0; r < rows (section).size(); ++r)
    {
        // Each value comes from the block under the current modes, so the same row shows different
        // bytes on another axis, pad or bank.
        rowSet.show ({(int)section, r}, MidgeTwoLogic::rowValue (block, modes, section, r));
        showRow (section, r);
    }
}

void MidgeTwo_MainControl::switchChanged (Switch s, bool on)
{
    // The block and modes change first, so showModes and the rows read the new state.
    MidgeTwoLogic::switchEdited (block, modes, s, on);
    showModes();
    // Only the joystick axis and pad mode switches change which values their rows show.
    if (s == Switch::joystickAxis)
        showRows (Section::joystick);
    if (s == Switch::padMode)
        showRows (Section::pads);
}

void MidgeTwo_MainControl::bankClicked (int bank)
{
    // Changing bank stores nothing. The pad rows and the type switch are reshown for the chosen
    // bank's pad.
    MidgeTwoLogic::bankChosen (modes, bank);
    showRows (Section::pads);
    padTypeSwitch.setToggleState (MidgeTwoLogic::isOn (block, modes, Switch::padType), juce::dontSendNotification);
}

// Ranges, captions and what is shown follow the switches.
void MidgeTwo_MainControl::showModes()
{
    // The limit labels take the ranges of the modes that are on now.
    limits.followModes (rowSet, [this] (int mode) { return isModeOn (mode); });

    // The pad type switch and its three captions are shown only in CC mode.
    const bool cc = MidgeTwoLogic::isPadCcMode (block);
    for (juce::Component* c : {(juce::Component*)&padTypeSwitch, (juce::Component*)&padTypeCaption,
                               (juce::Component*)&gateCaption, (juce::Component*)&toggleCaption})
        c->setVisible (cc);

    for (int b = 0; b < buttonCount; ++b)
    {
        auto& t = transport[(size_t)b];
        // The kind switch is on for MMC. Then the command row shows and the behaviour widgets and
        // the number and channel rows hide; in CC the reverse holds.
        const bool mmc = t.kindSwitch.getToggleState();
        for (juce::Component* c : {(juce::Component*)&t.behaviourSwitch, (juce::Component*)&t.momentaryCaption,
                                   (juce::Component*)&t.toggleCaption, (juce::Component*)&t.typeCaption})
            c->setVisible (!mmc);
        for (const int kind : {numberRow, channelRow})
        {
            const int r = transportRow (b, kind);
            for (auto* c : rows (Section::transport).widgets (r))
                c->setVisible (!mmc);
        }
        for (auto* c : rows (Section::transport).widgets (transportRow (b, commandRow)))
            c->setVisible (mmc);
    }
    // The limit labels follow their rows' new visibility, and the captions are reset, which also
    // lays the page out again.
    limits.followRows (rowSet);
    setCaptions();
}

//==============================================================================
void MidgeTwo_MainControl::refreshPageFromData()
{
    // showBlock also fills modes from the block. Setting the switches without notification keeps
    // switchChanged from writing them back.
    const auto view = MidgeTwoLogic::showBlock (block, modes);
    for (int s = 0; s < MidgeTwoLogic::switchCount; ++s)
        switchButton ((Switch)s).setToggleState (view.isOn ((Switch)s), juce::dontSendNotification);
    showModes();
    for (int s = 0; s < sectionCount; ++s)
        showRows ((Section)s);
    // The curve name comes from the view, the same block reading as the rows.
    showCurveName (view.curve);
}

void MidgeTwo_MainControl::refreshTexts()
{
    // From here on setCaptions captions each transport's first behaviour as "Gate" instead of
    // "Momentary".
    textsRefreshed = true;
    loadPictures();
    setCaptions();
    forEachRow ([this] (Section s, int r) { showRow (s, r); });
    // Reads the curve straight from the block byte rather than through showBlock.
    showCurveName (block.get (MidgeTwoBlock::velocityCurveByte));
    resized();
}

// An unknown code gives an empty name, and the button then keeps its previous text.
void MidgeTwo_MainControl::showCurveName (int curveCode)
{
    const auto curve = MidgeTwoNames::curveName (curveCode);
    if (curve.isNotEmpty())
        velocityCurveButton.setButtonText (TRANS (curve));
}

void MidgeTwo_MainControl::setCaptions()
{
    const bool chinese = isChinese();
    // Mode-dependent captions follow the modes that are on now.
    rowSet.showCaptions (chinese, [this] (int mode) { return isModeOn (mode); });
    showChannelCaption (Section::keyboard, 0, chinese);
    // The pad's caption is never a translation.
    rows (Section::pads).captions[padSelectRow]->setText ("Pad", juce::dontSendNotification);
    // Reshowing the two controller rows restores their "Pitch" or "CC Number" caption, which
    // showCaptions may have replaced.
    for (const int r : {firstController, secondController})
        showRow (Section::joystick, r);

    velocityCaption.setText (TRANS ("VELOCITY CURVE"), juce::dontSendNotification);
    // The direction captions name the axis the joystick rows are editing.
    directionCaptions[0].setText (TRANS (modes.yAxis ? "Y-axis-Up" : "X-axis-Left"), juce::dontSendNotification);
    directionCaptions[1].setText (TRANS (modes.yAxis ? "Y-axis-Down" : "X-axis-Right"), juce::dontSendNotification);
    noteCaption.setText (TRANS ("Note"), juce::dontSendNotification);
    for (int b = 0; b < 4; ++b)
        bankButtons[(size_t)b].setButtonText (TRANS (bankNames[b]));
    gateCaption.setText (TRANS ("Gate"), juce::dontSendNotification);
    toggleCaption.setText (TRANS ("Toggle"), juce::dontSendNotification);
    padTypeCaption.setText (TRANS ("TYPE"), juce::dontSendNotification);

    const char* captions[] = {"PLAY", "STOP", "RECORD"};
    for (int b = 0; b < buttonCount; ++b)
    {
        auto& t = transport[(size_t)b];
        t.caption.setText (TRANS (captions[b]), juce::dontSendNotification);
        t.modeCaption.setText (TRANS ("MODE"), juce::dontSendNotification);
        t.typeCaption.setText (TRANS ("TYPE"), juce::dontSendNotification);
        t.momentaryCaption.setText (TRANS (textsRefreshed ? "Gate" : "Momentary"), juce::dontSendNotification);
        t.toggleCaption.setText (TRANS ("Toggle"), juce::dontSendNotification);
    }
    // A text of another length may need another box.
    resized();
}

//==============================================================================
void MidgeTwo_MainControl::resized()
{
    // The lit and unlit pictures of a panel share one rectangle, so switching between them does
    // not move anything.
    for (int p = 0; p < MidgeTwoPictures::panelCount; ++p)
    {
        place (sectionPictures[(size_t)p].highlighted, panelPlaces[p]);
        place (sectionPictures[(size_t)p].normal, panelPlaces[p]);
    }
    // Lines are spaced by transportColumn: Play at x 0.030, Stop at 0.291 and Record at 0.552.
    for (int b = 0; b < buttonCount; ++b)
        place (transportLines[(size_t)b], {0.0300f + transportColumn * (float)b, 0.6650f, 0.2450f, 0.3270f});

    place (velocityBackdrop, {0.0240f, 0.1148f, 0.1020f, 0.0938f});
    place (velocityCaption, {0.0240f, 0.1148f, 0.1020f, 0.0463f});
    place (velocityCurveButton, {0.0240f, 0.1610f, 0.1020f, 0.0475f});

    place (joystickSwitch, {0.2530f, 0.1280f, 0.0270f, 0.1100f});
    place (xCaption, {0.2480f, 0.1000f, 0.0350f, 0.0260f});
    place (yCaption, {0.2480f, 0.2380f, 0.0350f, 0.0260f});
    // The X frame sits at 0.2901 and the Y frame at 0.4593, each with its direction caption.
    for (int p = 0; p < 2; ++p)
    {
        place (pairFrames[(size_t)p], {p == 0 ? 0.2901f : 0.4593f, 0.0657f, 0.1580f, 0.2282f});
        place (directionCaptions[(size_t)p], {p == 0 ? 0.3460f : 0.5150f, 0.0719f, 0.0428f, 0.0501f});
    }

    // Knobs repeat every 0.1503, so K4's frame starts at 0.0235 + 3 × 0.1503 = 0.4744.
    for (int k = 0; k < 4; ++k)
    {
        place (knobFrames[(size_t)k], {0.0235f + 0.1503f * (float)k, 0.3596f, 0.1408f, 0.2533f});
        place (knobCaptions[(size_t)k], {0.0725f + 0.1503f * (float)k, 0.3752f, 0.0428f, 0.0188f});
    }

    place (padModeSwitch, {0.7006f, 0.0657f, 0.0460f, 0.0545f});
    place (padTypeSwitch, {0.7006f, 0.5383f, 0.0460f, 0.0545f});
    place (noteCaption, {0.6506f, 0.0763f, 0.0476f, 0.0253f});
    place (ccCaption, {0.7486f, 0.0763f, 0.0476f, 0.0253f});
    place (gateCaption, {0.6506f, 0.5489f, 0.0476f, 0.0253f});
    place (toggleCaption, {0.7486f, 0.5489f, 0.0476f, 0.0253f});
    place (padTypeCaption, {0.6841f, 0.5133f, 0.0793f, 0.0253f});
    place (bankFrame, {0.7346f, 0.1357f, 0.0657f, 0.1748f});
    // The four bank rows are about 0.0375 apart.
    const float bankYs[] = {0.1513f, 0.1889f, 0.2264f, 0.2639f};
    for (int b = 0; b < 4; ++b)
        place (bankButtons[(size_t)b], {0.7406f, bankYs[b], 0.0657f, 0.0347f});

    for (int b = 0; b < buttonCount; ++b)
    {
        auto& t = transport[(size_t)b];
        // The Stop and Record groups copy Play's layout, shifted right by one or two columns.
        const float dx = transportColumn * (float)b;
        place (t.icon, {0.0610f + dx, 0.6850f, 0.0055f, 0.0117f});
        // Record's caption is nudged 0.005 further right.
        place (t.caption, {0.0420f + dx + (b == record ? 0.0050f : 0.0f), 0.6780f, 0.0761f, 0.0215f});
        place (t.modeCaption, {0.1244f + dx, 0.6780f, 0.0561f, 0.0215f});
        place (t.kindSwitch, {0.1287f + dx, 0.6990f, 0.0475f, 0.0585f});
        // Stop's CC and MMC captions are 0.0005 wider than the other buttons'.
        const float modeWidth = b == stop ? 0.0350f : 0.0345f;
        place (t.ccCaption, {0.0994f + dx, 0.7140f, modeWidth, 0.0263f});
        place (t.mmcCaption, {0.1737f + dx, 0.7140f, modeWidth, 0.0263f});
        place (t.typeCaption, {0.1128f + dx, 0.9100f, 0.0793f, 0.0253f});
        place (t.behaviourSwitch, {0.1287f + dx, 0.9306f, 0.0445f, 0.0585f});
        place (t.momentaryCaption, {0.0911f + dx, 0.9426f, 0.0458f, 0.0313f});
        place (t.toggleCaption, {0.1654f + dx, 0.9426f, 0.0428f, 0.0313f});
    }

    // A switch's captions overlap its box: their texts keep clear of the track it draws inside it.
    auto clearOf = [] (const juce::Component& sw, juce::Label& left, juce::Label& right)
    {
        // Widens a label's inner border on the switch side so its text ends 3 pixels before the
        // track. For example, with a left label ending at 100 and a switch at x 90, the border is
        // max(5, 100 − 94 + 3) = 9.
        constexpr int inset = 4, gap = 3, side = 5; // the switch's track inset, and the labels' own side border
        left.setBorderSize ({1, side, 1, juce::jmax (side, left.getRight() - (sw.getX() + inset) + gap)});
        right.setBorderSize ({1, juce::jmax (side, sw.getRight() - inset + gap - right.getX()), 1, side});
    };
    // The pad mode and type captions' boxes end before their switches' tracks at every width: only the
    // transport's reach into theirs.
    for (auto& t : transport)
    {
        clearOf (t.kindSwitch, t.ccCaption, t.mmcCaption);
        clearOf (t.behaviourSwitch, t.momentaryCaption, t.toggleCaption);
    }

    // Rows are placed after the fixed widgets; each row is positioned from its table spot plus its
    // shape.
    forEachRow ([this] (Section s, int r) { placeRow (s, r); });

    // On a page wider than 1350 pixels the sized fonts grow 2 points; otherwise they stay at their
    // base size.
    setFonts (getWidth() > 1350 ? 2.0f : 0.0f);
}

void MidgeTwo_MainControl::placeRow (Section section, int row)
{
    const auto& spec = rowSet.spec ((int)section, row);
    // Table places are in ten-thousandths of the page, so 2530 becomes 0.2530.
    const float x = (float)spec.place.x / 10000.0f, y = (float)spec.place.y / 10000.0f;
    const auto& shape = shapeOf (section, row);
    auto at = [x, y] (Rect r) { return Rect{x + r.x, y + r.y, r.w, r.h}; };

    auto& r = rows (section);
    auto value = at (shape.value);
    if (section == Section::knobs && row == 3) // K2's channel
        value.x += 0.0003f;
    auto add = at (shape.add), del = at (shape.del);
    // Record's number and channel step buttons stand a little higher than the other buttons'.
    if (section == Section::transport && row / 3 == record && row % 3 != commandRow)
        add.y = del.y = 0.8836f;
    // Every row gets a knob, value, caption and two step buttons; only rows with limits also get
    // limit labels.
    place (*r.sliders[row], at (shape.knob));
    place (*r.values[row], value);
    place (*r.captions[row], at (shape.caption));
    place (*r.addButtons[row], add);
    place (*r.delButtons[row], del);
    // A row with a minimum label is taken to have a maximum label too.
    if (auto* minimum = limits.label ((int)section, row, false))
    {
        place (*minimum, at (shape.minimum));
        auto maximum = at (shape.maximum);
        // Channel maxima stand a little wider than number maxima, but for Record's number maximum.
        if ((isChannelRow (spec) && section != Section::keyboard) ||
            (section == Section::transport && row == transportRow (record, numberRow)))
            maximum.w = 0.0380f;
        // The maximum label uses the width chosen above.
        place (*limits.label ((int)section, row, true), maximum);
    }
}

// Fixed sizes, `step` points larger on a wide page; the axis, knob and pad mode captions keep theirs.
void MidgeTwo_MainControl::setFonts (float step)
{
    // Builds a plain or bold font of the given height, with optional extra kerning.
    auto font = [] (float height, bool bold = false, float kerning = 0.0f)
    { return juce::Font (height, bold ? juce::Font::bold : juce::Font::plain).withExtraKerningFactor (kerning); };
    // Fonts are recorded in baseFonts, not set on the labels; fitFonts applies them, shrunk where
    // a text would not fit.
    struct Setter
    {
        std::map<juce::Label*, juce::Font>& fonts;
        void operator() (juce::Label* label, const juce::Font& f) const { fonts[label] = f; }
    } setFont{baseFonts};

    for (int sec = 0; sec < sectionCount; ++sec)
    {
        const auto section = (Section)sec;
        auto& r = rows (section);
        for (int i = 0; i < r.size(); ++i)
        {
            const bool command = section == Section::transport && i % 3 == commandRow;
            const bool padSelector = section == Section::pads && i == padSelectRow;
            // Values are bold: 15.7 for command rows, 19 for the pad selector and 26 for the rest,
            // each plus the wide-page step.
            setFont (r.values[i], font ((command ? 15.7f : padSelector ? 19.0f : 26.0f) + step, true));
            // Keyboard, pad selector, channel and command captions get 14.5; transport number
            // captions get 14; the remaining captions get 13.
            const bool wide =
                section == Section::keyboard || padSelector || (section == Section::transport && i % 3 != numberRow);
            setFont (r.captions[i], font ((section == Section::transport && i % 3 == numberRow ? 14.0f
                                           : wide                                              ? 14.5f
                                                                                               : 13.0f) +
                                              step,
                                          false, 0.02f));
            // Limit labels are 12 points plus the step, on both sides.
            for (auto* l : {limits.label (sec, i, false), limits.label (sec, i, true)})
                if (l != nullptr)
                    setFont (l, font (12.0f + step));
        }
    }
    setFont (&velocityCaption, font (15.3f + step, false, 0.01f));
    for (auto& c : directionCaptions)
        setFont (&c, font (14.5f + step, false, 0.01f));
    // The axis and knob captions take no step; their boxes do not grow with the page's width.
    for (auto* c : {&xCaption, &yCaption})
        setFont (c, font (15.0f, false, 0.01f));
    for (auto& c : knobCaptions)
        setFont (&c, font (14.5f, false, 0.01f));
    // The pads' switch names: the off ones plain, the on ones spaced wider, as beside the other switches.
    for (auto* c : {&noteCaption, &gateCaption})
        setFont (c, font (14.4f));
    for (auto* c : {&ccCaption, &toggleCaption})
        setFont (c, font (14.4f, false, 0.04f));
    setFont (&padTypeCaption, font (14.4f, false, 0.01f));
    for (auto& t : transport)
    {
        // Only Play's caption is bold.
        setFont (&t.caption, font (14.5f + step, &t == &transport[play], 0.01f));
        for (auto* c : {&t.ccCaption, &t.mmcCaption, &t.momentaryCaption, &t.toggleCaption})
            setFont (c, font (15.0f + step, false, 0.01f));
        for (auto* c : {&t.modeCaption, &t.typeCaption})
            setFont (c, font (14.4f + step, false, 0.01f));
    }
    // These texts would be too small to read shrunk into their boxes: a box too small grows instead.
    std::vector<juce::Label*> held{&directionCaptions[0], &directionCaptions[1]};
    for (auto& c : knobCaptions)
        held.push_back (&c);
    for (auto& t : transport)
        held.push_back (&t.momentaryCaption);
    // These boxes are resized to hold their text at its base font before fitting, so they keep
    // their size instead of shrinking the text.
    for (auto* label : held)
        label->setBounds (PageControls::holdingText (*label, baseFonts[label]));
    // Fitting runs last, so every label is fitted against its final box.
    fitFonts();
}

// Reapplies each recorded base font, shrunk where the label is too narrow.
void MidgeTwo_MainControl::fitFonts()
{
    for (auto& [label, font] : baseFonts)
        fitFont (*label, font);
}

// A text too wide for its room takes a smaller font, never a larger one than the table gives, each
// on its own; a row's caption keeps its text clear of the step buttons at its ends.
void MidgeTwo_MainControl::fitFont (juce::Label& label, const juce::Font& font)
{
    // A label that is a row caption fits between its step buttons, measured in the label's own
    // coordinates. For example, with the label at x 100, the delete button ending at 112 and the
    // add button at 180, the room runs from 12 to 80.
    for (int s = 0; s < sectionCount; ++s)
    {
        auto& r = rows ((Section)s);
        if (const int row = r.captions.indexOf (&label); row >= 0)
        {
            const auto& del = *r.delButtons[row];
            const auto& add = *r.addButtons[row];
            PageControls::fitBetween (label, font, {del.getRight() - label.getX(), add.getX() - label.getX()},
                                      captionApart, 1.0f);
            return;
        }
    }
    // Any other label simply takes the largest fitted size up to its base font.
    label.setFont (PageControls::fitted (label, font));
}
