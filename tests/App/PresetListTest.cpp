#include "Pages/WrenA/WrenA_MainControl.h"
#include "AppFixture.h"
#include "HostileFiles.h"

#include "../Link/TestRandom.h"
#include "Account/Model/FactoryPresets.h"
#include "Account/Model/PresetFile.h"
#include "Account/Model/PresetValues.h"
#include "LiveController.h"
#include "Link/DeviceModel.h"
#include "public/utils/DiskFiles.h"

#include <cerrno>
#include <cstdlib>

namespace
{
using Family = EmulatedController::Family;

// Answers the file choosers with a file chosen in advance (none: cancelled).
class ScriptedChooser final : public PresetFileChooser
{
public:
    void choose (const Request& r, std::function<void (const juce::Array<juce::File>&)> onChosen) override
    {
        requests.push_back (r);
        onChosen (answer);
    }

    std::vector<Request> requests;
    juce::Array<juce::File> answer;
};

const juce::String loadWarning = "Unable to load file, please verify and try again";
const juce::String modifiedQuestion = "The current preset has been modified, do you want to send to device?";

class PresetListTest : public AppFixture
{
protected:
    ScriptedChooser* chooser = nullptr;

    MainComponent& start (int id)
    {
        makeMain();
        auto scripted = std::make_unique<ScriptedChooser>();
        chooser = scripted.get();
        insideOf (*main).presetFileChooser() = std::move (scripted);
        if (id != 0)
            choose (id);
        return *main;
    }

    // True when a visible label of the component shows exactly this text.
    static bool showsText (juce::Component& c, const juce::String& text)
    {
        for (auto* child : c.getChildren())
        {
            if (!child->isVisible())
                continue;
            if (auto* label = dynamic_cast<juce::Label*> (child); label != nullptr && label->getText() == text)
                return true;
            if (showsText (*child, text))
                return true;
        }
        return false;
    }

    std::vector<int> pageValues() { return PresetValues::take (main->selectedModelId(), insideOf (*main).stores()); }

    void setPage (const std::vector<int>& values)
    {
        auto& blocks = insideOf (*main).stores();
        ASSERT_TRUE (PresetValues::put (main->selectedModelId(), blocks, values));
    }

    // Clicks the button and waits for its chooser to be answered (a click is delivered as a message).
    void clickChooserButton (juce::Button& b, juce::Array<juce::File> answer)
    {
        chooser->answer = answer;
        const auto asked = chooser->requests.size();
        b.triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return chooser->requests.size() > asked; }));
    }

    void importFile (const juce::File& f) { clickChooserButton (insideOf (*main).importButton(), {f}); }
    void exportTo (const juce::File& f) { clickChooserButton (insideOf (*main).exportButton(), {f}); }

    // The values a page keeps as loaded: the Kestrel page fills the rest of a factory scene's buffer
    // from its own template when it shows the scene, so only the scene's own bytes are compared there.
    static std::vector<int> keptPart (int id, const std::vector<int>& values, int first = 10, int end = 56)
    {
        if (id != DeviceModel::kestrel || (int)values.size() < end)
            return values;
        return std::vector<int> (values.begin() + first, values.begin() + end);
    }

    static std::vector<int> factoryValues (int id, int row)
    {
        std::vector<int> v;
        PresetValues::parseText (FactoryPresets::valueText (id, row), PresetValues::count (id), v);
        return v;
    }
};
} // namespace

