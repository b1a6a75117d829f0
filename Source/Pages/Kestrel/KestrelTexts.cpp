// Re-captioning the Kestrel page after a language change.
#include "Kestrel_MainControl.h"

#include "Pages/Kestrel/Model/KestrelNames.h"

namespace
{
using KestrelTables::Section;
using KestrelTables::Switch;

// A text that may be showing, and the key it goes back to.
struct ShownText
{
    // The text as it may appear on screen, in UTF-8.
    const char* shown;
    // The English key handed to the translator.
    const char* key;
};

// Option texts in Chinese; each key may be showing too, in English.
constexpr ShownText optionPairs[] = {
    {"跟随全局", "Global"}, {"禁用", "OFF"},      {"开启", "ON"},          {"通道触后", "Touch Allocation"},
    {"音色", "Program"},    {"音色", "Voice"},    {"左分区", "Left Part"}, {"右分区", "Right Part"},
    {"全部", "ALL"},        {"内部", "Internal"},
};

// The standby value as either language shows it.
constexpr ShownText standbyTexts[] = {
    {"20 MIN", "20 MIN"}, {"30 MIN", "30 MIN"}, {"60 MIN", "60 MIN"}, {"OFF", "OFF"},
    {"禁用", "OFF"},      {"20分钟", "20 MIN"}, {"30分钟", "30 MIN"}, {"60分钟", "60 MIN"},
};

// The Chinese literals are UTF-8 source, so they are decoded this way before being compared with
// label text.
juce::String utf8 (const char* text)
{
    return juce::String::fromUTF8 (text);
}

// No notification is sent, so re-captioning raises no label-change callbacks.
void setText (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
}
} // namespace

// Maps a value label's current text, in either language, back to its key and shows that key
// translated. For example, a label reading "OFF" or its Chinese form becomes translate ("OFF").
void Kestrel_MainControl::retranslateLabel (juce::Label& label, const juce::String& text)
{
    for (const auto& pair : optionPairs)
    {
        // The table is scanned in order, so a Chinese text shared by two keys always maps back to
        // the first of them.
        if (text != pair.key && text != utf8 (pair.shown))
            continue;

        const juce::String key (pair.key);
        // Touch Allocation uses a separate lower-case key when the page is in Chinese.
        if (key == "Touch Allocation")
            setText (label, isChinese() ? TRANS ("touch Allocation") : TRANS ("Touch Allocation"));
        else
            setText (label, juce::translate (key));
        return;
    }
    // Text found in neither column is translated as it stands; juce::translate returns it
    // unchanged when no mapping exists.
    setText (label, juce::translate (text));
}

