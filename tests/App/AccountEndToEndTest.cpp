#include "AppFixture.h"

#include "Account/Window2Component.h"
#include "Account/Model/FactoryPresets.h"
#include "Account/Model/PresetValues.h"
#include "AccountService.h"
#include "Link/DeviceModel.h"
#include "PointerEvents.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/ServiceRequest.h"
#include "public/utils/TaskRunner.h"
#include "public/utils/WallClock.h"

#include <atomic>
#include <map>

#if JUCE_LINUX || JUCE_MAC
#include <sys/stat.h>
#endif

// The account window, the stored session and the cloud presets through the real main component,
// against the account service running on this machine.
namespace
{
const std::string pipit = "Pipit", unknownSerial = "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF";

class AccountFixture : public AppFixture
{
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        ASSERT_TRUE (http.start());
        AccountClient::setConfiguredAddressForTesting (juce::URL (http.getBaseUrl()));
        service.addUser ("ann", "ann@example.com", "secret");
    }

    void TearDown() override
    {
        http.releaseHeldReplies();
        AppFixture::TearDown();
        AccountClient::setConfiguredAddressForTesting ({});
        WallClock::setForTesting (std::nullopt);
    }

    // Every request answered and every message it posted handled.
    void settle()
    {
        EXPECT_TRUE (pumpUntil (
            [this] { return main == nullptr || insideOf (*main).accountClient().pendingRequests() == 0; }, 10000));
        EXPECT_TRUE (pumpUntilIdle());
    }

    Window2Component& openWindow()
    {
        insideOf (*main).accountDialog().open();
        EXPECT_TRUE (pumpUntil ([this] { return window() != nullptr && window()->pageShown(); }));
        return *window();
    }

    Window2Component* window() const { return insideOf (*main).accountDialog().window(); }

    void click (juce::Button& b)
    {
        b.triggerClick();
        settle();
    }

    void signInByPassword (const juce::String& name, const juce::String& password)
    {
        auto& w = openWindow();
        w.userEditor.setText (name);
        w.passwordEditor.setText (password);
        click (w.signInConfirmButton);
    }

    juce::String stored (const char* key) const { return insideOf (*main).settingsFile()->getValue (key); }

    // Every byte of the file, zero bytes and what follows them included.
    static std::string fileBytes (const juce::File& f)
    {
        juce::MemoryBlock b;
        f.loadFileAsData (b);
        return std::string (static_cast<const char*> (b.getData()), b.getSize());
    }

    LocalHttpService http;
    AccountService service{http};
    RecordingPrompts& prompts = RecordingPrompts::instance();
};

bool shown (RecordingPrompts& prompts, const juce::String& text)
{
    return prompts.countText (text) > 0;
}
} // namespace

TEST_F (AccountFixture, RegisterWithACodeThenSignInByPasswordAndByCode)
{
    auto& m = makeMain();
    auto& w = openWindow();

    click (w.registerTab);
    EXPECT_EQ (w.currentPage(), Window2Component::Page::signUp);
    w.phoneEditor.setText ("neo@example.com");
    click (w.sendCodeButton);
    EXPECT_TRUE (w.countdownLabel.isVisible());
    EXPECT_FALSE (w.sendCodeButton.isVisible());
    const auto code = service.codeFor ("neo@example.com");
    ASSERT_FALSE (code.empty());

    w.userEditor.setText ("neo");
    w.passwordEditor.setText ("pw \"1\",");
    w.codeEditor.setText (code);
    click (w.registerConfirmButton);
    EXPECT_TRUE (shown (prompts, "Registration succeeded"));
    EXPECT_EQ (service.passwordOf ("neo"), "pw \"1\",");
    EXPECT_TRUE (w.sendCodeButton.isVisible());

    // Password sign-in: the window closes, the session is stored without the password.
    click (w.signInTab);
    w.userEditor.setText ("neo");
    w.passwordEditor.setText ("pw \"1\",");
    click (w.signInConfirmButton);
    EXPECT_EQ (window(), nullptr);
    EXPECT_EQ (insideOf (m).signedIn(), 1);
    EXPECT_EQ (insideOf (m).userName(), "neo");
    EXPECT_EQ (insideOf (m).userMenu().getText(), "neo");
    EXPECT_TRUE (service.isTokenLive (insideOf (m).accessToken().toStdString()));
    EXPECT_EQ (stored ("user"), "neo");
    EXPECT_EQ (stored ("token"), insideOf (m).accessToken());
    for (auto& f : {insideOf (m).settingsFile()->getFile(), Window2Component::rememberedSignInFile()})
        EXPECT_EQ (fileBytes (f).find ("pw \"1\""), std::string::npos) << f.getFullPathName();
    EXPECT_EQ (fileBytes (Window2Component::rememberedSignInFile()), std::string ("neo\0\0", 5));

    // The remembered name comes back on the sign-in page.
    EXPECT_EQ (openWindow().userEditor.getText(), "neo");

    // Sign-in by code with Return in the code field; the address is remembered.
    auto& again = *window();
    click (again.codeSignInButton);
    again.userEditor.setText ("ann@example.com");
    click (again.sendCodeButton);
    again.passwordEditor.setText (service.codeFor ("ann@example.com"));
    EXPECT_TRUE (again.keyPressed (juce::KeyPress (juce::KeyPress::returnKey), &again.passwordEditor));
    settle();
    EXPECT_EQ (window(), nullptr);
    EXPECT_EQ (insideOf (m).userName(), "ann@example.com"); // as typed
    EXPECT_EQ (fileBytes (Window2Component::rememberedContactFile()), std::string ("ann@example.com\0", 16));
}

TEST_F (AccountFixture, ResetThePassword)
{
    makeMain();
    auto& w = openWindow();
    click (w.forgotPasswordButton);
    ASSERT_EQ (w.currentPage(), Window2Component::Page::reset);
    w.userEditor.setText ("ann@example.com");
    click (w.sendCodeButton);

    w.passwordEditor.setText ("new secret");
    w.codeEditor.setText ("000000");
    click (w.registerConfirmButton);
    EXPECT_TRUE (shown (prompts, "Please check whether the entered mobile phone or verification code is wrong"));
    EXPECT_EQ (service.passwordOf ("ann"), "secret");

    w.codeEditor.setText (service.codeFor ("ann@example.com"));
    click (w.registerConfirmButton);
    EXPECT_TRUE (shown (prompts, "Password  modification succeeded"));
    EXPECT_EQ (service.passwordOf ("ann"), "new secret");
    EXPECT_TRUE (w.userEditor.isEmpty());
}

