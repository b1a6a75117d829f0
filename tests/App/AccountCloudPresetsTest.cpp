/*
 * Drives the whole main component against an account service running on this machine over HTTP.
 * The tests sign in through the account window, list and load cloud presets, and judge each action
 * by what the service then stores, which requests it received and which prompts appeared.
 * CloudFixture points the account client at the local service before each test and clears that
 * address afterwards. Its helpers build on one another: signingInOnPipit only sends the sign-in,
 * signedInOnPipit also waits for it to settle, and signedInWithCloudPresetLoaded clears failures
 * and loads the first cloud row as well. Failures and held replies are set per path and method on
 * the service, so a test can act while a request is still out.
 */
#include "AppFixture.h"

#include "Account/Model/FactoryPresets.h"
#include "Account/Model/PresetValues.h"
#include "Account/Window2Component.h"
#include "AccountService.h"
#include "Link/DeviceModel.h"

// The cloud presets after the factory ones: list, Save, Save as, Rename, Delete and New against the
// account service on this machine, with the failures that matter.
namespace
{
// The model key and serial that ann's presets are filed under. The first test shows the app
// reports this same serial, and a preset filed under another model stays out of the Pipit list.
const std::string model = "Pipit", serial = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";
// One path serves both the list, as a GET, and every write except Delete, as a POST. Tests that
// need the list and a save to fare differently therefore narrow their failures by method.
const auto listPath = "/api/v2/device/config";
const auto deletePath = "/api/v2/device/config/delete";
constexpr int pipit = DeviceModel::pipit;

class CloudFixture : public AppFixture
{
protected:
    // The service must be listening before its address goes to AccountClient, and ann must exist
    // before any sign-in. factoryText holds the first Pipit factory preset, which variant() edits.
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE (http.start());
        AccountClient::setConfiguredAddressForTesting (juce::URL (http.getBaseUrl()));
        service.addUser ("ann", "ann@example.com", "secret");
        factoryText = FactoryPresets::valueText (pipit, 0).toStdString();
    }

    // Held replies are let go before the app is torn down, so no request the service still holds
    // outlasts the fixture. The address is cleared because setConfiguredAddressForTesting is
    // static and would otherwise carry into the next test.
    void TearDown() override
    {
        http.releaseHeldReplies();
        AppFixture::TearDown();
        AccountClient::setConfiguredAddressForTesting ({});
    }

    // Waits until the app's account client has no request pending, then until the message loop is
    // idle, so callbacks posted by the last replies have run too. A reply the service still holds
    // keeps the first wait going until pumpUntil gives up, and the EXPECT reports that.
    void settle()
    {
        EXPECT_TRUE (pumpUntil ([this] { return insideOf (*main).accountClient().pendingRequests() == 0; }));
        EXPECT_TRUE (pumpUntilIdle());
    }

    // Pipit chosen and "ann" signed in through the window.
    MainComponent& signedInOnPipit()
    {
        auto& m = signingInOnPipit();
        settle();
        // The prompts from the sign-in are cleared next, so each test counts only the prompts its
        // own actions raise.
        EXPECT_EQ (insideOf (m).signedIn(), 1);
        prompts.clear();
        return m;
    }

    // Signed in anew, with the first cloud preset loaded, so that SAVE writes to it.
    MainComponent& signedInWithCloudPresetLoaded()
    {
        // Failures set in an earlier loop pass are cleared first, because the sign-in and its list
        // fetch go to the same service.
        service.clearFailures();
        auto& m = signedInOnPipit();
        // Loading a cloud row is what enables SAVE and points it at that preset, as the listing
        // test checks.
        m.loadPresetRow (firstCloudRow);
        return m;
    }

    // Pipit chosen and the sign-in sent, its replies still to come.
    MainComponent& signingInOnPipit()
    {
        // Returns as soon as the sign-in is sent. Its reply and the list fetch after it are still
        // to come, so a test can hold them or change model in the meantime.
        auto& m = makeMain();
        choose (pipit);
        sendSignIn (m, "ann", "secret");
        return m;
    }

    // The account window opened and a password sign-in sent from it.
    void sendSignIn (MainComponent& m, const juce::String& name, const juce::String& password)
    {
        insideOf (m).accountDialog().open();
        // The window appears through the message loop, so the wait covers both the window existing
        // and its page being shown before its editors are filled in.
        ASSERT_TRUE (pumpUntil (
            [&] {
                return insideOf (m).accountDialog().window() != nullptr &&
                       insideOf (m).accountDialog().window()->pageShown();
            }));
        auto& w = *insideOf (m).accountDialog().window();
        w.userEditor.setText (name);
        w.passwordEditor.setText (password);
        w.signInConfirmButton.triggerClick();
    }

    // A Pipit value text with one value changed.
    std::string variant (int index, int value) const
    {
        // The edited values go back through toText, so variant (3, 2) is the factory preset with
        // value 3 set to 2. It is in the same text form the app produces when it saves a page, so
        // it compares equal to what Save sends.
        std::vector<int> values;
        PresetValues::parseText (factoryText, 50, values);
        values[(size_t)index] = value;
        return PresetValues::toText (pipit, values).toStdString();
    }

