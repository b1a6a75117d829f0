#include "ChosenModelFixture.h"

#include "EmulatedHidBus.h"
#include "WithAccountService.h"

#include "Curves/CurveChoice.h"
#include "Pages/Osprey/Osprey_MainControl.h"
#include "Pages/Pipit/Pipit_MainControl.h"
#include "Pictures/KestrelPictures.h"
#include "Pictures/PictureLibrary.h"
#include "Pictures/PipitPictures.h"
#include "Main/PresetFileChooser.h"
#include "VelocityCurve/Window3Component.h"

#include <map>

namespace
{
using Bytes = EmulatedController::Bytes;
using Family = EmulatedController::Family;

const Bytes identityRequest{0xf0, 0x7e, 0x7f, 0x06, 0x01, 0xf7};
const Bytes ibisQuery{0xf0, 0x00, 0x01, 0x71, 0x7f, 0xf7};
const juce::String sentText = "Data has been sent to device successfully";

// Import's file chooser, closed without a file.
class CancelledChooser final : public PresetFileChooser
{
public:
    void choose (const Request&, std::function<void (const juce::Array<juce::File>&)> onChosen) override
    {
        ++asked;
        onChosen ({});
    }
    int asked = 0;
};

// Another model of another family, for the user to go to.
int elsewhere (int id)
{
    return id == DeviceModel::wrenB ? DeviceModel::wrenA : DeviceModel::wrenB;
}

// The next of the four Herons, which the same page serves.
int siblingOf (int heron)
{
    return heron == DeviceModel::heronD ? DeviceModel::heronA : heron + 1;
}

// Six curve points as a controller sends them, 7-bit pairs low part first.
Bytes pointBytes (std::initializer_list<int> values)
{
    Bytes out;
    for (auto v : values)
    {
        out.push_back ((juce::uint8) (v & 0x7f));
        out.push_back ((juce::uint8) (v >> 7));
    }
    return out;
}

bool insideTheGraph (const CurvePoints& c)
{
    for (size_t i = 0; i < c.values.size(); ++i)
        if (c.values[i] < 0 || c.values[i] > (i % 2 == 0 ? 512 : 254))
            return false;
    return true;
}

class ChosenModel : public WithAccountService<ChosenModelFixture>,
                    public ::testing::WithParamInterface<ChosenModelFixture::Model>
{
protected:
    void unplugControllers() override { live = nullptr; }

    juce::File language (bool chinese)
    {
        return program.folder.getChildFile (chinese ? "translate.zelt" : "translate_ES.zelt");
    }

    bool hasCurveWindow() const { return model.id != DeviceModel::ibisSeries; }

    Window3Component& openCurveWindow()
    {
        insideOf (*main).velocityCurveButton().triggerClick();
        settle();
        EXPECT_NE (insideOf (*main).velocityCurveDialog().window(), nullptr);
        return *insideOf (*main).velocityCurveDialog().window();
    }

    // The model the user works on while an answer is on its way: a Heron's sibling, which the same page
    // serves, or a model of another family.
    int awayModel() const { return DeviceModel::isHeron (model.id) ? siblingOf (model.id) : elsewhere (model.id); }
    // The family a Heron's user passes through while the answer comes.
    static constexpr int thirdFamily = DeviceModel::wrenB;

    std::vector<Bytes> lateAnswers;

    // A model that reads an identity answer in the other form than the connected one (the Pipit finds the
    // version right after 00 02, most models four bytes later), for the user to go to.
    int otherFormModel() const
    {
        return model.id == DeviceModel::pipit || model.id == DeviceModel::osprey ? elsewhere (model.id)
                                                                                 : DeviceModel::pipit;
    }

    // The user asks the connected controller something, then goes away (to `to`, or the away model) before
    // the answer comes.
    void askThenGoAway (const std::function<void()>& ask, int to = 0)
    {
        live->setMuted (true);
        const auto heardBefore = live->received().size();
        ask();
        settle();
        lateAnswers.clear();
        const auto heard = live->received();
        for (auto i = heardBefore; i < heard.size(); ++i)
            for (auto& reply : answersTo (heard[i]))
                lateAnswers.push_back (reply);
        live->setMuted (false);
        ASSERT_FALSE (lateAnswers.empty()) << "nothing was asked";
        goAway (to);
    }

    // The user goes to the away model and works there, unsent. A Heron's user then passes through a third
    // family and comes back, so that the page taken is made anew over its store, as it is after the answer.
    void goAway (int to = 0)
    {
        awayChosen = to != 0 ? to : awayModel();
        choose (awayChosen);
        settle();
        ASSERT_NO_FATAL_FAILURE (workOnPage());
        if (DeviceModel::isHeron (model.id))
        {
            choose (thirdFamily);
            choose (awayChosen);
            settle();
        }
    }
    int awayChosen = 0;

    // The answers come while the away model is chosen; a Heron's come again while the third family is.
    void lateAnswersArrive()
    {
        for (auto& answer : lateAnswers)
            controllerSends (answer);
        if (DeviceModel::isHeron (model.id))
        {
            choose (thirdFamily);
            for (auto& answer : lateAnswers)
                controllerSends (answer);
            choose (awayChosen);
            settle();
        }
    }

    void backToTheConnectedModel()
    {
        choose (model.id);
        settle();
    }

    int sentAlerts() const { return RecordingPrompts::instance().countText (sentText); }

    // A write the user makes with the connected model chosen: its controller's acknowledgement is announced,
    // once.
    void announcedOnce (const std::function<void()>& write)
    {
        ASSERT_EQ (main->selectedModelId(), model.id);
        const int before = sentAlerts();
        write();
        settle();
        EXPECT_EQ (sentAlerts(), before + 1)
            << "the acknowledged write with " << DeviceModel::keyOf (model.id) << " chosen";
    }

    // Back on the connected model, its store holds what its controller's answers brought: a Read now changes
    // nothing that Send carries.
    void backAndReadAgain()
    {
        backToTheConnectedModel();
        const auto kept = userState();
        insideOf (*main).readButton().triggerClick();
        settle();
        auto read = userState();
        read.page = kept.page;
        EXPECT_TRUE (read == kept) << firstDifference (kept, read);
    }
};

std::string nameOf (const ::testing::TestParamInfo<ChosenModelFixture::Model>& info)
{
    return DeviceModel::keyOf (info.param.id)
        .replace ("+", "Plus")
        .retainCharacters ("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")
        .toStdString();
}
} // namespace

