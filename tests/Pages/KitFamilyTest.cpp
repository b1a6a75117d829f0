#include <gtest/gtest.h>

#include "KitTestPage.h"
#include "Curves/CurveApply.h"
#include "Link/DeviceLink.h"
#include "Link/DeviceModel.h"
#include "Link/IncomingMessageParser.h"
#include "Main/PageRegistry.h"

// The test family goes the whole way a shipped one goes: the model table, the page registry, Send and
// Read through the link, and the parser's welcome of its dump.
namespace
{
// The test family's controller seen from its side: it keeps the block it is sent and answers a read
// request with it. It knows the messages on its own.
class KitController
{
public:
    std::array<juce::uint8, KitFamily::blockSize> kept{};
    int writes = 0, ignored = 0;
    std::vector<SysExBytes> replies;

    void receive (const SysExBytes& m)
    {
        const bool ours =
            m.size() >= 6 && m[0] == 0xF0 && m[1] == 0x7D && m[2] == 0x01 && m[3] == 0x01 && m.back() == 0xF7;
        if (ours && m[4] == 0x01 && m.size() == 18)
        {
            std::copy (m.begin() + 5, m.begin() + 17, kept.begin());
            ++writes;
        }
        else if (ours && m[4] == 0x02 && m.size() == 6)
        {
            SysExBytes dump{0xF0, 0x7D, 0x01, 0x01, 0x03};
            dump.insert (dump.end(), kept.begin(), kept.end());
            dump.push_back (0xF7);
            replies.push_back (dump);
        }
        else
        {
            ++ignored;
        }
    }
};

// The link's host over a page context's stores, wired to the controller; the kit page is the shown one.
class KitHost : public LinkHost
{
public:
    KitHost (SimplePageContext& c, KitController& k) : context (c), controller (k) {}

    LinkState state;
    juce::String key;
    EditorPage* page = nullptr;
    juce::StringArray alerts;

    LinkState& linkState() override { return state; }
    // The model the test set in `key` is the user's choice.
    ModelChoice& modelChoice() override
    {
        choice.chooseByUser (DeviceModel::idOfKey (key));
        return choice;
    }
    const ModelChoice& modelChoice() const override { return const_cast<KitHost*> (this)->modelChoice(); }
    juce::String inputPortName() const override { return "Kit B MIDI"; }
    bool isOutputOpen() const override { return true; }
    void sendMessage (const SysExBytes& message) override { controller.receive (message); }
    void showAlert (UserPrompts::Icon, const juce::String& title, const juce::String& message) override
    {
        alerts.add (title + message);
    }
    void postFirmwareTooOldAlert() override {}
    void refreshPageFromData() override
    {
        if (page != nullptr)
            page->refreshPageFromData();
    }
    LinkedPage* pageOf (int modelId) override { return KitFamily::descriptor().serves (modelId) ? page : nullptr; }
    SettingsStores& settingsStores() override { return context.settingsStores(); }
    CurvePoints& velocityCurvePoints() override { return curve; }
    CurvePoints& wrenACurvePoints() override { return curve; }

private:
    SimplePageContext& context;
    KitController& controller;
    CurvePoints curve;
    ModelChoice choice;
};

class KitFamilyTest : public ::testing::Test
{
protected:
    KitFamilyTest()
    {
        host.key = "Kit B";
        context.shown = DeviceModel::idOfKey (host.key);
        const auto* row = PageRegistry::rowOf (DeviceModel::idOfKey (host.key));
        if (row != nullptr)
            page = row->make (context);
        kit = dynamic_cast<KitTestPage*> (page.get());
        host.page = kit;
    }

    juce::Slider& knob (int section, int row) { return *kit->rowSet.section (section).sliders[row]; }

    const bool registered = KitFamily::registerForTests(); // before the stores are made
    SimplePageContext context;
    KitController controller;
    KitHost host{context, controller};
    IncomingMessageParser parser{host};
    std::unique_ptr<EditorPage> page;
    KitTestPage* kit = nullptr;
};
} // namespace

// The registry is made again when a page joins after it was first read, and the shipped models keep
// their pages. Run in a fresh process: in this one the kit may have joined already.
TEST (KitFamilyRegistration, ThePageRegistryTakesAPageThatJoinsAfterItWasRead)
{
    GTEST_FLAG_SET (death_test_style, "threadsafe");
    auto joinAfterReading = []
    {
        std::vector<PageRow::Factory> shipped;
        for (int id = 1; id <= DeviceModel::modelCount; ++id)
            shipped.push_back (PageRegistry::rowOf (id) != nullptr ? PageRegistry::rowOf (id)->make : nullptr);
        const bool absentBefore = PageRegistry::rowOf (KitFamily::kitA) == nullptr;

        KitFamily::registerForTests();
        const auto* kit = PageRegistry::rowOf (KitFamily::kitB);
        bool shippedKept = PageRegistry::rows().size() == Families::pages().size();
        for (int id = 1; id <= DeviceModel::modelCount; ++id)
            shippedKept = shippedKept && shipped[(size_t)id - 1] != nullptr &&
                          PageRegistry::rowOf (id)->make == shipped[(size_t)id - 1];
        std::exit (absentBefore && kit != nullptr && kit->make == KitFamily::pageRow().make && shippedKept ? 0 : 1);
    };
    EXPECT_EXIT (joinAfterReading(), ::testing::ExitedWithCode (0), "");
}