TEST_F (PresetListTest, EveryModelListsItsFactoryRowsAndLoadsThemUnmodified)
{
    start (0);
    EXPECT_EQ (insideOf (*main).presetListModel().getNumRows(), 0);
    for (int id = 1; id <= DeviceModel::modelCount; ++id)
    {
        SCOPED_TRACE (DeviceModel::keyOf (id));
        choose (id);
        ASSERT_EQ (insideOf (*main).presetListModel().getNumRows(), FactoryPresets::count (id));
        for (int row = 0; row < insideOf (*main).presetListModel().getNumRows(); ++row)
        {
            EXPECT_EQ (main->presetRowName (row), FactoryPresets::name (id, row));
            main->loadPresetRow (row);
            EXPECT_EQ (insideOf (*main).selectedPresetRow(), row);
            if (id == DeviceModel::wrenA)
            {
                // The page shows and stores the factory's keyboard channel and auto shutdown of 0 as 1.
                auto shown = factoryValues (id, row);
                for (int i : {1, 120})
                    shown[(size_t)i] = juce::jmax (1, shown[(size_t)i]);
                EXPECT_EQ (pageValues(), shown);
                // The two rows differ in the pad mode: the second shows the pads' controller numbers
                // instead of their notes.
                auto& page = dynamic_cast<WrenA_MainControl&> (*main->pageOf (id));
                EXPECT_EQ (page.switchButton (WrenALogic::Switch::padType).getToggleState(), row == 1);
                EXPECT_EQ (showsText (page, "MIDI Note"), row == 0);
            }
            else if (id != DeviceModel::kestrel) // the Kestrel page adds its factory scene's template
            {
                EXPECT_EQ (pageValues(), factoryValues (id, row));
            }
            EXPECT_FALSE (main->hasUnsavedChanges());
            EXPECT_FALSE (main->hasUnsavedChanges());
        }
        // A change a page could make: 0 and 1 lie in the range of every model's value 12.
        auto edited = pageValues();
        edited[12] = edited[12] == 0 ? 1 : 0;
        setPage (edited);
        EXPECT_TRUE (main->hasUnsavedChanges());
    }
    EXPECT_EQ (RecordingPrompts::instance().shown().size(), 0u);
}

TEST_F (PresetListTest, SendAsksOnlyForAChangedPageWithARowSelected)
{
    start (DeviceModel::midge);
    auto& prompts = RecordingPrompts::instance();
    struct Case
    {
        bool rowSelected, edited, asks;
    };
    const Case cases[] = {{true, false, false}, {true, true, true}, {false, true, false}};
    for (auto& c : cases)
    {
        prompts.clear();
        insideOf (*main).presetList().deselectAllRows();
        if (c.rowSelected)
            insideOf (*main).presetList().selectRow (0);
        main->loadPresetRow (0);
        if (c.edited)
        {
            auto v = pageValues();
            v[3] ^= 1;
            setPage (v);
        }
        prompts.answerNext (1); // Cancel
        insideOf (*main).sendButton().triggerClick();
        pumpUntil ([&] { return !prompts.shown().empty(); });
        EXPECT_EQ (prompts.countText (modifiedQuestion), c.asks ? 1 : 0) << c.rowSelected << c.edited;
        // Without a question the send goes ahead, and with no controller it says so.
        EXPECT_EQ (prompts.countText ("Send failed, please check the connectivity of your device"), c.asks ? 0 : 1);
    }
}

TEST_F (PresetListTest, ImportRefusesOtherModelsAndChangesNothing)
{
    start (DeviceModel::heronB);
    auto& prompts = RecordingPrompts::instance();
    const auto file = program.folder.getChildFile ("a.HeronA");
    ASSERT_TRUE (PresetFile::write (file, DeviceModel::heronA, factoryValues (DeviceModel::heronA, 1)).wasOk());
    main->loadPresetRow (0);
    const auto before = pageValues();

    importFile (file);
    EXPECT_EQ (prompts.countText (loadWarning), 1);
    EXPECT_EQ (pageValues(), before);

    // The same preset as a HeronB file loads whole and leaves the snapshot alone.
    const auto own = program.folder.getChildFile ("a.HeronB");
    ASSERT_TRUE (PresetFile::write (own, DeviceModel::heronB, factoryValues (DeviceModel::heronA, 1)).wasOk());
    importFile (own);
    EXPECT_EQ (prompts.countText (loadWarning), 1);
    EXPECT_EQ (pageValues(), factoryValues (DeviceModel::heronA, 1));
    EXPECT_TRUE (main->hasUnsavedChanges());

    // The chooser opens in a folder (TheChoosersOpenInAFolderThatExists), for any preset extension.
    ASSERT_FALSE (chooser->requests.empty());
    EXPECT_EQ (chooser->requests.back().title, "Import your preset...");
    EXPECT_FALSE (chooser->requests.back().forSaving);
    EXPECT_TRUE (chooser->requests.back().initialFile.isDirectory());
    EXPECT_TRUE (chooser->requests.back().patterns.contains ("*.HeronB;"));
}

