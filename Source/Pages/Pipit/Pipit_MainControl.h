/*
 * Declares the Pipit editor page on the shared RowSectionPage template, specialised with the Pipit
 * pictures, rows, switches and block. It adds the parts that template is not given: a
 * velocity-curve picture button with its caption, two option switches, three transport mode
 * buttons, and framed transport, knob and touch parts. Beside the block, the page keeps PipitLogic
 * modes and a layout that starts as PipitLogic::firstLayout() and supplies the page's height
 * factor. The public accessors hand out widgets and the current layout by reference.
 */
#pragma once

#include "Pages/Common/PageParts.h"
#include "Pages/Pipit/Model/PipitBlock.h"
#include "Pages/Pipit/Model/PipitLogic.h"
#include "Pictures/PipitPictures.h"
#include "Widgets/BackdropLabelLookAndFeel.h"
#include "Widgets/KestrelSliderLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"
#include "Widgets/TextbuttonLookAndFeel.h"

// The editor page of the Pipit family: six framed sections of value knobs and switches over the
// settings kept in 'block'. What an edit does to the block is decided in PipitLogic.
class Pipit_MainControl final : public RowSectionPage<PipitPictures::Panel, PipitRows::Section, PipitLogic::Switch,
                                                      PipitBlock, KestrelSliderLookAndFeel, ScaleSliderLookAndFeel>
{
public:
    explicit Pipit_MainControl (PageContext& context);

    void resized() override;

    void refreshTexts() override;
    void refreshPageFromData() override;
    void curveApplied (int preset, const juce::String& picture) override;
    std::optional<double> pageHeightFactor() const override { return layout.heightFactor; }

    jux::SwitchButton& switchButton (Switch s);
    // The mode is clamped to 0..2, so any int names a button: 5 gives the CC button and -1 the DAW
    // one.
    juce::TextButton& transportModeButton (int mode) { return *modeButtons[(size_t)juce::jlimit (0, 2, mode)]; }
    const PipitLogic::Layout& currentLayout() const { return layout; }
    juce::ImageButton& curveButton() { return velocityCurveButton; }
    juce::Label& sustainCaption() { return pedalSustainCaption; }
    juce::Label& pedalSwitchCaption() { return pedalSwitch.second; }

private:
    void buildTransport();
    void buildDecorations();
    void loadPictures();
    void setCurvePicture();
    void placeCurveButton();
    void rowChanged (RowSet::Ref, int v);
    void showRowText (Section, int row) override;
    void switchChanged (Switch, bool on);
    void transportModeClicked (int mode);
    void applyLayout (const PipitLogic::Layout&);
    void setFonts (float scale);
    void setCaptions();

    // These are declared before every widget so that they are destroyed after them, because
    // members are destroyed in reverse order and a widget must not outlive its LookAndFeel.
    CustomFontLookAndFeel fontLookAndFeel;
    TextbuttonLookAndFeel textButtonLookAndFeel;
    BackdropLabelLookAndFeel labelLookAndFeel;

    DesignGrid grid{1260.0, 986.0, 0};
    PipitLogic::Modes modes;
    PipitLogic::Layout layout = PipitLogic::firstLayout();
    juce::String appliedCurvePicture; // the velocity-curve window's picture of the applied preset, until a refresh

    juce::Label backgroundLabel;
    juce::ImageButton velocityCurveButton;
    juce::Label velocityCurveCaption;
    PageControls::OptionSwitch xKnobSwitch{"Color12"}, pedalSwitch{"Color12"};
    juce::Label transportModeCaption, transportModeBackdrop;
    juce::TextButton dawButton, mmcButton, ccButton;
    // Index 0, 1 and 2 is the mode number that transportModeButton takes: DAW, MMC and CC.
    std::array<juce::TextButton*, 3> modeButtons{&dawButton, &mmcButton, &ccButton};
    juce::OwnedArray<Pictures::PictureComponent> transportButtonFrames, knobFrames, touchFrames;
    juce::OwnedArray<juce::Label> transportButtonLabels, transportGateCaptions, transportToggleCaptions, knobLabels,
        touchLabels;
    juce::OwnedArray<jux::SwitchButton> transportButtonSwitches;
    juce::Label pedalSustainCaption;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Pipit_MainControl)
};