TEST_F (KitFamilyTest, TheModelTableAndThePageRegistryHoldItsRows)
{
    using namespace KitFamily;
    EXPECT_EQ (DeviceModel::idOfKey ("Kit B"), kitB);
    EXPECT_EQ (DeviceModel::keyOf (kitA), "Kit A");
    EXPECT_EQ (DeviceModel::idOfInputPort ("Kit B MIDI"), kitB);
    EXPECT_TRUE (DeviceModel::isKnownOutputPort ("Kit A MIDI"));
    EXPECT_EQ (DeviceModel::presetExtension (kitB), ".KitB");
    EXPECT_EQ (DeviceModel::pictureNameOf (kitB, ""), "device_KitB");
    EXPECT_EQ (DeviceModel::coloursOf (kitA).panel, 0xff102033u);
    EXPECT_EQ (DeviceModel::firmwareQueryOf (kitB, "").pid, "0x7D02");
    // The shipped models keep theirs.
    EXPECT_EQ (DeviceModel::idOfKey ("Midge "), DeviceModel::midge);
    EXPECT_EQ (DeviceModel::knownInputPortNames().size(), 42 + 2);

    EXPECT_NE (kit, nullptr);
    EXPECT_EQ (PageRegistry::rowOf (kitA), PageRegistry::rowOf (kitB));
    EXPECT_EQ (PageRegistry::rowOf (DeviceModel::pipit)->firstModel, DeviceModel::pipit);
}

TEST_F (KitFamilyTest, PageEditsAreSentAndReadBackIntoThePage)
{
    ASSERT_NE (kit, nullptr);
    knob (KitTestPage::main, 0).setValue (100, juce::sendNotificationSync);
    knob (KitTestPage::arpeggio, 0).setValue (270, juce::sendNotificationSync);

    DeviceLink::sendToDevice (host);
    EXPECT_EQ (controller.writes, 1);
    EXPECT_EQ (controller.ignored, 0);
    EXPECT_EQ (controller.kept[0], 100);
    EXPECT_EQ (controller.kept[3], 44); // 270 + 30 in two 7-bit bytes
    EXPECT_EQ (controller.kept[4], 2);

    // The store forgets them; a Read brings them back into the store and onto the page.
    context.settingsStores().of (KitFamily::kitB)->reset();
    kit->refreshPageFromData();
    ASSERT_EQ (knob (KitTestPage::main, 0).getValue(), 0);
    host.state.transferState = 2;

    DeviceLink::requestFromDevice (host);
    ASSERT_EQ (controller.replies.size(), 1u);
    parser.handleBatch (controller.replies);
    EXPECT_EQ (kit->block.bytes[0], 100);
    EXPECT_EQ (knob (KitTestPage::main, 0).getValue(), 100);
    EXPECT_EQ (knob (KitTestPage::arpeggio, 0).getValue(), 270);
    EXPECT_EQ (host.alerts, juce::StringArray (IncomingMessageParser::readText));
}

// The velocity-curve window takes the family's own curve rules and messages.
TEST_F (KitFamilyTest, TheCurveWindowFollowsTheFamilysCurveRules)
{
    auto& stores = context.settingsStores();
    const auto model = CurveChoice::modelOf ("Kit B", "");
    EXPECT_EQ (CurveChoice::modelIdOf (model), KitFamily::kitA);
    EXPECT_EQ (CurveChoice::curveName (model, 1, true), "Even");
    EXPECT_EQ (CurveChoice::curveName (model, 2, true), "Soft");
    EXPECT_FALSE (CurveChoice::hasPreset (model, 4));
    EXPECT_EQ (CurveChoice::colourType (model), "2");
    EXPECT_EQ (CurveChoice::accentColour (model), 0xff102030u);
    EXPECT_TRUE (CurveChoice::usesWrenAGraph (model));
    EXPECT_EQ (CurveApply::readRequest (model, ""), KitFamily::message (0x01, 0x05));

    kit->block.bytes[KitFamily::Descriptor::curveByte] = 8;
    EXPECT_EQ (CurveChoice::presetOfCode (model, CurveChoice::storedCode (model, stores)), 2);
    const CurvePoints curve;
    ASSERT_TRUE (CurveApply::writeToPage (model, 3, stores, curve));
    EXPECT_EQ (kit->block.bytes[KitFamily::Descriptor::curveByte], 7);
    auto sent = KitFamily::message (0x01, 0x04);
    sent.insert (sent.end() - 1, 7);
    EXPECT_EQ (CurveApply::messages (model, 3, "", stores, curve, curve), std::vector<SysExBytes>{sent});
}

TEST_F (KitFamilyTest, OnlyAWholeDumpFromItsOwnModelsPortIsTaken)
{
    KitFamily::Block sent;
    sent.bytes.fill (9);
    const auto whole = KitFamily::message (0x01, 0x03, &sent);
    auto cut = whole;
    cut.erase (cut.end() - 2);
    auto longer = whole;
    longer.insert (longer.end() - 1, 0x09);

    struct Case
    {
        const char* chosen;
        SysExBytes dump;
        bool taken;
    };
    // A Kit B's dump on its own port goes into the Kit B's own store whatever model is chosen, never into
    // the Kit A's while that sibling is chosen.
    const Case cases[] = {
        {"Kit B", whole, true},   {"Kit A", whole, true},  {"Kit B", cut, false},
        {"Kit B", longer, false}, {"Osprey", whole, true}, {"", whole, true},
    };
    auto& stores = context.settingsStores();
    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.chosen) + " " + juce::String ((int)c.dump.size()));
        stores.of (KitFamily::kitA)->reset();
        stores.of (KitFamily::kitB)->reset();
        host.key = c.chosen;
        parser.handleBatch ({c.dump});
        EXPECT_EQ (stores.get<KitFamily::Block> (KitFamily::kitB).bytes[5], c.taken ? 9 : 0);
        EXPECT_EQ (stores.get<KitFamily::Block> (KitFamily::kitA).bytes[5], 0);
    }
}
