#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "DesignGrid.h"
#include "Pages/Common/SectionPicker.h"
#include "Pages/Common/ValueRows.h"
#include "Widgets/SwitchButton.h"
#include "Widgets/UpSliderLookAndFeel.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

// The kit's other controls: captions, option switches with their three captions, pairs of mode buttons
// and section titles, each built from a line of its page's tables.
namespace PageControls
{
// A centred caption in `colour` on a clear ground; `text` goes through the translation.
void setUpCaption (juce::Component& page, juce::Label& label, const juce::String& text, const juce::String& name,
                   juce::Colour colour);

struct SwitchSpec
{
    const char* name;
    const char* title;
    const char* first;
    const char* second;
    const char* chineseFirst = nullptr; // keys asked for instead on a Chinese page
    const char* chineseSecond = nullptr;
    bool hidden = false;
};

// A vertical switch with its title under it and the names of its two positions beside its ends.
struct OptionSwitch
{
    explicit OptionSwitch (const juce::String& styleWord = {}) : button (styleWord, {}, true) {}

    jux::SwitchButton button;
    juce::Label title, first, second;

    void setVisible (bool shown)
    {
        for (juce::Component* c :
             {(juce::Component*)&button, (juce::Component*)&title, (juce::Component*)&first, (juce::Component*)&second})
            c->setVisible (shown);
    }
};

// The captions stand on `ground`: clear, or a page's own backing colour.
void buildOptionSwitch (juce::Component& page, OptionSwitch&, const SwitchSpec&, bool chinese,
                        juce::Colour captionColour, juce::Colour ground = {});

// Where a switch and its captions sit on the design grid (captions 20 units high).
struct SwitchPlace
{
    int x, y;
    struct Caption
    {
        int x, y, w = 70;
    } title, upper, lower;
};

void placeOptionSwitch (const DesignGrid&, OptionSwitch&, const SwitchPlace&);

// Two radio buttons that choose a section's mode: off, then on.
struct ModeButtonsLook
{
    juce::LookAndFeel* look = nullptr;
    juce::Colour background, backgroundOn, text, textOn;
};

void buildModeButtons (juce::Component& page, juce::TextButton& off, juce::TextButton& on, const char* offText,
                       const char* onText, int radioGroup, const juce::String& name, const ModeButtonsLook&);

// One button of a connected radio row; `text` goes through the translation.
void setUpRadioButton (juce::Component& page, juce::TextButton&, const char* text, int radioGroup,
                       const juce::String& name, const ModeButtonsLook&);

// The font shrunk so that the label shows its text whole without squeezing it: on one line, or word
// by word where the label has room for two lines.
juce::Font fitted (const juce::Label& label, juce::Font font);
// The label's box, grown just enough to show its text whole on one line at `font` where it cannot:
// sideways from the edge its text keeps to (both ways when centred), up and down about its middle.
juce::Rectangle<int> holdingText (const juce::Label& label, const juce::Font& font);
// Fits a one-line caption between its step buttons: its text keeps `apart` of its font height clear of
// `room`'s ends (the buttons' inner edges, in the label's own x), squeezed to no less than `squeeze`,
// and its font shrinks from `font` only as far as that needs. The label's top and bottom borders stay.
void fitBetween (juce::Label&, juce::Font font, juce::Range<int> room, float apart, float squeeze);
// Captions of ONE section that stand along one line read as one row: none stays larger than the
// smallest shown beside it by more than 1 / `ratio` (1: the row shares the smallest size). Each
// otherwise keeps the size its own text fits at; hidden and empty captions take no part. A page calls
// this once per section, so a caption that had to shrink in one section leaves the others' alone.
void keepSectionRowsTogether (const std::vector<juce::Label*>& sectionCaptions, float ratio);

// A page's fonts: design heights grow with the page, and by two points more on a wide page.
struct PageFonts
{
    PageFonts (const juce::Component& page, float scaleToUse)
        : scale (scaleToUse), step (page.getWidth() > 1350 ? 2.0f : 0.0f)
    {
    }
    juce::Font regular (float height, float kerning) const
    {
        return juce::Font (height * scale + step).withExtraKerningFactor (kerning);
    }
    juce::Font bold (float height) const { return juce::Font (height * scale + step, juce::Font::bold); }

