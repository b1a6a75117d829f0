#pragma once

#include "Pages/Common/PageParts.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"
#include "Pages/MidgeTwo/Model/MidgeTwoLogic.h"
#include "Pictures/MidgeTwoPictures.h"
#include "Widgets/ChannelSliderLookAndFeel.h"
#include "Widgets/NumberSliderLookAndFeel.h"
#include "Widgets/OrderSliderLookAndFeel.h"
#include "Widgets/RangeSliderLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"
#include "Widgets/UpSliderLookAndFeel.h"

#include <map>

// The editor page of the Midge+ pad controller: keyboard channel and curve, joystick, four knobs,
// sixteen pads in four banks and three transport buttons over the settings kept in 'block'. What an
// edit does to the block is decided in MidgeTwoLogic.
class MidgeTwo_MainControl final
    : public RowSectionPage<MidgeTwoPictures::Panel, MidgeTwoRows::Section, MidgeTwoLogic::Switch, MidgeTwoBlock,
                            NumberSliderLookAndFeel, ScaleSliderLookAndFeel>
{
public:
    // The font look that the page makes the program's default while it lives.
    class CustomFontLookAndFeel final : public PageFontLookAndFeel
    {
    public:
        CustomFontLookAndFeel() = default;
        ~CustomFontLookAndFeel() override;
    };

    // The bank buttons' texts grow with the page, as the curve button's does.
    class BankButtonLookAndFeel final : public ScaleSliderLookAndFeel
    {
    public:
        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool isHighlighted, bool isDown) override;
    };

    explicit MidgeTwo_MainControl (PageContext& context);
    ~MidgeTwo_MainControl() override;

    void resized() override;

    void refreshTexts() override;
    void refreshPageFromData() override;
    void showCurveName (int curveCode) override;

    jux::SwitchButton& switchButton (Switch);
    juce::ToggleButton& bankButton (int bank) { return bankButtons[(size_t)juce::jlimit (0, 3, bank)]; }
    juce::TextButton& curveButton() { return velocityCurveButton; }
    juce::Label& directionCaption (int pair) { return directionCaptions[(size_t)juce::jlimit (0, 1, pair)]; }
    juce::Label* rangeLabel (Section s, int row, bool high) const { return limits.label ((int)s, row, high); }
    const MidgeTwoLogic::Modes& currentModes() const { return modes; }

private:
    // One transport button's group of widgets.
    struct TransportGroup
    {
        juce::ImageComponent icon;
        juce::Label caption, modeCaption, ccCaption, mmcCaption, typeCaption, momentaryCaption, toggleCaption;
        jux::SwitchButton kindSwitch{"VHZ"}, behaviourSwitch{"VHZ"};
    };

    void buildPictures();
    void buildKeyboard();
    void buildJoystick();
    void buildKnobs();
    void buildPads();
    void buildTransport();
    void buildLimits();
    void setUpSwitch (jux::SwitchButton&, const juce::String& name, Section);
    void setUpLabel (juce::Label&, const juce::String& name, const juce::String& text, Section, juce::Colour,
                     bool selects = true);
    void loadPictures();

    bool isModeOn (int mode) const;
    void rowChanged (RowSet::Ref, int v);
    void showRow (Section, int row);
    void showRows (Section);
    void switchChanged (Switch, bool on);
    void bankClicked (int bank);
    void showModes();
    void setCaptions();
    void placeRow (Section, int row);
    void setFonts (float step);
    void fitFonts();
    void fitFont (juce::Label&, const juce::Font&);

    CustomFontLookAndFeel fontLookAndFeel;
    ChannelSliderLookAndFeel channelLookAndFeel;
    PageControls::CurveButtonLook upLookAndFeel{0.55f};
    BankButtonLookAndFeel bankLookAndFeel;
    RangeSliderLookAndFeel rangeLookAndFeel;
    OrderSliderLookAndFeel orderLookAndFeel;

    MidgeTwoLogic::Modes modes;
    // The transport rows read "Momentary" until the first text refresh, "Gate" from then on.
    bool textsRefreshed = false;

    std::array<Pictures::PictureComponent, MidgeTwoRows::buttonCount> transportLines;

    juce::Label velocityBackdrop, velocityCaption;
    juce::TextButton velocityCurveButton;

    jux::SwitchButton joystickSwitch{"VHZ", {}, true};
    juce::Label xCaption, yCaption;
    std::array<Pictures::PictureComponent, 2> pairFrames;
    std::array<juce::Label, 2> directionCaptions;

    std::array<Pictures::PictureComponent, 4> knobFrames;
    std::array<juce::Label, 4> knobCaptions;

    jux::SwitchButton padModeSwitch{"VHZ"}, padTypeSwitch{"VHZ"};
    juce::Label noteCaption, ccCaption, gateCaption, toggleCaption, padTypeCaption;
    Pictures::PictureComponent bankFrame;
    std::array<juce::ToggleButton, 4> bankButtons;

    std::array<TransportGroup, MidgeTwoRows::buttonCount> transport;

    // The minimum and maximum captions beside a value knob (none for the pad and command rows).
    RangeLabels limits;
    // Each label's font before it is shrunk to show its text whole.
    std::map<juce::Label*, juce::Font> baseFonts;

    friend class MidgeTwoPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MidgeTwo_MainControl)
};