    // Row names in list order, with the factory rows first and the cloud presets from
    // firstCloudRow onwards.
    juce::StringArray rowNames (MainComponent& m) const
    {
        juce::StringArray names;
        for (int r = 0; r < insideOf (m).presetListModel().getNumRows(); ++r)
            names.add (m.presetRowName (r));
        return names;
    }

    // "Log out" from the user menu, confirmed.
    void logOut (MainComponent& m)
    {
        // The answer is queued before the menu item is chosen, because the confirmation is
        // answered as it appears. Id 1 on the user menu is Log out. The synchronous notification
        // makes the sign-out visible straight after this line.
        prompts.answerNext (0);
        insideOf (m).userMenu().setSelectedId (1, juce::sendNotificationSync);
        ASSERT_EQ (insideOf (m).signedIn(), 0);
    }

    // What the user can do with the cloud list that sends a request with the session's token.
    struct Action
    {
        const char* what;
        std::function<void (MainComponent&)> act;
        bool onListedPreset = false; // needs the listed preset that a sign-in clears
    };
    // cloudPresetMenuResult takes the menu item (1 Rename, 2 Save as, 3 Delete, 0 dismissed) and
    // the row. Save as is given row 0, a factory row, so it works whatever the cloud list holds.
    std::vector<Action> tokenActions()
    {
        return {
            {"Save", [] (MainComponent& m) { insideOf (m).saveCloudPresetButton().triggerClick(); }, true},
            {"Save as",
             [this] (MainComponent& m)
             {
                 prompts.answerNextText (0, "another");
                 m.cloudPresetMenuResult (2, 0);
             }},
            {"Rename",
             [this] (MainComponent& m)
             {
                 prompts.answerNextText (0, "renamed");
                 m.cloudPresetMenuResult (1, firstCloudRow);
             },
             true},
            {"Delete",
             [this] (MainComponent& m)
             {
                 prompts.answerNext (0);
                 m.cloudPresetMenuResult (3, firstCloudRow);
             },
             true},
            {"New",
             [this] (MainComponent& m)
             {
                 prompts.answerNextText (0, "new one");
                 insideOf (m).newCloudPresetButton().triggerClick();
             }},
        };
    }

    // The names of ann's Pipit presets in the service's own order, which is the order the cloud
    // rows follow.
    std::vector<std::string> keysInService() const
    {
        std::vector<std::string> keys;
        for (auto& p : service.presetsOf ("ann", serial, model))
            keys.push_back (p.key);
        return keys;
    }

    LocalHttpService http;
    AccountService service{http};
    // A single shared instance, so queued answers and recorded prompts carry across helpers. Each
    // test clears it or answers what it queues.
    RecordingPrompts& prompts = RecordingPrompts::instance();
    std::string factoryText;
    // The four Pipit factory rows come first. The listing test shows that with no cloud presets,
    // the list ends at exactly this row.
    static constexpr int firstCloudRow = 4;
};
} // namespace

TEST_F (CloudFixture, TheCloudListFollowsTheFactoryPresetsAndLoads)
{
    // A comma, quotes and text shaped like JSON in these names check that the list reply is read
    // field by field. The Osprey preset must not appear among the Pipit rows.
    service.addPreset ("ann", serial, model, "Live, \"A\"", variant (3, 1));
    service.addPreset ("ann", serial, model, "},{\"id\":99,", variant (3, 2));
    service.addPreset ("ann", serial, "Osprey", "elsewhere", "1 ");
    auto& m = signedInOnPipit();

    auto expected = rowNames (m);
    // The expected list is the current factory rows followed by both cloud names, in the order the
    // service keeps them.
    expected.removeRange (firstCloudRow, expected.size());
    expected.addArray ({"Live, \"A\"", "},{\"id\":99,"});
    EXPECT_EQ (expected[0], FactoryPresets::name (pipit, 0));
    EXPECT_EQ (rowNames (m).joinIntoString ("|"), expected.joinIntoString ("|"));
    EXPECT_EQ (insideOf (m).deviceSerial(), serial.c_str());

    // The second cloud row loads variant (3, 2), counts as saved, and enables SAVE.
    m.loadPresetRow (firstCloudRow + 1);
    EXPECT_EQ (PresetValues::toText (pipit, PresetValues::take (pipit, insideOf (m).stores())), variant (3, 2).c_str());
    EXPECT_TRUE (insideOf (m).saveCloudPresetButton().isEnabled());
    EXPECT_FALSE (m.hasUnsavedChanges());

    // Choosing the model anew fetches again; an error page as list shows its message and no presets.
    service.failWith (listPath, AccountService::Failure::htmlPage);
    chooseAfresh (pipit);
    settle();
    EXPECT_TRUE (prompts.countText ("Please connect the device") > 0);
    // Only the factory rows remain, so no cloud row from the earlier fetch outlives the failed
    // one.
    EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), firstCloudRow);
}

