#include "AppFixture.h"

#include "../Maintenance/FirmwareSamples.h"
#include "Main/SidePanelMain.h"
#include "Maintenance/Model/FirmwareListQuery.h"
#include "Maintenance/VersionQueryWorker.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "PointerEvents.h"
#include "ReleaseService.h"
#include "public/utils/ServiceRequest.h"
#include "public/utils/TaskRunner.h"

#include <future>

using namespace FirmwareSamples;

namespace
{
// The frame and the settings panel against the release and version services on loopback.
class VersionChecks : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE (http.start());
        MaintenanceServices::configure (http.getBaseUrl(), http.getBaseUrl());
    }

    void TearDown() override
    {
        MaintenanceServices::configure ({}, {});
        AppFixture::TearDown();
        http.stop();
        // Cancelled queries end on their own threads; none outlives its test.
        EXPECT_TRUE (pumpUntil ([] { return VersionQueryWorker::runningCount() == 0; }));
        VersionQueryWorker::setEndingHook (nullptr);
    }

    // A Kestrel firmware of two blocks as the service lists it.
    std::string kestrelDescription (int blocks = 2)
    {
        return description (0x6DCC, 0x6DA8, {0x1230}, {hexOf (imageBytes (blocks, 0))}).toStdString();
    }

    SidePanelMain& openPanel()
    {
        insideOf (*main).menuButton().triggerClick();
        EXPECT_TRUE (pumpUntilIdle());
        return *dynamic_cast<SidePanelMain*> (main->getSidePanel().getContent());
    }

    LocalHttpService http;
    ReleaseService service{http};
    // Another service on this machine that no setting names.
    LocalHttpService elsewhere;
    ReleaseService elsewhereService{elsewhere};
};
} // namespace

TEST_F (VersionChecks, ChoosingAModelFetchesItsVersionsAndFirmwareWithoutHoldingTheMessageThread)
{
    service.setVersionReply ("Kestrel", R"({"firmware":"0.0.5.2","software":"1.0.3.1"})");
    service.addFirmware ("KestrelB", "12", "V0.0.5.2", "kestrel-b", kestrelDescription());
    auto& m = makeMain();
    insideOf (m).devicePidText() = "6daa";

    choose (DeviceModel::kestrel); // the queries run on workers: choosing returns with them still out

    ASSERT_TRUE (pumpUntil (
        [&] { return insideOf (m).firmwareListReady() == 1 && insideOf (m).latestSoftwareVersion().isNotEmpty(); }));
    EXPECT_EQ (insideOf (m).latestFirmwareVersion(), "0.0.5.2");
    EXPECT_EQ (insideOf (m).latestSoftwareVersion(), "1.0.3.1");
    EXPECT_EQ (insideOf (m).firmwareTables().getModelId(), DeviceModel::kestrel);
    EXPECT_EQ (insideOf (m).firmwareTables().image (12, 0), hexOf (imageBytes (2, 0)));

    const auto asked = http.received();
    auto list = std::find_if (asked.begin(), asked.end(), [] (auto& r) { return r.path == "/api/v2/firmwares"; });
    ASSERT_NE (list, asked.end());
    EXPECT_EQ (list->fieldNames(), (std::vector<std::string>{"model", "pid", "vid"}));
    EXPECT_EQ (list->field ("model"), "KestrelB");
    EXPECT_EQ (list->field ("pid"), "0x6DAA");
    EXPECT_EQ (list->field ("vid"), "0x6DCC");

    auto& panel = openPanel();
    EXPECT_TRUE (panel.firmwareUpdateButton.isVisible());
    EXPECT_EQ (panel.latestFirmwareLine.getText(), "Latest Firmware Version: V0.0.5.2");
    EXPECT_EQ (panel.latestSoftwareLine.getText(), "Latest Software Version: V1.0.3.1");
}

TEST_F (VersionChecks, HeldRepliesLeaveTheEditorResponsiveAndALaterChoiceWins)
{
    service.addFirmware ("KestrelA", "3", "V0.0.5.0", "kestrel", kestrelDescription());
    service.addFirmware ("PipitC", "4", "V1.2.0.0", "pipit",
                         description (0x6DCC, 0x6DDF, {0x1}, {hexOf (imageBytes (1, 3))}).toStdString());
    service.holdFirmwareListOf ("KestrelA");
    auto& m = makeMain();

    // The Kestrel's list is held by the service while the frame goes on answering.
    choose (DeviceModel::kestrel);
    ASSERT_TRUE (http.waitForHeldReplies (1));
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_EQ (insideOf (m).firmwareListReady(), 0);
    choose (DeviceModel::pipit);
    ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).firmwareListReady() == 1; }));

    // The Kestrel's answer arrives last: its query was cancelled by the later choice.
    http.releaseHeldReplies();
    ASSERT_TRUE (pumpUntilIdle());
    EXPECT_EQ (http.receivedCount ("/fw/kestrel"), 0);
    EXPECT_EQ (insideOf (m).firmwareTables().getModelId(), DeviceModel::pipit)
        << "the earlier choice's answer counts for nothing";
}

