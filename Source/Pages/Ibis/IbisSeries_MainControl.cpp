/*
 * Runs the Ibis main-control editor. Two model pictures, compact and full, each carry one caption
 * chip per control; clicking a chip selects that control and loads its record from the block into
 * the button, fader or knob panel. Edits in the combo boxes, number fields and arrow buttons go
 * back to the block through writeButtonFromEditor or writeRangeFromEditor, and those write only
 * for a control on the shown picture. The `filling` flag stops the editor's own loading from
 * writing back. Number-field text editors exist only while the page is visible, and each field
 * keeps its text in between.
 */
#include "IbisSeries_MainControl.h"

#include "Pages/Common/PageControls.h"
#include "Pictures/IbisPictures.h"
#include "Pictures/PictureLibrary.h"

using namespace IbisControls;

namespace
{
// A control's caption chip: its text at the largest size the chip holds, one line per line of text,
// whatever the text becomes and whatever size the chip is given.
class CaptionChip final : public juce::Label
{
public:
    using juce::Label::Label;

    // Refits the font after the base class has laid out the label, so a resized chip always shows
    // its text at the largest size that fits.
    void resized() override
    {
        juce::Label::resized();
        fitFont();
    }

protected:
    // New text may have more lines or be wider, so the font is refitted.
    void textWasChanged() override { fitFont(); }

private:
    // Starts from a height that splits the chip evenly between its lines, then shrinks only if the
    // widest line does not fit.
    void fitFont()
    {
        const auto lines = juce::StringArray::fromLines (getText());
        // Empty text still counts as one line, so the height is never divided by zero.
        const int count = juce::jmax (1, lines.size());
        // A hair under the chip's height per line, so the label still counts room for every line.
        auto fitted =
            juce::Font (juce::jmax (1.0f, 0.98f * (float)getHeight() / (float)count)).withTypefaceStyle ("Regular");
        // A note with a sharp sets the least width of one line, so the notes of a row show one size.
        float widest = count > 1 ? 0.0f : fitted.getStringWidthFloat ("A#4");
        // The widest line sets the width check. For one line, "A#4" acts as a floor, so short
        // notes in a row share one size.
        for (auto& line : lines)
            widest = juce::jmax (widest, fitted.getStringWidthFloat (line));
        // One line may be squeezed a little sideways; lines of two would wrap instead.
        const float squeeze = count > 1 ? 1.0f : 0.88f;
        if (const auto room = 0.95f * (float)getWidth(); widest * squeeze > room && room > 0.0f)
            fitted = fitted.withHeight (juce::jmax (1.0f, fitted.getHeight() * room / (widest * squeeze)));
        setFont (fitted);
    }
};

const juce::Colour panelGrey (0xff333333);
// The top, left and bottom gaps of the control-name label; its right gap is only a minimum, and
// fit() widens it.
const juce::BorderSize<int> labelBorder (1, 5, 1, 5);
const juce::Colour selectedFader (0xffde7200);
const juce::Colour selectedKnob (0xff29cee1);

// Inclusive range, so numbers (1, 16) gives 16 items.
juce::StringArray numbers (int from, int to)
{
    juce::StringArray items;
    for (int i = from; i <= to; ++i)
        items.add (juce::String (i));
    return items;
}

// "Global" becomes item ID 1, and channel n becomes ID n+1, so a stored channel value v selects ID
// v+1 and v = 0 means Global.
juce::StringArray channelItems()
{
    auto items = numbers (1, 16);
    items.insert (0, TRANS ("Global"));
    return items;
}

// Box values are fractions of the parent's size.
void place (juce::Component& c, const IbisLayout::Box& b)
{
    c.setBoundsRelative ((float)b.x, (float)b.y, (float)b.w, (float)b.h);
}

Pictures::Language languageOf (const PageContext& context)
{
    return context.isChinese() ? Pictures::Language::chinese : Pictures::Language::english;
}
} // namespace

// Keeps the design font and the panel's right edge for every later refit, then applies them at
// once.
void IbisSeries_MainControl::ControlNameLabel::setDesign (juce::Font designFont, int panelRightEdge)
{
    design = designFont;
    panelRight = panelRightEdge;
    fit();
}

void IbisSeries_MainControl::ControlNameLabel::resized()
{
    juce::Label::resized();
    fit();
}

// When the label's right edge is at 300 and the panel ends at 250, the right border becomes at
// least 50 px, so the text stops at the panel edge. The overhang is limited to the label's own
// width.
void IbisSeries_MainControl::ControlNameLabel::fit()
{
    // The label reaches past the panel; its text may not.
    const int overhang = juce::jlimit (0, getWidth(), getRight() - panelRight);
    setBorderSize ({labelBorder.getTop(), labelBorder.getLeft(), labelBorder.getBottom(),
                    juce::jmax (labelBorder.getRight(), overhang)});
    setFont (PageControls::fitted (*this, design));
}