TEST_F (CloudFixture, SaveWritesThePageIntoThePresetOfItsIdAndOnlyASavedPageCountsAsSaved)
{
    const int first = service.addPreset ("ann", serial, model, "one", variant (3, 1));
    const int second = service.addPreset ("ann", serial, model, "two", variant (3, 2));
    auto& m = signedInOnPipit();
    m.loadPresetRow (firstCloudRow + 1);
    auto& blocks = insideOf (m).stores();
    auto values = PresetValues::take (pipit, blocks);
    // Value 3 is set to 3, so the save must turn the second preset into variant (3, 3) and leave
    // the first one alone.
    values[3] = 3;
    ASSERT_TRUE (PresetValues::put (pipit, blocks, values));
    ASSERT_TRUE (m.hasUnsavedChanges());

    // Refused by the service, or no service: not saved, and said so.
    service.replyWith (listPath, "{\"message\":\"Unauthenticated.\"}");
    insideOf (m).saveCloudPresetButton().triggerClick();
    settle();
    EXPECT_EQ (prompts.countText ("Network abnormal, please check your network connection"), 1);
    EXPECT_TRUE (m.hasUnsavedChanges());
    service.clearFailures();
    service.failWith (listPath, AccountService::Failure::slow);
    // The one-second time-out lets the held save fail while settle waits. Its reply is released
    // only afterwards, so this failure comes from the time-out alone.
    insideOf (m).accountClient().setTimeoutForTesting (1000);
    insideOf (m).saveCloudPresetButton().triggerClick();
    settle();
    http.releaseHeldReplies();
    EXPECT_EQ (prompts.countText ("Network abnormal, please check your network connection"), 2);
    EXPECT_TRUE (m.hasUnsavedChanges());
    EXPECT_EQ (prompts.countText ("Saved successfully"), 0);
    service.clearFailures();

    insideOf (m).saveCloudPresetButton().triggerClick();
    settle();
    EXPECT_EQ (prompts.countText ("Saved successfully"), 1);
    EXPECT_FALSE (m.hasUnsavedChanges());
    // A successful save keeps every id and name and changes only the data of the loaded preset.
    const auto kept = service.presetsOf ("ann", serial, model);
    ASSERT_EQ (kept.size(), 2u);
    EXPECT_EQ (kept[0].id, first);
    EXPECT_EQ (kept[0].data, variant (3, 1));
    EXPECT_EQ (kept[1].id, second);
    EXPECT_EQ (kept[1].key, "two");
    EXPECT_EQ (kept[1].data, variant (3, 3));
}

TEST_F (CloudFixture, SaveReachesTheLoadedPresetWhicheverRowItHas)
{
    const std::string texts[] = {variant (3, 1), variant (3, 2), variant (3, 3)};
    // A name past U+FFFF comes as a surrogate pair and goes back as the same character.
    const std::string names[] = {"p0", "\xf0\x9f\x98\x80 live", "p2"};
    for (int i = 0; i < 3; ++i)
        service.addPreset ("ann", serial, model, names[i], texts[i]);
    auto& m = signedInOnPipit();

    // Each pass edits and saves a different row, and earlier rows keep what their own pass saved.
    // For example, after pass 1 preset 0 holds variant (3, 10), preset 1 holds variant (3, 11),
    // and preset 2 still has variant (3, 3).
    for (int loaded = 0; loaded < 3; ++loaded)
    {
        SCOPED_TRACE (loaded);
        m.loadPresetRow (firstCloudRow + loaded);
        auto& blocks = insideOf (m).stores();
        auto values = PresetValues::take (pipit, blocks);
        values[3] = 10 + loaded;
        ASSERT_TRUE (PresetValues::put (pipit, blocks, values));
        insideOf (m).saveCloudPresetButton().triggerClick();
        settle();

        const auto kept = service.presetsOf ("ann", serial, model);
        ASSERT_EQ (kept.size(), 3u);
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (kept[(size_t)i].key, names[i]);
            EXPECT_EQ (kept[(size_t)i].data, i <= loaded ? variant (3, 10 + i) : texts[i]) << "preset " << i;
        }
    }
}