TEST_F (AccountFixture, EscapeClosesTheWindowWhicheverFieldHasTheCaretAndReturnStillSignsIn)
{
    makeMain();
    using Editor = juce::TextEditor Window2Component::*;
    struct Case
    {
        const char* what;
        juce::TextButton Window2Component::*opener; // the page's own button, or none for the first page
        Editor field;
        const char* emptyFields; // what Return in it says with nothing typed: the page mode's sign-in
    };
    const char* const byPassword = "Username or password cannot be empty";
    const char* const byCode = "phone number or Verification code cannot be empty";
    const Case cases[] = {
        {"sign-in, name", nullptr, &Window2Component::userEditor, byPassword},
        {"sign-in, password", nullptr, &Window2Component::passwordEditor, byPassword},
        {"code sign-in, address", &Window2Component::codeSignInButton, &Window2Component::userEditor, byCode},
        {"code sign-in, code", &Window2Component::codeSignInButton, &Window2Component::passwordEditor, byCode},
        {"registration, phone", &Window2Component::registerTab, &Window2Component::phoneEditor, byPassword},
        {"reset, code", &Window2Component::forgotPasswordButton, &Window2Component::codeEditor, byCode},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        auto& w = openWindow();
        if (c.opener != nullptr)
            click (w.*c.opener);
        auto& field = w.*c.field;
        auto& dialog = *w.getTopLevelComponent();

        // The caret goes in with a click, as the user puts it there.
        ASSERT_TRUE (pointerClick (field));
        ASSERT_TRUE (pumpUntilIdle());
        ASSERT_TRUE (field.hasKeyboardFocus (false));

        prompts.clear();
        EXPECT_TRUE (keyPress (dialog, juce::KeyPress (juce::KeyPress::returnKey)));
        settle();
        EXPECT_EQ (prompts.countText (c.emptyFields), 1);
        ASSERT_EQ (window(), &w);

        keyPress (dialog, juce::KeyPress (juce::KeyPress::escapeKey));
        EXPECT_TRUE (pumpUntil ([this] { return window() == nullptr; }));
    }
}

// The window opens with the caret in the first field to fill: keys typed at once go into the name, or
// into the password when the name is remembered.
TEST_F (AccountFixture, KeysTypedAsTheWindowOpensGoIntoTheFirstFieldToFill)
{
    makeMain();
    struct Case
    {
        const char* remembered; // the remembered user name, if any
        const char* name;
        const char* password;
    };
    const Case cases[] = {
        {nullptr, "neo", ""},
        {"ann", "ann", "neo"},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.remembered != nullptr ? "a name remembered" : "nothing remembered");
        if (c.remembered != nullptr)
        {
            ASSERT_TRUE (
                Window2Component::rememberedSignInFile().replaceWithData (c.remembered, strlen (c.remembered) + 1));
        }
        auto& w = openWindow();
        ASSERT_TRUE (pumpUntilIdle());
        auto& dialog = *w.getTopLevelComponent();
        for (const auto letter : {'n', 'e', 'o'})
            EXPECT_TRUE (keyPress (dialog, juce::KeyPress (letter, {}, (juce::juce_wchar)letter)));
        EXPECT_EQ (w.userEditor.getText(), juce::String (c.name));
        EXPECT_EQ (w.passwordEditor.getText(), juce::String (c.password));

        keyPress (dialog, juce::KeyPress (juce::KeyPress::escapeKey));
        ASSERT_TRUE (pumpUntil ([this] { return window() == nullptr; }));
    }
}

TEST_F (AccountFixture, EachSignInFailureShowsItsMessageAndKeepsTheWindowOpen)
{
    auto& m = makeMain();
    insideOf (m).accountClient().setTimeoutForTesting (1000);
    const auto login = "/api/v2/auth/login";
    struct Case
    {
        const char* user;
        const char* password;
        AccountService::Failure failure;
        juce::String expected;
    };
    const Case cases[] = {
        {"", "secret", AccountService::Failure::none, "Username or password cannot be empty"},
        {"ann", "wrong", AccountService::Failure::none, juce::String::fromUTF8 ("账号或密码错误")},
        {"ann", "secret", AccountService::Failure::htmlPage, "Network abnormal, please check your network connection"},
        {"ann", "secret", AccountService::Failure::truncatedBody,
         "Network abnormal, please check your network connection"},
        {"ann", "secret", AccountService::Failure::emptyBody, "Network abnormal, please check your network connection"},
        {"ann", "secret", AccountService::Failure::slow, "Network abnormal, please check your network connection"},
    };
    for (auto& c : cases)
    {
        prompts.clear();
        service.clearFailures();
        service.failWith (login, c.failure);
        signInByPassword (c.user, c.password);
        http.releaseHeldReplies();
        ASSERT_NE (window(), nullptr) << c.expected;
        EXPECT_TRUE (shown (prompts, c.expected)) << c.expected;
        EXPECT_EQ (insideOf (m).signedIn(), 0);
        EXPECT_FALSE (m.hasStoredLogin());
    }

    // Accepted, but the preset list comes back as the web server's page: nothing is stored.
    service.clearFailures();
    service.failWith ("/api/v2/device/config", AccountService::Failure::htmlPage);
    prompts.clear();
    signInByPassword ("ann", "secret");
    EXPECT_TRUE (shown (prompts, "Please connect the device"));
    EXPECT_NE (window(), nullptr);
    EXPECT_FALSE (m.hasStoredLogin());

    // No service at all.
    service.clearFailures();
    http.stop();
    prompts.clear();
    signInByPassword ("ann", "secret");
    EXPECT_TRUE (shown (prompts, "Network abnormal, please check your network connection"));
}

TEST_F (AccountFixture, CodeRequestsCheckTheAddressAndShowRefusals)
{
    makeMain();
    auto& w = openWindow();
    click (w.registerTab);
    click (w.sendCodeButton);
    EXPECT_EQ (w.shownHint(), "The phone/email cannot be empty");

    w.phoneEditor.setText ("someone@nodot");
    click (w.sendCodeButton);
    EXPECT_TRUE (shown (prompts, "Email account format error"));
    EXPECT_EQ (http.receivedCount ("/api/v2/verifycodes/register"), 0);

    w.phoneEditor.setText ("ann@example.com"); // already has an account
    click (w.sendCodeButton);
    EXPECT_TRUE (shown (prompts, "This phone or email is already registered"));
    EXPECT_TRUE (w.sendCodeButton.isVisible());

    // Registration fields are checked in order, one hint at a time.
    click (w.registerConfirmButton);
    EXPECT_EQ (w.shownHint(), "The Username cannot be empty");
    w.userEditor.setText ("zed");
    w.phoneEditor.setText ("13800");
    click (w.registerConfirmButton);
    EXPECT_EQ (w.shownHint(), "The Password cannot be empty");
    EXPECT_EQ (http.receivedCount ("/api/v2/users"), 0);
}