TEST_F (VersionChecks, FirmwareDescriptionsAreTakenOnlyFromConfiguredHostsAndAsListed)
{
    struct Case
    {
        const char* what;
        std::function<void()> list;
        bool ready;
    };
    const Case cases[] = {
        {"as listed", [&] { service.addFirmware ("KestrelA", "3", "V1", "a", kestrelDescription()); }, true},
        {"without size or checksum",
         [&] { service.addFirmware ("KestrelA", "3", "V1", "b", kestrelDescription(), false); }, true},
        {"checksum not the listed one",
         [&]
         {
             service.addFirmwareEntry ("KestrelA", R"({"id": 3, "version": "V1", "firmware": {"url": ")" +
                                                       service.descriptionUrl ("c") + R"(", "sha256": "00112233"}})");
             service.addFirmware ("Other", "3", "V1", "c", kestrelDescription());
         },
         false},
        {"another host",
         [&]
         {
             service.addFirmwareEntry ("KestrelA",
                                       R"({"id": 3, "version": "V1", "firmware": {"url": "http://127.0.0.2:1/fw/d"}})");
         },
         false},
        {"user info before another port",
         [&]
         {
             ASSERT_TRUE (elsewhere.start());
             elsewhereService.addFirmware ("Other", "3", "V1", "u", kestrelDescription());
             const auto url = "http://127.0.0.1:" + std::to_string (http.getPort()) +
                              "@127.0.0.1:" + std::to_string (elsewhere.getPort()) + "/fw/u";
             service.addFirmwareEntry ("KestrelA",
                                       R"({"id": 3, "version": "V1", "firmware": {"url": ")" + url + R"("}})");
         },
         false},
        {"a description that is not UTF-8",
         [&]
         {
             auto text = kestrelDescription();
             text.replace (text.find ("build 7"), 7, "build 7\xff");
             service.addFirmware ("KestrelA", "3", "V1", "f", text);
         },
         false},
        {"an image that is not whole blocks",
         [&]
         {
             service.addFirmware ("KestrelA", "3", "V1", "e",
                                  description (0x6DCC, 0x6DA8, {1}, {hexOf (imageBytes (1, 0)) + "00"}).toStdString());
         },
         false},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        service.clearFirmware();
        c.list();
        auto& m = makeMain();
        choose (DeviceModel::kestrel);
        ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).latestFirmwareKnown() == 1; }));
        EXPECT_EQ (insideOf (m).firmwareListReady(), c.ready ? 1 : 0);
    }
}

TEST_F (VersionChecks, ProgramVersionDecidesTheSoftwareUpdateButton)
{
    struct Case
    {
        const char* reply;
        bool enabled;
        const char* link;
    };
    const Case cases[] = {
        {R"([{"version": "1.0.3.0", "link": "L1"}])", true, "L1"},
        {R"([{"version": "1.0.1.0", "link": "L0"}])", true, "L0"},
        {R"([{"version": "1.0.3.0", "link": "L1"}, {"version": "1.0.2.7", "link": "L2"}])", false, "L2"},
        {R"({"version": "1.0.3.0", "link": "L1"})", false, ""},
        {"[]", false, ""},
    };
    auto& m = makeMain();
    (void)m;
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.reply);
        service.setProgramVersions (c.reply);
        auto& panel = openPanel();
        ASSERT_TRUE (pumpUntil ([&] { return panel.hasTheProgramVersionAnswer(); }));
        EXPECT_EQ (panel.softwareUpdateButton.isEnabled(), c.enabled);
        EXPECT_EQ (panel.getReleaseLink(), c.link);
        main->hideSidePanel();
    }
}