// Every event the program meets while a controller is connected, on each model: none of them changes
// the chosen model, what Send would carry, what the page shows or the page's view.
TEST_P (ChosenModel, NoEventChangesWhatTheUserChoseOrEdited)
{
    struct Event
    {
        const char* name;
        std::function<void()> run;
        bool applies = true;
        // The window reads the controller's curve onto the graph as it opens: only the graph may change.
        bool readsCurve = false;
        // The user's steps before the state is taken, and after it is compared.
        std::function<void()> before = [] {}, after = [] {};
    };

    ASSERT_NO_FATAL_FAILURE (connectModel (GetParam()));
    ASSERT_NO_FATAL_FAILURE (workOnPage());
    const Family otherFamily = model.family == Family::pipit ? Family::osprey : Family::pipit;
    // The controller keeps a curve whose point bytes reach far past the graph.
    Bytes offTheGraph;
    for (int i = 0; i < 24; ++i)
        offTheGraph.push_back ((juce::uint8) ((i * 13 + 5) % 120));
    live->controller().setCurvePoints (offTheGraph);
    // A curve inside the graph that no other step puts there, for a late answer to show itself.
    const auto lateCurve = pointBytes ({0, 100, 100, 110, 200, 120, 300, 130, 400, 140, 512, 150});
    const auto goAwayAfter = [&] (std::function<void()> ask, int to = 0)
    { return [&, ask, to] { askThenGoAway (ask, to); }; };
    const auto applyHeldCurve = [&]
    {
        auto& w = openCurveWindow();
        const auto curveModel = CurveChoice::modelOf (main->getModelKey(), insideOf (*main).devicePidText());
        const int preset =
            CurveChoice::presetOfCode (curveModel, CurveChoice::storedCode (curveModel, insideOf (*main).stores()));
        if (preset >= 1)
            w.presetButton (preset).triggerClick();
        settle();
        w.applyButton.triggerClick();
        settle();
        insideOf (*main).velocityCurveDialog().close();
    };

    const auto sendPage = [&] { insideOf (*main).sendButton().triggerClick(); };

    const Event events[] = {
        {"another family's dump on this port",
         [&] { controllerSends (EmulatedController (otherFamily).settingsDump()); }},
        {"the identity and model-code replies again",
         [&]
         {
             for (auto& reply : answersTo (identityRequest))
                 controllerSends (reply);
             for (auto& reply : answersTo (ibisQuery))
                 controllerSends (reply);
         }},
        {"a port rescan",
         [&]
         {
             auto foreign = std::make_unique<LiveController> (ports, Family::wrenB, "Some Synth", "Some Synth");
             tick();
             foreign = nullptr;
             tick();
         }},
        {"a drop-out within the grace",
         [&]
         {
             live->unplug();
             tick();
             live->plugAgain();
             ASSERT_TRUE (tickToConnect());
         }},
        {"a boot-mode scan",
         [&]
         {
             EmulatedHidBus bus;
             bus.plug ({"/n/boot", 0x6dcc, 0x6d67, "", 0, "KORVALIS", "bootloader"});
             main->scanHidDevices();
             settle();
         }},
        {"the same model chosen again",
         [&]
         {
             main->chooseModel (model.id);
             insideOf (*main).deviceSelector().setSelectedId (model.id, juce::sendNotificationAsync);
             settle();
         }},
        {"a language switch and back",
         [&]
         {
             main->setLanguageFile (language (true));
             settle();
             main->setLanguageFile (language (false));
         }},
        {"a resize and back",
         [&]
         {
             main->setSize (1500, 829);
             settle();
             main->setSize (1050, 580);
         }},
        {"the velocity window opened and closed",
         [&]
         {
             openCurveWindow();
             insideOf (*main).velocityCurveDialog().close();
         },
         hasCurveWindow(), true},
        {"Apply of the curve the page holds", [&] { announcedOnce (applyHeldCurve); }, hasCurveWindow(), true},
        {"the settings panel opened and closed",
         [&]
         {
             insideOf (*main).menuButton().triggerClick();
             settle();
             main->hideSidePanel();
         }},
        {"a sign-in with its list",
         [&]
         {
             main->completeSignIn ("ann", service.issueToken ("ann"), [] (bool) {});
             ASSERT_TRUE (pumpUntil ([this] { return insideOf (*main).accountClient().pendingRequests() == 0; }));
         }},
        {"Import cancelled",
         [&]
         {
             auto chooser = std::make_unique<CancelledChooser>();
             auto* asked = chooser.get();
             insideOf (*main).presetFileChooser() = std::move (chooser);
             insideOf (*main).importButton().triggerClick();
             settle();
             EXPECT_EQ (asked->asked, 1);
         }},
        // Answers to what the user did before choosing another model. An acknowledgement speaks only for the
        // model chosen on its port, and an identity answer is read as the controller that sent it answers.
        // Back on the connected model, the same write is announced.
        {"Send acknowledged, with another model chosen", [&] { lateAnswersArrive(); }, true, false,
         goAwayAfter (sendPage),
         [&]
         {
             backAndReadAgain();
             announcedOnce (sendPage);
         }},
        {"Apply's curve write acknowledged, with another model chosen", [&] { lateAnswersArrive(); }, hasCurveWindow(),
         false, goAwayAfter (applyHeldCurve),
         [&]
         {
             backToTheConnectedModel();
             announcedOnce (applyHeldCurve);
         }},
        {"the handshake on reconnection answered, with another model chosen", [&] { lateAnswersArrive(); }, true, false,
         goAwayAfter (
             [&]
             {
                 live->unplug();
                 tick();
                 live->plugAgain();
                 ASSERT_TRUE (tickToConnect());
             },
             otherFormModel()),
         [&] { backAndReadAgain(); }},
        {"the asks made when the model is chosen answered, with another model chosen", [&] { lateAnswersArrive(); },
         DeviceModel::asksIdentityOnSelection (GetParam().id) || DeviceModel::readsOnSelection (GetParam().id), false,
         goAwayAfter ([&] { chooseAfresh (model.id); }, otherFormModel()), [&] { backAndReadAgain(); }},
        {"a late identity answer and the dump after it, with another model chosen", [&] { lateAnswersArrive(); }, true,
         false,
         [&]
         {
             lateAnswers = answersTo (identityRequest);
             lateAnswers.push_back (live->controller().settingsDump());
             goAway (otherFormModel());
         },
         [&] { backAndReadAgain(); }},
        // The rows below leave the connected model's store as its controller's answers filled it.
        {"a late answer to the curve read, with another model chosen", [&] { lateAnswersArrive(); }, hasCurveWindow(),
         false,
         goAwayAfter (
             [&]
             {
                 live->controller().setCurvePoints (lateCurve);
                 openCurveWindow();
                 insideOf (*main).velocityCurveDialog().close();
             }),
         [&] { backToTheConnectedModel(); }},
        {"the port's own dump, with another model chosen",
         [&]
         {
             lateAnswers = {live->controller().settingsDump()};
             lateAnswersArrive();
         },
         true, false, [&] { goAway(); }, [&] { backToTheConnectedModel(); }},
        {"a late answer to a Read, with another model chosen", [&] { lateAnswersArrive(); }, true, false,
         goAwayAfter ([&] { insideOf (*main).readButton().triggerClick(); }), [&] { backToTheConnectedModel(); }},
    };

    for (auto& e : events)
    {
        if (!e.applies)
            continue;
        SCOPED_TRACE (e.name);
        ASSERT_NO_FATAL_FAILURE (e.before());
        const auto before = userState();
        RecordingPrompts::instance().clear();
        ASSERT_NO_FATAL_FAILURE (e.run());
        auto after = userState();
        // What was sent before the user went to another model is not announced for the model chosen now.
        if (before.chosen != model.id)
        {
            EXPECT_EQ (sentAlerts(), 0);
        }
        if (e.readsCurve)
            after.curves = before.curves;
        EXPECT_TRUE (after == before) << firstDifference (before, after);
        // Whatever a reply brought, the graphs keep their points on the graph.
        EXPECT_TRUE (insideTheGraph (insideOf (*main).velocityCurve()));
        EXPECT_TRUE (insideTheGraph (insideOf (*main).wrenACurve()));
        ASSERT_NO_FATAL_FAILURE (e.after());
        RecordingPrompts::instance().clear();
    }

    // What Send would carry is what it carries.
    const auto expected = sendBytes();
    const auto sentBefore = ports.sentTrace().size();
    insideOf (*main).sendButton().triggerClick();
    settle();
    std::vector<SysExBytes> carried;
    const auto trace = ports.sentTrace();
    for (size_t i = sentBefore; i < trace.size() && carried.size() < expected.size(); ++i)
        carried.push_back (trace[i].bytes);
    EXPECT_EQ (carried, expected);
}