TEST_F (AccountFixture, TheSessionSurvivesARestartAndAnExpiredTokenIsRefreshed)
{
    // Tokens never reach the debug output.
    ScopedDebugCapture debug;

    // Signed in, then restarted with the token still valid: no request at all.
    auto& first = makeMain();
    signInByPassword ("ann", "secret");
    ASSERT_EQ (insideOf (first).signedIn(), 1);
    const auto token = insideOf (first).accessToken();
    http.takeReceived();

    makeMain();
    settle();
    EXPECT_EQ (insideOf (*main).signedIn(), 1);
    EXPECT_EQ (insideOf (*main).accessToken(), token);
    EXPECT_EQ (insideOf (*main).userMenu().getText(), "ann");
    EXPECT_EQ (http.receivedCount ("/api/v2/auth/refresh"), 0);

    // With the clock stopped: a millisecond before the expiry the token is still valid, at the expiry
    // itself it has expired and the next start refreshes it.
    const juce::int64 now = 1800000000000;
    WallClock::setForTesting (now);
    insideOf (*main).settingsFile()->setValue ("expirationTime", juce::String (now + 1));
    insideOf (*main).settingsFile()->saveIfNeeded();
    makeMain();
    settle();
    EXPECT_EQ (http.receivedCount ("/api/v2/auth/refresh"), 0);
    EXPECT_EQ (insideOf (*main).accessToken(), token);

    // Text that is no decimal number within 64 bits reads as 0, so as expired, wherever the framework's
    // own reading would wrap it to.
    struct Expiry
    {
        const char* text;
        bool valid;
    };
    for (auto e : {Expiry{"9223372036854775807", true}, Expiry{"99999999999999999999", false},
                   Expiry{"18446744073709551617", false}, Expiry{"9223372036854775808", false},
                   Expiry{"-1800000000001", false}, Expiry{"1800000000001 ", false}, Expiry{"", false}})
    {
        insideOf (*main).settingsFile()->setValue ("expirationTime", e.text);
        EXPECT_EQ (main->isTokenValid(), e.valid) << e.text;
    }

    insideOf (*main).settingsFile()->setValue ("expirationTime", juce::String (now));
    insideOf (*main).settingsFile()->saveIfNeeded();
    makeMain();
    settle();
    EXPECT_EQ (http.receivedCount ("/api/v2/auth/refresh"), 1);
    EXPECT_EQ (insideOf (*main).signedIn(), 1);
    EXPECT_NE (insideOf (*main).accessToken(), token);
    EXPECT_EQ (stored ("token"), insideOf (*main).accessToken());
    EXPECT_EQ (stored ("expirationTime"), juce::String (now + 6LL * 86400 * 1000));
    const auto refreshed = http.received().back();
    EXPECT_EQ (refreshed.header ("Authorization"), "Bearer " + token.toStdString());

    for (auto& line : debug.lines())
        EXPECT_FALSE (line.contains (token) || line.contains (insideOf (*main).accessToken())) << line;

    // An expiry past 64 bits is expired too: the next start refreshes.
    insideOf (*main).settingsFile()->setValue ("expirationTime", "18446744073709551617");
    insideOf (*main).settingsFile()->saveIfNeeded();
    makeMain();
    settle();
    EXPECT_EQ (http.receivedCount ("/api/v2/auth/refresh"), 2);
    EXPECT_EQ (insideOf (*main).signedIn(), 1);

    // A refresh that reaches no service (the web server's own error page) leaves the stored session for
    // the next start, nobody signed in; one the service refuses ends it quietly, as "Log out" does.
    insideOf (*main).settingsFile()->setValue ("token", "unknown");
    insideOf (*main).settingsFile()->setValue ("expirationTime", "0");
    insideOf (*main).settingsFile()->saveIfNeeded();
    service.failWith ("/api/v2/auth/refresh", AccountService::Failure::htmlPage);
    makeMain();
    settle();
    EXPECT_EQ (insideOf (*main).signedIn(), 0);
    EXPECT_EQ (stored ("token"), "unknown");
    EXPECT_TRUE (main->hasStoredLogin());
    service.clearFailures();
    prompts.clear();
    makeMain();
    settle();
    EXPECT_EQ (http.receivedCount ("/api/v2/auth/refresh"), 4);
    EXPECT_EQ (insideOf (*main).signedIn(), 0);
    EXPECT_FALSE (main->hasStoredLogin());
    EXPECT_TRUE (insideOf (*main).settingsFile()->getAllProperties().getAllKeys().isEmpty());
    EXPECT_TRUE (prompts.shown().empty());

    // No "pass": nothing is restored, nothing asked.
    insideOf (*main).settingsFile()->setValue ("token", "unknown");
    insideOf (*main).settingsFile()->setValue ("user", "ann");
    insideOf (*main).settingsFile()->setValue ("expirationTime", "0");
    insideOf (*main).settingsFile()->removeValue ("pass");
    insideOf (*main).settingsFile()->saveIfNeeded();
    http.takeReceived();
    makeMain();
    settle();
    EXPECT_EQ (insideOf (*main).signedIn(), 0);
    EXPECT_EQ (http.receivedCount ("/api/v2/auth/refresh"), 0);
}

#if JUCE_LINUX || JUCE_MAC
TEST_F (AccountFixture, WrittenFilesAreTheOwnersAlone)
{
    // Files are created owner-only, not narrowed after they exist: under the usual creation mask a
    // file made readable by others and narrowed later would be caught only in between.
    struct UsualMask
    {
        mode_t previous = ::umask (022);
        ~UsualMask() { ::umask (previous); }
    } usualMask;
    auto modeOf = [] (const juce::File& f)
    {
        struct stat info
        {
        };
        EXPECT_EQ (::stat (f.getFullPathName().toRawUTF8(), &info), 0) << f.getFullPathName();
        return info.st_mode & 0777;
    };

    auto& m = makeMain();

    // Each sign-in page makes its missing remembered file, empty; the other pages make none.
    const auto signInFile = Window2Component::rememberedSignInFile(),
               contactFile = Window2Component::rememberedContactFile();
    auto& w = openWindow();
    EXPECT_TRUE (signInFile.existsAsFile());
    EXPECT_FALSE (contactFile.exists());
    click (w.registerTab);
    click (w.forgotPasswordButton);
    EXPECT_FALSE (contactFile.exists());
    click (w.codeSignInButton);
    for (auto& f : {signInFile, contactFile})
    {
        EXPECT_EQ (fileBytes (f), "") << f.getFullPathName();
        EXPECT_EQ (modeOf (f), 0600u) << f.getFullPathName();
    }
    insideOf (m).accountDialog().closeLater();
    settle();

    signInByPassword ("ann", "secret");
    ASSERT_EQ (insideOf (m).signedIn(), 1);
    const auto sessionFile = insideOf (m).settingsFile()->getFile();
    for (auto& f : {sessionFile, signInFile})
        EXPECT_EQ (modeOf (f), 0600u) << f.getFullPathName();

    // The delayed write, a few seconds after a change.
    insideOf (m).settingsFile()->setValue ("marker", "delayed");
    ASSERT_TRUE (pumpUntil ([&] { return fileBytes (sessionFile).find ("delayed") != std::string::npos; }));
    EXPECT_EQ (modeOf (sessionFile), 0600u);

    // The write at shut-down too.
    insideOf (m).settingsFile()->setValue ("marker", "at shut-down");
    main = nullptr;
    makeMain();
    EXPECT_EQ (stored ("marker"), "at shut-down");
    EXPECT_EQ (modeOf (sessionFile), 0600u);
}
#endif

