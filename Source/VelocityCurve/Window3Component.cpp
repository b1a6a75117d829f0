/*
 * Builds the velocity-curve dialog's content and drives it. The constructor reads model, product
 * id and language once, asks an open controller for its current curve, then builds the children. A
 * click on a preset button runs choosePreset, which greys and re-places every preset picture,
 * highlights the chosen one, shows its large chart and, for presets from the fixed one on that the
 * model has, the graph suited to the model in the matching mode. Apply writes the chosen preset to
 * the stored settings, sends the model's messages and names the curve on the model's page. The
 * graphs edit points held by the device link, so a reply that changes them shows once the graphs
 * rebuild.
 */
#include "Window3Component.h"

#include "Pictures/PictureLibrary.h"
#include "Pictures/VelocityCurvePictures.h"
#include "Curves/CurveApply.h"
#include "Link/DeviceModel.h"

namespace
{
using Model = CurveChoice::Model;
using Chart = CurveChoice::Chart;

// Both background and outline of the name label, so its frame blends into it.
const juce::Colour labelGround{0xff171719};

void setButtonPicture (juce::ImageButton& button, const juce::Image& picture)
{
    // One picture serves every state: slightly faded at rest, full when hovered, full under an
    // overlay colour when pressed; the button scales it and keeps its proportions.
    button.setImages (false, true, true, picture, 0.965f, juce::Colours::transparentBlack, picture, 1.0f,
                      juce::Colours::transparentBlack, picture, 1.0f, juce::Colour (0x42424242), 0.0f);
}

juce::Rectangle<int> toRectangle (CurveChoice::Bounds b)
{
    return {b.x, b.y, b.w, b.h};
}
} // namespace

// Clearing drawnKey makes resized draw the new picture even when the button's size is unchanged.
void PresetPictureButton::showPicture (const juce::String& name)
{
    shownName = name;
    drawnKey = {};
    resized();
}

void PresetPictureButton::resized()
{
    // A picture whose size is zero or less, or a button not yet laid out, draws nothing and leaves
    // drawnKey as it was.
    const auto own = Pictures::sizeOf (shownName);
    if (own.x <= 0 || own.y <= 0 || getWidth() <= 0 || getHeight() <= 0)
        return;
    // The picture keeps its proportions inside the button, at the pixels the display gives it.
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (this) *
                       juce::jmin ((double)getWidth() / own.x, (double)getHeight() / own.y);
    const juce::Point<int> size (juce::jmax (1, juce::roundToInt (own.x * scale)),
                                 juce::jmax (1, juce::roundToInt (own.y * scale)));
    // Name and pixel size together decide whether to draw again, so repeated resizes at one size
    // reuse the drawn images.
    const auto key = shownName + " " + size.toString();
    if (key == drawnKey)
        return;
    drawnKey = key;
    setButtonPicture (*this, Pictures::getAtSize (shownName, Pictures::Language::english, size));
}

// The graphs are declared before host and so initialised first; they reach the link through h, not
// host.
Window3Component::Window3Component (VelocityCurveHost& h)
    : curveGraph (h.link().velocityCurvePoints()), wrenACurveGraph (h.link().wrenACurvePoints()), host (h),
      curveModel (CurveChoice::modelOf (h.link().modelKey(), h.link().linkState().devicePidText)),
      pidText (h.link().linkState().devicePidText), chinese (h.isChinese())
{
    // The graphs take the colour of the model they serve; the other keeps the first colour.
    curveGraph.colourType = CurveChoice::colourType (CurveChoice::usesWrenAGraph (curveModel) ? Model{} : curveModel);
    wrenACurveGraph.colourType =
        CurveChoice::colourType (CurveChoice::usesWrenAGraph (curveModel) ? curveModel : Model{});

    try
    {
        // Ask for the controller's current curve; its answer reaches the graphs through the device link.
        if (host.link().isOutputOpen())
        {
            host.startInput();

            // A model or product id with no read request sends nothing.
            if (auto request = CurveApply::readRequest (curveModel, pidText))
                host.link().sendMessage (*request);
        }
    }
    catch (const std::exception&)
    {
        return; // the window stays empty
    }

    buildChildren();
}

