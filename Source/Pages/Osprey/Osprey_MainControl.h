#pragma once

#include "Pages/Common/PageParts.h"
#include "Pages/Osprey/Model/OspreyBlock.h"
#include "Pages/Osprey/Model/OspreyLogic.h"
#include "Pictures/OspreyPictures.h"
#include "Widgets/KestrelSliderLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"

// The editor page of the Osprey family: nine sections of value knobs and switches over the settings
// kept in 'block'. What an edit does to the block is decided in OspreyLogic; the page shows the answer.
class Osprey_MainControl final : public RowSectionPage<OspreyPictures::Panel, OspreyRows::Section, OspreyLogic::Switch,
                                                       OspreyBlock, KestrelSliderLookAndFeel, ScaleSliderLookAndFeel>
{
public:
    explicit Osprey_MainControl (PageContext& context);

    void paint (juce::Graphics&) override {}
    void resized() override;

    void refreshTexts() override;
    void refreshPageFromData() override;
    void curveApplied (int preset, const juce::String& picture) override;

    PageControls::OptionSwitch& optionSwitch (Switch s) { return *switches[(size_t)s]; }
    juce::ImageButton& curveButton() { return velocityCurveButton; }
    juce::Label& curveCaption() { return velocityCurveCaption; }
    // The titles of the pedal and touch-strip boxes: sustain, expression, pitch, modulation.
    juce::Label& boxTitle (int i) { return *boxTitles[(size_t)juce::jlimit (0, 3, i)]; }

private:
    bool isModeOn (int mode) const;
    void buildSwitch (Switch, const PageControls::SwitchSpec&, Section);
    void buildBox (int box, const char* title, Section);
    void pick (juce::Component&, Section);
    void loadPictures();
    void setCurvePicture();
    void placeCurveButton();
    void rowChanged (RowSet::Ref, int v);
    void switchChanged (Switch, bool on);
    void showAll();
    void showRowText (Section, int row) override;
    void setCaptions();
    void setFonts (float scale);

    CustomFontLookAndFeel fontLookAndFeel;

    DesignGrid grid{1050.0, 650.0, 0};
    OspreyLogic::Selection selection;
    int appliedCurvePreset = 0;       // none since the last refresh
    juce::String appliedCurvePicture; // the window's picture of that preset; none since the last refresh

    juce::Label backgroundLabel;
    PageControls::OptionSwitch scaleModeSwitch{"Osprey"}, transportTypeSwitch{"Osprey"}, controlTypeSwitch{"Osprey"},
        padModeSwitch{"Osprey"}, padTypeSwitch{"Osprey"};
    std::array<PageControls::OptionSwitch*, OspreyLogic::switchCount> switches{
        &scaleModeSwitch, &transportTypeSwitch, &controlTypeSwitch, &padModeSwitch, &padTypeSwitch};
    juce::ImageButton velocityCurveButton;
    juce::Label velocityCurveCaption;
    Pictures::PictureComponent sustainFrame, expressionFrame, pitchFrame, modulationFrame;
    juce::Label sustainCaption, expressionCaption, pitchCaption, modulationCaption;
    std::array<juce::ImageComponent*, 4> boxFrames{&sustainFrame, &expressionFrame, &pitchFrame, &modulationFrame};
    std::array<juce::Label*, 4> boxTitles{&sustainCaption, &expressionCaption, &pitchCaption, &modulationCaption};

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Osprey_MainControl)
};