TEST_F (AccountFixture, ARefreshReplyNeverOverwritesASessionStoredSinceInAnotherInstance)
{
    service.addUser ("bob", "bob@example.com", "pw");
    struct Case
    {
        const char* what;
        bool refused;
    };
    for (auto c : {Case{"renewed", false}, Case{"refused", true}})
    {
        SCOPED_TRACE (c.what);
        service.clearFailures();
        // One instance stores ann's session, which has expired by the time a second instance starts.
        auto& other = makeMain();
        other.storeLogin ("ann", service.issueToken ("ann"));
        insideOf (other).settingsFile()->setValue ("expirationTime", "0");
        insideOf (other).settingsFile()->saveIfNeeded();
        service.failWith ("/api/v2/auth/refresh", AccountService::Failure::slow, AccountService::Method::any,
                          c.refused);
        auto renewing = makeOtherInstance();
        ASSERT_TRUE (http.waitForHeldReplies (1));

        // While the second asks to renew it, bob signs in in the first.
        signInByPassword ("bob", "pw");
        ASSERT_EQ (insideOf (other).signedIn(), 1);
        const auto bobToken = insideOf (other).accessToken();
        http.releaseHeldReplies();
        EXPECT_TRUE (pumpUntil ([&] { return insideOf (*renewing).accountClient().pendingRequests() == 0; }));
        EXPECT_TRUE (pumpUntilIdle());
        EXPECT_EQ (http.receivedCount ("/api/v2/auth/refresh"), 1);
        EXPECT_EQ (insideOf (*renewing).signedIn(), 0);
        renewing = nullptr;

        // The next start finds bob's session.
        makeMain();
        EXPECT_EQ (insideOf (*main).accessToken(), bobToken);
        EXPECT_EQ (stored ("user"), "bob");
        http.takeReceived();
    }
}

TEST_F (AccountFixture, ClosingTheWindowAfterSignInClosesThatWindowOnly)
{
    makeMain();
    juce::DocumentWindow other ("other", juce::Colours::black, juce::DocumentWindow::closeButton);
    other.setVisible (true);
    signInByPassword ("ann", "secret");
    EXPECT_EQ (window(), nullptr);
    EXPECT_TRUE (other.isVisible());
    EXPECT_TRUE (other.isOnDesktop());
}

TEST_F (AccountFixture, OnlyTheErrorPageAsksForTheDeviceAndARefusedSessionEndsQuietly)
{
    const auto listPath = "/api/v2/device/config";
    const auto connect = "Please connect the device";
    auto& m = makeMain();
    choose (DeviceModel::pipit);
    const int factoryRows = FactoryPresets::count (DeviceModel::pipit);

    // The list right after an accepted sign-in. The error page and a refused token keep the window open
    // and store nothing; any other reply signs in with no cloud presets.
    struct Case
    {
        const char* what;
        AccountService::Failure failure;
        const char* body; // the list's reply instead of the service's, or none
        bool signsIn;
        const char* shownText; // or none
    };
    const Case cases[] = {
        {"error page", AccountService::Failure::htmlPage, nullptr, false, connect},
        {"token refused", AccountService::Failure::unauthenticated, nullptr, false, "Unauthenticated."},
        {"an object", AccountService::Failure::none, "{\"message\":\"Server Error\"}", true, nullptr},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        service.clearFailures();
        service.failWith (listPath, c.failure);
        if (c.body != nullptr)
            service.replyWith (listPath, c.body);
        prompts.clear();
        signInByPassword ("ann", "secret");
        EXPECT_EQ (insideOf (m).signedIn(), c.signsIn ? 1 : 0);
        EXPECT_EQ (window() == nullptr, c.signsIn);
        EXPECT_EQ (m.hasStoredLogin(), c.signsIn);
        EXPECT_EQ (prompts.shown().size(), c.shownText != nullptr ? 1u : 0u);
        if (c.shownText != nullptr)
        {
            EXPECT_TRUE (shown (prompts, c.shownText));
        }
        EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), factoryRows);
        if (window() != nullptr)
            insideOf (m).accountDialog().closeLater();
        settle();
    }

    // Signed in: a list that is neither a list nor the error page lists nothing and says nothing.
    service.clearFailures();
    service.addPreset ("ann", unknownSerial, pipit, "mine", "1 ");
    service.replyWith (listPath, "{\"message\":\"Server Error\"}");
    prompts.clear();
    chooseAfresh (DeviceModel::pipit);
    settle();
    EXPECT_EQ (insideOf (m).signedIn(), 1);
    EXPECT_TRUE (prompts.shown().empty());
    EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), factoryRows);

    service.clearFailures();
    chooseAfresh (DeviceModel::pipit);
    settle();
    EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), factoryRows + 1);

    // The service no longer takes the token: signed out without a word, the stored session gone.
    service.advanceClock (AccountService::tokenLifetimeMs + 1);
    chooseAfresh (DeviceModel::pipit);
    settle();
    EXPECT_TRUE (prompts.shown().empty());
    EXPECT_EQ (insideOf (m).signedIn(), 0);
    EXPECT_TRUE (insideOf (m).accessToken().isEmpty());
    EXPECT_TRUE (insideOf (m).userCenterButton().isVisible());
    EXPECT_FALSE (insideOf (m).userMenu().isVisible());
    EXPECT_FALSE (m.hasStoredLogin());
    EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), factoryRows);
}

TEST_F (AccountFixture, PressesWhileTheirRequestIsUnderWaySendNothing)
{
    const auto loginPath = "/api/v2/auth/login", listPath = "/api/v2/device/config";
    auto& m = makeMain();
    auto& w = openWindow();
    auto press = [&] (juce::Button& b, int times)
    {
        for (int i = 0; i < times; ++i)
        {
            b.triggerClick();
            ASSERT_TRUE (pumpUntilIdle());
        }
    };
    // The service holds the reply to the one request that reached it.
    auto heldAt = [&] (const char* path, int count)
    { return pumpUntil ([&] { return http.receivedCount (path) == count && http.heldReplies() == 1; }); };

    // Sign in: held at the login, then at the preset list that completes it.
    service.failWith (loginPath, AccountService::Failure::slow);
    service.failWith (listPath, AccountService::Failure::slow);
    w.userEditor.setText ("ann");
    w.passwordEditor.setText ("secret");
    press (w.signInConfirmButton, 5);
    ASSERT_TRUE (heldAt (loginPath, 1));
    service.clearFailures();
    service.failWith (listPath, AccountService::Failure::slow);
    http.releaseHeldReplies();
    ASSERT_TRUE (heldAt (listPath, 1));
    press (w.signInConfirmButton, 3);
    EXPECT_TRUE (w.keyPressed (juce::KeyPress (juce::KeyPress::returnKey), &w.passwordEditor));
    service.clearFailures();
    http.releaseHeldReplies();
    settle();
    EXPECT_EQ (http.receivedCount (loginPath), 1);
    EXPECT_EQ (http.receivedCount (listPath), 1);
    EXPECT_EQ (insideOf (m).signedIn(), 1);

    // Send code and the reset: one request each, and the button works again once the reply has come.
    struct Case
    {
        const char* path;
        std::function<juce::Button&(Window2Component&)> button;
    };
    const Case cases[] = {
        {"/api/v2/verifycodes", [] (Window2Component& x) -> juce::Button& { return x.sendCodeButton; }},
        {"/api/v2/user/retrieve-password",
         [] (Window2Component& x) -> juce::Button& { return x.registerConfirmButton; }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.path);
        auto& reset = openWindow();
        click (reset.forgotPasswordButton);
        reset.userEditor.setText ("ann@example.com");
        reset.passwordEditor.setText ("new secret");
        reset.codeEditor.setText ("000000");
        service.failWith (c.path, AccountService::Failure::slow);
        press (c.button (reset), 3);
        ASSERT_TRUE (heldAt (c.path, 1));
        service.clearFailures();
        http.releaseHeldReplies();
        settle();
        EXPECT_EQ (http.receivedCount (c.path), 1);
        reset.sendCodeButton.setVisible (true);
        click (c.button (reset));
        EXPECT_EQ (http.receivedCount (c.path), 2);
        insideOf (m).accountDialog().closeLater();
        settle();
    }
}