IbisSeries_MainControl::IbisSeries_MainControl (PageContext& contextToUse) : EditorPage (contextToUse)
{
    // The block gets its default records before buildGroups reads captions from it.
    writeDefaults (block);

    for (auto* picture : {&compactModelPicture, &fullModelPicture})
    {
        // The pictures let clicks pass through to their child caption chips, which carry the
        // selection and hover handling.
        picture->setInterceptsMouseClicks (false, true);
        addAndMakeVisible (*picture);
    }
    // Starts on the full model; setModelImage switches between the two.
    compactModelPicture.setVisible (false);

    for (auto* b : {&sendButton, &readButton, &exportButton, &importButton})
    {
        addAndMakeVisible (*b);
        b->addListener (this);
    }
    sendButton.setButtonText ("Sent");
    readButton.setButtonText ("read");
    exportButton.setButtonText ("Export");
    importButton.setButtonText ("Import");

    addAndMakeVisible (globalChannelLabel);
    // IDs 1-16 are channels 1-16, and comboBoxChanged hands the ID to setGlobalChannel unchanged.
    addChoiceBox (globalChannelLabel, combGlobalChannel, *this, numbers (1, 16), 1, "combGlobalChannel",
                  "Global Channel");

    separatorLine.setColour (juce::Label::backgroundColourId, juce::Colour (0xff292929));
    separatorLine.setColour (juce::Label::outlineColourId, juce::Colour (0xff292929));
    addAndMakeVisible (separatorLine);
    controlNameLabel.setText ("F 1", juce::dontSendNotification);
    controlNameLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    addAndMakeVisible (controlNameLabel);

    // The panels start hidden; fillEditor shows the one that matches the selected control's kind.
    for (auto* panel : {&buttonEditorPanel, &faderEditorPanel, &knobEditorPanel})
        addChildComponent (*panel);

    // Item IDs 1-3 correspond to Mode values 0-2, and writeButtonFromEditor subtracts 1.
    addChoiceBox (mode.title, mode.box, buttonEditorPanel, {"Note", "Control Change", "Program Change"}, 1, "combMode",
                  "Mode");
    addChoiceBox (note.title, note.box, buttonEditorPanel, noteNames(), 1, "combNote", "Note");
    addChoiceBox (octave.title, octave.box, buttonEditorPanel, octaveNames(), 6, "combOctave", "Octave");
    addChoiceBox (type.title, type.box, buttonEditorPanel, {TRANS ("Gate"), TRANS ("Toggle")}, 1, "combType", "Type1");
    addChoiceBox (channel.title, channel.box, buttonEditorPanel, channelItems(), 1, "combChannel", "Channel1");
    addNumberField (velocity, buttonEditorPanel, "100", "teVelocity", "Velocity", 0, 127);
    addNumberField (controlChange, buttonEditorPanel, "41", "teControlChange", "CC Number", 0, 127);
    addNumberField (onValue, buttonEditorPanel, "127", "teOnValue", "On Value", 0, 127);
    addNumberField (offValue, buttonEditorPanel, "0", "teOffValue", "Off Value", 0, 127);
    addNumberField (programChange, buttonEditorPanel, "1", "teProgramChange", "Program Number", 1, 128);
    // No title key is passed, so the titles are set just below as plain text; refreshTexts does
    // not touch them.
    addNumberField (bankMsb, buttonEditorPanel, "0", "teBankMSB", nullptr, 0, 127);
    addNumberField (bankLsb, buttonEditorPanel, "0", "teBankLSB", nullptr, 0, 127);
    bankMsb.title.setText ("Bank MSB", juce::dontSendNotification);
    bankLsb.title.setText ("Bank LSB", juce::dontSendNotification);

    addNumberField (faderCC, faderEditorPanel, "88", "teFaderCC", "CC Number", 0, 127);
    addNumberField (faderMax, faderEditorPanel, "127", "teFaderMaxValue", "Max Value", 0, 127);
    addNumberField (faderMin, faderEditorPanel, "0", "teFaderMinValue", "Min Value", 0, 127);
    addChoiceBox (faderChannel.title, faderChannel.box, faderEditorPanel, channelItems(), 1, "combFaderChannel",
                  "Channel1");
    addNumberField (knobCC, knobEditorPanel, "59", "teKnobCC", "CC Number", 0, 127);
    addNumberField (knobMax, knobEditorPanel, "127", "teKnobMaxValue", "Max Value", 0, 127);
    addNumberField (knobMin, knobEditorPanel, "0", "teKnobMinValue", "Min Value", 0, 127);
    addChoiceBox (knobChannel.title, knobChannel.box, knobEditorPanel, channelItems(), 1, "combKnobChannel",
                  "Channel1");

    // Both pictures get their groups and chips up front, because edits and loads can reach the
    // hidden picture's captions too.
    buildGroups (true);
    buildGroups (false);
    refreshTexts();
    // The editor starts on "F 1" as its record stands, so an edit before any click keeps its kind.
    selectControl ("F 1");
}

IbisSeries_MainControl::~IbisSeries_MainControl()
{
    // The look-and-feels are declared after some of their widgets.
    for (auto* box : choiceBoxes())
        box->setLookAndFeel (nullptr);
    // Destroys the text editors the same way hiding the page does, clearing each one's
    // look-and-feel first.
    makeFieldBoxes (false);
}

// The one list of number fields; a field is missing from it gets no text editor, no arrow
// pictures, no input handling and no font border.
std::vector<IbisSeries_MainControl::NumberField*> IbisSeries_MainControl::numberFields()
{
    return {&velocity, &controlChange, &onValue,  &offValue, &programChange, &bankMsb, &bankLsb,
            &faderCC,  &faderMax,      &faderMin, &knobCC,   &knobMax,       &knobMin};
}

// Every combo box that uses comboLookAndFeel; the destructor detaches each one.
std::vector<juce::ComboBox*> IbisSeries_MainControl::choiceBoxes()
{
    return {&combGlobalChannel, &mode.box,    &note.box,         &octave.box,
            &type.box,          &channel.box, &faderChannel.box, &knobChannel.box};
}