TEST_F (VersionChecks, AVersionReplyThatIsNotJsonOrLongerThanAVersionGivesNoVersion)
{
    struct Case
    {
        const char* what;
        std::string reply;
        std::string firmware;
        std::string software;
    };
    const std::string longest (MaintenanceServices::maxVersionLength, '7');
    const Case cases[] = {
        {"JSON", R"({"firmware":"0.0.5.2","software":"1.0.3.1"})", "0.0.5.2", "1.0.3.1"},
        {"an HTML page", R"(<html><head><link rel="stylesheet" href="a.css"><title x="1" y="2"></head></html>)", "",
         ""},
        {"cut off", R"({"firmware":"0.0.5.2","software":"1.0.3.1")", "", ""},
        {"a firmware version of 7 MB",
         R"({"firmware":")" + std::string (7 * 1024 * 1024, '1') + R"(","software":"1.0.3.1"})", "", "1.0.3.1"},
        {"the longest version and one character more",
         R"({"firmware":")" + longest + R"(","software":")" + longest + R"(8"})", longest, ""},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        service.setVersionReply ("Kestrel", c.reply);
        auto& m = makeMain();
        choose (DeviceModel::kestrel);
        // The versions are handed over before the list, which comes even when empty. Only a hang reaches the
        // bound: a busy machine takes seconds over the 7 MB reply.
        ASSERT_TRUE (
            pumpUntil ([&] { return insideOf (m).firmwareTables().getModelId() == DeviceModel::kestrel; }, 60000));
        EXPECT_EQ (insideOf (m).latestFirmwareVersion(), juce::String (c.firmware));
        EXPECT_EQ (insideOf (m).latestSoftwareVersion(), juce::String (c.software));
        main = nullptr;
    }
}

TEST_F (VersionChecks, AStalledFirmwareServiceHoldsNoQueryOnceTheChoiceChangesOrTheWindowCloses)
{
    // Every Kestrel description stalls half-way.
    const auto text = kestrelDescription();
    for (int i = 1; i <= 3; ++i)
    {
        const auto name = "k" + std::to_string (i);
        service.setFile (name, juce::MemoryBlock (text.data(), text.size()), ReleaseService::Delivery::stalled);
        service.addFirmwareEntry ("KestrelA", R"({"id": )" + std::to_string (i) +
                                                  R"(, "version": "V1", "firmware": {"url": ")" +
                                                  http.getBaseUrl().toStdString() + "/files/" + name + R"("}})");
    }
    service.addFirmware ("PipitC", "4", "V1.2.0.0", "pipit",
                         description (0x6DCC, 0x6DDF, {0x1}, {hexOf (imageBytes (1, 3))}).toStdString());
    auto& m = makeMain();

    choose (DeviceModel::kestrel);
    ASSERT_TRUE (http.waitForHeldReplies (1));
    EXPECT_EQ (VersionQueryWorker::runningCount(), 1);

    // Another choice cancels the stalled query at once; its own completes.
    choose (DeviceModel::pipit);
    ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).firmwareListReady() == 1; }));
    EXPECT_EQ (insideOf (m).firmwareTables().getModelId(), DeviceModel::pipit);

    // Closing the window cancels a stalled query too.
    choose (DeviceModel::kestrel);
    ASSERT_TRUE (http.waitForHeldReplies (2));
    main = nullptr;
    EXPECT_TRUE (pumpUntil ([] { return VersionQueryWorker::runningCount() == 0; }));

    http.releaseHeldReplies();
    EXPECT_EQ (http.receivedCount ("/files/k1"), 2);
    EXPECT_EQ (http.receivedCount ("/files/k2"), 0) << "no cancelled query went on to the next description";
}

TEST_F (VersionChecks, TheFirmwareListQueryEndsByItsTotalDeadlineWhicheverRequestStalls)
{
    // The query's deadline is shortened; a stalled request then ends with the query's time, not with
    // the longer time a request may take on its own, and a half-read list is never used.
    const auto text = kestrelDescription();
    struct Case
    {
        const char* what;
        std::function<void()> stall;
    };
    const Case cases[] = {
        {"the list", [&] { service.holdFirmwareListOf ("KestrelA"); }},
        {"a description after the first",
         [&]
         {
             service.addFirmware ("KestrelA", "3", "V1", "whole", text);
             service.setFile ("k4", juce::MemoryBlock (text.data(), text.size()), ReleaseService::Delivery::stalled);
             service.addFirmwareEntry ("KestrelA", R"({"id": 4, "version": "V1", "firmware": {"url": ")" +
                                                       http.getBaseUrl().toStdString() + R"(/files/k4"}})");
         }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        service.clearFirmware();
        service.holdFirmwareListOf ({});
        c.stall();
        FirmwareListQuery::Control control;
        control.deadline = juce::Time::getMillisecondCounterHiRes() + 1500;
        auto query = std::async (std::launch::async,
                                 [&] { return FirmwareListQuery::fetch (DeviceModel::kestrel, "6da9", control); });

        ASSERT_TRUE (http.waitForHeldReplies (1));
        const bool ended = query.wait_for (std::chrono::seconds (10)) == std::future_status::ready;
        http.releaseHeldReplies();
        EXPECT_TRUE (ended) << "the query ran on past its deadline";
        EXPECT_FALSE (query.get().has_value());
        EXPECT_TRUE (pumpUntil ([&] { return http.heldReplies() == 0; }));
    }
}