TEST_F (AccountFixture, ATokenThatCouldCarryAHeaderIsNeitherStoredNorSent)
{
    auto& m = makeMain();
    service.replyWith ("/api/v2/auth/login", "{\"access_token\":\"abc\\r\\nX-Injected: yes\"}");
    signInByPassword ("ann", "secret");
    EXPECT_EQ (insideOf (m).signedIn(), 0);
    EXPECT_FALSE (m.hasStoredLogin());
    EXPECT_EQ (http.receivedCount ("/api/v2/device/config"), 0);

    // One edited into the stored session is not sent with the refresh at the next start.
    service.clearFailures();
    signInByPassword ("ann", "secret");
    ASSERT_EQ (insideOf (m).signedIn(), 1);
    insideOf (m).settingsFile()->setValue ("token", "abc\r\nX-Injected: yes");
    insideOf (m).settingsFile()->setValue ("expirationTime", "0");
    insideOf (m).settingsFile()->saveIfNeeded();
    makeMain();
    settle();
    EXPECT_EQ (http.receivedCount ("/api/v2/auth/refresh"), 0);
    for (auto& r : http.received())
        EXPECT_TRUE (r.header ("X-Injected").empty()) << r.path;
    EXPECT_EQ (insideOf (*main).signedIn(), 0);
}

TEST_F (AccountFixture, EachPageStandsWhereItsLanguagePutsIt)
{
    using R = juce::Rectangle<int>;
    using Page = Window2Component::Page;
    const R none;
    struct Case
    {
        Page page;
        R english, chinese, user, password, phone, code, eye, signInConfirm, registerConfirm, sendCode, countdown;
    };
    const Case cases[] = {
        {Page::signIn,
         {490, 81, 150, 30},
         {525, 81, 150, 30},
         {415, 145, 250, 40},
         {415, 205, 200, 40},
         none,
         none,
         {579, 216, 19, 19},
         {620, 205, 45, 40},
         none,
         none,
         none},
        {Page::codeSignIn,
         {490, 81, 150, 30},
         {525, 81, 150, 30},
         {415, 145, 250, 40},
         {415, 205, 200, 40},
         none,
         none,
         none,
         {620, 205, 45, 40},
         none,
         {565, 212, 40, 25},
         {575, 212, 40, 25}},
        {Page::signUp,
         {470, 75, 150, 30},
         {510, 78, 150, 30},
         {415, 110, 250, 40},
         {415, 215, 250, 40},
         {415, 163, 250, 40},
         {415, 268, 200, 40},
         {629, 226, 19, 19},
         none,
         {620, 268, 45, 40},
         {565, 275, 40, 25},
         {575, 275, 40, 25}},
        {Page::reset,
         {450, 81, 210, 30},
         {510, 81, 210, 30},
         {415, 125, 250, 40},
         {415, 185, 250, 40},
         none,
         {415, 245, 200, 40},
         {629, 196, 19, 19},
         none,
         {620, 245, 45, 40},
         {565, 252, 40, 25},
         {575, 253, 40, 25}},
    };
    // The English file corrects some titles ("Reset your password"): still English, still in the English place.
    for (auto* file : {"translate_ES.zelt", "translate.zelt"})
    {
        const bool chinese = juce::String (file) == "translate.zelt";
        auto& m = makeMain();
        m.setLanguageFile (program.folder.getChildFile (file));
        choose (DeviceModel::pipit);
        auto& w = openWindow();
        for (auto& c : cases)
        {
            SCOPED_TRACE (juce::String (file) + " page " + juce::String ((int)c.page));
            auto* opener = c.page == Page::signIn       ? (juce::Button*)&w.signInTab
                           : c.page == Page::codeSignIn ? (juce::Button*)&w.codeSignInButton
                           : c.page == Page::signUp     ? (juce::Button*)&w.registerTab
                                                        : (juce::Button*)&w.forgotPasswordButton;
            if (c.page == Page::codeSignIn)
                click (w.signInTab);
            click (*opener);
            ASSERT_EQ (w.currentPage(), c.page);
            EXPECT_EQ (w.titleLabel.getBounds(), chinese ? c.chinese : c.english);
            EXPECT_EQ (w.titleLabel.getFont().getHeight(), chinese ? 21.0f : 24.0f);
            EXPECT_EQ (w.userEditor.getBounds(), c.user);
            EXPECT_EQ (w.passwordEditor.getBounds(), c.password);
            const std::pair<juce::Component*, R> placed[] = {{&w.phoneEditor, c.phone},
                                                             {&w.codeEditor, c.code},
                                                             {&w.revealPasswordButton, c.eye},
                                                             {&w.signInConfirmButton, c.signInConfirm},
                                                             {&w.registerConfirmButton, c.registerConfirm},
                                                             {&w.sendCodeButton, c.sendCode}};
            for (auto& [child, bounds] : placed)
            {
                EXPECT_EQ (child->isVisible(), !bounds.isEmpty()) << child->getName();
                if (!bounds.isEmpty())
                {
                    EXPECT_EQ (child->getBounds(), bounds) << child->getName();
                }
            }
            if (!c.countdown.isEmpty())
            {
                EXPECT_EQ (w.countdownLabel.getBounds(), c.countdown);
            }
            EXPECT_FALSE (w.countdownLabel.isVisible());
        }
        main = nullptr;
        ASSERT_TRUE (pumpUntilIdle());
    }
}