TEST_F (CloudFixture, MenuActionsReachThePresetTheUserChoseByItsId)
{
    service.addPreset ("ann", serial, model, "a,\"b\"", variant (3, 1));
    const int chosen = service.addPreset ("ann", serial, model, "c", variant (3, 2));
    const int last = service.addPreset ("ann", serial, model, "d", variant (3, 3));
    auto& m = signedInOnPipit();

    // Another editor removes the first preset meanwhile: the rows move up on the next reload, the
    // preset chosen on the row shown does not change.
    ASSERT_EQ (m.presetRowName (firstCloudRow + 1), "c");
    // The service drops the first preset behind the app's back, so "c" still shows on row
    // firstCloudRow + 1 and the rename must reach it by its id. The log is cleared so later counts
    // start here.
    service.removePreset ("ann", serial, model, service.presetsOf ("ann", serial, model)[0].id);
    http.takeReceived();
    prompts.answerNextText (0, "c renamed, \"x\"");
    m.cloudPresetMenuResult (1, firstCloudRow + 1);
    settle();
    auto kept = service.presetsOf ("ann", serial, model);
    ASSERT_EQ (kept.size(), 2u);
    EXPECT_EQ (kept[0].id, chosen);
    EXPECT_EQ (kept[0].key, "c renamed, \"x\"");
    EXPECT_EQ (kept[0].data, variant (3, 2));
    EXPECT_EQ (kept[1].key, "d");
    // The reload after the rename moves "c renamed" up to the first cloud row.
    EXPECT_EQ (m.presetRowName (firstCloudRow), "c renamed, \"x\"");

    // Rename to a name already taken (its own included) is refused before anything is sent.
    http.takeReceived();
    prompts.answerNextText (0, "d");
    // After the reload, row firstCloudRow + 1 holds "d", so "d" is its own name and still counts
    // as taken.
    m.cloudPresetMenuResult (1, firstCloudRow + 1);
    settle();
    EXPECT_EQ (prompts.countText ("A preset with the same name already exists, please change the name and try again"),
               1);
    EXPECT_EQ (http.receivedCount ("/api/v2/device/config"), 1); // the reload only
    // This refusal is checked without settling: the message is already shown when the menu result
    // returns.
    prompts.answerNextText (0, juce::String::fromUTF8 ("预设"));
    m.cloudPresetMenuResult (1, firstCloudRow + 1);
    EXPECT_EQ (prompts.countText ("The name contains invalid characters, please change the name and try again"), 1);

    // Delete: the chosen preset by id, after the question.
    prompts.answerNext (0);
    // Row firstCloudRow + 1 holds "d", whose id is last, so only chosen must remain and the list
    // ends one cloud row after the factory rows.
    m.cloudPresetMenuResult (3, firstCloudRow + 1);
    settle();
    kept = service.presetsOf ("ann", serial, model);
    ASSERT_EQ (kept.size(), 1u);
    EXPECT_EQ (kept[0].id, chosen);
    EXPECT_NE (kept[0].id, last);
    EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), firstCloudRow + 1);

    // Save as on a factory row stores the page as it stands under the new name.
    prompts.answerNextText (0, "fresh, one");
    m.cloudPresetMenuResult (2, 0);
    settle();
    kept = service.presetsOf ("ann", serial, model);
    ASSERT_EQ (kept.size(), 2u);
    EXPECT_EQ (kept[1].key, "fresh, one");
    // The stored data is the page's current values in text form, whatever row was loaded before.
    EXPECT_EQ (kept[1].data,
               PresetValues::toText (pipit, PresetValues::take (pipit, insideOf (m).stores())).toStdString());
    EXPECT_EQ (m.presetRowName (firstCloudRow + 1), "fresh, one");

    // Names Save as refuses, each with its message.
    prompts.clear();
    // An empty name, CC(Read only) and a name now taken are answered in turn. Each one draws its
    // own message and none is stored.
    prompts.answerNextText (0, "");
    m.cloudPresetMenuResult (2, 0);
    prompts.answerNextText (0, "CC(Read only)");
    m.cloudPresetMenuResult (2, 0);
    prompts.answerNextText (0, "fresh, one");
    m.cloudPresetMenuResult (2, 0);
    settle();
    EXPECT_EQ (prompts.countText ("Please enter the preset name"), 1);
    EXPECT_EQ (prompts.countText ("The default default name cannot be the same"), 1);
    EXPECT_EQ (prompts.countText ("A preset with the same name already exists, please change the name and try again"),
               1);
    EXPECT_EQ (service.presetsOf ("ann", serial, model).size(), 2u);
}

TEST_F (CloudFixture, AFailedDeleteIsNotTakenForSuccess)
{
    service.addPreset ("ann", serial, model, "keep", variant (3, 1));
    auto& m = signedInOnPipit();
    m.loadPresetRow (firstCloudRow);

    // Each failure is paired with the number of network messages it shows: one for an empty body,
    // and none for an HTML page or a cut-short body. In every case the row stays and no list
    // reload follows.
    const std::pair<AccountService::Failure, int> failures[] = {{AccountService::Failure::emptyBody, 1},
                                                                {AccountService::Failure::htmlPage, 0},
                                                                {AccountService::Failure::truncatedBody, 0}};
    // The log is cleared before and after each pass, so the reload count covers that pass alone.
    http.takeReceived();
    for (auto& [failure, networkMessages] : failures)
    {
        prompts.clear();
        service.failWith (deletePath, failure);
        prompts.answerNext (0);
        m.cloudPresetMenuResult (3, firstCloudRow);
        settle();
        EXPECT_EQ (m.presetRowName (firstCloudRow), "keep");
        EXPECT_EQ (prompts.countText ("Network abnormal, please check your network connection"), networkMessages);
        EXPECT_EQ (http.receivedCount (listPath), 0) << "no reload after a failed delete";
        http.takeReceived();
    }

    // Cancelled: nothing sent.
    service.clearFailures();
    // Answering button 1 cancels the question, so no delete request goes out.
    prompts.answerNext (1);
    m.cloudPresetMenuResult (3, firstCloudRow);
    settle();
    EXPECT_EQ (http.receivedCount (deletePath), 0);
}