// Adds the title and box to `parent` and numbers the items from ID 1. The box reports to this
// page.
void IbisSeries_MainControl::addChoiceBox (juce::Label& titleLabel, juce::ComboBox& box, juce::Component& parent,
                                           const juce::StringArray& items, int selectedId, const juce::String& name,
                                           const char* title)
{
    struct
    {
        juce::Label& title;
        juce::ComboBox& box;
    } row{titleLabel, box};
    row.title.setText (TRANS (title), juce::dontSendNotification);
    row.title.setColour (juce::Label::textColourId, juce::Colours::white);
    parent.addAndMakeVisible (row.title);
    parent.addAndMakeVisible (row.box);
    row.box.addItemList (items, 1);
    row.box.addListener (this);
    row.box.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    row.box.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    row.box.setColour (juce::ComboBox::backgroundColourId, panelGrey);
    row.box.setColour (juce::Label::textColourId, juce::Colours::black);
    // Selected without notification, so building the page never runs comboBoxChanged.
    row.box.setSelectedId (selectedId, juce::dontSendNotification);
    row.box.setName (name);
    // One look-and-feel is shared by all the boxes, so setting its style again on each call is
    // harmless.
    comboLookAndFeel.menuGreyStyle = 1;
    row.box.setLookAndFeel (&comboLookAndFeel);
}

// Records the field's range and starting text but makes no text editor; makeFieldBoxes creates
// that while the page is shown. The arrow buttons are children of the field's editor component.
void IbisSeries_MainControl::addNumberField (NumberField& field, juce::Component& parent, const juce::String& text,
                                             const juce::String& name, const char* title, int low, int high)
{
    if (title != nullptr)
        field.title.setText (TRANS (title), juce::dontSendNotification);
    field.title.setColour (juce::Label::textColourId, juce::Colours::white);
    parent.addAndMakeVisible (field.title);
    parent.addAndMakeVisible (field.editor);
    field.editor.setName (name);
    field.low = low;
    field.high = high;
    field.text = text;
    textButtonLookAndFeel.textEditorStyle = 1;
    for (auto* b : {&field.up, &field.down})
    {
        field.editor.addAndMakeVisible (*b);
        b->addListener (this);
    }
}

// With `shown` false, each existing text editor hands its text to the field and is destroyed. With
// `shown` true, a missing editor is rebuilt from that saved text; an existing one is left alone.
void IbisSeries_MainControl::makeFieldBoxes (bool shown)
{
    for (auto* field : numberFields())
    {
        auto& box = field->editor.box;
        if (!shown && box != nullptr)
        {
            // Saved so the editor made on the next show starts with the same text.
            field->text = box->getText();
            box->setLookAndFeel (nullptr);
            box = nullptr;
        }
        if (!shown || box != nullptr)
            continue;

        box = std::make_unique<juce::TextEditor> (field->editor.getName());
        auto& e = *box;
        e.setFont (juce::Font (18.0f).withTypefaceStyle ("Regular"));
        e.setColour (juce::TextEditor::textColourId, juce::Colour (0xfffffefe));
        e.setColour (juce::TextEditor::outlineColourId, juce::Colours::white);
        e.setColour (juce::TextEditor::backgroundColourId, panelGrey);
        // Set without a change notification, so recreating the editor writes nothing to the block.
        e.setText (field->text, false);
        e.setOpaque (false);
        e.addListener (this);
        // This page filters the input, and filterNewText lets only digits through.
        e.setInputFilter (this, false);
        e.setLookAndFeel (&textButtonLookAndFeel);
        e.setBorder (juce::BorderSize<int> (fieldBorder.top, fieldBorder.left, 0, 0));
        field->editor.addAndMakeVisible (e, 0); // under its step buttons
        // Fills the whole field component; resized places the arrows over its right edge.
        e.setBounds (field->editor.getLocalBounds());
    }
}

// field.text is kept current even while no editor exists, so the next makeFieldBoxes shows the
// value just loaded.
void IbisSeries_MainControl::setFieldText (NumberField& field, const juce::String& text)
{
    field.text = text;
    if (auto* box = field.box())
        box->setText (text, false);
}

void IbisSeries_MainControl::buildGroups (bool compact)
{
    // Each layout group gets a hover glow and a selection glow, both hidden until mouse or
    // selection shows them. It also gets one caption chip per caption, named by its control ID.
    auto set = modelSet (compact);
    for (auto& layout : IbisLayout::groups (compact))
    {
        // The group array owns the new group.
        auto* g = set.groups.add (new ControlGroup());
        g->layout = &layout;
        for (auto* picture : {&g->hoverPicture, &g->selectionPicture})
        {
            picture->setInterceptsMouseClicks (false, false);
            set.picture.addChildComponent (*picture);
        }
        // Fader, knob and jog-wheel chips get a solid backdrop, while the others stay transparent
        // over the picture.
        const bool rangeControl = layout.look == IbisLayout::Look::fader || layout.look == IbisLayout::Look::knob ||
                                  layout.look == IbisLayout::Look::jogWheel;
        for (auto& c : layout.captions)
        {
            auto* label = g->captions.add (new CaptionChip (c.id));
            // The caption text comes from the block's current record for that control.
            label->setText (caption (block, *find (c.id)), juce::dontSendNotification);
            label->setFont (juce::Font (6.94f).withTypefaceStyle ("Light"));
            label->setJustificationType (juce::Justification::centred);
            label->setBorderSize ({}); // the boxes are a few pixels wide
            label->setMinimumHorizontalScale (0.5f);
            label->setEditable (false, false);
            label->setWantsKeyboardFocus (false);
            label->setMouseClickGrabsKeyboardFocus (false);
            label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
            label->setColour (juce::Label::backgroundColourId,
                              rangeControl ? juce::Colour (0xff041416) : juce::Colours::transparentBlack);
            label->setColour (juce::Label::textColourId, juce::Colours::white);
            // The page hears the chip's mouse events, and the chip's name tells mouseEnter and
            // mouseDown which control was hit.
            label->addMouseListener (this, false);
            set.picture.addAndMakeVisible (*label);
        }
        // "F 1" starts selected on both pictures; later selections touch the picture shown only.
        if (layout.captions.front().id == juce::String ("F 1"))
            g->selectionPicture.setVisible (true);
    }
}