Window3Component::~Window3Component()
{
    // Both children are detached from the look-and-feel members before any member is destroyed.
    curveNameLabel.setLookAndFeel (nullptr);
    applyButton.setLookAndFeel (nullptr);
}

void Window3Component::buildChildren()
{
    // Picture i+1 starts as charts[i], all in cyan; the array must be as long as curvePictures.
    static constexpr std::array<Chart, 5> charts{Chart::first, Chart::soft, Chart::hard, Chart::fixed, Chart::empty};
    constexpr juce::uint32 cyan = 0xff00eaff;

    for (size_t i = 0; i < curvePictures.size(); ++i)
    {
        auto& picture = curvePictures[i];
        Pictures::show (picture, VelocityCurvePictures::chartName (charts[i], cyan));
        picture.setMouseClickGrabsKeyboardFocus (false);
        addAndMakeVisible (picture);
    }

    for (int preset = 1; preset <= CurveChoice::presetCount; ++preset)
    {
        auto& button = presetButton (preset);
        addAndMakeVisible (button);
        button.addListener (this);
        // Highlight 0 gives each button its grey, unselected picture before any preset is chosen.
        setPresetPicture (preset, 0);
        button.setMouseClickGrabsKeyboardFocus (false);
    }

    // An accent of 0 means none: the label text and Apply's on colour then keep their defaults.
    const auto accent = CurveChoice::accentColour (curveModel);

    addAndMakeVisible (curveNameLabel);
    curveNameLabel.setText (TRANS ("Norma1"), juce::dontSendNotification);
    curveNameLabel.setFont (
        juce::Font (14.0f, juce::Font::plain).withTypefaceStyle ("Regular").withExtraKerningFactor (0.02f));
    curveNameLabel.setJustificationType (juce::Justification::centredLeft);
    curveNameLabel.setEditable (false, false, false);
    curveNameLabel.setColour (juce::Label::outlineColourId, labelGround);
    curveNameLabel.setColour (juce::Label::backgroundColourId, labelGround);
    if (accent != 0)
        curveNameLabel.setColour (juce::Label::textColourId, juce::Colour (accent));
    curveNameLabel.setLookAndFeel (&labelLookAndFeel);
    curveNameLabel.setMouseClickGrabsKeyboardFocus (false);

    // Alone in its radio group, the button stays on: always drawn in its on colours.
    addAndMakeVisible (applyButton);
    applyButton.setButtonText (TRANS ("Apply"));
    applyButton.addListener (this);
    applyButton.setLookAndFeel (&applyLookAndFeel);
    applyButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    if (accent != 0)
        applyButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (accent));
    applyButton.setColour (juce::TextButton::textColourOffId, juce::Colour (0xff858585));
    applyButton.setColour (juce::TextButton::textColourOnId, juce::Colours::black);
    applyButton.setRadioGroupId (42);
    applyButton.setClickingTogglesState (true);
    applyButton.setToggleState (true, juce::dontSendNotification);

    // Both graphs start hidden; showGraph reveals one for a drawn preset.
    addChildComponent (curveGraph);
    addChildComponent (wrenACurveGraph);

    // The stored choice is pressed once the window stands. A code the table does not know leaves the
    // first preset chosen, which is what Apply would send: it is shown as chosen, not an empty chart.
    const int preset =
        CurveChoice::presetOfCode (curveModel, CurveChoice::storedCode (curveModel, host.link().settingsStores()));
    // A value-initialised model presses no preset, so no chart or graph is chosen until the user
    // clicks.
    if (curveModel != Model{})
        presetButton (preset > 0 ? preset : 1).triggerClick();

    // Buttons of presets the model lacks are hidden; a value-initialised model shows them all.
    for (int p = 1; p <= CurveChoice::presetCount; ++p)
        presetButton (p).setVisible (curveModel == Model{} || CurveChoice::hasPreset (curveModel, p));
}

void Window3Component::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff212121));
    g.setColour (juce::Colours::black);
    g.drawRect (getLocalBounds(), 2);
}