TEST_F (CloudFixture, NewChecksTheNameAndStartsFromTheModelsDefaults)
{
    auto& m = signedInOnPipit();
    const struct
    {
        juce::String name;
        const char* message;
    } refused[] = {
        {"", "Please enter the preset name"},
        {"CC(Read only)",
         "A preset with the same name already exists and cannot be overwritten, please change the name and try again"},
        {juce::String::fromUTF8 ("新"), "The name contains invalid characters, please change the name and try again"},
        {"a/b", "The name contains invalid characters, please change the name and try again"}};
    // Each refused name is given to New's prompt in turn, and the service must hold nothing after
    // all four.
    for (auto& r : refused)
    {
        prompts.clear();
        prompts.answerNextText (0, r.name);
        insideOf (m).newCloudPresetButton().triggerClick();
        settle();
        EXPECT_EQ (prompts.countText (r.message), 1) << r.name;
    }
    EXPECT_TRUE (service.presetsOf ("ann", serial, model).empty());

    // This name is accepted, unlike CC(Read only).
    prompts.answerNextText (0, "Factory Preset(Read only)");
    insideOf (m).newCloudPresetButton().triggerClick();
    settle();
    const auto made = service.presetsOf ("ann", serial, model);
    ASSERT_EQ (made.size(), 1u);
    // New stores the model's defaults, fixed here as text, rather than the page shown.
    EXPECT_EQ (made[0].data, "0 7 0 93 0 91 0 71 0 74 0 0 25 0 0 26 0 0 27 0 0 28 0 0 29 0 0 30 0 0 0 0 0 0 0 0 64 0 "
                             "11 0 0 0 0 1 0 0 0 0 0 0");
    EXPECT_EQ (m.presetRowName (firstCloudRow), "Factory Preset(Read only)");

    // Signed out: the warning, the dialog, and nothing sent.
    insideOf (m).accessToken() = {};
    prompts.clear();
    http.takeReceived();
    prompts.answerNextText (0, "later");
    insideOf (m).newCloudPresetButton().triggerClick();
    settle();
    EXPECT_EQ (prompts.countText ("Please log in first"), 1);
    // The New dialog still opens after the warning. Its text is matched as shown, two spaces
    // included.
    EXPECT_EQ (prompts.countText ("New  preset"), 1);
    EXPECT_TRUE (http.received().empty());
}

TEST_F (CloudFixture, TheEditorStaysUsableWhileTheServiceIsSlow)
{
    service.addPreset ("ann", serial, model, "one", variant (3, 1));
    auto& m = signedInOnPipit();
    m.loadPresetRow (firstCloudRow);
    choose (DeviceModel::wrenB); // away and back: the model chosen again changes nothing
    settle();
    service.failWith (listPath, AccountService::Failure::slow);
    choose (pipit); // fetches again; the reply is held
    ASSERT_TRUE (http.waitForHeldReplies (1));

    // The message thread goes on: the list loads a factory row and the page follows.
    m.loadPresetRow (1);
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_EQ (PresetValues::toText (pipit, PresetValues::take (pipit, insideOf (m).stores())).trimEnd(),
               FactoryPresets::valueText (pipit, 1).trimEnd());
    // The held list is still the one pending request, while the page has already taken the factory
    // row.
    EXPECT_EQ (insideOf (m).accountClient().pendingRequests(), 1);

    http.releaseHeldReplies();
    settle();
    // Once the list is released, the cloud row appears after the factory rows.
    EXPECT_EQ (m.presetRowName (firstCloudRow), "one");
}

TEST_F (CloudFixture, TheContextMenuOffersRenameAndDeleteOnCloudRowsOnly)
{
    service.addPreset ("ann", serial, model, "one", variant (3, 1));
    auto& m = signedInOnPipit();
    auto enabledItems = [&m] (int row)
    {
        juce::StringArray names;
        const auto menu = m.presetMenuFor (row);
        for (juce::PopupMenu::MenuItemIterator i (menu); i.next();)
            if (i.getItem().isEnabled)
                names.add (i.getItem().text);
        return names;
    };
    // Factory row 0 enables only Save as, and so does row firstCloudRow + 1, which lies past the
    // single cloud preset. The cloud row enables all three items.
    EXPECT_EQ (enabledItems (0), juce::StringArray ("Save as"));
    EXPECT_EQ (enabledItems (firstCloudRow), juce::StringArray ("Rename", "Save as", "Delete"));
    EXPECT_EQ (enabledItems (firstCloudRow + 1), juce::StringArray ("Save as"));
    // Rename and Delete stay in a factory row's menu but are disabled, giving three items in all.
    EXPECT_EQ (m.presetMenuFor (0).getNumItems(), 3);

    // Dismissed: nothing happens; no model: no menu.
    m.cloudPresetMenuResult (0, firstCloudRow);
    EXPECT_TRUE (prompts.shown().empty());
    choose (DeviceModel::notConnected);
    // With no model chosen the menu is empty.
    EXPECT_EQ (m.presetMenuFor (0).getNumItems(), 0);
}