// A linear search of one picture's chips by control ID; it returns nullptr when that picture has
// no chip for the ID.
juce::Label* IbisSeries_MainControl::captionOf (const juce::String& id, bool compact)
{
    for (auto* g : modelSet (compact).groups)
        for (auto* label : g->captions)
            if (label->getName() == id)
                return label;
    return nullptr;
}

//==============================================================================
void IbisSeries_MainControl::visibilityChanged()
{
    // Text editors are rebuilt on each show and destroyed on each hide, while the pictures are
    // loaded only on the first show.
    makeFieldBoxes (isVisible());
    if (isVisible())
        loadPictures();
}

void IbisSeries_MainControl::loadPictures()
{
    // picturesLoaded also tells refreshTexts whether there are button pictures to reload for a new
    // language.
    if (picturesLoaded)
        return;
    picturesLoaded = true;
    for (bool compact : {true, false})
    {
        auto set = modelSet (compact);
        Pictures::show (set.picture, IbisPictures::modelName (compact));
        for (auto* g : set.groups)
            for (bool selected : {false, true})
                Pictures::show (selected ? g->selectionPicture : g->hoverPicture,
                                IbisPictures::glowName (g->layout->look, selected));
    }
    for (auto* field : numberFields())
        for (bool up : {true, false})
        {
            // The same arrow image serves all three states of a button; only the opacity and the
            // pressed shade differ.
            const auto picture = Pictures::get (IbisPictures::arrowName (up));
            (up ? field->up : field->down)
                .setImages (false, true, true, picture, 0.965f, juce::Colours::transparentBlack, picture, 1.0f,
                            juce::Colours::transparentBlack, picture, 1.0f, juce::Colour (0x42424242));
        }
    loadButtonPictures();
}

// The page's buttons lie over the frame's own and show only as a shade while pressed.
void IbisSeries_MainControl::loadButtonPictures()
{
    // The four page buttons have one picture per language, so this runs again from refreshTexts.
    const auto language = languageOf (context);
    const std::pair<juce::ImageButton*, const char*> pictures[] = {{&sendButton, "button_Send"},
                                                                   {&readButton, "button_Read"},
                                                                   {&exportButton, "button_Export"},
                                                                   {&importButton, "button_Import"}};
    for (auto& [button, name] : pictures)
    {
        const auto image = Pictures::get (name, language);
        button->setImages (false, true, true, image, 0.0f, juce::Colours::transparentBlack, image, 0.0f,
                           juce::Colours::transparentBlack, image, 0.0f, juce::Colour (0x42424242));
    }
}

void IbisSeries_MainControl::setModelImage (const juce::String& modelCode)
{
    const bool compact = isCompactModel (modelCode);
    // True only when the other picture is about to become visible.
    const bool switched = compactModelPicture.isVisible() != compact;
    compactModelPicture.setVisible (compact);
    fullModelPicture.setVisible (!compact);
    resized();
    // If the same picture stays, its captions and selection are already current.
    if (!switched)
        return;
    // Edits while it was hidden left this picture as it was: it shows the block, and the selection.
    for (auto& c : all())
        setCaption (c.id, false);
    // Clears the newly shown picture's selection glow, so only the current control lights up once
    // selectControl runs.
    for (auto* g : modelSet (compact).groups)
        g->selectionPicture.setVisible (false);
    // Relights the current control on this picture and refills the editor.
    selectControl (controlNameLabel.getText());
}

// Marks `id` on every picture for which isShownSet is true. A hidden picture is skipped, and
// setModelImage catches up when it is shown.
void IbisSeries_MainControl::selectControl (const juce::String& id)
{
    // An unknown ID changes nothing, not even the current control's name.
    auto* ctl = find (id);
    if (ctl == nullptr)
        return;

    bool found = false;
    for (bool compact : {true, false})
    {
        if (!isShownSet (compact))
            continue;
        auto set = modelSet (compact);
        for (auto* g : set.groups)
        {
            const bool isFader = g->layout->look == IbisLayout::Look::fader;
            for (auto* label : g->captions)
            {
                // Fader captions are recoloured: the selected one gets selectedFader. When a fader
                // or fader touch is selected, every other fader caption turns black; otherwise it
                // keeps its colour.
                if (isFader)
                    label->setColour (juce::Label::textColourId,
                                      label->getName() == id ? selectedFader
                                      : (ctl->kind == Kind::fader || ctl->kind == Kind::faderTouch)
                                          ? juce::Colours::black
                                          : label->findColour (juce::Label::textColourId));
                if (label->getName() == id)
                {
                    found = true;
                    g->selectionPicture.setVisible (true);
                    // A selected knob or jog-wheel caption turns selectedKnob.
                    if (g->layout->look == IbisLayout::Look::knob || g->layout->look == IbisLayout::Look::jogWheel)
                        label->setColour (juce::Label::textColourId, selectedKnob);
                }
            }
        }
    }
    // The name label moves only when the control was found on a shown picture.
    if (found)
        controlNameLabel.setText (id, juce::dontSendNotification);
    // Reselecting the current name refills the editor even when it was not found, as after a load
    // or a model switch.
    if (found || id == controlNameLabel.getText())
        fillEditor();
}

