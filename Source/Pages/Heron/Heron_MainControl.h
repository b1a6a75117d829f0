/*
 * Declares the Heron editor page: it builds its widgets per section, places them on a DesignGrid
 * and applies a HeronLogic::Layout, while private handlers take row, switch and transport-mode
 * changes. The public accessors hand out the page's labels, switches, mode and curve buttons,
 * current layout and section pictures by section, row or panel. The layout and shown curve have
 * starting values, so the accessors have something to return before the first refresh.
 */
#pragma once

#include "Pages/Common/PageParts.h"
#include "Pages/Heron/Model/HeronBlock.h"
#include "Pages/Heron/Model/HeronLogic.h"
#include "Pictures/HeronPictures.h"
#include "Widgets/BackdropLabelLookAndFeel.h"
#include "Widgets/ComboboxLookAndFeel.h"
#include "Widgets/CyanButtonLookAndFeel.h"
#include "Widgets/SliderLookAndFeel.h"
#include "Widgets/TextbuttonLookAndFeel.h"

// The editor page of the four Heron models: keyboard, X knob, pedals, transport, knobs and wheels
// over the settings kept in 'block'. What an edit does to the block is decided in HeronLogic.
class Heron_MainControl final : public RowSectionPage<HeronPictures::Panel, HeronRows::Section, HeronLogic::Switch,
                                                      HeronBlock, SliderLookAndFeel, ComboboxLookAndFeel>
{
public:
    explicit Heron_MainControl (PageContext& context);
    ~Heron_MainControl() override;

    void resized() override;

    void refreshTexts() override;
    void refreshPageFromData() override;
    void showCurveName (int curveCode) override;
    std::optional<int> limitedViewY (int frameWidth, int viewY) const override;

    // A row's ends; the keyboard's scale row has none.
    juce::Label& minimumLabel (Section s, int row) { return *minimumLabels[(size_t)s][row]; }
    // Indexes a four-element std::array with no bounds check, so d must be 0 to 3.
    juce::Label& divider (int d) { return dividers[(size_t)d]; }
    // Like minimumLabel, this dereferences the stored pointer unchecked, so section and row must
    // name a row that has range labels.
    juce::Label& maximumLabel (Section s, int row) { return *maximumLabels[(size_t)s][row]; }
    jux::SwitchButton& switchButton (Switch);
    // 1 "Mackie", 2 "HUI", 3 "CC".
    juce::TextButton& transportModeButton (int mode);
    juce::TextButton& curveButton() { return velocityCurveButton; }
    const HeronLogic::Layout& currentLayout() const { return layout; }
    // Both read the panel's normal picture, found by casting the Panel value to a position in
    // sectionPictures.
    const juce::Image& sectionImage (Panel p) const { return sectionPictures[(size_t)p].normal.getImage(); }
    juce::Rectangle<int> sectionBounds (Panel p) const { return sectionPictures[(size_t)p].normal.getBounds(); }

private:
    // One transport row: a picture frame, three labels and a switch drawn in its own colour.
    struct TransportRow
    {
        Pictures::PictureComponent frame;
        juce::Label caption, gate, toggle;
        jux::SwitchButton modeSwitch{"Color12"};
    };

    // A pedal, knob or wheel row, which needs only a picture frame and a caption.
    struct DecoratedRow
    {
        Pictures::PictureComponent frame;
        juce::Label caption;
    };

    void buildKeyboard (bool chinese);
    void buildTransport (bool chinese);
    void buildRangeLabels (Section);
    void buildDecoratedRows (std::vector<std::unique_ptr<DecoratedRow>>&, Section, HeronPictures::Row,
                             const juce::StringArray& captions);
    void nameSection (Section);
    void loadPictures();
    void rowChanged (RowSet::Ref, int v);
    void switchChanged (Switch, bool on);
    void showSwitchedRows (Switch, bool on);
    void transportModeClicked (int mode);
    void applyLayout (const HeronLogic::Layout&);
    HeronLogic::View currentView() const;
    // Gathers one row's components into a fixed set of seven pointers.
    std::array<juce::Component*, 7> valueGroup (Section, int row);
    void placeGroup (Section, int row, double lift);
    void setFonts (float step);
    void setCaptions();
    void showOptionWords();

    CustomFontLookAndFeel fontLookAndFeel;
    CyanButtonLookAndFeel upSliderLookAndFeel;
    TextbuttonLookAndFeel textButtonLookAndFeel;
    BackdropLabelLookAndFeel backdropLookAndFeel;

    DesignGrid grid{1.0, 1.0, 0};
    // Starts from the CC layout, so currentLayout returns a usable layout before applyLayout first
    // runs.
    HeronLogic::Layout layout = HeronLogic::layoutOf (HeronLogic::cc);
    // The curve code shown until showCurveName is first called.
    int shownCurve = 1;

    std::array<juce::Label, 4> dividers;

    juce::Label velocityCurveBackdrop, velocityCurveTitle;
    juce::TextButton velocityCurveButton;
    PageControls::OptionSwitch scaleModeSwitch{"Color10"}, xKnobSwitch{"Color11"}, wheelsSwitch{"Color18"};

    // Held through unique_ptr because the rows hold JUCE components, which cannot be copied, and
    // each row keeps its address as the vector grows.
    std::vector<std::unique_ptr<DecoratedRow>> pedalRows, knobRows, wheelRows;
    juce::Label transportModeCaption, transportModeBackdrop;
    juce::TextButton mackieButton, huiButton, ccButton;
    // Same order as the mode numbers 1 to 3 given for transportModeButton.
    std::array<juce::TextButton*, 3> modeButtons{&mackieButton, &huiButton, &ccButton};
    std::vector<std::unique_ptr<TransportRow>> transportRows;

    // Null for the scale row.
    std::array<juce::OwnedArray<juce::Label>, HeronRows::sectionCount> minimumLabels, maximumLabels;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Heron_MainControl)
};