TEST_F (CloudFixture, PresetsMadeWithNewLoadAndLeaveThePagesOtherBytes)
{
    auto& m = signedInOnPipit();
    struct Case
    {
        int id, values;
    };
    // The Midge and Midge+ presets that New makes hold five values fewer than their pages.
    for (auto c : {Case{DeviceModel::midge, 22}, Case{DeviceModel::midgeTwo, 96}})
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.id));
        choose (c.id);
        settle();
        // The page's value count. The new presets hold c.values of them, five fewer.
        const int n = PresetValues::count (c.id);
        // A page the new preset differs from: the factory preset with its curve code and its last
        // five switches turned over, as the page keeps them.
        m.loadPresetRow (0);
        auto& blocks = insideOf (m).stores();
        auto before = PresetValues::take (c.id, blocks);
        ASSERT_EQ ((int)before.size(), n);
        // A zero becomes 1 and anything else becomes 0, so each of these six values surely
        // changes.
        for (int i : {1, n - 5, n - 4, n - 3, n - 2, n - 1})
            before[(size_t)i] = before[(size_t)i] == 0 ? 1 : 0;
        ASSERT_TRUE (PresetValues::put (c.id, blocks, before));
        m.refreshPageFromData();
        before = PresetValues::take (c.id, insideOf (m).stores());

        prompts.answerNextText (0, "fresh");
        insideOf (m).newCloudPresetButton().triggerClick();
        settle();
        const auto made = service.presetsOf ("ann", serial, DeviceModel::keyOf (c.id).toStdString());
        ASSERT_EQ (made.size(), 1u);
        std::vector<int> madeValues;
        // The stored text must parse within the page's count and give exactly c.values values.
        ASSERT_TRUE (PresetValues::parseText (made[0].data, n, madeValues));
        ASSERT_EQ ((int)madeValues.size(), c.values);

        prompts.clear();
        // A preset made with New is the first cloud row, right after the model's factory rows.
        const int row = FactoryPresets::count (c.id);
        ASSERT_EQ (m.presetRowName (row), "fresh");
        m.loadPresetRow (row);
        EXPECT_TRUE (prompts.shown().empty());
        const auto after = PresetValues::take (c.id, insideOf (m).stores());
        // Values the preset holds come from it, and the rest keep the page's own, toggled switches
        // included. For the Midge, with 22 stored values out of 27, values 22 to 26 keep what the
        // page had.
        for (int i = 0; i < n; ++i)
            EXPECT_EQ (after[(size_t)i], i < c.values ? madeValues[(size_t)i] : before[(size_t)i]) << "value " << i;
        EXPECT_TRUE (insideOf (m).saveCloudPresetButton().isEnabled());
        EXPECT_FALSE (m.hasUnsavedChanges());

        // One value more than the page holds: refused, and the page stays.
        std::string tooLong;
        // n + 1 copies of "2 ", one value past the page.
        for (int i = 0; i <= n; ++i)
            tooLong += "2 ";
        service.addPreset ("ann", serial, DeviceModel::keyOf (c.id).toStdString(), "long", tooLong);
        // The list is fetched again so the long preset appears on the row after "fresh".
        m.fetchDeviceConfig();
        settle();
        prompts.clear();
        m.loadPresetRow (row + 1);
        EXPECT_EQ (prompts.countText ("The preset cannot be loaded, the file may be damaged or incomplete!"), 1);
        EXPECT_EQ (PresetValues::take (c.id, insideOf (m).stores()), after);
    }
}

TEST_F (CloudFixture, AListForAModelNoLongerChosenIsNeitherSentNorShown)
{
    using Method = AccountService::Method;
    service.addPreset ("ann", serial, model, "pipit one", variant (3, 1));
    const int ospreyPreset = service.addPreset ("ann", serial, "Osprey", "last chosen",
                                                FactoryPresets::valueText (DeviceModel::osprey, 0).toStdString());
    const int ospreyRow = FactoryPresets::count (DeviceModel::osprey);
    // The device_name of each list request received since the last take, in the order they came.
    auto listedModels = [this]
    {
        std::vector<std::string> models;
        for (auto& r : http.takeReceived())
            if (r.method == "GET" && r.path == listPath)
                models.push_back (r.field ("device_name"));
        return models;
    };

    // The sign-in's own Pipit list is held while the user chooses Osprey: it lands on no Osprey row,
    // and Osprey's own list is asked for.
    service.failWith (listPath, AccountService::Failure::slow, Method::get);
    auto& m = signingInOnPipit();
    // The list the sign-in asked for is now held, before Osprey is chosen.
    ASSERT_TRUE (pumpUntil ([this] { return http.heldReplies() == 1; }));
    choose (DeviceModel::osprey);
    http.releaseHeldReplies();
    ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).signedIn() == 1; }));
    EXPECT_TRUE (pumpUntil ([this] { return http.heldReplies() == 1; })) << "Osprey's own list asked for";
    // Only Osprey's factory rows show, because the Pipit list released a moment ago lands on none
    // of them.
    EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), ospreyRow); // while Osprey's own list is held
    EXPECT_FALSE (insideOf (m).saveCloudPresetButton().isEnabled());
    service.clearFailures();
    http.releaseHeldReplies();
    settle();
    // Exactly two list requests, the sign-in's for Pipit and the one for Osprey, with neither
    // repeated.
    EXPECT_EQ (listedModels(), (std::vector<std::string>{"Pipit", "Osprey"}));
    EXPECT_EQ (rowNames (m).joinIntoString ("|"), rowNames (m).joinIntoString ("|", 0, ospreyRow) + "|last chosen");
    m.loadPresetRow (ospreyRow);
    // Saving posts the Osprey preset's id under Osprey, so the save goes to the list that is
    // actually shown.
    insideOf (m).saveCloudPresetButton().triggerClick();
    settle();
    const auto saved = http.takeReceived();
    ASSERT_FALSE (saved.empty());
    EXPECT_EQ (saved[0].method, "POST");
    EXPECT_EQ (saved[0].field ("id"), std::to_string (ospreyPreset));
    EXPECT_EQ (saved[0].field ("device_name"), "Osprey");

    // Signed in, the Pipit list is held by a slow service while the user goes through four more models.
    service.failWith (listPath, AccountService::Failure::slow, Method::get);
    http.takeReceived();
    choose (pipit);
    ASSERT_TRUE (http.waitForHeldReplies (1));
    // Four quick model changes while the Pipit list is held leave two requests pending: the held
    // one and a single list for Osprey, the last model chosen.
    for (int id : {DeviceModel::midge, DeviceModel::wrenB, DeviceModel::kestrel, DeviceModel::osprey})
        choose (id);
    EXPECT_EQ (insideOf (m).accountClient().pendingRequests(), 2);

    service.clearFailures();
    http.releaseHeldReplies();
    settle();
    EXPECT_EQ (listedModels(), (std::vector<std::string>{"Pipit", "Osprey"}));
    EXPECT_EQ (m.presetRowName (ospreyRow), "last chosen");
}