// Loads the current control's record from the block into its panel. `filling` stays true until
// return, so the boxes and fields set here do not write back.
void IbisSeries_MainControl::fillEditor()
{
    auto* ctl = find (controlNameLabel.getText());
    if (ctl == nullptr)
        return;
    const juce::ScopedValueSetter<bool> quiet (filling, true);
    // Faders and knobs use their own range panels; every other kind uses the button panel.
    const bool range = ctl->kind == Kind::fader || ctl->kind == Kind::knob;
    buttonEditorPanel.setVisible (!range);
    faderEditorPanel.setVisible (ctl->kind == Kind::fader);
    knobEditorPanel.setVisible (ctl->kind == Kind::knob);
    // A control that is not on the shown picture is shown read-only, matching the checks in the
    // write functions.
    const bool editable = isOnShownPicture (ctl->id);
    for (auto* panel : {&buttonEditorPanel, &faderEditorPanel, &knobEditorPanel})
        panel->setEnabled (editable);

    if (range)
    {
        const auto f = readRange (block, *ctl);
        const bool isFader = ctl->kind == Kind::fader;
        setFieldText (isFader ? faderCC : knobCC, juce::String (f.ccNumber));
        setFieldText (isFader ? faderMax : knobMax, juce::String (f.maxValue));
        setFieldText (isFader ? faderMin : knobMin, juce::String (f.minValue));
        (isFader ? faderChannel : knobChannel).box.setSelectedId (f.channel + 1, juce::dontSendNotification);
        return;
    }

    // Kept as a member, so later edits change one field and write the rest unchanged.
    buttonFields = IbisControls::readButton (block, *ctl);
    const auto& f = buttonFields;
    // The mode list is rebuilt for each kind: a fader touch offers only Note or Disable, and ID 2
    // means disabled.
    mode.box.clear (juce::dontSendNotification);
    if (ctl->kind == Kind::faderTouch)
    {
        mode.box.addItemList ({"Note", "Disable"}, 1);
        mode.box.setSelectedId (f.disabled ? 2 : 1, juce::dontSendNotification);
    }
    else
    {
        mode.box.addItemList ({"Note", "Control Change", "Program Change"}, 1);
        mode.box.setSelectedId ((int)f.mode + 1, juce::dontSendNotification);
    }
    // The note and octave lists limit each other, so they are rebuilt from the record before the
    // other fields.
    fillNoteLists();
    type.box.setSelectedId (f.type + 1, juce::dontSendNotification);
    channel.box.setSelectedId (f.channel + 1, juce::dontSendNotification);
    setFieldText (velocity, juce::String (f.velocity));
    setFieldText (controlChange, juce::String (f.ccNumber));
    setFieldText (onValue, juce::String (f.onValue));
    setFieldText (offValue, juce::String (f.offValue));
    setFieldText (programChange, juce::String (f.program));
    setFieldText (bankMsb, juce::String (f.bankMsb));
    setFieldText (bankLsb, juce::String (f.bankLsb));
    // Shows the rows for the loaded mode and places the channel row.
    showButtonRows();
}

// The notes offered end at highestNoteFor(octave), and the octaves end at highestOctaveFor(note).
// IDs are index + 1, so a note past the narrowed list leaves its box with no selection.
void IbisSeries_MainControl::fillNoteLists()
{
    const auto& f = buttonFields;
    note.box.clear (juce::dontSendNotification);
    for (int i = 0; i <= highestNoteFor (f.octave); ++i)
        note.box.addItem (noteNames()[i], i + 1);
    octave.box.clear (juce::dontSendNotification);
    for (int i = 0; i <= highestOctaveFor (f.note); ++i)
        octave.box.addItem (octaveNames()[i], i + 1);
    note.box.setSelectedId (f.note + 1, juce::dontSendNotification);
    octave.box.setSelectedId (f.octave + 1, juce::dontSendNotification);
}

// rowsShown gives a bit mask whose bit i shows widgets[i]; a mask of 5 shows note and velocity
// only. The mode row is outside the list and always stays visible.
void IbisSeries_MainControl::showButtonRows()
{
    auto* ctl = find (controlNameLabel.getText());
    const bool touch = ctl != nullptr && ctl->kind == Kind::faderTouch;
    const int rows = rowsShown (buttonFields.mode, touch, touch && buttonFields.disabled);
    const std::pair<juce::Component*, juce::Component*> widgets[] = {
        {&note.title, &note.box},
        {&octave.title, &octave.box},
        {&velocity.title, &velocity.editor},
        {&type.title, &type.box},
        {&channel.title, &channel.box},
        {&controlChange.title, &controlChange.editor},
        {&onValue.title, &onValue.editor},
        {&offValue.title, &offValue.editor},
        {&programChange.title, &programChange.editor},
        {&bankMsb.title, &bankMsb.editor},
        {&bankLsb.title, &bankLsb.editor},
    };
    for (int i = 0; i < (int)std::size (widgets); ++i)
    {
        const bool shown = (rows & (1 << i)) != 0;
        widgets[i].first->setVisible (shown);
        widgets[i].second->setVisible (shown);
    }
    // A Program Change has no type, so its channel takes the type's place.
    const double y = buttonFields.mode == Mode::programChange && !touch ? 0.609 : 0.76;
    // Same spacing as resized's row helper: the box sits 0.069 under its title.
    channel.title.setBoundsRelative (-0.015f, (float)y, 1.0f, 0.06f);
    channel.box.setBoundsRelative (0.018f, (float)(y + 0.069), 0.97f, 0.074f);
}

