#pragma once

#include "Pages/Common/PageParts.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenA/Model/WrenALogic.h"
#include "Pictures/WrenAPictures.h"
#include "Widgets/ChannelSliderLookAndFeel.h"
#include "Widgets/ModSliderLookAndFeel.h"
#include "Widgets/NoteSliderLookAndFeel.h"
#include "Widgets/NumberSliderLookAndFeel.h"
#include "Widgets/OVSliderLookAndFeel.h"
#include "Widgets/OrderSliderLookAndFeel.h"
#include "Widgets/PadSliderLookAndFeel.h"
#include "Widgets/RangeSliderLookAndFeel.h"
#include "Widgets/RateSliderLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"
#include "Widgets/UpSliderLookAndFeel.h"

#include <map>

// The editor page of the Wren A: eight framed sections of value knobs and switches over the settings
// kept in 'block'. What an edit does to the block is decided in WrenALogic.
class WrenA_MainControl final : public RowSectionPage<WrenAPictures::Panel, WrenARows::Section, WrenALogic::Switch,
                                                      WrenABlock, NumberSliderLookAndFeel, ScaleSliderLookAndFeel>
{
public:
    explicit WrenA_MainControl (PageContext& context);
    ~WrenA_MainControl() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void refreshTexts() override;
    void refreshPageFromData() override;
    void showCurveName (int curveCode) override;
    // The two factory rows differ only in the pad mode: the first shows notes, the second controllers.
    void factoryPresetLoaded (int row) override;

    const juce::Image& sectionImage (Panel p, bool highlighted) const
    {
        const auto& pair = sectionPictures[(size_t)p];
        return (highlighted ? pair.highlighted : pair.normal).getImage();
    }

    const juce::Component& sectionPicture (Panel p) const { return sectionPictures[(size_t)p].normal; }
    juce::Label& rangeLabel (Section s, int row, bool high);
    jux::SwitchButton& switchButton (Switch s) { return groups[(size_t)s]->button; }
    juce::Label& switchCaption (Switch s) { return groups[(size_t)s]->caption; }
    juce::Label& switchOffLabel (Switch s) { return groups[(size_t)s]->off; }
    juce::TextButton& curveButton() { return velocityCurveButton; }
    // The empty strips along the page's left edge and between its rows of sections (0 the upright one).
    juce::Label& stripLabel (int i) { return strips[(size_t)i]; }
    const WrenALogic::Modes& currentModes() const { return modes; }

private:
    // A switch with its caption above (or over) it and the names of its two positions beside it.
    struct SwitchGroup
    {
        explicit SwitchGroup (bool vertical) : button ("YPW", {}, vertical) {}
        jux::SwitchButton button;
        juce::Label caption, off, on;
    };

    struct RangeLabels
    {
        juce::OwnedArray<juce::Label> low, high;
    };

    bool isModeOn (int mode) const { return mode == WrenARows::padCcMode && modes.padCc; }
    void buildSection (Section, bool chinese);
    void buildSwitch (Switch, Section, const char* caption, const char* off, const char* on, bool vertical);
    void buildDecorations();
    void buildStrips();
    void loadPictures();
    void rowChanged (RowSet::Ref, int v);
    void showRowText (Section, int row) override;
    void showRangeLabels (Section, int row);
    void showRow (Section, int row, int value);
    void switchChanged (Switch, bool on);
    void showPad();
    void showTransportWidgets (int transportRow, bool cc);
    void showPitchStrip (bool shown);
    void showSwitchTexts();
    void setCaptions();
    void setFontsForWidth();
    void setFonts (int step);
    void fitFonts();
    void refitFont (juce::Label&);
    void fitFont (juce::Label&, const juce::Font&);
    void placeSwitch (Switch, double x, double y);
    void placeRow (Section, int row);

    ChannelSliderLookAndFeel channelLookAndFeel;
    PadSliderLookAndFeel padLookAndFeel;
    PageControls::CurveButtonLook upLookAndFeel{0.6f}; // the curve name grows with its button
    OrderSliderLookAndFeel orderLookAndFeel;
    RangeSliderLookAndFeel rangeLookAndFeel;
    RateSliderLookAndFeel rateLookAndFeel;
    ModSliderLookAndFeel modLookAndFeel;
    NoteSliderLookAndFeel noteLookAndFeel;
    OVSliderLookAndFeel ovLookAndFeel;

    WrenALogic::Modes modes;

    juce::Label velocityCurveBox, velocityCurveCaption;
    juce::TextButton velocityCurveButton;
    juce::OwnedArray<Pictures::PictureComponent> knobFrames, transportFrames, transportIcons, touchFrames, cvFrames;
    juce::OwnedArray<juce::Label> knobNames, transportTitles, touchTitles, cvTitles;
    Pictures::PictureComponent cvNotePanel;
    std::array<std::unique_ptr<SwitchGroup>, WrenALogic::switchCount> groups;
    std::array<RangeLabels, WrenARows::sectionCount> rangeLabels;
    std::array<juce::Label, 4> strips;
    // The fonts the layout's table gives the labels that shrink where their text does not fit.
    std::map<juce::Label*, juce::Font> tableFonts;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WrenA_MainControl)
};
