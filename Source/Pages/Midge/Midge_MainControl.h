#pragma once

#include "Pages/Common/PageParts.h"
#include "Pages/Common/TransportColumns.h"
#include "Pages/Midge/Model/MidgeBlock.h"
#include "Pages/Midge/Model/MidgeLogic.h"
#include "Pictures/MidgePictures.h"
#include "Widgets/ChannelSliderLookAndFeel.h"
#include "Widgets/NumberSliderLookAndFeel.h"
#include "Widgets/OrderSliderLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"
#include "Widgets/UpSliderLookAndFeel.h"

// The editor page of the Midge: keyboard, joystick and transport over the settings kept in 'block'.
// What an edit does to the block is decided in MidgeLogic.
class Midge_MainControl final : public RowSectionPage<MidgePictures::Panel, MidgeRows::Section, MidgeLogic::Switch,
                                                      MidgeBlock, NumberSliderLookAndFeel, ScaleSliderLookAndFeel>
{
public:
    explicit Midge_MainControl (PageContext& context);
    ~Midge_MainControl() override;

    void resized() override;

    void refreshTexts() override;
    void refreshPageFromData() override;
    void showCurveName (int curveCode) override;

    using SideSwitch = PageControls::SideSwitch;
    SideSwitch& switchOf (Switch s) { return *switches[(size_t)s]; }
    juce::TextButton& curveButton() { return curveBox.button; }
    juce::Label& curveCaption() { return curveBox.caption; }
    juce::Label& curveBackdrop() { return curveBox.backdrop; }
    juce::Component& pane (int second) { return second != 0 ? secondPane : firstPane; }
    TransportColumns& transportColumns() { return transport; }
    juce::Label& directionCaption (int second) { return second != 0 ? secondDirection : firstDirection; }
    // The low or high end named under a row's knob; nullptr for a command row.
    juce::Label* rangeLabel (Section s, int row, bool high) const { return ranges.label ((int)s, row, high); }

private:
    std::function<bool (int)> modeTest() const;
    void buildSwitch (Switch, const juce::String& name, const char* off, const char* on);
    void buildKeyboard();
    void buildJoystick();
    void buildTransport();
    void loadPictures();
    void rowChanged (RowSet::Ref, int v);
    void showRowText (Section, int row) override;
    void switchChanged (Switch, bool on);
    void showJoystick();
    void showModes();
    void showView (const MidgeLogic::View&);
    void setCaptions();
    void setFonts();
    PageControls::PageFonts fonts() const;
    void fitValue (Section, int row);
    void fitCaptions();
    void fitDirections();

    CustomFontLookAndFeel fontLookAndFeel;
    // The channel and command knobs' looks; the other knobs draw through the rows' own.
    ChannelSliderLookAndFeel channelLookAndFeel;
    OrderSliderLookAndFeel orderLookAndFeel;

    // Places are fractions of the page.
    DesignGrid grid{1.0, 1.0, 0};
    MidgeLogic::Modes modes;

    PageControls::CurveBox curveBox{0.55f};
    std::array<std::unique_ptr<SideSwitch>, MidgeLogic::switchCount> switches;
    Pictures::PictureComponent firstPane, secondPane;
    juce::Label firstDirection, secondDirection;
    TransportColumns transport;
    RangeLabels ranges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Midge_MainControl)
};