// With hiddenPictureToo false, only the picture being shown gets the new caption text.
void IbisSeries_MainControl::setCaption (const juce::String& id, bool hiddenPictureToo)
{
    auto* ctl = find (id);
    if (ctl == nullptr)
        return;
    for (bool compact : {true, false})
        if (auto* label = captionOf (id, compact); label != nullptr && (hiddenPictureToo || isShownSet (compact)))
            label->setText (caption (block, *ctl), juce::dontSendNotification);
}

void IbisSeries_MainControl::writeButtonFromEditor (bool captionFollows)
{
    const auto id = controlNameLabel.getText();
    auto* ctl = find (id);
    // Only a button or fader touch on the shown picture writes, so a range control or a read-only
    // panel leaves the block alone.
    if (ctl == nullptr || (ctl->kind != Kind::button && ctl->kind != Kind::faderTouch) || !isOnShownPicture (id))
        return;
    auto& f = buttonFields;
    if (ctl->kind == Kind::faderTouch)
        f.disabled = mode.box.getSelectedId() == 2;
    else if (mode.box.getSelectedId() > 0)
        f.mode = (Mode)(mode.box.getSelectedId() - 1);
    // A box with no selection (ID 0) keeps the value already held in buttonFields.
    if (note.box.getSelectedId() > 0)
        f.note = note.box.getSelectedId() - 1;
    if (octave.box.getSelectedId() > 0)
        f.octave = octave.box.getSelectedId() - 1;
    if (type.box.getSelectedId() > 0)
        f.type = type.box.getSelectedId() - 1;
    if (channel.box.getSelectedId() > 0)
        f.channel = channel.box.getSelectedId() - 1;
    // Every number field is read, including the hidden ones, so the whole record goes back as one.
    f.velocity = valueOfText (velocity.getText());
    f.ccNumber = valueOfText (controlChange.getText());
    f.onValue = valueOfText (onValue.getText());
    f.offValue = valueOfText (offValue.getText());
    f.program = valueOfText (programChange.getText());
    f.bankMsb = valueOfText (bankMsb.getText());
    f.bankLsb = valueOfText (bankLsb.getText());
    writeButton (block, *ctl, f);
    // Text edits pass false, because showTypedCaption then shows the caption as typed.
    if (captionFollows)
        setCaption (id, false);
}

void IbisSeries_MainControl::writeRangeFromEditor (bool isFader)
{
    const auto id = controlNameLabel.getText();
    auto* ctl = find (id);
    if (ctl == nullptr || ctl->kind != (isFader ? Kind::fader : Kind::knob) || !isOnShownPicture (id))
        return;
    // A fresh record built only from the range panel's four widgets.
    RangeFields f;
    f.ccNumber = valueOfText ((isFader ? faderCC : knobCC).getText());
    f.maxValue = valueOfText ((isFader ? faderMax : knobMax).getText());
    f.minValue = valueOfText ((isFader ? faderMin : knobMin).getText());
    // A box with no selection stores channel 0.
    f.channel = juce::jmax (0, (isFader ? faderChannel : knobChannel).box.getSelectedId() - 1);
    writeRange (block, *ctl, f);
}

//==============================================================================
void IbisSeries_MainControl::comboBoxChanged (juce::ComboBox* box)
{
    // Set during fillEditor and note-list rebuilds, so loading a control never writes it back.
    if (filling)
        return;
    if (box == &combGlobalChannel)
    {
        setGlobalChannel (block, combGlobalChannel.getSelectedId());
        return;
    }
    if (box == &faderChannel.box || box == &knobChannel.box)
    {
        writeRangeFromEditor (box == &faderChannel.box);
        return;
    }
    // Any other box belongs to the button panel.
    writeButtonFromEditor (true);
    if (box == &mode.box)
        showButtonRows();
    if (box == &note.box || box == &octave.box)
    {
        // Rebuilding the narrowed lists must not run this handler again.
        const juce::ScopedValueSetter<bool> quiet (filling, true);
        fillNoteLists();
    }
}

juce::String IbisSeries_MainControl::filterNewText (juce::TextEditor&, const juce::String& newInput)
{
    // Only digits pass, so a minus sign or letters never reach a field.
    return newInput.retainCharacters ("0123456789");
}

// Finds the field whose editor changed and pulls the text into the field's low-high range. It then
// writes the record for that field's panel and shows the typed caption.
void IbisSeries_MainControl::textEditorTextChanged (juce::TextEditor& editor)
{
    if (filling)
        return;
    for (auto* field : numberFields())
    {
        if (field->box() != &editor)
            continue;
        const auto corrected = correctedText (editor.getText(), field->low, field->high);
        // The corrected text is put back without a notification, so this does not run twice.
        if (corrected != editor.getText())
            editor.setText (corrected, false);
        field->text = corrected;
        if (field == &faderCC || field == &faderMax || field == &faderMin)
            writeRangeFromEditor (true);
        else if (field == &knobCC || field == &knobMax || field == &knobMin)
            writeRangeFromEditor (false);
        else
            writeButtonFromEditor (false);
        showTypedCaption (*field);
    }
}

