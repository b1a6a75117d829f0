#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "Account/Model/AccountRequests.h"
#include "Account/SliderLookAndFeel33.h"
#include "public/utils/ServiceRequest.h"
#include "Widgets/SliderLookAndFeel.h"
#include "Widgets/TextbuttonLookAndFeel.h"

#include <memory>
#include <vector>

class AccountDialog;
class AccountHost;

// The account window: password sign-in, sign-in with a code, registration and password reset, as four
// arrangements of one set of widgets. Its requests go through the frame's account client, each at once on
// a thread of its own, never wait on the message thread, and end when the window goes.
class Window2Component final : public juce::Component,
                               public juce::Button::Listener,
                               public juce::KeyListener,
                               public juce::Timer
{
public:
    enum class Page
    {
        signIn,
        codeSignIn,
        signUp,
        reset
    };

    Window2Component (AccountHost& host, AccountDialog& dialog);
    ~Window2Component() override;

    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress& key) override;
    void resized() override;
    void focusGained (FocusChangeType) override;
    void buttonClicked (juce::Button*) override;
    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;
    void timerCallback() override;

    // An input hint next to the editor, in place of the one shown before.
    void showInputBubble (juce::Component& target, const juce::String& message);

    Page currentPage() const { return page; }
    bool pageShown() const { return pageArranged; }
    juce::String shownHint() const { return hintText; }

    // The remembered sign-in ("zelt.md": the user name) and contact ("zelt2.md"), in the user's folder.
    static juce::File rememberedSignInFile();
    static juce::File rememberedContactFile();

    int countdownSeconds = 60;
    int pageMode = 1;
    std::unique_ptr<juce::BubbleMessageComponent> bubble;
    juce::ImageComponent backgroundPicture, logoPicture;
    juce::Label titleLabel;
    juce::TextEditor userEditor{"Login_username"}, passwordEditor{"Login_pass"};
    juce::ImageButton revealPasswordButton{"Login_NoSie"}, maskPasswordButton{"Login_Sie"};
    juce::ImageButton signInConfirmButton{"Login_Confirm_Login"};
    juce::TextButton forgotPasswordButton, codeSignInButton, passwordSignInButton;
    juce::Label tabFrame;
    juce::TextButton signInTab, registerTab, resetPageButton{"Registe"}, sendCodeButton;
    juce::TextEditor codeEditor{"Login_VerificationCode"}, phoneEditor{"Login_phone"};
    juce::ImageButton registerConfirmButton{"Login_Confirm_Registration"};
    juce::Label countdownLabel;
    SliderLookAndFeel tabLookAndFeel;
    SliderLookAndFeel33 frameLookAndFeel;
    TextbuttonLookAndFeel textLookAndFeel;

private:
    AccountHost& host;
    AccountDialog& dialog;

    void showPage (Page);
    // The caret in the first field left to fill: the name, or the password when the name is remembered.
    void focusFirstField();
    void fillRemembered (Page);
    void resetCountdown();
    void startCountdown();
    void signIn();
    void requestCode();
    void registerAccount();
    void resetPassword();
    // Runs the request for the button and hands its reply back while this window still exists. Until the
    // reply has come the button's presses do nothing.
    void send (juce::Button& by, const AccountRequest& request,
               std::function<void (Window2Component&, const juce::String&)> onBody);
    bool isWaiting (const juce::Button* b) const { return waitingButtons.contains (b); }

    Page page = Page::signIn;
    // The stoppers of the requests under way, one each (a stopper follows one request at a time), all stopped
    // when the window goes. The list a sign-in then asks for is the frame's.
    std::vector<std::shared_ptr<ServiceRequest::Stopper>> requestsUnderWay;
    juce::Array<const juce::Button*> waitingButtons;
    bool pageArranged = false;
    juce::String hintText;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Window2Component)
};
