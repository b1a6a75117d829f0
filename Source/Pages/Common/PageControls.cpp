/*
 * Builds and lays out the controls that pages share: captions, option switches, rows of radio
 * buttons, side switches and the velocity curve box. It also sizes caption fonts to fit their
 * labels. Each builder adds its widgets to the page, translates their text, sets their colours and
 * gives all the parts one component name. Placement is a separate step, so a control can be placed
 * on the design grid again without being rebuilt. The font helpers read a label's current bounds
 * and font, so they only give sensible results once the label has been placed;
 * keepSectionRowsTogether compares fonts already set, so it comes after the fitting.
 */
#include "PageControls.h"

#include "Pages/Common/Model/TransportRows.h"
#include "Pictures/PictureLibrary.h"

#include <cmath>

namespace PageControls
{
namespace
{
// Fully transparent; hides a label's outline and background and a button's body.
const juce::Colour clear{0x00000000};
}

// The usable area is the label's bounds less its border; with no width or no text the font comes
// back unchanged.
juce::Font fitted (const juce::Label& label, juce::Font font)
{
    const auto area = label.getBorderSize().subtractedFrom (label.getLocalBounds());
    const auto text = label.getText();
    if (area.getWidth() <= 0 || text.isEmpty())
        return font;
    float widest = 0.0f;
    // With room for two lines of this font the label can wrap, so only its widest single word has
    // to fit; otherwise the whole text must fit on one line. Example: a 40-pixel-high area with a
    // 16-point font is tested word by word.
    if ((float)area.getHeight() >= 2.0f * font.getHeight())
        for (auto& word : juce::StringArray::fromTokens (text, " ", ""))
            widest = juce::jmax (widest, font.getStringWidthFloat (word));
    else
        widest = font.getStringWidthFloat (text);
    // Keeps 5% slack so text right at the limit is not squeezed by the label. The height shrinks
    // in proportion because width grows with height: a width of 100 gives room 95, and a widest of
    // 190 halves the height.
    const float room = (float)area.getWidth() * 0.95f;
    if (widest > room)
        font.setHeight (font.getHeight() * room / widest);
    return font;
}

juce::Rectangle<int> holdingText (const juce::Label& label, const juce::Font& font)
{
    // Starts from the label's bounds in its parent; each dimension only grows and never shrinks.
    auto box = label.getBounds();
    const auto border = label.getBorderSize();
    // As much room as `fitted` wants for the text at this font.
    const int width = (int)std::ceil (font.getStringWidthFloat (label.getText()) / 0.95f) + border.getLeftAndRight();
    const int height = (int)std::ceil (font.getHeight()) + border.getTopAndBottom();
    if (height > box.getHeight())
        box = box.withSizeKeepingCentre (box.getWidth(), height);
    // Widens only when the text needs more than the box has; a narrower need leaves the width as
    // it was.
    if (width > box.getWidth())
    {
        const auto justification = label.getJustificationType();
        if (justification.testFlags (juce::Justification::right))
            box.setLeft (box.getRight() - width);
        else if (justification.testFlags (juce::Justification::left))
            box.setWidth (width);
        else
            box = box.withSizeKeepingCentre (width, box.getHeight());
    }
    return box;
}

// left and right are the clear margins outside room, each clamped to the label, so a room wider
// than the label leaves no margin. Example: width 200 and room 30..170 give left 30, right 30 and
// a usable width of 140.
void fitBetween (juce::Label& label, juce::Font font, juce::Range<int> room, float apart, float squeeze)
{
    const int left = juce::jlimit (0, label.getWidth(), room.getStart());
    const int right = juce::jlimit (0, label.getWidth(), label.getWidth() - room.getEnd());
    const auto width = (float)(label.getWidth() - left - right);
    const auto text = label.getText();
    // Gap in whole pixels, rounded up: apart 0.25 at an 18-point font gives ceil(4.5) = 5.
    auto gapOf = [apart] (const juce::Font& f) { return (int)std::ceil (apart * f.getHeight()); };
    if (width > 0.0f && text.isNotEmpty() && font.getHeight() > 0.0f)
    {
        // Text and gaps both grow with the font: the largest height that leaves the gaps free, then
        // a little less while the whole pixels of the gaps leave the text too little room.
        const auto perHeight = font.getStringWidthFloat (text) / font.getHeight();
        // perHeight is the text's width per point of height. Solving width = height × (perHeight +
        // 2 × apart) gives the largest height at which the text and both gaps fit. Example: width
        // 140, perHeight 5 and apart 0.25 give 140 / 5.5 ≈ 25.5, so an 18-point font stays. A
        // 30-point font drops to 140 / (5 × squeeze + 0.5), allowing for the label's own
        // squeezing. The jlimit keeps the result between 1 and the font as given.
        if (width / (perHeight + 2.0f * apart) < font.getHeight())
            font.setHeight (juce::jlimit (1.0f, font.getHeight(), width / (perHeight * squeeze + 2.0f * apart)));
        // Rounding the gaps up can still leave the text too little room, so the height steps down
        // 2% at a time. It stops at 1 point, so the loop always ends.
        while (font.getHeight() > 1.0f &&
               font.getStringWidthFloat (text) * squeeze >= width - 2.0f * (float)gapOf (font))
            font.setHeight (font.getHeight() * 0.98f);
    }
    // Also runs for empty text or zero room. The left and right borders are replaced, not added
    // to, so the margins plus the gaps keep the text inside room.
    const auto border = label.getBorderSize();
    label.setBorderSize ({border.getTop(), left + gapOf (font), border.getBottom(), right + gapOf (font)});
    label.setFont (font);
    // Lets the label squeeze the text sideways down to squeeze, which the sizing above assumed.
    label.setMinimumHorizontalScale (squeeze);
}

void keepSectionRowsTogether (const std::vector<juce::Label*>& sectionCaptions, float ratio)
{
    // Null, hidden and empty captions are dropped before any comparison.
    std::vector<juce::Label*> shown;
    for (auto* c : sectionCaptions)
        if (c != nullptr && c->isVisible() && c->getText().isNotEmpty())
            shown.push_back (c);
    // Every bound from the sizes as fitted, whatever order the captions come in.
    std::vector<float> largest;
    for (auto* c : shown)
    {
        float smallest = c->getFont().getHeight();
        for (auto* other : shown)
            if (std::abs (other->getBounds().getCentreY() - c->getBounds().getCentreY()) * 4 <= c->getHeight())
                smallest = juce::jmin (smallest, other->getFont().getHeight());
        // The cap is the smallest font in the row divided by ratio: smallest 12 with ratio 0.8
        // caps the caption at 15.
        largest.push_back (smallest / ratio);
    }
    // Only shrinks; a caption already below its cap keeps its size.
    for (size_t i = 0; i < shown.size(); ++i)
        if (shown[i]->getFont().getHeight() > largest[i])
            shown[i]->setFont (shown[i]->getFont().withHeight (largest[i]));
}

void setUpCaption (juce::Component& page, juce::Label& label, const juce::String& text, const juce::String& name,
                   juce::Colour colour)
{
    page.addAndMakeVisible (label);
    // The caption is not editable, so a click on it is not taken as the start of an edit.
    label.setText (juce::translate (text), juce::dontSendNotification);
    label.setJustificationType (juce::Justification::centred);
    label.setEditable (false, false, false);
    label.setColour (juce::Label::outlineColourId, clear);
    label.setColour (juce::Label::backgroundColourId, clear);
    label.setColour (juce::Label::textColourId, colour);
    label.setName (name);
}

void buildOptionSwitch (juce::Component& page, OptionSwitch& sw, const SwitchSpec& spec, bool chinese,
                        juce::Colour captionColour, juce::Colour ground)
{
    page.addAndMakeVisible (sw.button);
    sw.button.setName (spec.name);

    // Uses the Chinese key only on a Chinese page that gives one; a null Chinese key falls back to
    // the common key.
    auto keyOf = [chinese] (const char* key, const char* chineseKey)
    { return juce::String (chinese && chineseKey != nullptr ? chineseKey : key); };
    setUpCaption (page, sw.title, spec.title, spec.name, captionColour);
    setUpCaption (page, sw.first, keyOf (spec.first, spec.chineseFirst), spec.name, captionColour);
    setUpCaption (page, sw.second, keyOf (spec.second, spec.chineseSecond), spec.name, captionColour);
    // Overrides the clear ground that setUpCaption gave. The default ground is a
    // default-constructed, transparent colour.
    for (auto* caption : {&sw.title, &sw.first, &sw.second})
    {
        caption->setColour (juce::Label::backgroundColourId, ground);
        caption->setColour (juce::Label::outlineColourId, ground);
    }

    // A hidden spec still builds every part, so a later setVisible(true) shows the switch whole.
    if (spec.hidden)
        sw.setVisible (false);
}

void placeOptionSwitch (const DesignGrid& grid, OptionSwitch& sw, const SwitchPlace& place)
{
    // The switch itself is 35 by 60 design units; caption widths come from the place, while
    // caption heights are fixed.
    grid.place (sw.button, place.x, place.y, 35, 60);
    grid.place (sw.title, place.title.x, place.title.y, place.title.w, 20);
    grid.place (sw.first, place.upper.x, place.upper.y, place.upper.w, 20);
    grid.place (sw.second, place.lower.x, place.lower.y, place.lower.w, 20);
}

void buildModeButtons (juce::Component& page, juce::TextButton& off, juce::TextButton& on, const char* offText,
                       const char* onText, int radioGroup, const juce::String& name, const ModeButtonsLook& look)
{
    setUpRadioButton (page, off, offText, radioGroup, name, look);
    setUpRadioButton (page, on, onText, radioGroup, name, look);
    for (auto* b : {&off, &on})
        b->setColour (juce::ComboBox::outlineColourId, clear);
    // Off starts chosen without a notification, so no click handler runs while the page is being
    // built.
    off.setToggleState (true, juce::dontSendNotification);
}

void setUpRadioButton (juce::Component& page, juce::TextButton& b, const char* text, int radioGroup,
                       const juce::String& name, const ModeButtonsLook& look)
{
    page.addAndMakeVisible (b);
    b.setButtonText (juce::translate (text));
    b.setName (name);
    b.setRadioGroupId (radioGroup);
    // Clicking toggles the button, and the shared radio group turns its partners off.
    b.setClickingTogglesState (true);
    // Both edges count as connected, so a row of these buttons draws as one strip.
    b.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    b.setColour (juce::TextButton::buttonColourId, look.background);
    b.setColour (juce::TextButton::buttonOnColourId, look.backgroundOn);
    b.setColour (juce::TextButton::textColourOffId, look.text);
    b.setColour (juce::TextButton::textColourOnId, look.textOn);
    // The look and feel is not owned here and must outlive the button; a null pointer gives the
    // default look.
    b.setLookAndFeel (look.look);
}

std::unique_ptr<SideSwitch> buildSideSwitch (juce::Component& page, const juce::String& styleWord,
                                             const juce::String& name, const char* off, const char* on,
                                             juce::Colour captionColour, std::function<void (bool)> clicked)
{
    auto sw = std::make_unique<SideSwitch> (styleWord);
    page.addAndMakeVisible (sw->button);
    sw->button.setName (name);
    sw->button.setClickingTogglesState (true);
    setUpCaption (page, sw->off, off, name, captionColour);
    setUpCaption (page, sw->on, on, name, captionColour);
    auto& button = sw->button;
    // The handler holds the button by reference. The button lives inside the heap SideSwitch,
    // which returning the unique_ptr does not move, so the reference stays valid as long as the
    // switch does.
    button.onClick = [&button, clicked = std::move (clicked)] { clicked (button.getToggleState()); };
    return sw;
}

void CurveBox::build (juce::Component& page, SectionPicker& picker, int section, const juce::String& name,
                      const Colours& colours, std::function<void()> clicked)
{
    // The backdrop is a caption with no text whose background colour fills the box.
    setUpCaption (page, backdrop, {}, name, colours.caption);
    backdrop.setColour (juce::Label::backgroundColourId, colours.backdrop);
    setUpCaption (page, caption, "VELOCITY CURVE", name, colours.caption);
    page.addAndMakeVisible (button);
    button.setName (name);
    setUpCurveButton (button, colours.accent, &look);
    button.onClick = std::move (clicked);
    // Section and region 0 for all three parts, so a press anywhere in the box selects the same
    // section.
    for (juce::Component* c : {(juce::Component*)&backdrop, (juce::Component*)&caption, (juce::Component*)&button})
        picker.add (*c, section, 0);
}

void CurveBox::place (const DesignGrid& grid, const std::array<juce::Rectangle<double>, 3>& places)
{
    placeParts (grid, {&backdrop, &caption, &button}, places);
}

void showAppliedCurve (juce::ImageButton& button, const juce::String& pictureName)
{
    const auto picture = Pictures::get (pictureName);
    // The same picture serves every state: slightly faded at rest, full when hovered, and under a
    // translucent grey overlay when pressed. A hit threshold of 0 lets a click land anywhere on
    // the button, transparent pixels too.
    button.setImages (false, true, true, picture, 0.965f, juce::Colours::transparentBlack, picture, 1.0f,
                      juce::Colours::transparentBlack, picture, 1.0f, juce::Colour (0x42424242), 0.0f);
}

void setUpCurveButton (juce::TextButton& button, juce::Colour accent, juce::LookAndFeel* look)
{
    // A clear body lets the backdrop show through; the text keeps the accent colour whether the
    // button is on or off.
    button.setColour (juce::TextButton::buttonColourId, clear);
    button.setColour (juce::TextButton::buttonOnColourId, clear);
    button.setColour (juce::TextButton::textColourOffId, accent);
    button.setColour (juce::TextButton::textColourOnId, accent);
    button.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    button.setLookAndFeel (look);
}

void placeParts (const DesignGrid& grid, const std::array<juce::Component*, 3>& parts,
                 const std::array<juce::Rectangle<double>, 3>& places)
{
    // Parts and places are paired by index.
    for (size_t i = 0; i < parts.size(); ++i)
        grid.place (*parts[i], places[i].getX(), places[i].getY(), places[i].getWidth(), places[i].getHeight());
}

void placeSideSwitch (const DesignGrid& grid, SideSwitch& sw, const std::array<juce::Rectangle<double>, 3>& places)
{
    // Left to right: the off name, the switch, the on name.
    placeParts (grid, {&sw.off, &sw.button, &sw.on}, places);
}

void buildRadioButtons (juce::Component& page, const std::array<juce::TextButton*, 3>& buttons,
                        const char* const (&texts)[3], int radioGroup, const juce::String& name,
                        const ModeButtonsLook& look, const std::function<void (int)>& chosen)
{
    for (int i = 0; i < 3; ++i)
    {
        auto& b = *buttons[(size_t)i];
        setUpRadioButton (page, b, texts[i], radioGroup, name, look);
        // Radio toggling also clicks the button being turned off, so only the button that is now
        // on reports its index. Each handler holds its own copy of chosen, so the caller's
        // function object need not outlive the buttons.
        b.onClick = [i, &b, chosen]
        {
            if (b.getToggleState())
                chosen (i);
        };
    }
}

void showTransportMode (const ValueRows& transportRows, int button, bool machineControl, SideSwitch& toggle)
{
    using namespace TransportRows;
    // The number and channel rows are shown only without machine control and the command row only
    // with it, so exactly one of the two sets shows.
    for (int kind : {numberRow, channelRow})
        for (auto* c : transportRows.widgets (transportRow (button, kind)))
            c->setVisible (!machineControl);
    for (auto* c : transportRows.widgets (transportRow (button, commandRow)))
        c->setVisible (machineControl);
    for (auto* c : toggle.parts())
        c->setVisible (!machineControl);
}
} // namespace PageControls
