#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KestrelPictureComponent.h"
#include "KestrelTables.h"
#include "Pages/Common/PageControls.h"
#include "Pages/Common/SectionPage.h"
#include "Pages/Common/ValueRows.h"
#include "Pages/Kestrel/Model/KestrelLogic.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Pictures/KestrelPictures.h"
#include "Widgets/ComboboxLookAndFeel.h"
#include "Widgets/KestrelSliderLookAndFeel.h"
#include "Widgets/PageFontLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"

#include <array>

// The editor page of the Kestrel family: fifteen framed sections of value knobs, option switches and
// mode buttons over the settings kept in 'settings'. Nothing is sent from here; the device link reads
// and writes the settings directly. What an edit does to the settings is decided in KestrelLogic.
class Kestrel_MainControl final : public SectionPage
{
public:
    using CustomFontLookAndFeel = PageFontLookAndFeel;
    using Section = KestrelRows::Section;
    using Switch = KestrelRows::Switch;
    using OptionSwitch = PageControls::OptionSwitch;

    struct SectionPictures
    {
        KestrelPictureComponent highlighted, normal;
    };

    explicit Kestrel_MainControl (PageContext& context);
    ~Kestrel_MainControl() override;

    // The frame's glow pictures over its device picture, one group per physical control kind, in the
    // order of the page's outlines.
    enum class OutlineGroup
    {
        keyboard,
        xKnob,
        knobs,
        transport,
        buttons,
        faders,
        pads,
        sustain,
        xBand,
        wheels
    };
    static constexpr int outlineGroupCount = 10;

    void resized() override;

    //==============================================================================
    // EditorPage and LinkedPage.
    // Sets every control from 'settings' after they were replaced from outside (dump, preset).
    void refreshPageFromData() override;
    void showArrivedValues() override;
    void curveApplied (int preset, const juce::String& picture) override;
    void refreshFromSettings() { refreshPageFromData(); }
    // Selects the scene again by code; the same scene again loads its record again.
    void selectScene (int sceneId) override;
    // Re-captions the page for the language of the context's translation file.
    void refreshTexts() override;

    //==============================================================================
    // Marks one section by one of its picture pairs: its highlighted picture, its title and the outlines
    // of its controls. Pictures not of this page mark nothing.
    void showSection (juce::ImageComponent* highlightImage, juce::ImageComponent* normalImage, int regionIndex);
    void hideOverviewLines();
    // Sets an option text (of either language) again in the current language.
    void retranslateLabel (juce::Label& label, const juce::String& text);

    void stepValueDown (juce::Slider& slider, juce::Label& valueLabel);
    void stepValueUp (juce::Slider& slider, juce::Label& valueLabel);

    // Shows the slider's value in its row's label where that is a name, a word, a number or a colour.
    void updateValueText (juce::Slider& slider, juce::Label& valueLabel);

    // True when the context's translation file is the Chinese one (while the page is being built, which
    // the frame may still be too: when the region is "CN").
    using SectionPage::isChinese;

    // Fills the section pictures in the region's language ("CN" Chinese, anything else English).
    void loadNormalPictures (const juce::String& region);
    void loadHighlightPictures (const juce::String& region);

    ValueRows& rows (Section s) { return rowSet.section ((int)s); }
    OptionSwitch& optionSwitch (Switch s) { return *switches[(int)s]; }
    const OptionSwitch& optionSwitch (Switch s) const { return *switches[(int)s]; }
    SectionPictures& pictures (KestrelPictures::Panel p) { return panelPictures[(size_t)p]; }
    const SectionPictures& pictures (KestrelPictures::Panel p) const { return panelPictures[(size_t)p]; }
    const KestrelLogic::Modes& modes() const { return pageModes; }

    //==============================================================================
    // The family's store, which the link keeps.
    KestrelSettings& settings = context.settingsStores().get<KestrelSettings>();

private:
    // What fills one section picture component; the picture library draws it on first use.
    struct ComponentData
    {
        KestrelPictureComponent* component;
        juce::String name;
        juce::String chinesePicture;
        juce::String englishPicture;
    };

    void buildPalette();
    void buildSceneSelector();
    void buildValueSection (Section s, bool chinese);
    void buildOptionSwitch (Switch s, bool chinese);
    void buildVelocityCurveButton();
    void buildPedalRows (bool chinese);
    void buildSplit (bool chinese);
    void buildTitlesAndOverlays();
    static SectionPage::Sections sections();
    void registerSections();
    // A region lights its outline group and turns its section title orange.
    void lightSelection (int panel, int region) override;
    void applySectionPicture (const ComponentData& record, const juce::String& region);
    void loadPictures (bool highlighted, const juce::String& region);
    void detachLookAndFeels();

    // Layout (KestrelLayout.cpp).
    void placeDesign (juce::Component& c, double x, double y, double w, double h, bool offset = true);
    void placeValueRows();
    void placeSwitches();
    void placeTitles (bool chinese);
    void setFonts();

    // Editing (KestrelEditing.cpp): widgets only hand their changes to KestrelLogic and show its answer.
    using RowRef = RowSet::Ref;
    void rowChanged (RowRef, int v);
    void switchChanged (Switch, bool on);
    void buttonModeClicked (bool voice);
    void padModeClicked (bool controller);
    void paletteClicked (int index);
    void show (const KestrelLogic::Shown&);
    void showModes();
    void showRowText (RowRef);
    bool isModeOn (int mode) const;
    KestrelLogic::KeyboardOptions keyboardOptions() const;
    bool firmwareBeforeOptionMask() const;
    void showPaletteColours (int brightIndex);

    // Scenes (KestrelScenes.cpp).
    void sceneChanged();
    void showSceneControls();
    void setVelocityCurvePicture();
    void placeVelocityCurveButton();
    juce::MouseCursor prohibitedCursor() const;

    //==============================================================================
    CustomFontLookAndFeel fontLookAndFeel;

    // Declared before the widgets that use them, so they outlive those widgets.
    ComboboxLookAndFeel comboLookAndFeel;
    KestrelSliderLookAndFeel sliderLookAndFeel;
    ScaleSliderLookAndFeel valueLabelLookAndFeel;

    const DesignGrid grid{1260.0, 1311.0, 20};
    int appliedCurvePreset = 0; // none since the curve picture was last set from the settings

    std::array<SectionPictures, KestrelPictures::panelCount> panelPictures;
    KestrelPictureComponent background;
    juce::Label backgroundLabel;

    juce::ComboBox sceneSelector;
    juce::Label sceneCaption;

    juce::Label pickModeOverlay, faderOverlay, aftertouchOverlay;

    RowSet rowSet;
    juce::OwnedArray<OptionSwitch> switches;
    juce::TextButton buttonModeOff, buttonModeOn, padModeOff, padModeOn;
    juce::ImageButton velocityCurveButton;
    juce::Label velocityCurveCaption;
    std::array<KestrelPictureComponent, 3> pedalBoxes, splitBoxes;
    std::array<juce::Label, 3> pedalTitles, splitCaptions;
    juce::OwnedArray<juce::Label> sectionTitles;

    KestrelLogic::Modes pageModes;
    ValuePointer drag{*this, rowSet};
    juce::OwnedArray<juce::ShapeButton> palette;

    friend class KestrelPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kestrel_MainControl)
};