// A Read's answer that comes after the user went to another model and edited it (a Heron's user to a
// sibling, and through a third family while the answer comes): what the user has there stays (the chosen
// model, what Send would carry, what the page shows and its view), the answer is kept for its own model,
// and that page shows it when the user comes back.
TEST_P (ChosenModel, ALateAnswerToAReadIsKeptForItsPage)
{
    ASSERT_NO_FATAL_FAILURE (connectModel (GetParam()));
    ASSERT_NO_FATAL_FAILURE (workOnPage());
    ASSERT_NO_FATAL_FAILURE (askThenGoAway ([&] { insideOf (*main).readButton().triggerClick(); }));
    const auto away = userState();
    ASSERT_EQ (away.chosen, awayModel());

    lateAnswersArrive();
    const auto afterAnswer = userState();
    EXPECT_TRUE (afterAnswer == away) << firstDifference (away, afterAnswer);

    backToTheConnectedModel();
    const auto back = userState();
    EXPECT_EQ (back.chosen, model.id);
    // The page already shows what the late answer brought: reading it again shows the same.
    insideOf (*main).readButton().triggerClick();
    settle();
    const auto readAgain = userState();
    EXPECT_TRUE (readAgain.send == back.send) << "the late answer was not kept";
    EXPECT_TRUE (readAgain.page == back.page) << firstDifference (back, readAgain);
}