TEST_F (CloudFixture, ASessionRefusedOnAnyRequestEndsQuietly)
{
    service.addPreset ("ann", serial, model, "one", variant (3, 1));
    using Method = AccountService::Method;
    using Failure = AccountService::Failure;
    struct Case
    {
        const char* what;
        const char* path;
        Method method;
        std::function<void (MainComponent&)> act;
        Failure body = Failure::none; // what becomes of the refusal's body
    };
    const auto save = [] (MainComponent& m)
    {
        m.loadPresetRow (firstCloudRow);
        insideOf (m).saveCloudPresetButton().triggerClick();
    };
    const Case cases[] = {
        {"Save", listPath, Method::post, save},
        // The status says it all, however its body fares.
        {"Save, the refusal cut short", listPath, Method::post, save, Failure::droppedConnection},
        {"Save, the refusal too long", listPath, Method::post, save, Failure::oversized},
        {"Save, the refusal still arriving at the deadline", listPath, Method::post, save, Failure::stalled},
        {"Save as", listPath, Method::post,
         [this] (MainComponent& m)
         {
             prompts.answerNextText (0, "another");
             m.cloudPresetMenuResult (2, 0);
         }},
        {"Rename", listPath, Method::post,
         [this] (MainComponent& m)
         {
             prompts.answerNextText (0, "renamed");
             m.cloudPresetMenuResult (1, firstCloudRow);
         }},
        {"Delete", deletePath, Method::get,
         [this] (MainComponent& m)
         {
             prompts.answerNext (0);
             m.cloudPresetMenuResult (3, firstCloudRow);
         }},
        {"New", listPath, Method::post,
         [this] (MainComponent& m)
         {
             prompts.answerNextText (0, "new one");
             insideOf (m).newCloudPresetButton().triggerClick();
         }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        service.clearFailures();
        auto& m = signedInOnPipit();
        ASSERT_EQ (m.presetRowName (firstCloudRow), "one");
        // A stalled body needs a short time-out so that the request ends within settle.
        if (c.body == Failure::stalled)
            insideOf (m).accountClient().setTimeoutForTesting (1000);
        service.failWith (c.path, c.body, c.method, true);
        // The log is cleared so the last request received is the action's own refusal.
        http.takeReceived();
        c.act (m);
        settle();
        // Replies are released only after settle, so the quiet ending cannot depend on a held body
        // arriving.
        http.releaseHeldReplies();

        // The refusal came on the request itself, and nothing went out after it.
        const auto seen = http.received();
        ASSERT_FALSE (seen.empty());
        EXPECT_EQ (seen.back().method, c.method == Method::post ? "POST" : "GET");
        EXPECT_EQ (seen.back().path, c.path);

        // Every prompt shown must offer more than one button, so a plain one-button message fails
        // the test.
        for (auto& p : prompts.shown())
            EXPECT_GT (p.buttons.size(), 1) << "a message: " << p.message;
        EXPECT_EQ (insideOf (m).signedIn(), 0);
        EXPECT_TRUE (insideOf (m).accessToken().isEmpty());
        EXPECT_FALSE (m.hasStoredLogin());
        // Nothing of the session stays in the settings file.
        EXPECT_TRUE (insideOf (m).settingsFile()->getAllProperties().getAllKeys().isEmpty());
        EXPECT_TRUE (insideOf (m).userCenterButton().isVisible());
        EXPECT_FALSE (insideOf (m).userMenu().isVisible());
        EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), firstCloudRow);
        // The refused action changed nothing the service holds.
        ASSERT_EQ (keysInService(), std::vector<std::string>{"one"});
    }
}

