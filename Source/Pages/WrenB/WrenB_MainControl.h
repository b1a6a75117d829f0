#pragma once

#include "Pages/Common/PageParts.h"
#include "Pages/Common/TransportColumns.h"
#include "Pages/WrenB/Model/WrenBBlock.h"
#include "Pages/WrenB/Model/WrenBLogic.h"
#include "Pictures/WrenBPictures.h"
#include "Widgets/BackdropLabelLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"
#include "Widgets/ChannelSliderLookAndFeel.h"
#include "Widgets/NumberSliderLookAndFeel.h"
#include "Widgets/OrderSliderLookAndFeel.h"
#include "Widgets/UpSliderLookAndFeel.h"

// The editor page of the Wren B: keyboard, transport, touch pad, knobs and arpeggiator over the
// settings kept in 'block'. What an edit does to the block is decided in WrenBLogic.
class WrenB_MainControl final : public RowSectionPage<WrenBPictures::Panel, WrenBRows::Section, WrenBLogic::Switch,
                                                      WrenBBlock, NumberSliderLookAndFeel, ScaleSliderLookAndFeel>
{
public:
    using Combo = WrenBLogic::Combo;

    explicit WrenB_MainControl (PageContext& context);
    ~WrenB_MainControl() override;

    void resized() override;

    void refreshTexts() override;
    void refreshPageFromData() override;
    void showCurveName (int curveCode) override;

    using SideSwitch = PageControls::SideSwitch;
    SideSwitch& switchOf (Switch s) { return *switches[(size_t)s]; }
    juce::ComboBox& comboOf (Combo c) { return *combos[(size_t)c]; }
    juce::Label& tempoField() { return tempo; }
    juce::ImageButton& tempoButton (int direction) { return direction > 0 ? tempoAdd : tempoDel; }
    juce::TextButton& curveButton() { return curveBox.button; }
    juce::Label& curveCaption() { return curveBox.caption; }
    TransportColumns& transportColumns() { return transport; }
    // The dashed frame and the caption of knob K1 (0) or K2 (1).
    juce::Component& knobFrame (int k) { return k == 0 ? k1Frame : k2Frame; }
    juce::Label& knobCaption (int k) { return k == 0 ? k1Caption : k2Caption; }
    // The low or high end named under a row's knob; nullptr for a row of named choices.
    juce::Label* rangeLabel (Section s, int row, bool high) const { return ranges.label ((int)s, row, high); }

private:
    void buildSwitch (Switch, const juce::String& name, const char* off, const char* on);
    void buildKeyboard();
    void buildTransport();
    void buildTouchAndKnobs();
    void buildArpeggio();
    void loadPictures();
    void fillItems (Combo);
    void rowChanged (RowSet::Ref, int v);
    void switchChanged (Switch, bool on);
    void showModes();
    void showView (const WrenBLogic::View&);
    void tempoTyped();
    void stepTempo (int direction);
    void storeTempo (int tempo);
    void setCaptions();
    void setFonts();
    PageControls::PageFonts fonts() const;
    juce::Font valueFont (Section, int row) const;
    // The value label's font by the table, shrunk as far as its text needs.
    void fitValue (Section, int row);
    void showRowText (Section, int row) override;

    CustomFontLookAndFeel fontLookAndFeel;
    // The channel and command knobs' looks; the other knobs draw through the rows' own.
    ChannelSliderLookAndFeel channelLookAndFeel;
    OrderSliderLookAndFeel orderLookAndFeel;

    // Places are fractions of the page.
    DesignGrid grid{1.0, 1.0, 0};
    WrenBLogic::Modes modes;

    PageControls::CurveBox curveBox{0.55f};
    std::array<std::unique_ptr<SideSwitch>, WrenBLogic::switchCount> switches;
    TransportColumns transport;
    juce::Label touchModeCaption, xAxisCaption, yAxisCaption, k1Caption, k2Caption;
    Pictures::PictureComponent xAxisFrame, yAxisFrame, k1Frame, k2Frame;
    juce::Label clockCaption, tempoCaption, tempo;
    juce::ImageButton tempoAdd, tempoDel;
    std::array<std::unique_ptr<juce::ComboBox>, WrenBLogic::comboCount> combos;
    std::array<juce::Label, WrenBLogic::comboCount> comboCaptions;
    RangeLabels ranges;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenB_MainControl)
};