INSTANTIATE_TEST_SUITE_P (EveryModel, ChosenModel, ::testing::ValuesIn (ChosenModelFixture::models()), nameOf);

// One page serves the Heron A to D: with a sibling chosen and edited, the connected Heron's own dump is
// not taken onto the page.
TEST_F (ChosenModelFixture, ADumpFromASiblingsPortStaysOffTheChosenPage)
{
    for (int id = DeviceModel::heronA; id <= DeviceModel::heronD; ++id)
    {
        SCOPED_TRACE (DeviceModel::keyOf (id));
        ASSERT_NO_FATAL_FAILURE (connectModel ({id, EmulatedController::Family::heron}));
        const int sibling = id == DeviceModel::heronD ? DeviceModel::heronA : id + 1;
        choose (sibling);
        settle();
        ASSERT_NO_FATAL_FAILURE (workOnPage());
        const auto before = userState();
        controllerSends (live->controller().settingsDump());
        const auto after = userState();
        EXPECT_TRUE (after == before) << firstDifference (before, after);
        disconnect();
    }
}

// A Kestrel connects and the user chooses the Pipit before the Kestrel answers. Its identity answer carries
// the version four bytes after the Pipit's place: read as the Kestrel's, the firmware is new enough for the
// keyboard option bits, so its dump keeps them (6) and Send on the Kestrel gives them back.
TEST_F (ChosenModelFixture, AnIdentityAnswerIsReadAsTheControllerOnItsPortAnswers)
{
    model = {DeviceModel::kestrel, EmulatedController::Family::kestrel};
    makeLiveMain();
    const auto input = DeviceModel::firstPortOf (model.id, true);
    live = std::make_unique<LiveController> (ports, model.family, input, DeviceModel::firstPortOf (model.id, false),
                                             juce::String(), modelByteOf (model, input));
    live->controller().setFirmwareVersion ({0, 0, 5, 0});
    live->controller().settingsData()[KestrelSettings::keyboardOptionsByte] = 6;
    live->setMuted (true);
    ASSERT_TRUE (tickToConnect());
    choose (DeviceModel::pipit);

    std::vector<EmulatedController::Bytes> answers;
    for (auto& heard : live->received())
        for (auto& reply : answersTo (heard))
            answers.push_back (reply);
    live->setMuted (false);
    ASSERT_FALSE (answers.empty());
    ASSERT_EQ (answers.front(), live->controller().identityReply());
    for (auto& answer : answers)
        controllerSends (answer);
    ASSERT_EQ (main->selectedModelId(), DeviceModel::pipit);

    choose (DeviceModel::kestrel);
    settle();
    live->controller().settingsData()[KestrelSettings::keyboardOptionsByte] = 0;
    sendAndSettle();
    EXPECT_EQ (live->controller().settingsData()[KestrelSettings::keyboardOptionsByte], 6);
}

