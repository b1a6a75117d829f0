#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "NthGraph.h"
#include "SliderLookAndFeel34.h"
#include "VelocityCurveHost.h"
#include "Curves/CurveChoice.h"
#include "Widgets/SliderLookAndFeel.h"

#include <array>

// A preset's picture button that draws the picture at the size it shows: shrunk from a larger
// picture, its caption would be small and blurred.
class PresetPictureButton final : public juce::ImageButton
{
public:
    void showPicture (const juce::String& name);
    juce::String pictureName() const { return shownName; }
    void resized() override;

private:
    juce::String shownName, drawnKey;
};

// The content of the "Velocity Curve" dialog: the controller's presets as picture buttons on the right,
// the chosen curve's name and large picture on the left with the graph laid over it for the fixed and
// the custom curve, and "Apply", which records the choice in the page and sends it to the controller.
// Model, product id and language are read once, when the window is made.
class Window3Component final : public juce::Component, public juce::Button::Listener
{
public:
    explicit Window3Component (VelocityCurveHost& host);
    ~Window3Component() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;

    // Gives every preset button its unselected picture, and its place again.
    void resetPresetPictures();

    PresetPictureButton& presetButton (int preset) { return presetButtons[(size_t)(preset - 1)]; }
    juce::ImageComponent& curvePicture (int index) { return curvePictures[(size_t)(index - 1)]; }
    CurveChoice::Model model() const noexcept { return curveModel; }

    int selectedPreset = 1;
    NthGraph curveGraph;
    WrenANthGraph wrenACurveGraph;
    SliderLookAndFeel applyLookAndFeel;
    SliderLookAndFeel34 labelLookAndFeel;
    juce::Label curveNameLabel;
    std::array<juce::ImageComponent, 5> curvePictures;
    std::array<PresetPictureButton, 5> presetButtons;
    juce::TextButton applyButton;

private:
    void buildChildren();
    void choosePreset (int preset);
    void apply();
    void setPresetPicture (int preset, juce::uint32 highlight);
    // The library name of a preset button's picture: grey, or in a highlight colour (ARGB, 0 for none).
    juce::String presetPictureName (int preset, juce::uint32 highlight) const;
    void showGraph (NthGraph* shown, int mode);

    VelocityCurveHost& host;
    const CurveChoice::Model curveModel;
    const juce::String pidText;
    const bool chinese;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Window3Component)
};