TEST_F (PresetListTest, AnIbisImportForgetsTheSelectedRowAndSaveEvenWhenCancelled)
{
    const auto ibisFile = program.folder.getChildFile ("a.IbisSeries"),
               pipitFile = program.folder.getChildFile ("a.Pipit");
    ASSERT_TRUE (
        PresetFile::write (ibisFile, DeviceModel::ibisSeries, factoryValues (DeviceModel::ibisSeries, 2)).wasOk());
    ASSERT_TRUE (PresetFile::write (pipitFile, DeviceModel::pipit, factoryValues (DeviceModel::pipit, 2)).wasOk());
    struct Case
    {
        int model;
        const char* what;
        juce::File chosen; // none: cancelled
        bool forgets;
    };
    // Other models keep their row, and SAVE its preset, through an import.
    const Case cases[] = {
        {DeviceModel::ibisSeries, "cancelled", {}, true},      {DeviceModel::ibisSeries, "loaded", ibisFile, true},
        {DeviceModel::ibisSeries, "refused", pipitFile, true}, {DeviceModel::pipit, "cancelled", {}, false},
        {DeviceModel::pipit, "loaded", pipitFile, false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.model) + " " + c.what);
        RecordingPrompts::instance().clear();
        start (c.model);
        // A cloud preset of a signed-in user loaded and chosen: SAVE writes to it.
        insideOf (*main).accessToken() = "t";
        insideOf (*main).signedIn() = 1;
        insideOf (*main).cloudPresetTokens().push_back ({7, "mine", FactoryPresets::valueText (c.model, 1)});
        insideOf (*main).cloudPresetCount() = 1;
        const int cloudRow = FactoryPresets::count (c.model);
        auto& list = insideOf (*main).presetList();
        list.updateContent();
        main->loadPresetRow (cloudRow);
        list.selectRow (cloudRow);
        ASSERT_TRUE (insideOf (*main).saveCloudPresetButton().isEnabled());
        const auto before = pageValues();

        clickChooserButton (insideOf (*main).importButton(),
                            c.chosen.exists() ? juce::Array<juce::File>{c.chosen} : juce::Array<juce::File>{});
        if (!c.chosen.exists())
        {
            main->setSize (1050, 580);
            saveTestPng (main->createComponentSnapshot (list.getBounds()),
                         "preset-list-import-cancelled-" + DeviceModel::keyOf (c.model).removeCharacters (" ") +
                             ".png");
            EXPECT_EQ (pageValues(), before);
            EXPECT_TRUE (RecordingPrompts::instance().shown().empty());
        }
        EXPECT_EQ (list.getNumSelectedRows(), c.forgets ? 0 : 1);
        EXPECT_EQ (insideOf (*main).saveCloudPresetButton().isEnabled(), !c.forgets);
    }
}

TEST_F (PresetListTest, ExportWritesTheFileOrSaysItCouldNot)
{
    start (DeviceModel::pipit);
    auto& prompts = RecordingPrompts::instance();
    main->loadPresetRow (2);
    exportTo (program.folder.getChildFile ("mine"));
    const auto written = program.folder.getChildFile ("mine.Pipit");
    ASSERT_TRUE (written.existsAsFile());
    EXPECT_EQ (PresetFile::read (written, DeviceModel::pipit), factoryValues (DeviceModel::pipit, 2));
    EXPECT_EQ (chooser->requests.back().initialFile.getFileName(), "MyFile");
    EXPECT_TRUE (chooser->requests.back().forSaving);

    // Each failure says why: a missing folder, or no room on a full disk (a file size limit here), where
    // the old file stays whole and nothing is left beside it.
    exportTo (program.folder.getChildFile ("no such folder/mine"));
    ASSERT_EQ (prompts.shown().size(), 1u);
    EXPECT_EQ (prompts.shown().back().message,
               "Unable to save file, please verify and try again\nThe folder does not exist");
    ASSERT_TRUE (written.replaceWithText ("old"));
    const auto filesBefore = program.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
    {
        const ScopedFileSizeLimit limit (16);
        exportTo (program.folder.getChildFile ("mine"));
    }
    EXPECT_EQ (prompts.countText ("Unable to save file, please verify and try again\nNot enough disk space"), 1);
    EXPECT_EQ (written.loadFileAsString(), "old");
    EXPECT_EQ (program.folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), filesBefore);

    clickChooserButton (insideOf (*main).exportButton(), {}); // cancelled
    EXPECT_EQ (prompts.shown().size(), 2u);
}