// Typing "007" into a knob's CC field shows "CC#007": a fader's prefix ends in a line break, and
// so does a two-line button's. Any other field or kind leaves the captions alone.
void IbisSeries_MainControl::showTypedCaption (const NumberField& field)
{
    const auto id = controlNameLabel.getText();
    auto* ctl = find (id);
    if (ctl == nullptr)
        return;
    // The caption shows the number as typed, leading zeros and an empty field included.
    juce::String prefix;
    if (&field == &faderCC && ctl->kind == Kind::fader)
        prefix = "CC#\n";
    else if (&field == &knobCC && ctl->kind == Kind::knob)
        prefix = "CC#";
    else if ((&field == &controlChange || &field == &programChange) && ctl->kind == Kind::button)
        prefix = juce::String (&field == &controlChange ? "CC#" : "PC#") + (ctl->twoLines ? "\n" : "");
    else
        return;
    for (bool compact : {true, false})
        if (auto* label = captionOf (id, compact); label != nullptr && isShownSet (compact))
            label->setText (prefix + field.text, juce::dontSendNotification);
}

void IbisSeries_MainControl::buttonClicked (juce::Button* button)
{
    using F = PageContext::FrameButton;
    // The page's own buttons only press the frame's matching button.
    const std::pair<juce::Button*, F> pageButtons[] = {{&sendButton, F::send},
                                                       {&readButton, F::read},
                                                       {&exportButton, F::exportPreset},
                                                       {&importButton, F::importPreset}};
    for (auto& [b, which] : pageButtons)
        if (b == button)
        {
            context.pressFrameButton (which);
            return;
        }
    for (auto* field : numberFields())
        if (button == &field->up || button == &field->down)
        {
            const int step = button == &field->up ? 1 : -1;
            // The step is added in 64 bits and set with a notification, so textEditorTextChanged
            // pulls the result back into range and writes it.
            if (auto* box = field->box())
                box->setText (juce::String ((juce::int64)valueOfText (box->getText()) + step), true);
            return;
        }
}

//==============================================================================
void IbisSeries_MainControl::mouseEnter (const juce::MouseEvent& e)
{
    // The chip's name is its control ID; only the visible picture's groups holding that chip light
    // their hover glow.
    const auto name = e.eventComponent->getName();
    for (bool compact : {true, false})
    {
        auto set = modelSet (compact);
        if (!set.picture.isVisible())
            continue;
        for (auto* g : set.groups)
            for (auto* label : g->captions)
                if (label->getName() == name)
                    g->hoverPicture.setVisible (true);
    }
}

// Any exit clears every hover glow on the visible picture.
void IbisSeries_MainControl::mouseExit (const juce::MouseEvent&)
{
    for (bool compact : {true, false})
    {
        auto set = modelSet (compact);
        if (set.picture.isVisible())
            for (auto* g : set.groups)
                g->hoverPicture.setVisible (false);
    }
}

void IbisSeries_MainControl::mouseDown (const juce::MouseEvent& e)
{
    const auto name = e.eventComponent->getName();
    // Components whose name is not a control, such as the pictures, are ignored.
    if (find (name) == nullptr)
        return;
    for (bool compact : {true, false})
        if (isShownSet (compact))
            for (auto* g : modelSet (compact).groups)
                g->selectionPicture.setVisible (false);
    // Set before selectControl, so the editor refills even if the control is not found on a shown
    // picture.
    controlNameLabel.setText (name, juce::dontSendNotification);
    selectControl (name);
}

//==============================================================================
void IbisSeries_MainControl::refreshTexts()
{
    // Button pictures exist only after the first show; before that, loadPictures reads the current
    // language.
    if (picturesLoaded)
        loadButtonPictures();
    globalChannelLabel.setText (TRANS ("Global Channel"), juce::dontSendNotification);
    const std::pair<juce::Label*, const char*> titles[] = {
        {&mode.title, "Mode"},
        {&note.title, "Note"},
        {&octave.title, "Octave"},
        {&type.title, "Type1"},
        {&channel.title, "Channel1"},
        {&velocity.title, "Velocity"},
        {&controlChange.title, "CC Number"},
        {&onValue.title, "On Value"},
        {&offValue.title, "Off Value"},
        {&programChange.title, "Program Number"},
        {&faderCC.title, "CC Number"},
        {&faderMax.title, "Max Value"},
        {&faderMin.title, "Min Value"},
        {&faderChannel.title, "Channel1"},
        {&knobCC.title, "CC Number"},
        {&knobMax.title, "Max Value"},
        {&knobMin.title, "Min Value"},
        {&knobChannel.title, "Channel1"},
    };
    for (auto& [label, key] : titles)
        label->setText (TRANS (key), juce::dontSendNotification);
    // These two keys carry a marker; English shows the plain word, never the key.
    const std::pair<juce::Label*, const char*> plainInEnglish[] = {
        {&type.title, "Type"},
        {&channel.title, "Channel"},
        {&faderChannel.title, "Channel"},
        {&knobChannel.title, "Channel"},
    };
    // Chinese keeps the translated keys, while English overrides those four titles with plain
    // words.
    if (!context.isChinese())
        for (auto& [label, text] : plainInEnglish)
            label->setText (text, juce::dontSendNotification);
    // A box shows its item's new text only when that item is selected again.
    const int typeId = type.box.getSelectedId();
    // Changing an item's text and then reselecting the same ID makes the box show the new wording.
    type.box.changeItemText (1, TRANS ("Gate"));
    type.box.changeItemText (2, TRANS ("Toggle"));
    type.box.setSelectedId (typeId, juce::dontSendNotification);
    for (auto* box : {&channel.box, &faderChannel.box, &knobChannel.box})
    {
        const int id = box->getSelectedId();
        box->changeItemText (1, TRANS ("Global"));
        box->setSelectedId (id, juce::dontSendNotification);
    }
}