void Window3Component::resized()
{
    curveNameLabel.setBounds (50, 80, 80, 30);
    applyButton.setBounds (520, 83, 55, 25);

    // Every chart picture takes one place and only the visible one shows; both graphs share one
    // place over it.
    for (auto& picture : curvePictures)
        picture.setBounds (30, 65, 587, 350);

    curveGraph.setBounds (73, 125, CurveGeometry::width, CurveGeometry::height);
    wrenACurveGraph.setBounds (73, 125, CurveGeometry::width, CurveGeometry::height);

    // Buttons follow the model's layout table for this language; choosePreset and
    // resetPresetPictures later move them to the click and reset placements.
    for (int preset = 1; preset <= CurveChoice::presetCount; ++preset)
        presetButton (preset).setBounds (toRectangle (
            CurveChoice::presetButtonBounds (curveModel, preset, chinese, CurveChoice::Placement::layout)));
}

juce::String Window3Component::presetPictureName (int preset, juce::uint32 highlight) const
{
    // An empty name when the model has no picture for this preset; setPresetPicture then leaves
    // that button as it is.
    if (auto picture = CurveChoice::presetPicture (curveModel, preset, chinese))
        return VelocityCurvePictures::presetName (picture->art, picture->chinese, highlight);
    return {};
}

void Window3Component::setPresetPicture (int preset, juce::uint32 highlight)
{
    const auto name = presetPictureName (preset, highlight);
    if (name.isNotEmpty())
        presetButton (preset).showPicture (name);
}

void Window3Component::resetPresetPictures()
{
    for (int preset = 1; preset <= CurveChoice::presetCount; ++preset)
    {
        setPresetPicture (preset, 0);
        // Each button returns to its reset placement, replacing the click placement the previous
        // choice gave its button.
        presetButton (preset).setBounds (
            toRectangle (CurveChoice::presetButtonBounds (curveModel, preset, chinese, CurveChoice::Placement::reset)));
    }
}

void Window3Component::buttonClicked (juce::Button* button)
{
    if (button == &applyButton)
    {
        apply();
        return;
    }

    // Any other button matches no preset and does nothing.
    for (int preset = 1; preset <= CurveChoice::presetCount; ++preset)
        if (button == &presetButton (preset))
            choosePreset (preset);
}

void Window3Component::showGraph (NthGraph* shown, int mode)
{
    // Only shown stays visible. With nullptr every graph hides and takes the mode, so a hidden
    // graph keeps no fixed-level mode; a shown graph rebuilds so its mode takes effect.
    for (auto* graph : {static_cast<NthGraph*> (&curveGraph), static_cast<NthGraph*> (&wrenACurveGraph)})
    {
        graph->setVisible (graph == shown);

        if (graph == shown || shown == nullptr)
            graph->fixedLevelMode = mode;
    }

    if (shown != nullptr)
        shown->rebuildPoints();
}

