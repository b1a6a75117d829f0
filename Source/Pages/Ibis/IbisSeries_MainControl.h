#pragma once

#include "Pages/Common/EditorPage.h"
#include "Pages/Ibis/Model/IbisBlock.h"
#include "Pages/Ibis/Model/IbisControls.h"
#include "Pictures/IbisLayout.h"
#include "Widgets/ComboboxLookAndFeel.h"
#include "Widgets/PageFontLookAndFeel.h"
#include "Widgets/TextbuttonLookAndFeel.h"

// The control surface's page: one of two model pictures with a caption over every control, and an
// editor panel for the selected control's record.
class IbisSeries_MainControl final : public EditorPage,
                                     public juce::Button::Listener,
                                     public juce::ComboBox::Listener,
                                     public juce::TextEditor::InputFilter,
                                     public juce::TextEditor::Listener
{
public:
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    explicit IbisSeries_MainControl (PageContext& context);
    ~IbisSeries_MainControl() override;

    void paint (juce::Graphics&) override {}
    void resized() override;
    void visibilityChanged() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    juce::String filterNewText (juce::TextEditor&, const juce::String& newInput) override;
    void textEditorTextChanged (juce::TextEditor&) override;

    void refreshTexts() override;
    void refreshPageFromData() override;
    void setModelCode (const juce::String& code) override { setModelImage (code); }

    // Shows the model picture of the code: the compact one for "WBJ09...", the full one otherwise. A
    // picture that comes into view shows the block's captions and the selected control.
    void setModelImage (const juce::String& modelCode);
    // Selects the control of that id on the visible picture and fills the editor from its record. An id
    // that picture lacks changes nothing, unless it is the selected control's: the editor then shows its
    // record but cannot edit it.
    void selectControl (const juce::String& id);

    // A control group on one model picture.
    struct ControlGroup
    {
        const IbisLayout::Group* layout = nullptr;
        juce::ImageComponent hoverPicture, selectionPicture;
        juce::OwnedArray<juce::Label> captions;
    };

    struct ModelSet
    {
        juce::ImageComponent& picture;
        juce::OwnedArray<ControlGroup>& groups;
    };
    ModelSet modelSet (bool compact)
    {
        return compact ? ModelSet{compactModelPicture, compactGroups} : ModelSet{fullModelPicture, fullGroups};
    }
    // The caption label of a control on one picture; null when that picture has no such control.
    juce::Label* captionOf (const juce::String& id, bool compact);

    // Where a number's text box sits. The box exists only while the page is shown: every text box has
    // the desktop poll the pointer for as long as it lives.
    struct FieldSlot final : juce::Component
    {
        std::unique_ptr<juce::TextEditor> box;
        void resized() override
        {
            if (box != nullptr)
                box->setBounds (getLocalBounds());
        }
    };
    struct NumberField
    {
        juce::Label title;
        FieldSlot editor;
        juce::String text; // the value while there is no box
        juce::ImageButton up, down;
        int low = 0, high = 127;

        juce::TextEditor* box() const { return editor.box.get(); }
        juce::String getText() const { return box() != nullptr ? box()->getText() : text; }
    };
    struct ChoiceRow
    {
        juce::Label title;
        juce::ComboBox box;
    };

    CustomFontLookAndFeel customFontLookAndFeel;

    // The controller's settings as this page edits them: its family's store, which the link keeps.
    IbisBlock& block = context.settingsStores().get<IbisBlock>();

    juce::ImageComponent compactModelPicture, fullModelPicture;
    juce::ImageButton sendButton, readButton, exportButton, importButton;
    juce::Label globalChannelLabel;
    juce::ComboBox combGlobalChannel;
    ComboboxLookAndFeel comboLookAndFeel;
    TextbuttonLookAndFeel textButtonLookAndFeel;
    // The selected control's name: at its design font where it ends inside the editor panel, smaller
    // where it would run onto the picture beside it.
    class ControlNameLabel final : public juce::Label
    {
    public:
        // `panelRightEdge` in the parent's coordinates.
        void setDesign (juce::Font designFont, int panelRightEdge);
        void resized() override;
        void textWasChanged() override { fit(); }

    private:
        void fit();

        juce::Font design{25.0f};
        int panelRight = 0;
    };
    juce::Label separatorLine;
    ControlNameLabel controlNameLabel;

    juce::Label buttonEditorPanel;
    ChoiceRow mode, note, octave, type, channel;
    NumberField velocity, controlChange, onValue, offValue, programChange, bankMsb, bankLsb;
    juce::Label faderEditorPanel;
    NumberField faderCC, faderMax, faderMin;
    ChoiceRow faderChannel;
    juce::Label knobEditorPanel;
    NumberField knobCC, knobMax, knobMin;
    ChoiceRow knobChannel;

    juce::OwnedArray<ControlGroup> compactGroups, fullGroups;

private:
    void addChoiceBox (juce::Label& titleLabel, juce::ComboBox&, juce::Component& parent,
                       const juce::StringArray& items, int selectedId, const juce::String& name, const char* title);
    void addNumberField (NumberField&, juce::Component& parent, const juce::String& text, const juce::String& name,
                         const char* title, int low, int high);
    void buildGroups (bool compact);
    // Pictures are drawn when the page is first shown, so a page never shown costs none.
    void loadPictures();
    void loadButtonPictures();
    void fillEditor();
    void showButtonRows();
    void writeButtonFromEditor (bool captionFollows);
    void writeRangeFromEditor (bool isFader);
    // A refresh writes the captions of both pictures; an edit only those of the picture shown.
    void setCaption (const juce::String& id, bool hiddenPictureToo);
    void showTypedCaption (const NumberField&);
    // Whether the picture of that set is shown (its own flag: the page itself may be hidden).
    bool isShownSet (bool compact) { return modelSet (compact).picture.isVisible(); }
    // Only a control on the picture shown can be edited.
    bool isOnShownPicture (const juce::String& id) { return captionOf (id, isShownSet (true)) != nullptr; }
    void fillNoteLists();
    void setFonts (IbisControls::FontSteps, IbisControls::FieldBorder);
    std::vector<NumberField*> numberFields();
    void setFieldText (NumberField&, const juce::String&);
    // Makes the text boxes as the page is shown and drops them as it is hidden.
    void makeFieldBoxes (bool shown);
    std::vector<juce::ComboBox*> choiceBoxes();

    IbisControls::ButtonFields buttonFields;
    IbisControls::FieldBorder fieldBorder{};
    bool picturesLoaded = false;
    bool filling = false; // the editor is being filled from a record: its changes write nothing

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IbisSeries_MainControl)
};