// Re-captions titles, switches, pictures and fixed captions for the current language, then
// rebuilds values. The order matters: generic row captions come first so the specific ones below
// overwrite them. showRowText and showModes come last, so the values and the mode-dependent
// captions win over anything set here.
void Kestrel_MainControl::refreshTexts()
{
    const bool chinese = isChinese();
    // The region code chooses which set of section pictures the two loaders below fetch.
    const juce::String region = chinese ? "CN" : "ESN";

    resized();
    // Every row's own caption first; the captions that follow the page's modes are set below.
    rowSet.showCaptions (chinese, [this] (int mode) { return isModeOn (mode); });

    // Bounded by both the widgets and the table, so a count mismatch skips the extras instead of
    // indexing past either.
    for (int i = 0; i < sectionTitles.size() && i < (int)KestrelTables::sectionTitles.size(); ++i)
        setText (*sectionTitles[i], TRANS (KestrelTables::sectionTitles[(size_t)i].text));

    loadNormalPictures (region);
    loadHighlightPictures (region);

    setText (sceneCaption, TRANS ("SceneSettings"));

    // Every section and row index passed to these lambdas below must exist in that section.
    auto caption = [this] (Section s, int row) -> juce::Label& { return *rows (s).captions[row]; };
    auto value = [this] (Section s, int row) -> juce::Label& { return *rows (s).values[row]; };
    // Re-reads the value label's current text and maps it back through retranslateLabel.
    auto retranslate = [this, &value] (Section s, int row)
    { retranslateLabel (value (s, row), value (s, row).getText()); };
    // Captions rows from 0 upward, one per key; rows beyond the list keep their text.
    auto setCaptions = [&caption] (Section s, std::initializer_list<const char*> keys)
    {
        int row = 0;
        for (const auto* key : keys)
            setText (caption (s, row++), TRANS (key));
    };
    // An empty string leaves that part untouched; for example, the pad page switch keeps both of
    // its option texts.
    auto setSwitch = [this] (Switch s, const juce::String& title, const juce::String& first, const juce::String& second)
    {
        auto& sw = optionSwitch (s);
        if (title.isNotEmpty())
            setText (sw.title, title);
        if (first.isNotEmpty())
            setText (sw.first, first);
        if (second.isNotEmpty())
            setText (sw.second, second);
    };

    setCaptions (Section::xKnob, {"Mode", "Color"});

    setText (caption (Section::transport, 0), TRANS ("Transport"));
    retranslate (Section::transport, 2);
    setText (caption (Section::transport, 2), TRANS ("Channel"));
    setSwitch (Switch::transportType, TRANS ("Type"), TRANS ("Toggle"), TRANS ("Gate"));

    setText (caption (Section::afterTouch, 0), TRANS ("Touch Allocation"));
    retranslate (Section::afterTouch, 0);
    setText (caption (Section::pitchBend, 0), TRANS ("Pitch Bend Range"));
    retranslate (Section::pitchBend, 0);

    setCaptions (Section::knob, {"Mode", "Knob", "CC#", "Channel", "Color"});

    buttonModeOn.setButtonText (TRANS ("BUTTON MODE ON"));
    buttonModeOff.setButtonText (TRANS ("BUTTON MODE OFF"));
    // The button section's third caption follows the button mode: Voice when the mode is on,
    // otherwise CC#.
    if (buttonModeOn.getToggleState())
        setCaptions (Section::button, {"Mode", "Button", "Voice", "Channel", "Color"});
    else
        setCaptions (Section::button, {"Mode", "Button", "CC#", "Channel", "Color"});
    setSwitch (Switch::buttonType, TRANS ("Type"), TRANS ("Toggle"), TRANS ("Gate"));

    setCaptions (Section::fader, {"Mode", "Fader", "CC#", "Channel"});

    // Standby is matched against both languages' forms and re-keyed; for example, "30 MIN" or its
    // Chinese form becomes translate ("30 MIN"). A text that is not listed stays as it is.
    auto& standby = value (Section::global, 1);
    for (const auto& entry : standbyTexts)
    {
        if (standby.getText() == utf8 (entry.shown))
        {
            setText (standby, juce::translate (entry.key));
            break;
        }
    }
    setCaptions (Section::global, {"Channel", "Standby"});

    retranslate (Section::knob, 3);
    retranslate (Section::button, 3);
    retranslate (Section::fader, 3);
    retranslate (Section::keyboard, 0);

    // The scale name is taken from the slider's value through the name table, not from the label,
    // so it is right whichever language the label showed.
    const int scale = (int)rows (Section::keyboard).sliders[1]->getValue();
    setText (value (Section::keyboard, 1),
             juce::translate (KestrelNames::nameAt (scale, KestrelNames::NameTable::ScaleNames)));

    setText (caption (Section::modulation, 1), TRANS ("Channel"));
    retranslate (Section::modulation, 1);

    setCaptions (Section::keyboard, {"Channel", "Scale"});

    // The curve picture's name depends on the language. This call also resets appliedCurvePreset
    // to 0.
    setVelocityCurvePicture();

    setSwitch (Switch::scaleMode, TRANS ("Scale Mode"), TRANS ("Learn"), TRANS ("Easy"));
    setSwitch (Switch::keyboardAftertouch, TRANS ("Aftertouch"), TRANS ("On"), TRANS ("Off"));
    // In Chinese the Kestrel-specific keys are translated; in English the literal text is shown
    // untranslated.
    setSwitch (Switch::keyAftertouchCurve, TRANS ("Key's AT Curve"), TRANS ("Default"),
               chinese ? TRANS ("NormalKestrel") : juce::String ("Normal"));
    setSwitch (Switch::xBandMode, TRANS ("X Band Mode"), chinese ? TRANS ("GateKestrel") : juce::String ("Gate"),
               chinese ? TRANS ("HoldKestrel") : juce::String ("Hold"));
    setText (velocityCurveCaption, TRANS ("Vel. Curve"));

    retranslate (Section::xBand, 1);
    setText (caption (Section::xBand, 1), TRANS ("Channel"));

    padModeOff.setButtonText (TRANS ("Pad MODE OFF"));
    padModeOn.setButtonText (TRANS ("Pad MODE ON"));
    setSwitch (Switch::padPage, TRANS ("Page"), {}, {});
    retranslate (Section::pad, 2);
    setText (caption (Section::pad, 1), TRANS ("Note"));
    setText (caption (Section::pad, 2), TRANS ("Channel"));
    setText (caption (Section::pad, 3), TRANS ("Color"));
    setSwitch (Switch::padType, TRANS ("Type"), TRANS ("Toggle"), TRANS ("Gate"));

    // Each pedal title sits over its own box, so each keeps its own name.
    for (int i = 0; i < 3; ++i)
        setText (pedalTitles[(size_t)i], TRANS (KestrelTables::pedalTitles[i]));
    // Only the first option is set to Program; each mode switch's second text is left as it is.
    for (auto s : {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode})
        setSwitch (s, TRANS ("Mode"), TRANS ("Program"), {});
    for (auto s : {Switch::assignResponse, Switch::progSwitchResponse, Switch::sustainResponse})
        setSwitch (s, TRANS ("Mode"), TRANS ("Switch"), chinese ? TRANS ("linear") : TRANS ("Linear"));

    // Rows 1, 3 and 5 are the pedals' channel rows; rows 0, 2 and 4 are captioned from each
    // pedal's mode below.
    for (int row : {1, 3, 5})
    {
        retranslate (Section::pedals, row);
        setText (caption (Section::pedals, row), TRANS ("Channel"));
    }
    // Worded from the pedal's mode: "CC#" has no recognisable Chinese text to go back from.
    const Switch pedalModes[] = {Switch::assignMode, Switch::progSwitchMode, Switch::sustainMode};
    // Pedal p's caption is row 2p: CC# when its mode switch is on, otherwise Program. For example,
    // the program switch pedal sets row 2 from progSwitchMode.
    for (int pedal = 0; pedal < 3; ++pedal)
        setText (caption (Section::pedals, 2 * pedal),
                 optionSwitch (pedalModes[pedal]).button.getToggleState() ? TRANS ("CC#") : TRANS ("Program"));

    for (int i = 0; i < 3; ++i)
        setText (splitCaptions[(size_t)i], TRANS (KestrelTables::splitCaptions[i]));
    retranslate (Section::splitLeftPart, 0);
    setText (caption (Section::splitLeftPart, 0), TRANS ("Channel"));
    setCaptions (Section::splitRightPart, {"Split Point", "Channel"});
    retranslate (Section::splitRightPart, 1);
    // Every control-assign value is re-mapped, however many rows the section has.
    for (int row = 0; row < rows (Section::splitControlAssign).size(); ++row)
        retranslate (Section::splitControlAssign, row);

    if (chinese)
    {
        // Chinese uses separate keys ending in 1, and row 0 reads CONTROL ASSIGN rather than
        // XKnob.
        setCaptions (Section::splitControlAssign, {"CONTROL ASSIGN", "Octave1", "Transpose1", "Pitch Bend1",
                                                   "Modulation1", "Arpeggiator1", "Chord1", "Sustain1", "Aftertouch1"});
    }
    else
    {
        // English shows these words untranslated, one per row from 0.
        constexpr const char* plain[] = {"XKnob",       "Octave", "Transpose", "Pitch Bend", "Modulation",
                                         "Arpeggiator", "Chord",  "Sustain",   "Aftertouch"};
        for (int row = 0; row < (int)std::size (plain); ++row)
            setText (caption (Section::splitControlAssign, row), plain[row]);
    }

    setCaptions (Section::arpeggiator,
                 {"Swing", "Rate", "Tempo", "Order", "Octave", "Gate", "Mutate", "Latch", "Clock"});
    // Overwrites the Gate caption set just above with the lower-case gate key.
    if (chinese)
        setText (caption (Section::arpeggiator, 5), TRANS ("gate"));

    setText (caption (Section::keyboard, 0), chinese ? TRANS ("channel") : TRANS ("Channel"));

    // Every value again from its knob, so that none keeps the words of the language before.
    for (int s = 0; s < KestrelRows::sectionCount; ++s)
        for (int row = 0; row < rows ((Section)s).size(); ++row)
            showRowText ({s, row});
    // The captions of rows that read differently in the page's modes, as the modes stand.
    showModes();
}