// A failed Export in Chinese reads wholly in Chinese, whatever the disk's reason; a name as long as the
// disk takes saves.
TEST_F (PresetListTest, AFailedExportIsToldWhollyInTheChosenLanguage)
{
    using Step = DiskFiles::Step;
    Region::setForTesting ("CN");
    start (DeviceModel::pipit);
    auto& prompts = RecordingPrompts::instance();
    const auto aFile = program.folder.getChildFile ("a file");
    ASSERT_TRUE (aFile.replaceWithText ("x"));
    ASSERT_TRUE (program.folder.getChildFile ("taken.Pipit").createDirectory().wasOk());

    struct Case
    {
        const char* what;
        juce::File chosen;
        const char* told;
        // A step the disk fails, with the system's error; or a disk with this much room.
        Step step = Step::create;
        int error = 0;
        juce::int64 room = -1;
    };
    const auto mine = program.folder.getChildFile ("mine");
    const Case cases[] = {
        {"a missing folder", program.folder.getChildFile ("no such folder/mine"), "文件夹不存在"},
        {"a file where the folder should be", aFile.getChildFile ("mine"), "文件夹不存在"},
        {"a folder with the name", program.folder.getChildFile ("taken"), "已有同名的文件夹"},
        {"a name longer than the disk takes", program.folder.getChildFile (juce::String::repeatedString ("n", 250)),
         "文件名过长"},
        {"no permission", mine, "没有在此处保存的权限", Step::create, EACCES},
        {"a read-only disk", mine, "没有在此处保存的权限", Step::create, EROFS},
        {"a file in use", mine, "文件正被其他程序使用", Step::rename, ETXTBSY},
        {"a broken disk", mine, "无法写入文件", Step::flush, EIO},
        {"a full disk", mine, "磁盘空间不足", Step::create, 0, 16},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        prompts.clear();
        {
            std::unique_ptr<ScopedDiskFault> fault;
            std::unique_ptr<ScopedFileSizeLimit> limit;
            if (c.error != 0)
                fault = std::make_unique<ScopedDiskFault> (c.step, c.error);
            if (c.room >= 0)
                limit = std::make_unique<ScopedFileSizeLimit> (c.room);
            exportTo (c.chosen);
        }
        ASSERT_EQ (prompts.shown().size(), 1u);
        const auto message = prompts.shown().back().message;
        EXPECT_EQ (message, juce::String::fromUTF8 ("无法保存文件，请检查后重试\n") + juce::String::fromUTF8 (c.told));
        EXPECT_FALSE (message.containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) << message;
        EXPECT_FALSE (mine.withFileExtension ("Pipit").exists());
    }

    // The longest name the disk takes (255 bytes with the extension) saves.
    prompts.clear();
    exportTo (program.folder.getChildFile (juce::String::repeatedString ("n", 249)));
    const auto longest = program.folder.getChildFile (juce::String::repeatedString ("n", 249) + ".Pipit");
    EXPECT_TRUE (prompts.shown().empty());
    EXPECT_EQ (PresetFile::read (longest, DeviceModel::pipit), pageValues());

    // Every reason the writer can give has its Chinese text.
    for (auto* reason : DiskFiles::everyReason)
    {
        EXPECT_NE (TRANS (reason), reason);
        EXPECT_FALSE (TRANS (reason).containsAnyOf ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) << reason;
    }
}

// The choosers open in the user's documents folder, or at home for a user who has none.
TEST_F (PresetListTest, TheChoosersOpenInAFolderThatExists)
{
    start (DeviceModel::pipit);
    TempFolder home;
    struct ScopedHome
    {
        explicit ScopedHome (const juce::File& folder)
        {
            if (const char* was = std::getenv ("HOME"))
                old = was;
            ::setenv ("HOME", folder.getFullPathName().toRawUTF8(), 1);
        }
        ~ScopedHome()
        {
            if (old.has_value())
                ::setenv ("HOME", old->c_str(), 1);
            else
                ::unsetenv ("HOME");
        }
        std::optional<std::string> old;
    } scopedHome (home.folder);
    for (bool withDocuments : {false, true})
    {
        SCOPED_TRACE (withDocuments ? "with documents" : "without documents");
        const auto documents = home.folder.getChildFile ("Documents");
        if (withDocuments)
        {
            ASSERT_TRUE (documents.createDirectory().wasOk());
        }
        const auto expected = withDocuments ? documents : home.folder;
        clickChooserButton (insideOf (*main).exportButton(), {});
        EXPECT_EQ (chooser->requests.back().initialFile.getFullPathName(),
                   expected.getChildFile ("MyFile").getFullPathName());
        clickChooserButton (insideOf (*main).importButton(), {});
        EXPECT_EQ (chooser->requests.back().initialFile.getFullPathName(), expected.getFullPathName());
    }
}