void IbisSeries_MainControl::refreshPageFromData()
{
    // The block is brought into range first, so the captions and the editor show values that can
    // be stored.
    bringIntoRange (block);
    // Both pictures are updated, the hidden one included, since a load replaces every record.
    for (auto& c : all())
        setCaption (c.id, true);
    combGlobalChannel.setSelectedId (globalChannel (block), juce::dontSendNotification);
    selectControl (controlNameLabel.getText());
}

//==============================================================================
void IbisSeries_MainControl::resized()
{
    // Each box is x, y, width, height as fractions of the page.
    const std::pair<juce::Component*, IbisLayout::Box> frame[] = {
        {&compactModelPicture, {0.185, 0.0375, 0.45, 0.84}}, {&fullModelPicture, {0.139, 0.0375, 0.545, 0.84}},
        {&sendButton, {0.0703, 0.645, 0.054, 0.117}},        {&readButton, {0.013, 0.645, 0.054, 0.117}},
        {&exportButton, {0.013, 0.76, 0.054, 0.117}},        {&importButton, {0.0703, 0.76, 0.054, 0.117}},
        {&globalChannelLabel, {0.011, 0.0375, 0.082, 0.03}}, {&combGlobalChannel, {0.015, 0.07, 0.112, 0.0313}},
        {&separatorLine, {0.012, 0.13, 0.116, 0.003}},       {&controlNameLabel, {0.01, 0.135, 0.15, 0.039}},
        {&buttonEditorPanel, {0.012, 0.18, 0.116, 0.46}},    {&faderEditorPanel, {0.012, 0.18, 0.116, 0.46}},
        {&knobEditorPanel, {0.012, 0.18, 0.116, 0.46}},
    };
    for (auto& [c, box] : frame)
        place (*c, box);

    // The title sits at `y` and its widget 0.069 below, in panel fractions. Button-panel rows
    // share a y (note, CC Number and Program Number all at 0.15) because showButtonRows shows only
    // one set at a time.
    const auto row = [] (juce::Label& title, juce::Component& widget, double y)
    {
        title.setBoundsRelative (-0.015f, (float)y, 1.0f, 0.06f);
        widget.setBoundsRelative (0.018f, (float)(y + 0.069), 0.97f, 0.074f);
    };
    row (mode.title, mode.box, 0);
    row (note.title, note.box, 0.15);
    row (octave.title, octave.box, 0.3);
    row (velocity.title, velocity.editor, 0.455);
    row (type.title, type.box, 0.609);
    row (controlChange.title, controlChange.editor, 0.15);
    row (onValue.title, onValue.editor, 0.3);
    row (offValue.title, offValue.editor, 0.455);
    row (programChange.title, programChange.editor, 0.15);
    row (bankMsb.title, bankMsb.editor, 0.3);
    row (bankLsb.title, bankLsb.editor, 0.455);
    showButtonRows(); // places the channel row for the mode
    for (auto* r : {&faderCC, &faderMax, &faderMin})
        row (r->title, r->editor, r == &faderCC ? 0 : r == &faderMax ? 0.15 : 0.3);
    row (faderChannel.title, faderChannel.box, 0.455);
    for (auto* r : {&knobCC, &knobMax, &knobMin})
        row (r->title, r->editor, r == &knobCC ? 0 : r == &knobMax ? 0.15 : 0.3);
    row (knobChannel.title, knobChannel.box, 0.455);

    // The arrows sit 19 px in from the field's right edge, one on each side of its middle: a 30 px
    // field puts up at y 6 and down at y 17.
    for (auto* field : numberFields())
    {
        const int w = field->editor.getWidth(), h = field->editor.getHeight();
        field->up.setBounds (w - 19, h / 2 - 9, 10, 7);
        field->down.setBounds (w - 19, h / 2 + 2, 10, 7);
    }

    for (bool compact : {true, false})
        for (auto* g : modelSet (compact).groups)
        {
            place (g->hoverPicture, g->layout->picture);
            place (g->selectionPicture, g->layout->selection);
            for (int i = 0; i < g->captions.size(); ++i)
                place (*g->captions[i], g->layout->captions[(size_t)i].box);
        }

    // Runs last, since setFonts reads the editor panel's right edge placed above.
    setFonts (fontStepsForWidth (getWidth()), fieldBorderForWidth (getWidth()));
}

// steps.label adds to the base heights 16.67 and 25, and each panel's titles are found as its
// Label children. The border is stored so editors that makeFieldBoxes builds later get it too.
void IbisSeries_MainControl::setFonts (FontSteps steps, FieldBorder border)
{
    const auto regular = [] (float height) { return juce::Font (height).withTypefaceStyle ("Regular"); };
    globalChannelLabel.setFont (regular (16.67f + (float)steps.label));
    for (auto* panel : {&buttonEditorPanel, &faderEditorPanel, &knobEditorPanel})
        for (auto* child : panel->getChildren())
            if (auto* title = dynamic_cast<juce::Label*> (child))
                title->setFont (regular (16.67f + (float)steps.label));
    controlNameLabel.setDesign (regular (25.0f + (float)steps.label), buttonEditorPanel.getRight());
    fieldBorder = border;
    for (auto* field : numberFields())
        if (auto* box = field->box())
            box->setBorder (juce::BorderSize<int> (border.top, border.left, 0, 0));
}