TEST_F (AccountFixture, TheCodeCountdownRunsFromFiftyNineToOneThenOffersSendAgain)
{
    makeMain();
    auto& w = openWindow();
    click (w.codeSignInButton);
    w.userEditor.setText ("ann@example.com");
    click (w.sendCodeButton);
    ASSERT_TRUE (w.countdownLabel.isVisible());
    EXPECT_EQ (w.countdownLabel.getText(), "60");
    EXPECT_FALSE (w.sendCodeButton.isVisible());
    EXPECT_TRUE (w.isTimerRunning());
    EXPECT_EQ (w.getTimerInterval(), 1000);

    // The timer's ticks, one by one.
    for (int left = 59; left >= 1; --left)
    {
        w.timerCallback();
        ASSERT_EQ (w.countdownLabel.getText(), juce::String (left));
        ASSERT_TRUE (w.countdownLabel.isVisible());
        ASSERT_FALSE (w.sendCodeButton.isVisible());
    }
    w.timerCallback();
    EXPECT_FALSE (w.countdownLabel.isVisible());
    EXPECT_EQ (w.countdownLabel.getText(), "60");
    EXPECT_TRUE (w.sendCodeButton.isVisible());
    EXPECT_FALSE (w.isTimerRunning());
    EXPECT_EQ (w.countdownSeconds, 60);

    // A page change in the middle of a countdown ends it.
    click (w.sendCodeButton);
    w.timerCallback();
    ASSERT_EQ (w.countdownLabel.getText(), "59");
    click (w.registerTab);
    EXPECT_FALSE (w.countdownLabel.isVisible());
    EXPECT_EQ (w.countdownLabel.getText(), "60");
    EXPECT_TRUE (w.sendCodeButton.isVisible());
    EXPECT_FALSE (w.isTimerRunning());
}

namespace
{
// Only a program that hangs reaches it: every wait given it ends on an event long before.
constexpr int hangGuardMs = 60000;

// The User Center opened from the frame and closed as the user closes it, against a service that takes
// requests and holds their answers, with every request's deadline on a clock that stands still: only the
// window's going can end one.
class UserCenterRequests : public AccountFixture
{
protected:
    enum class Closing
    {
        escape,
        closeButton,
        frameGoes
    };

    void SetUp() override
    {
        AccountFixture::SetUp();
        ServiceRequest::setClockForTesting (0);
        // Every frame's requests, the refresh its start sends too, get time-outs far past any wait here: the
        // transfer's own limits on pauses run on the real clock.
        AccountClient::setTimeoutOfNewClientsForTesting (10 * hangGuardMs);
        // While asked, every transfer that ends stays at its end, its connection still open, until let go.
        ServiceRequest::setStagesForTesting (
            [this] (ServiceRequest::Stage stage)
            {
                if (stage != ServiceRequest::Stage::outcomeReady || !holdEnds)
                    return;
                ++endsHeld;
                transfersMayEnd.wait (hangGuardMs);
            });
    }

    void TearDown() override
    {
        holdEnds = false;
        transfersMayEnd.signal();
        http.releaseHeldReplies();
        main = nullptr;
        ServiceRequest::setClockForTesting (std::nullopt);
        // The stage function refers to this test until every transfer has left it.
        EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
        ServiceRequest::setStagesForTesting (nullptr);
        AccountClient::setTimeoutOfNewClientsForTesting (0);
        AccountFixture::TearDown();
    }

    // The frame, shown.
    MainComponent& makeFrame() { return makeShownMain (DeviceModel::pipit); }

    // By the frame's own button, as the user opens it.
    Window2Component& openByItsButton()
    {
        EXPECT_TRUE (pointerClick (insideOf (*main).userCenterButton()));
        EXPECT_TRUE (pumpUntil ([this] { return window() != nullptr && window()->pageShown(); }));
        EXPECT_TRUE (pumpUntilIdle());
        return *window();
    }

    void close (Window2Component& w, Closing how)
    {
        auto* dialog = dynamic_cast<juce::DialogWindow*> (w.getTopLevelComponent());
        ASSERT_NE (dialog, nullptr);
        if (how == Closing::escape)
            EXPECT_TRUE (keyPress (*dialog, juce::KeyPress (juce::KeyPress::escapeKey)));
        else if (how == Closing::closeButton)
            EXPECT_TRUE (pointerClick (*dialog->getCloseButton()));
        else
            main = nullptr;
    }

    std::atomic<bool> holdEnds{false};
    std::atomic<int> endsHeld{0};
    juce::WaitableEvent transfersMayEnd{true};
};

const auto loginPath = "/api/v2/auth/login", listPath = "/api/v2/device/config";
} // namespace

