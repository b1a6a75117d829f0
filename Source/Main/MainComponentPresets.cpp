// The preset list, Send and Read with their gates, Export and Import.

#include "MainComponent.h"

#include "Account/Model/FactoryPresets.h"
#include "Account/Model/PresetFile.h"
#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"
#include "public/utils/UserPrompts.h"

namespace
{
constexpr juce::uint32 listBackground = 0xff1a1a1a;

const char* const presetFilePatterns =
    "*.KORVALIS;*.wrenb;*.wrena;*.HeronC;*.HeronA;*.HeronB;*.HeronD;*.Midge;*.Midge+;"
    "*.IbisSeries;*.Kestrel;*.Osprey;*.Pipit;";

// Choosers open where a user keeps documents; the program folder may not be writable. Not every user
// has a documents folder: then they open at home.
juce::File presetFolder()
{
    const auto documents = juce::File::getSpecialLocation (juce::File::userDocumentsDirectory);
    return documents.isDirectory() ? documents : juce::File::getSpecialLocation (juce::File::userHomeDirectory);
}

void warn (const juce::String& text)
{
    UserPrompts::get().showMessage (UserPrompts::Icon::warning, {}, TRANS (text), TRANS ("OK"));
}
} // namespace

//==============================================================================
int MainComponent::getNumRows()
{
    const int id = selectedModelId();
    if (PresetValues::count (id) == 0)
        return 0;
    return FactoryPresets::count (id) + juce::jmax (0, cloudPresetCount);
}

juce::String MainComponent::presetRowName (int row) const
{
    const int id = selectedModelId();
    const int factoryRows = FactoryPresets::count (id);
    if (row < factoryRows)
        return FactoryPresets::name (id, row);

    const auto preset = cloudPresetAt (row);
    return preset.has_value() ? preset->key : juce::String();
}

void MainComponent::paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected)
{
    // Drawing only: the selection and the row count are the list's own.
    if (selected)
        g.fillAll (juce::Colour (listBackground));

    if (DeviceModel::keyOf (selectedModelId()).isEmpty())
        return;
    const auto colours = DeviceModel::coloursOf (selectedModelId());

    // One size for every row of the model, as large as the row takes and small enough that the longest
    // factory name shows whole; a longer cloud name is shortened.
    // The text keeps the indent on its right too, clear of the scroll bar beside the rows.
    constexpr int indent = 5;
    const int textWidth = width - 2 * indent;
    auto fontHeight = (float)height * (selected ? 0.8f : 0.7f);
    for (int r = 0; r < FactoryPresets::count (selectedModelId()); ++r)
        if (const auto w = juce::Font (fontHeight).getStringWidthFloat (FactoryPresets::name (selectedModelId(), r));
            w > (float)textWidth)
            fontHeight *= (float)textWidth / w;
    g.setFont (fontHeight);
    g.setColour (selected ? juce::Colour (colours.listAccent) : juce::Colours::white);
    g.drawText (presetRowName (row), indent, 0, textWidth, height, juce::Justification::centredLeft, true);
}

void MainComponent::presetListModelChanged()
{
    const auto thumb = DeviceModel::keyOf (selectedModelId()).isNotEmpty()
                           ? DeviceModel::coloursOf (selectedModelId()).listThumb
                           : 0xffffffff;
    presetList.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colour (thumb));
    presetList.updateContent();
    presetList.repaint();
}

void MainComponent::listBoxItemClicked (int row, const juce::MouseEvent& e)
{
    if (presetList.getName() != "sourceListBox")
        return;
    if (e.mods.isPopupMenu())
        showPresetMenu (row, e.getScreenPosition());
    else if (e.mods.isLeftButtonDown())
        loadPresetRow (row);
}