TEST_F (VersionChecks, AListLongerThanAnyTheServiceSendsIsRefusedWhole)
{
    struct Case
    {
        int entries;
        bool ready;
    };
    const Case cases[] = {{FirmwareListQuery::maxEntries, true}, {FirmwareListQuery::maxEntries + 1, false}};
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.entries);
        service.clearFirmware();
        for (int i = 1; i <= c.entries; ++i)
            service.addFirmware ("KestrelA", std::to_string (i), "V1", "k" + std::to_string (i), kestrelDescription());
        const int fetchedBefore = http.receivedCount ("/fw/k1");
        auto& m = makeMain();
        choose (DeviceModel::kestrel);

        ASSERT_TRUE (
            pumpUntil ([&] { return insideOf (m).firmwareTables().getModelId() == DeviceModel::kestrel; }, 60000));
        EXPECT_EQ (insideOf (m).firmwareListReady() == 1, c.ready);
        EXPECT_EQ (http.receivedCount ("/fw/k1") - fetchedBefore, c.ready ? 1 : 0);
        main = nullptr;
    }
}

TEST_F (VersionChecks, NoControllerAsksTheProgramVersionUnderTheDefaultNameAndListsNoFirmware)
{
    service.setVersionReply ("Kestrel", R"({"firmware":"0.0.5.2","software":"1.0.3.1"})");
    service.setVersionReply ("WrenB_PRC", R"({"firmware":"0.9.9.9","software":"1.0.2.9"})");
    auto& m = makeMain();
    choose (DeviceModel::kestrel);
    ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).latestSoftwareVersion() == "1.0.3.1"; }));
    ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).latestFirmwareKnown() == 1; }));
    http.takeReceived();

    choose (DeviceModel::notConnected);
    ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).latestSoftwareVersion() == "1.0.2.9"; }))
        << "the Kestrel's version stays: " << insideOf (m).latestSoftwareVersion();
    // The query has sent all it would once its worker ends.
    ASSERT_TRUE (pumpUntil ([] { return VersionQueryWorker::runningCount() == 0; }));
    EXPECT_TRUE (pumpUntilIdle());
    EXPECT_EQ (insideOf (m).latestFirmwareVersion(), "") << "no controller has no latest firmware";
    EXPECT_EQ (http.receivedCount ("/api/v2/firmwares"), 0);
    const auto asked = http.received();
    ASSERT_EQ (asked.size(), 1u);
    EXPECT_EQ (asked[0].field ("name"), "WrenB_PRC");

    auto& panel = openPanel();
    EXPECT_EQ (panel.latestSoftwareLine.getText(), "Latest Software Version: V1.0.2.9");
}

// Leaving a model while its list is out never waits for the query it cancels: that query ends on its
// own thread after the frame has gone on, and what it brings then reaches nothing.
TEST_F (VersionChecks, LeavingAModelDoesNotWaitForItsQueryAndItsLateAnswerReachesNothing)
{
    service.setVersionReply ("Kestrel", R"({"firmware":"0.0.5.2","software":"1.0.3.1"})");
    service.addFirmware ("KestrelA", "3", "V0.0.5.0", "kestrel", kestrelDescription());
    service.addFirmware ("PipitC", "4", "V1.2.0.0", "pipit",
                         description (0x6DCC, 0x6DDF, {0x1}, {hexOf (imageBytes (1, 3))}).toStdString());
    service.holdFirmwareListOf ("KestrelA");
    enum class Leave
    {
        toAnotherModel,
        toNotConnected,
        byClosing
    };
    for (const auto leave : {Leave::toAnotherModel, Leave::toNotConnected, Leave::byClosing})
    {
        SCOPED_TRACE ((int)leave);
        ASSERT_TRUE (pumpUntil ([] { return VersionQueryWorker::runningCount() == 0; }));
        // Each query's thread stays at its end until the test lets it go; a frame that waited for
        // the thread would only go on once this bound has passed.
        juce::WaitableEvent letGo (true);
        std::atomic<int> ended{0};
        VersionQueryWorker::setEndingHook (
            [&]
            {
                letGo.wait (3000);
                ++ended;
            });
        auto& m = makeMain();
        choose (DeviceModel::kestrel);
        ASSERT_TRUE (http.waitForHeldReplies (1));

        if (leave == Leave::byClosing)
            main = nullptr;
        else
            m.chooseModel (leave == Leave::toAnotherModel ? DeviceModel::pipit : DeviceModel::notConnected, true);
        EXPECT_EQ (ended.load(), 0) << "the frame waited for a query's thread";

        letGo.signal();
        http.releaseHeldReplies();
        ASSERT_TRUE (pumpUntil ([] { return VersionQueryWorker::runningCount() == 0; }));
        EXPECT_TRUE (pumpUntilIdle());
        EXPECT_EQ (http.receivedCount ("/fw/kestrel"), 0);
        if (main != nullptr)
        {
            const bool pipit = leave == Leave::toAnotherModel;
            EXPECT_EQ (insideOf (m).firmwareListReady(), pipit ? 1 : 0);
            EXPECT_EQ (insideOf (m).firmwareTables().getModelId(), pipit ? DeviceModel::pipit : 0)
                << "the Kestrel's late list counts for nothing";
        }
        VersionQueryWorker::setEndingHook (nullptr);
        main = nullptr;
    }
}

