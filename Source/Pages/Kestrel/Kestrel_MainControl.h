#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "KestrelPictureComponent.h"
#include "KestrelTables.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Pictures/KestrelPictures.h"
#include "Widgets/ComboboxLookAndFeel.h"
#include "Widgets/KestrelSliderLookAndFeel.h"
#include "Widgets/PageFontLookAndFeel.h"
#include "Widgets/ScaleSliderLookAndFeel.h"
#include "Widgets/SwitchButton.h"

#include <array>
#include <optional>
#include <vector>

class MainComponent;

// The editor page of the Kestrel family: fifteen framed sections of value knobs, option switches and
// mode buttons over the settings kept in 'settings'. Nothing is sent from here; the device link reads
// and writes the settings directly.
class Kestrel_MainControl final : public juce::Component,
                                  public juce::Slider::Listener,
                                  public juce::Button::Listener,
                                  public juce::ComboBox::Listener,
                                  public juce::Label::Listener
{
public:
    using CustomFontLookAndFeel = PageFontLookAndFeel;
    using Section = KestrelTables::Section;
    using Switch = KestrelTables::Switch;

    // One parameter per row: knob, value label, caption, Add and Del button, element i of each array.
    struct ValueRows
    {
        juce::String base;
        juce::OwnedArray<juce::Slider> sliders;
        juce::OwnedArray<juce::Label> values, captions;
        juce::OwnedArray<juce::ImageButton> addButtons, delButtons;

        int size() const { return sliders.size(); }
    };

    // A vertical switch with its title under it and the names of its two positions beside its ends.
    struct OptionSwitch
    {
        jux::SwitchButton button{"Kestrel", {}, true};
        juce::Label title, first, second;
    };

    struct SectionPictures
    {
        KestrelPictureComponent highlighted, normal;
    };

    explicit Kestrel_MainControl (MainComponent* owner);
    ~Kestrel_MainControl() override;

    // The owner's outline pictures over its device picture, one group per physical control kind.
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

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override {}
    void resized() override;

    void sliderValueChanged (juce::Slider*) override;
    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void labelTextChanged (juce::Label*) override {}

    //==============================================================================
    // Sets every control from 'settings' after they were replaced from outside (dump, preset); the
    // scene's record arrives last, through the scene selector.
    void refreshFromSettings();
    // Selects the scene again by code (through id 99 so the selector always reports the change).
    void selectScene (int sceneId);
    // Marks one section: its highlighted picture, its title and the outlines of its controls.
    void showSection (juce::ImageComponent* highlightImage, juce::ImageComponent* normalImage, int regionIndex);
    void hideOverviewLines();
    // Re-captions the page for the language of the owner's translation file.
    void refreshTexts();
    // Sets an option text (of either language) again in the current language.
    void retranslateLabel (juce::Label& label, const juce::String& text);

    void stepValueDown (juce::Slider& slider, juce::Label& valueLabel);
    void stepValueUp (juce::Slider& slider, juce::Label& valueLabel);
    void dragValue (const juce::MouseEvent& e, juce::Slider& slider, juce::Label& valueLabel);

    void applyFactoryTemplate (bool performance);
    void loadUserScene (int sceneId);

    // The owner hands over its outline pictures; the page only shows and hides them.
    void setOutlineGroup (OutlineGroup group, const juce::Array<juce::Component*>& pictures);

    // Shows the slider's value in its row's label where that is a name, a word, a number or a colour.
    void updateValueText (juce::Slider& slider, juce::Label& valueLabel);

    // True when the owner's translation file is the Chinese one.
    bool isChinese() const;

    // Fills the section pictures in the region's language ("CN" Chinese, anything else English).
    void loadNormalPictures (const juce::String& region);
    void loadHighlightPictures (const juce::String& region);

    ValueRows& rows (Section s) { return sections[(size_t)s]; }
    OptionSwitch& optionSwitch (Switch s) { return switches[(size_t)s]; }
    SectionPictures& pictures (KestrelPictures::Panel p) { return sectionPictures[(size_t)p]; }

    //==============================================================================
    KestrelSettings settings;

    // Used instead of the owner's translation file when the page stands alone (tests, benchmarks).
    juce::File standaloneLanguageFile;
    // Likewise the connected device as the owner would describe it.
    struct StandaloneDevice
    {
        juce::String firmwareVersion, pidText, inputName;
        bool outputOpen = false;
    } standaloneDevice;

private:
    // What fills one section picture component; the picture library draws it on first use.
    struct ComponentData
    {
        KestrelPictureComponent* component;
        juce::String name;
        juce::String chinesePicture;
        juce::String englishPicture;
    };

    void setUpCaption (juce::Label& label, const juce::String& text, const juce::String& name);
    void addCaptions (juce::OwnedArray<juce::Label>& labels, int count, const juce::String& name);
    void addValueLabels (juce::OwnedArray<juce::Label>& labels, int count, const juce::String& name);
    void addValueSliders (juce::OwnedArray<juce::Slider>& sliders, int count, const juce::String& name);
    void addAddButtons (juce::OwnedArray<juce::ImageButton>& buttons, int count, const juce::String& name);
    void addDelButtons (juce::OwnedArray<juce::ImageButton>& buttons, int count, const juce::String& name);
    void addStepButtons (juce::OwnedArray<juce::ImageButton>& buttons, int count, const juce::String& name,
                         const juce::String& pictureName);

    void buildPalette();
    void buildSceneSelector();
    void buildValueSection (Section s, const juce::String& region);
    void buildOptionSwitch (Switch s, const juce::String& region);
    void buildModeButtons (juce::TextButton& off, juce::TextButton& on, int radioGroup, const juce::String& name);
    void buildVelocityCurveButton();
    void buildPedalRows (const juce::String& region);
    void buildSplit (const juce::String& region);
    void buildTitlesAndOverlays();
    void applySectionPicture (const ComponentData& record, const juce::String& region);
    void loadPictures (bool highlighted, const juce::String& region);
    void detachLookAndFeels();

    // Layout helpers (KestrelLayout.cpp).
    void placeDesign (juce::Component& c, double x, double y, double w, double h, bool offset = true);
    void placeValueRows();
    void placeSwitches();
    void placeTitles (bool chinese);
    void setFonts();

    // Editing helpers (KestrelEditing.cpp).
    struct RowRef
    {
        Section section;
        int row;
    };
    std::optional<RowRef> findSlider (const juce::Slider* slider);
    std::optional<RowRef> findValueLabel (const juce::String& labelName);
    std::optional<juce::Range<int>> stepRange (const juce::String& labelName);
    void sliderChanged (Section s, int row, int v);
    void transportChanged (int row, int v);
    void knobOrFaderChanged (Section s, int row, int v, int selectionByte, int controllerBase);
    void buttonRowChanged (int row, int v);
    void padChanged (int row, int v);
    void globalChanged (Section s, int row, int v);
    void pedalChanged (int row, int v);
    void arpeggiatorChanged (int row, int v);
    void setValueText (Section s, int row);
    void setLabel (Section s, int row, const juce::String& text);
    juce::String channelText (int v) const;
    void setSliderValue (Section s, int row, double v);
    void forceSliderValue (Section s, int row, double first, double v);
    static void forceSwitch (juce::Button& b, bool on);
    int recordByte (int r) const;
    void storeRecordByte (int r, int v);
    bool inUserScene() const;

    void paletteClicked (juce::Button& b);
    void showPaletteColours (int brightIndex);
    void setButtonMode (bool voiceMode);
    void setPadMode (bool controllerMode);
    void pedalModeClicked (int pedal);
    void storeKeyboardOptions();
    bool firmwareOlderThanOptionMask() const;
    juce::String pidText() const;

    void setVelocityCurvePicture();
    void placeVelocityCurveButton();
    juce::MouseCursor prohibitedCursor() const;

    //==============================================================================
    CustomFontLookAndFeel fontLookAndFeel;
    MainComponent* owner = nullptr;

    // Declared before the widgets that use them, so they outlive those widgets.
    ComboboxLookAndFeel comboLookAndFeel;
    KestrelSliderLookAndFeel sliderLookAndFeel;
    ScaleSliderLookAndFeel valueLabelLookAndFeel;

    std::array<SectionPictures, KestrelPictures::panelCount> sectionPictures;
    KestrelPictureComponent background;
    juce::Label backgroundLabel;

    juce::ComboBox sceneSelector;
    juce::Label sceneCaption;

    juce::Label pickModeOverlay, faderOverlay, aftertouchOverlay;

    std::array<ValueRows, KestrelTables::sectionCount> sections;
    std::array<OptionSwitch, KestrelTables::switchCount> switches;
    juce::TextButton buttonModeOff, buttonModeOn, padModeOff, padModeOn;
    int xBandRangeLow = 0, xBandRangeHigh = 128;
    juce::ImageButton velocityCurveButton;
    juce::Label velocityCurveCaption;
    std::array<KestrelPictureComponent, 3> pedalBoxes, splitBoxes;
    std::array<juce::Label, 3> pedalTitles, splitCaptions;
    juce::OwnedArray<juce::Label> sectionTitles;

    juce::StringArray wheelPictureNames, wheelLabelNames;

    int mouseDownX = 0, mouseDownY = 0;
    std::array<std::vector<juce::Component::SafePointer<juce::Component>>, outlineGroupCount> outlineGroups;
    const int layoutOffset = 20;
    juce::OwnedArray<juce::ShapeButton> palette;

    friend class KestrelPageTestAccess;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Kestrel_MainControl)
};