void MainComponent::loadPresetRow (int row)
{
    selectedPresetRow = row;
    const int id = selectedModelId();
    const int n = PresetValues::count (id);
    int factoryRowLoaded = -1;
    bool loaded = false;

    if (n > 0 && juce::isPositiveAndBelow (row, getNumRows()))
    {
        const int factoryRows = FactoryPresets::count (id);
        const bool cloudRow = row >= factoryRows;
        const auto preset = cloudPresetAt (row);
        const auto text =
            cloudRow ? (preset.has_value() ? preset->data : juce::String()) : FactoryPresets::valueText (id, row);

        // A text with more values than the page holds, or a value outside its field, loads nothing;
        // a shorter one loads its values and leaves the page's other bytes.
        std::vector<int> values;
        if (PresetValues::parseText (text, n, values) &&
            PresetValues::put (id, stores, values, {linkShared.devicePidText, linkShared.firmwareVersionText}))
        {
            loaded = true;
            // SAVE goes to this preset by its id, wherever its row moves to.
            if (cloudRow && preset.has_value())
                loadedCloudPresetId = LoadedCloudPreset{id, preset->id};
            else
                loadedCloudPresetId.reset();
            saveCloudPresetButton.setEnabled (loadedCloudPresetId.has_value());
            factoryRowLoaded = cloudRow ? -1 : row;
        }
        else
        {
            warn ("The preset cannot be loaded, the file may be damaged or incomplete!");
        }
    }

    refreshPageFromData();
    if (factoryRowLoaded >= 0)
        if (auto* page = pageOf (id))
            page->factoryPresetLoaded (factoryRowLoaded);

    // The page as loaded and shown, a shorter preset's kept bytes included: Send right after asks
    // nothing. A value the page keeps inside its knob's range is stored as shown and sent so; that
    // is still the loaded preset, not an edit.
    if (loaded)
        presetSnapshot.record (id, PresetValues::take (id, stores));
}

bool MainComponent::hasUnsavedChanges()
{
    const int id = selectedModelId();
    return presetSnapshot.differs (id, PresetValues::take (id, stores));
}

//==============================================================================
bool MainComponent::presetButtonClicked (juce::Button* button)
{
    juce::Component::SafePointer<MainComponent> safeThis (this);

    if (button == &sendButton)
    {
        if (firmwareBlocksTransfer (true))
            return true;
        if (presetList.getNumSelectedRows() > 0 && hasUnsavedChanges())
            juce::MessageManager::callAsync (
                [safeThis]
                {
                    if (safeThis != nullptr)
                        safeThis->confirmSendModifiedPreset();
                });
        else
            sendToDevice();
        return true;
    }

    if (button == &readButton)
    {
        if (!firmwareBlocksTransfer (false))
            requestFromDevice();
        return true;
    }

    if (button == &exportButton || button == &importButton)
    {
        const bool exporting = button == &exportButton;
        PresetFileChooser::Request request;
        request.title = exporting ? TRANS ("Export your preset...") : TRANS ("Import your preset...");
        request.initialFile = exporting ? presetFolder().getChildFile ("MyFile") : presetFolder();
        request.patterns = presetFilePatterns;
        request.forSaving = exporting;
        presetFileChooser->choose (request,
                                   [safeThis, exporting] (const juce::Array<juce::File>& files)
                                   {
                                       if (safeThis == nullptr)
                                           return;
                                       // Only the first of several chosen files is read. A cancelled import
                                       // still takes its first step.
                                       if (exporting && !files.isEmpty())
                                           safeThis->exportPreset (files.getFirst());
                                       else if (!exporting && files.isEmpty())
                                           safeThis->forgetIbisPresetSelection();
                                       else if (!exporting)
                                           safeThis->importPreset (files.getFirst());
                                   });
        return true;
    }

    return false;
}

void MainComponent::exportPreset (const juce::File& chosen)
{
    const int id = selectedModelId();
    const auto values = PresetValues::take (id, stores);
    if (values.empty())
        return;

    const auto result = PresetFile::write (PresetFile::targetFor (chosen, id), id, values);
    if (result.failed())
        UserPrompts::get().showMessage (UserPrompts::Icon::warning, {},
                                        TRANS ("Unable to save file, please verify and try again") + "\n" +
                                            TRANS (result.getErrorMessage()),
                                        TRANS ("OK"));
}

void MainComponent::forgetIbisPresetSelection()
{
    if (selectedModelId() != DeviceModel::ibisSeries)
        return;
    presetList.deselectAllRows();
    presetList.updateContent();
    saveCloudPresetButton.setEnabled (false);
}

void MainComponent::importPreset (const juce::File& chosen)
{
    const int id = selectedModelId();
    if (PresetValues::count (id) == 0)
        return;

    forgetIbisPresetSelection();
    const auto values = PresetFile::read (chosen, id);
    if (!values.has_value() ||
        !PresetValues::put (id, stores, *values, {linkShared.devicePidText, linkShared.firmwareVersionText}))
    {
        warn ("Unable to load file, please verify and try again");
        return;
    }
    refreshPageFromData();
}