// A dump kept for the connected model while the user works on another is no load the user asked for: the page
// shown is not refreshed, so its curve button keeps the picture of the curve the user applied there.
TEST_F (ChosenModelFixture, ADumpKeptForAModelNotShownLeavesTheShownPageAsItIs)
{
    struct Case
    {
        Model connected;
        int shown;
    };
    const Case cases[] = {
        {{DeviceModel::kestrel, EmulatedController::Family::kestrel}, DeviceModel::pipit},
        {{DeviceModel::pipit, EmulatedController::Family::pipit}, DeviceModel::osprey},
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE (DeviceModel::keyOf (c.connected.id) + " dump with " + DeviceModel::keyOf (c.shown) + " shown");
        ASSERT_NO_FATAL_FAILURE (connectModel (c.connected));
        choose (c.shown);
        settle();
        auto& button = c.shown == DeviceModel::osprey ? dynamic_cast<Osprey_MainControl&> (*page()).curveButton()
                                                      : dynamic_cast<Pipit_MainControl&> (*page()).curveButton();
        ASSERT_NO_FATAL_FAILURE (applyFourthCurvePreset());
        const auto applied = button.getNormalImage();
        const auto before = userState();

        controllerSends (live->controller().settingsDump());
        const auto after = userState();
        EXPECT_TRUE (after == before) << firstDifference (before, after);
        EXPECT_TRUE (button.getNormalImage() == applied);
        disconnect();
    }
}