// Each request the User Center sends ends when it goes, however it goes (two under way at once too); and the
// next User Center's sign-in goes out at once and is answered while the first's requests are still held at the
// service and their transfers still ending.
TEST_F (UserCenterRequests, EachRequestEndsWithItsWindowAndNeverHoldsUpTheNextOnes)
{
    using Editor = juce::TextEditor Window2Component::*;
    using Button = std::function<juce::Button&(Window2Component&)>;
    struct Case
    {
        const char* what;
        juce::TextButton Window2Component::*page; // the page's own button, or none for the first page
        std::vector<std::pair<Editor, const char*>> typed;
        std::vector<std::pair<Button, std::string>> presses; // each button, and where its request goes
        Closing closing;
    };
    const Button confirmSignIn = [] (Window2Component& w) -> juce::Button& { return w.signInConfirmButton; };
    const Button confirmForm = [] (Window2Component& w) -> juce::Button& { return w.registerConfirmButton; };
    const Button sendCode = [] (Window2Component& w) -> juce::Button& { return w.sendCodeButton; };
    const Case cases[] = {
        {"sign-in by password",
         nullptr,
         {{&Window2Component::userEditor, "ann"}, {&Window2Component::passwordEditor, "secret"}},
         {{confirmSignIn, loginPath}},
         Closing::escape},
        {"sign-in by code",
         &Window2Component::codeSignInButton,
         {{&Window2Component::userEditor, "ann@example.com"}, {&Window2Component::passwordEditor, "418207"}},
         {{confirmSignIn, loginPath}},
         Closing::closeButton},
        {"a code for the code sign-in",
         &Window2Component::codeSignInButton,
         {{&Window2Component::userEditor, "ann@example.com"}},
         {{sendCode, "/api/v2/verifycodes"}},
         Closing::frameGoes},
        {"a code and the sign-in by code, both under way",
         &Window2Component::codeSignInButton,
         {{&Window2Component::userEditor, "ann@example.com"}, {&Window2Component::passwordEditor, "418207"}},
         {{sendCode, "/api/v2/verifycodes"}, {confirmSignIn, loginPath}},
         Closing::escape},
        {"a code for the registration",
         &Window2Component::registerTab,
         {{&Window2Component::phoneEditor, "neo@example.com"}},
         {{sendCode, "/api/v2/verifycodes/register"}},
         Closing::escape},
        {"the registration",
         &Window2Component::registerTab,
         {{&Window2Component::userEditor, "neo"},
          {&Window2Component::phoneEditor, "neo@example.com"},
          {&Window2Component::passwordEditor, "pw"},
          {&Window2Component::codeEditor, "418207"}},
         {{confirmForm, "/api/v2/users"}},
         Closing::frameGoes},
        {"the password reset",
         &Window2Component::forgotPasswordButton,
         {{&Window2Component::userEditor, "ann@example.com"},
          {&Window2Component::passwordEditor, "new secret"},
          {&Window2Component::codeEditor, "418207"}},
         {{confirmForm, "/api/v2/user/retrieve-password"}},
         Closing::closeButton},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        makeFrame();
        service.clearFailures();
        auto& w = openByItsButton();
        if (c.page != nullptr)
        {
            ASSERT_TRUE (pointerClick (w.*c.page));
            ASSERT_TRUE (pumpUntilIdle());
        }
        for (auto& [editor, text] : c.typed)
            (w.*editor).setText (text);
        prompts.clear();
        int held = 0;
        for (auto& [button, path] : c.presses)
        {
            service.failWith (path, AccountService::Failure::slow);
            ASSERT_TRUE (pointerClick (button (w)));
            ++held;
            ASSERT_TRUE (
                pumpUntil ([&, &p = path] { return http.receivedCount (p) == 1 && http.heldReplies() == held; }));
        }

        std::map<std::string, int> closedBefore;
        for (auto& [button, path] : c.presses)
            closedBefore[path] = http.closedWhileHeld (path);

        // Ended by the window's going alone, the service still holding every answer; the transfers then stay
        // at their ends with their connections open.
        holdEnds = true;
        close (w, c.closing);
        ASSERT_TRUE (pumpUntil ([&] { return endsHeld == held; }, hangGuardMs)) << "a request outlived its window";
        holdEnds = false;

        if (c.closing == Closing::frameGoes)
            makeFrame();
        service.clearFailures();
        const int signInsBefore = http.receivedCount (loginPath);
        auto& next = openByItsButton();
        next.userEditor.setText ("ann");
        next.passwordEditor.setText ("wrong");
        ASSERT_TRUE (pointerClick (next.signInConfirmButton));
        EXPECT_TRUE (
            pumpUntil ([&] { return shown (prompts, juce::String::fromUTF8 ("账号或密码错误")); }, hangGuardMs));
        EXPECT_EQ (http.receivedCount (loginPath), signInsBefore + 1);
        EXPECT_EQ (http.heldReplies(), held);
        for (auto& [button, path] : c.presses)
            EXPECT_EQ (http.closedWhileHeld (path), closedBefore[path]) << path << ": its transfer has ended";
        settle();
        // Nothing of the first window's requests came back to anyone.
        EXPECT_EQ (prompts.shown().size(), 1u);
        EXPECT_EQ (insideOf (*main).accountClient().pendingRequests(), 0);
        close (next, Closing::escape);

        // Let go, each transfer closes its connection; the service never answered.
        transfersMayEnd.signal();
        for (auto& [button, path] : c.presses)
        {
            EXPECT_TRUE (
                pumpUntil ([&, &p = path] { return http.closedWhileHeld (p) == closedBefore[p] + 1; }, hangGuardMs))
                << path;
        }
        EXPECT_EQ (http.heldReplies(), held);
        http.releaseHeldReplies();
        EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
        EXPECT_TRUE (pumpUntilIdle());
        transfersMayEnd.reset();
        endsHeld = 0;
        http.takeReceived();
    }
}

// The preset list a sign-in asks for once it has its token is the frame's: the User Center going leaves it
// running, and the next User Center's request goes out beside it at once.
TEST_F (UserCenterRequests, TheListASignInAsksForIsTheFramesAndOutlivesTheUserCenter)
{
    auto& m = makeFrame();
    const int factoryRows = FactoryPresets::count (DeviceModel::pipit);
    service.addPreset ("ann", unknownSerial, pipit, "mine", "1 ");
    service.failWith (listPath, AccountService::Failure::slow);
    auto& first = openByItsButton();
    first.userEditor.setText ("ann");
    first.passwordEditor.setText ("secret");
    ASSERT_TRUE (pointerClick (first.signInConfirmButton));
    ASSERT_TRUE (pumpUntil ([&] { return http.receivedCount (listPath) == 1 && http.heldReplies() == 1; }));
    close (first, Closing::escape);
    ASSERT_TRUE (pumpUntil ([this] { return window() == nullptr; }));

    auto& next = openByItsButton();
    ASSERT_TRUE (pointerClick (next.codeSignInButton));
    next.userEditor.setText ("ann@example.com");
    ASSERT_TRUE (pointerClick (next.sendCodeButton));
    EXPECT_TRUE (pumpUntil ([&] { return next.countdownLabel.isVisible(); }, hangGuardMs))
        << "the code request waited behind the frame's list";
    EXPECT_EQ (http.heldReplies(), 1);

    service.clearFailures();
    http.releaseHeldReplies();
    settle();
    EXPECT_EQ (http.closedWhileHeld (listPath), 0);
    EXPECT_EQ (insideOf (m).signedIn(), 1);
    EXPECT_EQ (stored ("user"), "ann");
    EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), factoryRows + 1);
}

// A request still out when the window closes of itself goes with it too: when a change of model (a controller
// connecting) closes the frame's dialogs, and when a sign-in closes the window.
TEST_F (UserCenterRequests, ARequestStillOutWhenTheWindowClosesOfItselfEndsWithIt)
{
    const auto resetPath = "/api/v2/user/retrieve-password";
    struct Case
    {
        const char* what;
        std::function<void (Window2Component&)> closes;
    };
    // The sign-in last: the frame made for a later case would start signed in.
    const Case cases[] = {
        {"a change of model", [this] (Window2Component&) { main->chooseModel (DeviceModel::kestrel); }},
        {"its sign-in",
         [] (Window2Component& w)
         {
             ASSERT_TRUE (pointerClick (w.signInTab));
             ASSERT_TRUE (pumpUntilIdle());
             w.userEditor.setText ("ann");
             w.passwordEditor.setText ("secret");
             ASSERT_TRUE (pointerClick (w.signInConfirmButton));
         }},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        makeFrame();
        service.clearFailures();
        service.failWith (resetPath, AccountService::Failure::slow);
        auto& w = openByItsButton();
        ASSERT_TRUE (pointerClick (w.forgotPasswordButton));
        ASSERT_TRUE (pumpUntilIdle());
        w.userEditor.setText ("ann@example.com");
        w.passwordEditor.setText ("new secret");
        w.codeEditor.setText ("418207");
        prompts.clear();
        const int closedBefore = http.closedWhileHeld (resetPath);
        ASSERT_TRUE (pointerClick (w.registerConfirmButton));
        ASSERT_TRUE (pumpUntil ([&] { return http.receivedCount (resetPath) == 1 && http.heldReplies() == 1; }));

        c.closes (w);
        ASSERT_TRUE (pumpUntil ([this] { return window() == nullptr; }, hangGuardMs));
        EXPECT_TRUE (pumpUntil ([&] { return http.closedWhileHeld (resetPath) == closedBefore + 1; }, hangGuardMs))
            << "the request outlived its window";
        settle();
        EXPECT_EQ (prompts.countText ("Network abnormal, please check your network connection"), 0);

        http.releaseHeldReplies();
        EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
        EXPECT_TRUE (pumpUntilIdle());
        http.takeReceived();
    }
    EXPECT_EQ (insideOf (*main).signedIn(), 1);
}

