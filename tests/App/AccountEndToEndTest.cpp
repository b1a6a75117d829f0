#include "AppFixture.h"

#include "Account/Window2Component.h"
#include "Account/Model/FactoryPresets.h"
#include "Account/Model/PresetValues.h"
#include "AccountService.h"
#include "Link/DeviceModel.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/WallClock.h"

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

    // A refused refresh leaves the stored session as it was and nobody signed in.
    insideOf (*main).settingsFile()->setValue ("token", "unknown");
    insideOf (*main).settingsFile()->setValue ("expirationTime", "0");
    insideOf (*main).settingsFile()->saveIfNeeded();
    makeMain();
    settle();
    EXPECT_EQ (insideOf (*main).signedIn(), 0);
    EXPECT_EQ (stored ("token"), "unknown");
    EXPECT_TRUE (main->hasStoredLogin());

    // No "pass": nothing is restored, nothing asked.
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
    signInByPassword ("ann", "secret");
    ASSERT_EQ (insideOf (m).signedIn(), 1);
    const auto sessionFile = insideOf (m).settingsFile()->getFile();
    for (auto& f : {sessionFile, Window2Component::rememberedSignInFile()})
        EXPECT_EQ (modeOf (f), 0600u) << f.getFullPathName();

    // The write at shut-down too.
    insideOf (m).settingsFile()->setValue ("marker", "at shut-down");
    main = nullptr;
    makeMain();
    EXPECT_EQ (stored ("marker"), "at shut-down");
    EXPECT_EQ (modeOf (sessionFile), 0600u);
}
#endif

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