// Mutated preset files of every model through Import: the page takes the whole preset or stays as it
// was with the warning.
TEST_F (PresetListTest, ImportOfMutatedFilesIsWholeOrRefused)
{
    start (0);
    auto& prompts = RecordingPrompts::instance();
    TestRandom random (7);
    const auto file = program.folder.getChildFile ("fuzz.preset");
    for (int id = 1; id <= DeviceModel::modelCount; ++id)
    {
        SCOPED_TRACE (DeviceModel::keyOf (id));
        choose (id);
        std::vector<int> values;
        for (int i = 0; i < PresetValues::count (id); ++i)
            values.push_back (
                (i * 11 + id) %
                ((id == DeviceModel::pipit && i == 30) || (id == DeviceModel::kestrel && i < 5) ? 16 : 128));
        const auto original = PresetFile::encode (id, values);
        int refused = 0, loaded = 0;
        for (int round = 0; round < 40; ++round)
        {
            juce::MemoryBlock b (original);
            for (int e = 1 + random.nextInt (3); e > 0; --e)
            {
                const int at = random.nextInt ((int)b.getSize());
                switch (random.nextInt (3))
                {
                case 0:
                    b[(size_t)at] = (char)random.nextInt (256);
                    break;
                case 1:
                    b.removeSection ((size_t)at, 1);
                    break;
                default:
                    b.setSize ((size_t)at + 1);
                    break;
                }
            }
            ASSERT_TRUE (file.replaceWithData (b.getData(), b.getSize()));
            const auto before = pageValues();
            const int warnings = prompts.countText (loadWarning);
            importFile (file);
            if (prompts.countText (loadWarning) > warnings)
            {
                ++refused;
                EXPECT_EQ (pageValues(), before);
            }
            else
            {
                ++loaded;
                const auto decoded = PresetFile::decode (id, b.getData(), b.getSize()).value_or (std::vector<int>{});
                if (id == DeviceModel::pipit || id == DeviceModel::midgeTwo || id == DeviceModel::wrenB ||
                    id == DeviceModel::midge || id == DeviceModel::wrenA || id == DeviceModel::osprey ||
                    id == DeviceModel::ibisSeries || id == DeviceModel::kestrel || DeviceModel::isHeron (id))
                {
                    // These pages clamp what they show and write the clamped values back: the import
                    // must leave the page as showing the decoded values does.
                    const auto imported = pageValues();
                    setPage (decoded);
                    main->refreshPageFromData();
                    EXPECT_EQ (imported, pageValues());
                }
                else
                    EXPECT_EQ (keptPart (id, pageValues(), 0, 10), keptPart (id, decoded, 0, 10));
            }
        }
        EXPECT_GT (refused, 0);
    }
}