// After Apply the Osprey and Pipit curve buttons show the window's picture of the applied preset; a dump, a
// preset load or a language change then shows the page's own picture of the stored curve, in the language
// shown.
TEST_F (ChosenModelFixture, TheCurveButtonAfterApplyShowsTheStoredCurveOnceTheSettingsOrLanguageChange)
{
    struct Page
    {
        int id;
        EmulatedController::Family family;
        int curveByte;
        std::map<int, int> pictureOfByte; // the stored curve code's picture, numbered as the Kestrel's
    };
    const Page pages[] = {
        {DeviceModel::osprey,
         EmulatedController::Family::osprey,
         OspreyBlock::velocityCurveByte,
         {{0, 0}, {1, 0}, {2, 2}, {3, 3}, {4, 1}, {5, 4}}},
        {DeviceModel::pipit,
         EmulatedController::Family::pipit,
         PipitBlock::velocityCurveByte,
         {{0, 0}, {1, 2}, {2, 3}, {3, 1}, {4, 4}}}, // the Pipit's own five, in the shared pictures' order
    };
    enum class Then
    {
        dump,
        presetLoad,
        languageChange
    };

    for (auto& p : pages)
        for (auto then : {Then::dump, Then::presetLoad, Then::languageChange})
        {
            SCOPED_TRACE (DeviceModel::keyOf (p.id) + " then " + juce::String ((int)then));
            ASSERT_NO_FATAL_FAILURE (connectModel ({p.id, p.family}));
            auto& button = p.id == DeviceModel::osprey ? dynamic_cast<Osprey_MainControl&> (*page()).curveButton()
                                                       : dynamic_cast<Pipit_MainControl&> (*page()).curveButton();
            ASSERT_NO_FATAL_FAILURE (applyFourthCurvePreset());
            const auto applied = button.getNormalImage();

            bool chinese = false;
            if (then == Then::dump)
            {
                insideOf (*main).readButton().triggerClick();
            }
            else if (then == Then::presetLoad)
            {
                main->loadPresetRow (0);
            }
            else
            {
                chinese = true;
                main->setLanguageFile (program.folder.getChildFile ("translate.zelt"));
            }
            settle();

            auto& stores = insideOf (*main).stores();
            const int code = p.id == DeviceModel::osprey ? stores.get<OspreyBlock>().get (p.curveByte)
                                                         : stores.get<PipitBlock>().get (p.curveByte);
            ASSERT_EQ (p.pictureOfByte.count (code), 1u) << "curve code " << code;
            const int icon = p.pictureOfByte.at (code);
            const auto expected =
                Pictures::get (p.id == DeviceModel::osprey ? KestrelPictures::velocityCurveName (icon, false, chinese)
                                                           : PipitPictures::velocityCurveName (icon, chinese));
            EXPECT_TRUE (button.getNormalImage() == expected) << "curve code " << code;
            EXPECT_FALSE (button.getNormalImage() == applied);
            disconnect();
        }
}