void Window3Component::choosePreset (int preset)
{
    // Apply later sends this preset.
    selectedPreset = preset;
    // All buttons go grey and back to their reset places before the chosen one is highlighted and
    // moved.
    resetPresetPictures();
    setPresetPicture (preset, CurveChoice::accentColour (curveModel));
    curveNameLabel.setText (TRANS (CurveChoice::curveName (curveModel, preset, host.link().isOutputOpen())),
                            juce::dontSendNotification);

    const auto chart = CurveChoice::chartOfPreset (preset);
    // Presets 1 to 3 have their own chart pictures; every later preset, e.g. 4, uses picture 5,
    // redrawn with that preset's chart, so picture 4 is never shown here.
    const int shownPicture = preset <= 3 ? preset : 5;

    // A value-initialised model keeps the cyan charts set in buildChildren.
    if (curveModel != Model{})
        Pictures::show (curvePicture (shownPicture),
                        VelocityCurvePictures::chartName (chart, CurveChoice::chartColour (curveModel)));

    for (int i = 1; i <= (int)curvePictures.size(); ++i)
        curvePicture (i).setVisible (i == shownPicture);

    presetButton (preset).setBounds (
        toRectangle (CurveChoice::presetButtonBounds (curveModel, preset, chinese, CurveChoice::Placement::click)));

    // A graph shows only for presets from fixedPreset on that this model has; any other choice
    // hides both.
    const bool drawn = preset >= CurveChoice::fixedPreset && CurveChoice::hasPreset (curveModel, preset);

    if (!drawn)
    {
        showGraph (nullptr, 0);
        return;
    }

    // Models using the Wren A graph edit wrenACurvePoints through it; all others use curveGraph.
    NthGraph* graph = CurveChoice::usesWrenAGraph (curveModel) ? static_cast<NthGraph*> (&wrenACurveGraph)
                                                               : static_cast<NthGraph*> (&curveGraph);

    // The Heron's custom curve starts where the controller's last curve reply started.
    if (auto* rules = CurveChoice::rulesOf (curveModel);
        preset == CurveChoice::customPreset && rules != nullptr && rules->customStartsAtReply)
    {
        // Only the first two values of curveGraph's points are replaced, before showGraph rebuilds
        // the graph from them.
        const auto start = host.link().linkState().replyCurveStart;
        curveGraph.curvePoints.values[0] = start[0];
        curveGraph.curvePoints.values[1] = start[1];
    }

    // Mode 1 draws the flat fixed-level line; any other drawn preset shows the six-point curve.
    showGraph (graph, preset == CurveChoice::fixedPreset ? 1 : 0);
}

void Window3Component::apply()
{
    auto& link = host.link();
    auto& state = link.linkState();
    const int preset = selectedPreset;
    const int modelId = CurveChoice::modelIdOf (curveModel);

    // Set by every Apply, sent or not; the next Send clears them.
    state.suppressWrenBAckAlert = 1;
    state.suppressWrenAAckAlert = 1;

    // Names the chosen curve only when the model has a page and the preset; it runs on both the
    // unconnected and the sending path.
    const auto nameOnPage = [&]
    {
        if (auto* page = link.pageOf (modelId); page != nullptr && CurveChoice::hasPreset (curveModel, preset))
            page->showCurveName (CurveChoice::curveCode (curveModel, preset));
    };

    // Without a controller nothing is written or sent, but the page names the curve chosen.
    if (!link.isOutputOpen())
    {
        link.showAlert (UserPrompts::Icon::warning, {}, "Please connect the device");
        nameOnPage();
        return;
    }

    auto& stores = link.settingsStores();
    auto& curve = link.velocityCurvePoints();
    auto& wrenACurve = link.wrenACurvePoints();

    // A failed write stops Apply before anything is sent or named on the page, with both suppress
    // flags left at 1.
    if (!CurveApply::writeToPage (curveModel, preset, stores, curve))
        return;

    if (modelId == DeviceModel::wrenB || modelId == DeviceModel::wrenA)
    {
        // The settings write is acknowledged like a Send, which reports success; a drawn curve is
        // reported by the acknowledgement of its velocity table instead.
        const int drawn = preset >= CurveChoice::fixedPreset ? 1 : 0;
        // A preset below fixedPreset sets both flags to 0, fixedPreset or above sets them to 1.
        state.suppressWrenBAckAlert = drawn;
        state.suppressWrenAAckAlert = drawn;

        // The window sends one Wren A settings message, not two: its one acknowledgement completes the pair.
        if (modelId == DeviceModel::wrenA && drawn == 0)
            state.wrenAAckCount = 1;
    }

    // Input is started before each message so every answer is heard; an empty message list sends
    // nothing but the page still updates.
    for (auto& message : CurveApply::messages (curveModel, preset, pidText, stores, curve, wrenACurve))
    {
        host.startInput();
        link.sendMessage (message);
    }

    // Only the curve button changes on the page: its view (slots, pads, modes, scene) stays as the user
    // left it. A page with a picture button shows the picture the chosen preset button shows here.
    if (auto* page = link.pageOf (modelId))
        page->curveApplied (preset, presetPictureName (preset, CurveChoice::accentColour (curveModel)));
    nameOnPage();
}