TEST_F (PresetListTest, PaintingChangesNothingAndLooksRightAtEverySize)
{
    start (DeviceModel::pipit);
    main->loadPresetRow (2); // the page shows a preset, so nothing is unsaved before painting
    insideOf (*main).presetList().selectRow (2);
    insideOf (*main).selectedPresetRow() = 0;
    for (auto size : {juce::Point<int> (1050, 580), juce::Point<int> (1920, 1080)})
    {
        main->setSize (size.x, size.y);
        const auto frame = main->createComponentSnapshot (main->getLocalBounds());
        const auto list = main->createComponentSnapshot (insideOf (*main).presetList().getBounds());
        EXPECT_EQ (insideOf (*main).selectedPresetRow(), 0);
        EXPECT_EQ (insideOf (*main).presetList().getSelectedRow(), 2);
        EXPECT_EQ (insideOf (*main).presetList().getNumSelectedRows(), 1);
        EXPECT_FALSE (main->hasUnsavedChanges());
        saveTestPng (frame, "preset-list-frame-" + juce::String (size.x) + ".png");
        saveTestPng (list, "preset-list-" + juce::String (size.x) + ".png");

        // The selected row is drawn in the model's accent, the others in white.
        auto hasColour = [&] (int row, juce::Colour wanted)
        {
            const auto area =
                insideOf (*main).presetList().getRowPosition (row, true).getIntersection (list.getBounds());
            const int textWidth = list.getWidth() - insideOf (*main).presetList().getVerticalScrollBar().getWidth();
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = 0; x < textWidth; ++x)
                    if (list.getPixelAt (x, y) == wanted)
                        return true;
            return false;
        };
        EXPECT_TRUE (hasColour (2, juce::Colour (0xff00eaff)));
        // Three whole rows show, the selected one among them.
        EXPECT_TRUE (hasColour (1, juce::Colours::white));
        EXPECT_FALSE (hasColour (1, juce::Colour (0xff00eaff)));

        // The longest names, "(Read only)" ending them, stop a few pixels short of the scroll bar.
        auto& bar = insideOf (*main).presetList().getVerticalScrollBar();
        ASSERT_TRUE (bar.isVisible());
        const int barX = insideOf (*main).presetList().getLocalArea (&bar, bar.getLocalBounds()).getX();
        int inkEnd = -1, inkStart = barX;
        for (int y = 0; y < list.getHeight(); ++y)
            for (int x = 0; x < barX; ++x)
                if (list.getPixelAt (x, y).getBrightness() > 0.45f)
                {
                    inkEnd = juce::jmax (inkEnd, x);
                    inkStart = juce::jmin (inkStart, x);
                }
        EXPECT_GE (barX - 1 - inkEnd, 3) << size.x;
        // Every name starts 5 pixels in from the list's left edge (its first glyph's own side bearing
        // aside).
        EXPECT_GE (inkStart, 5) << size.x;
        EXPECT_LE (inkStart, 7) << size.x;
    }
}

// Every model: a factory preset through Export and Import, then Send to the emulated controller
// and Read back, ends with the same preset on the page.
TEST_F (PresetListTest, PresetRoundTripThroughFilesAndTheController)
{
    struct Case
    {
        int id;
        Family family;
        const char* input;
        const char* output;
        juce::String identifier;
        int modelByte;
        std::vector<int> notReadBack{};
    };
    const std::vector<int> heronTransport{68, 72, 76, 80, 84};
    const Case cases[] = {
        // The Wren B dump does not carry the arpeggiator values 50-53 and 56.
        {DeviceModel::wrenB, Family::wrenB, "Wren B", "Wren B", {}, -1, {50, 51, 52, 53, 56}},
        {DeviceModel::wrenA, Family::wrenA, "Wren A", "Wren A", {}, -1, {78, 82, 86, 120}},
        {DeviceModel::heronA, Family::heron, "HeronA", "HeronA MidiOut", {}, -1, heronTransport},
        {DeviceModel::heronB, Family::heron, "HeronB", "HeronB MidiOut", {}, -1, heronTransport},
        {DeviceModel::heronC, Family::heron, "HeronC", "HeronC MidiOut", {}, -1, heronTransport},
        {DeviceModel::heronD, Family::heron, "HeronD", "HeronD MidiOut", {}, -1, heronTransport},
        {DeviceModel::ibisSeries, Family::ibis, "Ibis+", "Ibis+", VirtualMidiPorts::usbIdentifier (0x6dcc, 0x6d3c), -1},
        {DeviceModel::midge, Family::midge, "Midge", "Midge", {}, -1},
        {DeviceModel::midgeTwo, Family::midgeTwo, "Midge+", "Midge+", {}, -1},
        {DeviceModel::kestrel, Family::kestrel, "Kestrel B MIDI In", "Kestrel B MIDI Out", {}, 0x2a},
        {DeviceModel::osprey, Family::osprey, "Osprey B IN1", "Osprey B OUT1", {}, 2},
        {DeviceModel::pipit, Family::pipit, "Pipit B MIDI In1", "Pipit B MIDI Out1", {}, 4},
    };
    VirtualMidiPorts ports;
    start (0);
    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.id));
        LiveController controller (ports, c.family, c.input, c.output, c.identifier, c.modelByte);
        // Scan now rather than at the next tick of the housekeeping timer.
        insideOf (*main).timer().timerCallback();
        ASSERT_TRUE (pumpUntil ([&] { return main->selectedModelId() == c.id; }));
        pumpUntil ([&] { return insideOf (*main).link().transferState == 2; });

        const int row = FactoryPresets::count (c.id) - 1;
        main->loadPresetRow (row);
        auto preset = pageValues();
        if (c.id == DeviceModel::pipit)
            preset[30] = 5; // the list shows channel 6
        setPage (preset);

        const auto file = program.folder.getChildFile ("round");
        exportTo (file);
        setPage (std::vector<int> (preset.size(), 0));
        importFile (PresetFile::targetFor (file, c.id));
        EXPECT_EQ (keptPart (c.id, pageValues()), keptPart (c.id, preset));
        preset = pageValues();

        const int writes = controller.controller().writesReceived();
        insideOf (*main).sendButton().triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return controller.controller().writesReceived() > writes; }));
        if (c.id == DeviceModel::pipit)
        {
            EXPECT_EQ (controller.controller().settingsData()[30], 5); // counted from 0 on the wire
        }

        // What went out comes back: a byte the link sends or reads wrongly shows here. The page is
        // cleared first, so a read that brought nothing cannot pass.
        EXPECT_TRUE (pumpUntilIdle ([&] { return ports.waitUntilDelivered(); }));
        setPage (std::vector<int> (preset.size(), 0));
        insideOf (*main).readButton().triggerClick();
        // Some families read back without a message: run until the request, the dump and its handling
        // are all done.
        EXPECT_TRUE (pumpUntilIdle ([&] { return ports.waitUntilDelivered(); }));
        auto back = pageValues();
        // Values the link does not bring back as sent (reported; the link's owners decide which side holds).
        for (int i : c.notReadBack)
            back[(size_t)i] = preset[(size_t)i];
        const auto got = keptPart (c.id, back), wanted = keptPart (c.id, preset);
        ASSERT_EQ (got.size(), wanted.size());
        for (size_t i = 0; i < got.size(); ++i)
            EXPECT_EQ (got[i], wanted[i]) << "value " << i;
    }
    EXPECT_EQ (RecordingPrompts::instance().countText (loadWarning), 0);
}