// A reply belongs to the session that asked for it. The start refreshes ann's expired session while bob signs
// in in the User Center: whatever that refresh answers, and whenever, it stores, shows and asks for nothing once
// the service has answered bob's sign-in (nor once bob has logged out), and the list shown is bob's.
TEST_F (UserCenterRequests, TheStartsRefreshNeverOutlivesTheSignInThatReplacedItsSession)
{
    const auto refreshPath = "/api/v2/auth/refresh";
    const int factoryRows = FactoryPresets::count (DeviceModel::pipit);
    service.addUser ("bob", "bob@example.com", "pw");
    service.addPreset ("ann", unknownSerial, pipit, "ann's", "1 ");
    service.addPreset ("bob", unknownSerial, pipit, "bob's", "2 ");
    enum class Order
    {
        refreshWhileTheSignInsListIsHeld,
        refreshAfterTheSignIn,
        logOutThenRefresh,
        refreshFirst
    };
    struct Case
    {
        const char* what;
        bool refused; // the service refuses ann's stored session instead of renewing it
        Order order;
    };
    const Case cases[] = {
        {"renewed while the sign-in's list is held", false, Order::refreshWhileTheSignInsListIsHeld},
        {"refused while the sign-in's list is held", true, Order::refreshWhileTheSignInsListIsHeld},
        {"renewed once the sign-in is done", false, Order::refreshAfterTheSignIn},
        {"refused once the sign-in is done", true, Order::refreshAfterTheSignIn},
        {"renewed after a Log out", false, Order::logOutThenRefresh},
        {"renewed before the sign-in", false, Order::refreshFirst},
        {"refused before the sign-in", true, Order::refreshFirst},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        service.clearFailures();
        // ann's session, stored by an earlier run, has expired.
        auto& earlier = makeMain();
        const auto annToken = service.issueToken ("ann");
        earlier.storeLogin ("ann", annToken);
        insideOf (earlier).settingsFile()->setValue ("expirationTime", "0");
        ASSERT_TRUE (insideOf (earlier).settingsFile()->saveIfNeeded());
        http.takeReceived();

        service.failWith (refreshPath, AccountService::Failure::slow, AccountService::Method::any, c.refused);
        auto& m = makeFrame();
        ASSERT_TRUE (pumpUntil ([&] { return http.receivedCount (refreshPath) == 1 && http.heldReplies() == 1; }));
        auto& w = openByItsButton();
        prompts.clear();
        juce::String bobToken;

        const auto letTheRefreshGo = [&]
        {
            const int pendingBefore = insideOf (m).accountClient().pendingRequests();
            http.releaseHeldReplies (refreshPath);
            ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).accountClient().pendingRequests() < pendingBefore; }));
            ASSERT_TRUE (pumpUntilIdle());
        };
        const auto signInAsBob = [&] (Window2Component& window)
        {
            window.userEditor.setText ("bob");
            window.passwordEditor.setText ("pw");
            ASSERT_TRUE (pointerClick (window.signInConfirmButton));
        };

        if (c.order == Order::refreshFirst)
        {
            letTheRefreshGo();
            settle();
            EXPECT_EQ (insideOf (m).signedIn(), c.refused ? 0 : 1);
            EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), factoryRows + (c.refused ? 0 : 1));
            http.takeReceived(); // ann's own list, if she is signed in again
            signInAsBob (w);
            settle();
        }
        else if (c.order == Order::refreshWhileTheSignInsListIsHeld)
        {
            service.failWith (listPath, AccountService::Failure::slow, AccountService::Method::get);
            signInAsBob (w);
            ASSERT_TRUE (pumpUntil ([&] { return http.receivedCount (listPath) == 1 && http.heldReplies() == 2; }))
                << "the sign-in's list waited behind the refresh";
            letTheRefreshGo();
            // Nothing of ann's came back: her stored session stays as it was, and nobody shows signed in yet.
            EXPECT_EQ (stored ("token"), juce::String (annToken));
            EXPECT_EQ (stored ("user"), "ann");
            EXPECT_EQ (insideOf (m).signedIn(), 0);
            EXPECT_FALSE (insideOf (m).userMenu().isVisible());
            EXPECT_EQ (http.receivedCount (listPath), 1) << "a list was asked for ann";
            service.clearFailures();
            http.releaseHeldReplies (listPath);
            settle();
        }
        else
        {
            // The sign-in goes on beside the frame's refresh, which the service still holds.
            signInAsBob (w);
            ASSERT_TRUE (pumpUntil ([&] { return insideOf (m).signedIn() == 1; }, hangGuardMs))
                << "the sign-in waited behind the refresh";
            EXPECT_EQ (http.heldReplies(), 1);
            bobToken = insideOf (m).accessToken();
            if (c.order == Order::logOutThenRefresh)
            {
                prompts.answerNext (0);
                insideOf (m).userMenu().setSelectedId (1, juce::sendNotificationSync);
                ASSERT_EQ (insideOf (m).signedIn(), 0);
                prompts.clear();
            }
            letTheRefreshGo();
            settle();
        }

        EXPECT_TRUE (prompts.shown().empty()) << prompts.shown().front().message;
        if (c.order != Order::logOutThenRefresh)
            bobToken = insideOf (m).accessToken();
        for (auto& r : http.received())
        {
            if (r.path == listPath)
            {
                EXPECT_EQ (r.field ("token"), bobToken.toStdString()) << "a list asked for someone else";
            }
        }
        if (c.order == Order::logOutThenRefresh)
        {
            EXPECT_EQ (insideOf (m).signedIn(), 0);
            EXPECT_TRUE (insideOf (m).accessToken().isEmpty());
            EXPECT_FALSE (insideOf (m).userMenu().isVisible());
            EXPECT_TRUE (insideOf (m).settingsFile()->getAllProperties().getAllKeys().isEmpty());
            EXPECT_EQ (insideOf (m).presetListModel().getNumRows(), factoryRows);
        }
        else
        {
            EXPECT_EQ (insideOf (m).signedIn(), 1);
            EXPECT_EQ (insideOf (m).userMenu().getText(), "bob");
            EXPECT_TRUE (insideOf (m).userMenu().isVisible());
            EXPECT_EQ (stored ("user"), "bob");
            EXPECT_EQ (stored ("token"), bobToken);
            EXPECT_TRUE (service.isTokenLive (bobToken.toStdString()));
            ASSERT_EQ (insideOf (m).presetListModel().getNumRows(), factoryRows + 1);
            EXPECT_EQ (m.presetRowName (factoryRows), "bob's");
        }
        http.releaseHeldReplies();
        main = nullptr;
        EXPECT_TRUE (TaskRunner::waitForBackgroundWork (hangGuardMs));
        EXPECT_TRUE (pumpUntilIdle());
        http.takeReceived();
    }
}