    float scale, step;
};

// Three radio buttons of `radioGroup`, named `texts`: a click that turns button i on reports i. A
// partner being switched off reports a click too, which does not count.
void buildRadioButtons (juce::Component& page, const std::array<juce::TextButton*, 3>& buttons,
                        const char* const (&texts)[3], int radioGroup, const juce::String& name, const ModeButtonsLook&,
                        const std::function<void (int index)>& chosen);

// A switch with the names of its two positions left and right of it, its thumb in the accent of
// `styleWord` (the page's own: the Wren B's differs from the Midge's).
struct SideSwitch
{
    explicit SideSwitch (const juce::String& styleWord) : button (styleWord) {}

    jux::SwitchButton button;
    juce::Label off, on;

    std::array<juce::Component*, 3> parts() { return {&button, &off, &on}; }
};

// Places each of three parts at its place on the design grid.
void placeParts (const DesignGrid&, const std::array<juce::Component*, 3>& parts,
                 const std::array<juce::Rectangle<double>, 3>& places);
// Places a side switch's left name, the switch and its right name at the design grid's places.
void placeSideSwitch (const DesignGrid&, SideSwitch&, const std::array<juce::Rectangle<double>, 3>& offButtonOn);

// The switch of style `styleWord` and its captions all carry `name`; a click reports the new position.
std::unique_ptr<SideSwitch> buildSideSwitch (juce::Component& page, const juce::String& styleWord,
                                             const juce::String& name, const char* off, const char* on,
                                             juce::Colour captionColour, std::function<void (bool on)> clicked);

// The velocity-curve window's picture of an applied preset (a library name) on a page's curve picture
// button, with the window's image settings. The page places the button after.
void showAppliedCurve (juce::ImageButton&, const juce::String& pictureName);

// A clear button that names the curve in `accent`, drawn by `look`.
void setUpCurveButton (juce::TextButton&, juce::Colour accent, juce::LookAndFeel* look);
// The curve button's look: its text grows with the button, `share` of its height.
class CurveButtonLook final : public UpSliderLookAndFeel
{
public:
    explicit CurveButtonLook (float shareOfHeight) : share (shareOfHeight) {}
    juce::Font getTextButtonFont (juce::TextButton&, int buttonHeight) override
    {
        return juce::Font ((float)buttonHeight * share);
    }

private:
    float share;
};

// Names curve `curve` on the button; a value that names none of `names` leaves the name last shown.
template <size_t count>
void showCurveName (juce::Button& button, const char* const (&names)[count], int curve, int& shown)
{
    if (juce::isPositiveAndBelow (curve, (int)count))
        shown = curve;
    button.setButtonText (TRANS (names[shown]));
}

// The velocity curve box: a backdrop, its caption and a clear button that names the curve in the
// page's accent. The look is declared first, so it outlives the button.
struct CurveBox
{
    struct Colours
    {
        juce::Colour caption, backdrop, accent;
    };

    explicit CurveBox (float textShare) : look (textShare) {}

    // Every part carries `name` and selects `section` when pressed; a click on the button calls `clicked`.
    void build (juce::Component& page, SectionPicker&, int section, const juce::String& name, const Colours&,
                std::function<void()> clicked);
    void place (const DesignGrid&, const std::array<juce::Rectangle<double>, 3>& backdropCaptionButton);
    // Where other widgets cover the button's name, its caption is what shows of it: a click on the
    // caption clicks the button.
    void captionClicksButton()
    {
        captionClick.button = &button;
        caption.addMouseListener (&captionClick, false);
    }
    void showCaption() { caption.setText (TRANS ("VELOCITY CURVE"), juce::dontSendNotification); }
    template <size_t count> void showCurve (const char* const (&names)[count], int curve)
    {
        showCurveName (button, names, curve, shown);
    }

    // A click on the caption: let go over it, not dragged away.
    struct CaptionClick final : juce::MouseListener
    {
        void mouseUp (const juce::MouseEvent& e) override
        {
            if (button != nullptr && e.mouseWasClicked() &&
                e.eventComponent->getLocalBounds().contains (e.getPosition()))
                button->triggerClick();
        }
        juce::Button* button = nullptr;
    };

    CurveButtonLook look;
    CaptionClick captionClick;
    juce::Label backdrop, caption;
    juce::TextButton button;
    int shown = 0; // the curve last named
};

// A transport button's widgets for its mode: under machine control its command row, else its number
// and channel rows and its Gate/Toggle switch.
void showTransportMode (const ValueRows& transportRows, int button, bool machineControl, SideSwitch& toggle);
} // namespace PageControls