TEST_F (CloudFixture, AfterLogOutNothingTheEndedSessionAskedForGoesOut)
{
    service.addPreset ("ann", serial, model, "one", variant (3, 1));
    auto actions = tokenActions();
    // A token refresh carries the token as its bearer, in a header line, where the others have a field.
    actions.push_back ({"Token refresh", [] (MainComponent& m) { m.refreshAccessToken(); }});
    for (auto& a : actions)
    {
        SCOPED_TRACE (a.what);
        auto& m = signedInWithCloudPresetLoaded();
        const auto token = insideOf (m).accessToken().toStdString();

        // A save under way holds the queue while the user acts, and then logs out.
        service.failWith (listPath, AccountService::Failure::slow, AccountService::Method::post);
        insideOf (m).saveCloudPresetButton().triggerClick();
        ASSERT_TRUE (pumpUntil ([this] { return http.heldReplies() == 1; }));
        http.takeReceived();
        // The queue length with only the held save, so the action's own request is seen waiting
        // behind it.
        const int queued = insideOf (m).accountClient().pendingRequests();
        a.act (m);
        ASSERT_TRUE (pumpUntilIdle());
        ASSERT_GT (insideOf (m).accountClient().pendingRequests(), queued) << "nothing was asked for";
        // Log out comes while the save is still held and the action's request still waits in the
        // queue.
        logOut (m);

        service.clearFailures();
        http.releaseHeldReplies();
        settle();
        // The log was cleared once the held save had arrived, so anything in it now went out after
        // Log out.
        for (auto& r : http.received())
            ADD_FAILURE() << "sent after Log out: " << r.method << " " << r.path << " token " << r.field ("token")
                          << " " << r.header ("Authorization");
        // A refresh that reached the service would have swapped the token for a new one.
        EXPECT_TRUE (service.isTokenLive (token));
        // The queue empties without sending what it held.
        EXPECT_EQ (insideOf (m).accountClient().pendingRequests(), 0);
        EXPECT_EQ (keysInService(), std::vector<std::string>{"one"});
    }
}

TEST_F (CloudFixture, ALateRefusalForAnEarlierSessionLeavesTheSessionSignedInSince)
{
    service.addUser ("bob", "bob@example.com", "pw");
    service.addPreset ("ann", serial, model, "one", variant (3, 1));
    for (auto& a : tokenActions())
    {
        if (a.onListedPreset)
            continue;
        SCOPED_TRACE (a.what);
        auto& m = signedInWithCloudPresetLoaded();
        const auto annToken = insideOf (m).accessToken().toStdString();

        // ann's session asks for something, which the service holds, and refuses by the time it answers.
        service.failWith (listPath, AccountService::Failure::slow, AccountService::Method::post);
        http.takeReceived();
        a.act (m);
        ASSERT_TRUE (pumpUntil ([this] { return http.heldReplies() == 1; }));

        // Meanwhile bob signs in through the window (still open from before ann's stored session came back).
        sendSignIn (m, "bob", "pw");
        ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).signedIn() == 1 && insideOf (m).userName() == "bob"; }));
        // ann's token is revoked only after bob is signed in, so the held answer refuses a session
        // that has already ended.
        service.revokeToken (annToken);
        service.clearFailures();
        http.releaseHeldReplies();
        settle();

        const auto seen = http.received();
        ASSERT_FALSE (seen.empty());
        // The first request received is ann's held one, which carries her token.
        EXPECT_EQ (seen[0].field ("token"), annToken);
        EXPECT_EQ (insideOf (m).signedIn(), 1);
        EXPECT_NE (insideOf (m).accessToken().toStdString(), annToken);
        EXPECT_TRUE (service.isTokenLive (insideOf (m).accessToken().toStdString()));
        EXPECT_EQ (insideOf (m).userMenu().getText(), "bob");
        EXPECT_TRUE (insideOf (m).userMenu().isVisible());
        // The settings keep bob's session, with the refusal for ann having changed nothing.
        EXPECT_EQ (insideOf (m).settingsFile()->getValue ("user"), "bob");
        EXPECT_EQ (insideOf (m).settingsFile()->getValue ("token"), insideOf (m).accessToken());
    }
}

// A Rename or Delete question still open when another account signs in reaches nothing once answered: the
// preset it names is a row of the ended session's list.
TEST_F (CloudFixture, ARenameOrDeleteAnsweredAfterAnotherSignInReachesNothing)
{
    service.addUser ("bob", "bob@example.com", "pw");
    service.addPreset ("ann", serial, model, "one", variant (3, 1));
    struct Case
    {
        const char* what;
        int item;
    };
    for (auto c : {Case{"Rename", 1}, Case{"Delete", 3}})
    {
        SCOPED_TRACE (c.what);
        auto& m = signedInOnPipit();
        // The Rename or Delete question stays open while bob signs in.
        prompts.keepNextQuestionOpen();
        m.cloudPresetMenuResult (c.item, firstCloudRow);
        sendSignIn (m, "bob", "pw");
        settle();
        ASSERT_EQ (insideOf (m).userName(), "bob");
        http.takeReceived();

        // It is answered with button 0 and a name, and the assertion fails if no question was
        // still open.
        ASSERT_TRUE (prompts.answerOpenQuestion (0, "renamed"));
        settle();
        for (auto& r : http.received())
            ADD_FAILURE() << "sent: " << r.method << " " << r.path << " id " << r.field ("id");
        EXPECT_EQ (keysInService(), std::vector<std::string>{"one"});
    }
}