// The settings panel asks for the program's version while it is shown and has no answer, one request at a
// time. Hidden (by a click on the page, or Escape) it ends the request: with every deadline on a clock that
// stands still, nothing else could. Shown again without the answer it asks anew; with it, no more.
TEST_F (VersionChecks, TheSettingsPanelEndsItsVersionRequestWhenHiddenAndAsksOnceWhenShownAgain)
{
    constexpr int hangGuardMs = 60000;
    const std::string path = "/api/v2/app_version";
    // The transfer's own limits on pauses run on the real clock: they lie far past any wait here.
    struct StillClock
    {
        StillClock()
        {
            ServiceRequest::setClockForTesting (0);
            MaintenanceServices::setTimeoutForTesting (10 * hangGuardMs);
        }
        ~StillClock()
        {
            MaintenanceServices::setTimeoutForTesting (0);
            ServiceRequest::setClockForTesting (std::nullopt);
        }
    } stillClock;
    auto& m = makeShownMain (DeviceModel::notConnected);
    auto& panel = m.getSidePanel();
    // The start's own version query has ended: all that runs from here on is the panel's.
    ASSERT_TRUE (pumpUntil ([] { return VersionQueryWorker::runningCount() == 0; }));
    ASSERT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
    service.holdVersionReplies (true);

    auto asked = [&] (int n) { return pumpUntil ([&] { return http.receivedCount (path) == n; }, hangGuardMs); };
    auto ended = [&] (int n) { return pumpUntil ([&] { return http.closedWhileHeld (path) == n; }, hangGuardMs); };
    // Every request the panel made has ended, and what it handed back has been taken.
    auto settled = [&]
    {
        EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
        EXPECT_TRUE (pumpUntilIdle());
    };

    ASSERT_TRUE (pointerClick (insideOf (m).menuButton()));
    ASSERT_TRUE (asked (1));
    ASSERT_TRUE (pointerClick (insideOf (m).noDeviceLabel()));
    EXPECT_FALSE (panel.isPanelShowing());
    ASSERT_TRUE (ended (1)) << "the request outlived the panel's hiding";
    settled();

    // The same panel shown again.
    panel.showOrHide (true);
    ASSERT_TRUE (asked (2)) << "shown again without the answer, the panel did not ask";
    EXPECT_TRUE (keyPress (m, juce::KeyPress (juce::KeyPress::escapeKey)));
    EXPECT_FALSE (panel.isPanelShowing());
    ASSERT_TRUE (ended (2));
    settled();

    // A panel of its own from the menu button, shown again while its request is out (the panel hears that it
    // shows at the end of each move), answered once.
    auto& animator = juce::Desktop::getInstance().getAnimator();
    ASSERT_TRUE (pointerClick (insideOf (m).menuButton()));
    ASSERT_TRUE (asked (3));
    ASSERT_TRUE (pumpUntil ([&] { return !animator.isAnimating (&panel); }));
    panel.showOrHide (true);
    ASSERT_TRUE (pumpUntil ([&] { return !animator.isAnimating (&panel); }));
    service.holdVersionReplies (false);
    http.releaseHeldReplies();
    auto* content = dynamic_cast<SidePanelMain*> (panel.getContent());
    ASSERT_NE (content, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return content->hasTheProgramVersionAnswer(); }, hangGuardMs));
    for (const bool shown : {false, true})
    {
        panel.showOrHide (shown);
        ASSERT_TRUE (pumpUntil ([&] { return !animator.isAnimating (&panel); }));
    }
    settled();
    EXPECT_EQ (http.receivedCount (path), 3);
    EXPECT_EQ (http.closedWhileHeld (path), 2);
}