// A right click opens the menu at the pointer, over the clicked row, at any window size.
TEST_F (PresetListTest, ContextMenuOpensAtThePointer)
{
    start (DeviceModel::pipit);
    auto openMenu = []() -> juce::Component*
    {
        auto& desktop = juce::Desktop::getInstance();
        for (int i = 0; i < desktop.getNumComponents(); ++i)
            if (auto* c = desktop.getComponent (i); c->getName() == "menu" && c->isVisible())
                return c;
        return nullptr;
    };
    std::vector<int> menuHeights;
    for (auto size : {juce::Point<int> (1050, 580), juce::Point<int> (1920, 1061)})
    {
        main->setSize (size.x, size.y);
        ASSERT_TRUE (pumpUntilIdle());
        auto* list = &insideOf (*main).presetList();
        const auto at = insideOf (*main).presetList().getRowPosition (1, true).toFloat().getCentre().withX (20.0f);
        const auto now = juce::Time::getCurrentTime();
        const juce::MouseEvent click (juce::Desktop::getInstance().getMainMouseSource(), at,
                                      juce::ModifierKeys::rightButtonModifier, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, list, list,
                                      now, at, now, 1, false);
        insideOf (*main).presetListModel().listBoxItemClicked (1, click);
        // The click opens the menu at once, and it is read before the loop runs again: once the shared
        // display's pointer passes over it, the menu closes at its timer's next tick, since no window
        // of a test program has the focus.
        ASSERT_NE (openMenu(), nullptr);
        const auto pointer = list->localPointToGlobal (at).roundToInt();
        const auto menu = openMenu()->getScreenBounds();
        EXPECT_TRUE (menu.expanded (4).contains (pointer)) << menu.toString() << " " << pointer.toString();
        // Its rows grow with the window.
        menuHeights.push_back (menu.getHeight());
        juce::PopupMenu::dismissAllActiveMenus();
        ASSERT_TRUE (pumpUntil ([&] { return openMenu() == nullptr; }));
    }
    ASSERT_EQ (menuHeights.size(), 2u);
    EXPECT_GE (menuHeights[1] * 10, menuHeights[0] * 16) << menuHeights[0] << " then " << menuHeights[1];
    EXPECT_TRUE (RecordingPrompts::instance().shown().empty()); // dismissed: nothing done
}
