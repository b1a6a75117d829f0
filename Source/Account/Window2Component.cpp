/*
 * Builds the account sign-in window with four pages: password sign-in, code sign-in, sign-up and
 * password reset. All four share one set of widgets. showPage applies a PageLayout row, clears the
 * fields, fills in the remembered user name and resets the code countdown. Clicks arrive in
 * buttonClicked, and network actions go through send. send marks the button as waiting, keeps a
 * stopper in requestsUnderWay, and on a reply clears both before passing the body to the page's
 * handler. A successful sign-in stores the login in a remembered file and closes the dialog. A
 * code request hides Send for a 60-second countdown.
 */
#include "Window2Component.h"

#include "Account/Model/AccountReplies.h"
#include "Link/DeviceModel.h"
#include "Account/AccountClient.h"
#include "Account/AccountDialog.h"
#include "Account/AccountHost.h"
#include "Pictures/PictureLibrary.h"
#include "public/utils/AppPaths.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/DiskFiles.h"
#include "public/utils/StrictUtf8.h"
#include "public/utils/UserPrompts.h"

#include <algorithm>

namespace
{
using Page = Window2Component::Page;
using R = juce::Rectangle<int>;

// Cyan is used for the Pipit and Heron models (see isCyanGroup) and orange for any other connected
// model, for both the tab highlight and the logo.
const juce::Colour grey{0xff858585}, cyan{0xff00eaff}, orange{0xffde7200};
const juce::juce_wchar bullet = 0x2022;

// What showPage does to the password field: masked uses the bullet, readable sets character 0 so
// the text shows, and unchanged keeps whatever the field had.
enum class Masking
{
    masked,
    readable,
    unchanged
};

// One page: the widgets it shows and where. A title has one place for English and one for Chinese.
struct PageLayout
{
    Page page;
    // Stored by showPage as pageMode. Mode 2 makes the sign-in confirm send a code sign-in and
    // makes the register confirm reset the password. Mode 1 makes Send read the phone field.
    int mode;
    const char* title;
    R englishTitle, chineseTitle;
    const char* userHint;
    R user;
    const char* passwordHint;
    R password;
    Masking masking;
    std::optional<R> phone, code;
    std::optional<R> eyes; // both eye buttons sit here; the reveal one is shown
    std::optional<R> signInConfirm, registerConfirm;
    bool forgot, codeSignIn, passwordSignIn;
    std::optional<R> sendCode, countdown;
};

// showPage reads this array as layouts[(int)p], so each row must sit at the position given by its
// Page's value.
const PageLayout layouts[] = {
    {Page::signIn,
     1,
     "Sign in now",
     {490, 81, 150, 30},
     {525, 81, 150, 30},
     "USERNAME",
     {415, 145, 250, 40},
     "PASSWORD",
     {415, 205, 200, 40},
     Masking::masked,
     {},
     {},
     R{579, 216, 19, 19},
     R{620, 205, 45, 40},
     {},
     true,
     true,
     false,
     {},
     {}},
    {Page::codeSignIn,
     2,
     "Sign in now",
     {490, 81, 150, 30},
     {525, 81, 150, 30},
     "PHONE/EMAIL",
     {415, 145, 250, 40},
     "VERIFICATION CODE",
     {415, 205, 200, 40},
     Masking::readable,
     {},
     {},
     {},
     R{620, 205, 45, 40},
     {},
     false,
     false,
     true,
     R{565, 212, 40, 25},
     R{575, 212, 40, 25}},
    {Page::signUp,
     1,
     "Create an account",
     {470, 75, 150, 30},
     {510, 78, 150, 30},
     "USERNAME",
     {415, 110, 250, 40},
     "PASSWORD",
     {415, 215, 250, 40},
     Masking::unchanged,
     R{415, 163, 250, 40},
     R{415, 268, 200, 40},
     R{629, 226, 19, 19},
     {},
     R{620, 268, 45, 40},
     false,
     false,
     false,
     R{565, 275, 40, 25},
     R{575, 275, 40, 25}},
    {Page::reset,
     2,
     "Retset your password",
     {450, 81, 210, 30},
     {510, 81, 210, 30},
     "PHONE / EMAIL",
     {415, 125, 250, 40},
     "NEW PASSWORD",
     {415, 185, 250, 40},
     Masking::unchanged,
     {},
     R{415, 245, 200, 40},
     R{629, 196, 19, 19},
     {},
     R{620, 245, 45, 40},
     false,
     false,
     false,
     R{565, 252, 40, 25},
     R{575, 253, 40, 25}},
};

juce::Font fontOf (float height, float kerning)
{
    return juce::Font (height).withExtraKerningFactor (kerning);
}

// The icon defaults to a warning; the success and registration messages pass info instead.
void message (const juce::String& text, UserPrompts::Icon icon = UserPrompts::Icon::warning)
{
    UserPrompts::get().showMessage (icon, {}, text, TRANS ("OK"));
}

void networkAbnormal()
{
    message (TRANS ("Network abnormal, please check your network connection"));
}

// A sign-in page expects its remembered file: a missing one is made empty, the owner's alone. Anything
// else in its place (a folder, a link that leads nowhere) is left as it is and reads as empty.
void createRememberedIfMissing (const juce::File& file)
{
    // Leaves a symbolic link alone even when it leads nowhere, so nothing is written through it.
    if (file.exists() || file.isSymbolicLink())
        return;
    // A file written with no bytes and owner-only access; a failure is only logged.
    if (const auto made = DiskFiles::writeWhole (file, nullptr, 0, DiskFiles::Access::ownerOnly); made.failed())
        debugOutput ("Not made: " + made.getErrorMessage());
}

// The lines of a small remembered file: a line ends at a line feed, a carriage return or a zero byte.
juce::StringArray readRemembered (const juce::File& file)
{
    createRememberedIfMissing (file);
    juce::StringArray lines;
    // At most 4096 bytes are asked for. If readRegular gives nothing, the result is an empty list.
    const auto read = DiskFiles::readRegular (file, 4096);
    if (!read.has_value())
        return lines;
    const auto& bytes = *read;
    juce::String line;
    const auto* data = static_cast<const char*> (bytes.getData());
    size_t start = 0;
    // i runs up to and including the size, so a last line with no terminator is still closed at
    // the end.
    for (size_t i = 0; i <= bytes.getSize(); ++i)
        if (i == bytes.getSize() || data[i] == '\n' || data[i] == '\r' || data[i] == 0)
        {
            // A line that is not text makes the file a damaged one, taken as missing.
            if (!StrictUtf8::isValid (data + start, i - start))
                return {};
            // An empty piece is kept only when a zero byte or carriage return closes it. Empty
            // lines from line feeds, and the empty end, are dropped. For example, "name\0\0" reads
            // as ["name", ""].
            if (i > start || (i < bytes.getSize() && data[i] != '\n'))
                lines.add (juce::String::fromUTF8 (data + start, (int)(i - start)));
            // A carriage return followed by a line feed counts as one terminator.
            if (i + 1 < bytes.getSize() && data[i] == '\r' && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    return lines;
}

void writeRemembered (const juce::File& file, const juce::StringArray& values)
{
    juce::MemoryOutputStream out;
    // Every value, the last one included, is followed by a zero byte, which readRemembered treats
    // as a line end.
    for (auto& v : values)
    {
        out << v;
        out.writeByte (0);
    }
    // A convenience only: a failure keeps the old file, and the sign-in goes on.
    if (const auto written =
            DiskFiles::writeWhole (file, out.getData(), out.getDataSize(), DiskFiles::Access::ownerOnly);
        written.failed())
        debugOutput ("Not remembered: " + written.getErrorMessage());
}

bool isCyanGroup (int id)
{
    // The range test takes every id from heronA to heronD, so it depends on the Heron ids being
    // numbered one after another.
    return id == DeviceModel::pipit || (id >= DeviceModel::heronA && id <= DeviceModel::heronD);
}
} // namespace

//==============================================================================
juce::File Window2Component::rememberedSignInFile()
{
    // Holds the login of the last password sign-in.
    return AppPaths::userDataFolder().getChildFile ("zelt.md");
}

juce::File Window2Component::rememberedContactFile()
{
    // Holds the login of the last code sign-in.
    return AppPaths::userDataFolder().getChildFile ("zelt2.md");
}

Window2Component::Window2Component (AccountHost& h, AccountDialog& d) : host (h), dialog (d)
{
    // Lets the window's own keys reach keyPressed(key, origin). Each editor also registers this
    // listener below, so Return in a field arrives here too.
    addKeyListener (this);
    setWantsKeyboardFocus (true);

    // Bottom to top; the reset page's button lies under the picture and is only clicked by code.
    juce::Component* const stack[] = {&resetPageButton,
                                      &backgroundPicture,
                                      &logoPicture,
                                      &titleLabel,
                                      &countdownLabel,
                                      &userEditor,
                                      &phoneEditor,
                                      &codeEditor,
                                      &passwordEditor,
                                      &revealPasswordButton,
                                      &maskPasswordButton,
                                      &signInConfirmButton,
                                      &registerConfirmButton,
                                      &forgotPasswordButton,
                                      &codeSignInButton,
                                      &passwordSignInButton,
                                      &sendCodeButton,
                                      &tabFrame,
                                      &signInTab,
                                      &registerTab};
    // Children are added in the order of stack, and later ones are drawn on top.
    for (auto* c : stack)
    {
        addAndMakeVisible (c);
        // Only text editors take the focus when clicked, so pressing a button leaves the caret in
        // the field the user was typing in.
        c->setMouseClickGrabsKeyboardFocus (dynamic_cast<juce::TextEditor*> (c) != nullptr);
    }
    // These start hidden; the eye, countdown and page switches are shown later by buttonClicked,
    // startCountdown or showPage.
    for (auto* c : std::initializer_list<juce::Component*>{&countdownLabel, &maskPasswordButton, &codeSignInButton,
                                                           &passwordSignInButton})
        c->setVisible (false);

    for (auto* label : {&titleLabel, &countdownLabel})
    {
        label->setJustificationType (juce::Justification::centredLeft);
        label->setEditable (false, false, false);
        label->setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
        label->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    }
    titleLabel.setText (TRANS ("Sign in now"), juce::dontSendNotification);
    titleLabel.setFont (fontOf (24.0f, 0.02f));
    titleLabel.setColour (juce::Label::textColourId, juce::Colours::white);
    countdownLabel.setText ("60", juce::dontSendNotification);
    countdownLabel.setFont (fontOf (18.0f, 0.02f));
    countdownLabel.setColour (juce::Label::textColourId, cyan);

    const std::pair<juce::TextEditor*, const char*> editors[] = {{&userEditor, "USERNAME"},
                                                                 {&phoneEditor, "PHONE/EMAIL"},
                                                                 {&codeEditor, "VERIFICATION CODE"},
                                                                 {&passwordEditor, "PASSWORD"}};
    for (auto& [editor, hint] : editors)
    {
        editor->setFont (fontOf (15.5f, 0.01f));
        editor->setColour (juce::TextEditor::textColourId, grey);
        editor->setColour (juce::TextEditor::outlineColourId, grey);
        editor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
        editor->setOpaque (false);
        // Centred and clear of the rounded ends, so the hint never sits on the outline.
        editor->setJustification (juce::Justification::centredLeft);
        editor->setIndents (14, 0);
        editor->setBorder (juce::BorderSize<int> (0, 0, 0, 8));
        editor->setLookAndFeel (&textLookAndFeel);
        editor->addKeyListener (this);
        // Escape goes on to the dialog, which closes; Return is taken by the key listener first.
        editor->setEscapeAndReturnKeysConsumed (false);
        editor->setTextToShowWhenEmpty (TRANS (hint), grey);
    }
    // Bullets hide the password from the start; the reveal eye sets the character to 0.
    passwordEditor.setPasswordCharacter (bullet);

    // The images are the same in each state; only the opacity and overlay change: 0.965 at rest,
    // 1.0 on hover, and a grey overlay while pressed.
    auto setPicture = [] (juce::ImageButton& b, const juce::Image& image)
    {
        b.setImages (false, true, true, image, 0.965f, juce::Colours::transparentBlack, image, 1.0f,
                     juce::Colours::transparentBlack, image, 1.0f, juce::Colour (0x42424242));
    };
    setPicture (revealPasswordButton, Pictures::get ("login_eye_closed"));
    setPicture (maskPasswordButton, Pictures::get ("login_eye_open"));
    setPicture (signInConfirmButton, Pictures::get ("login_confirm"));
    setPicture (registerConfirmButton, Pictures::get ("login_confirm"));

    const std::pair<juce::TextButton*, const char*> links[] = {{&forgotPasswordButton, "Forgot Password?"},
                                                               {&codeSignInButton, "Verification Code Sign in"},
                                                               {&passwordSignInButton, "Password Sign in"},
                                                               {&sendCodeButton, "Send"}};
    for (auto& [button, caption] : links)
    {
        button->setButtonText (TRANS (caption));
        button->setLookAndFeel (&textLookAndFeel);
        button->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        button->setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff0000));
        button->setColour (juce::TextButton::textColourOffId, juce::Colour (0xffff0000));
        button->setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff0000));
        button->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    }

    tabFrame.setFont (fontOf (13.0f, 0.01f));
    tabFrame.setJustificationType (juce::Justification::centred);
    tabFrame.setColour (juce::Label::textColourId, juce::Colour (0xffff0000));
    tabFrame.setColour (juce::Label::outlineColourId, grey);
    tabFrame.setColour (juce::Label::backgroundColourId, juce::Colour (0xff292929));
    tabFrame.setLookAndFeel (&frameLookAndFeel);

    const int modelId = host.selectedModelId();
    // Without a real model the tabs keep their default on-colour and no logo is drawn.
    const bool hasModel = modelId != DeviceModel::notConnected && modelId != DeviceModel::transientId;
    signInTab.setButtonText (TRANS ("Sign in"));
    registerTab.setButtonText (TRANS ("Sing Up"));
    for (auto* tab : {&signInTab, &registerTab, &resetPageButton})
    {
        tab->setLookAndFeel (&tabLookAndFeel);
        tab->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        tab->setColour (juce::TextButton::textColourOffId, grey);
        tab->setColour (juce::TextButton::textColourOnId, juce::Colours::black);
        // All three share one radio group, so the tab that was clicked, the reset page button
        // included, is the only one shown as on.
        tab->setRadioGroupId (42);
        tab->setClickingTogglesState (true);
        if (hasModel)
            tab->setColour (juce::TextButton::buttonOnColourId, isCyanGroup (modelId) ? cyan : orange);
    }
    // The reset page button is cyan for every model; this overrides the model colour set in the
    // loop.
    resetPageButton.setColour (juce::TextButton::buttonOnColourId, cyan);
    signInTab.setToggleState (true, juce::dontSendNotification);

    Pictures::show (backgroundPicture, "login_background");
    if (hasModel)
        Pictures::show (logoPicture, isCyanGroup (modelId) ? "login_logo_cyan" : "login_logo_orange",
                        host.isChinese() ? Pictures::Language::chinese : Pictures::Language::english);

    for (juce::Button* b :
         {(juce::Button*)&signInTab, (juce::Button*)&registerTab, (juce::Button*)&resetPageButton,
          (juce::Button*)&forgotPasswordButton, (juce::Button*)&codeSignInButton, (juce::Button*)&passwordSignInButton,
          (juce::Button*)&maskPasswordButton, (juce::Button*)&revealPasswordButton, (juce::Button*)&signInConfirmButton,
          (juce::Button*)&sendCodeButton, (juce::Button*)&registerConfirmButton})
        b->addListener (this);

    // The first page is arranged once the window stands, as a click on the sign-in tab.
    juce::Component::SafePointer<Window2Component> safeThis (this);
    // Posted to the message loop, so the first page is laid out once construction is over. The
    // SafePointer drops the call if the window has been deleted by then.
    juce::MessageManager::callAsync (
        [safeThis]
        {
            if (safeThis != nullptr)
                safeThis->signInTab.triggerClick();
        });
}

Window2Component::~Window2Component()
{
    // Each request still under way is stopped, and the timer is stopped, before the members are
    // destroyed.
    for (auto& request : requestsUnderWay)
        request->stop();
    stopTimer();
    // Removes the look-and-feel pointers so that no child still refers to the member
    // look-and-feels once they are destroyed.
    for (auto* e : {&userEditor, &passwordEditor, &codeEditor, &phoneEditor})
    {
        e->removeKeyListener (this);
        e->setLookAndFeel (nullptr);
    }
    for (auto* b : {&forgotPasswordButton, &codeSignInButton, &passwordSignInButton, &sendCodeButton, &signInTab,
                    &registerTab, &resetPageButton})
        b->setLookAndFeel (nullptr);
    tabFrame.setLookAndFeel (nullptr);
    bubble = nullptr;
}

void Window2Component::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff212121));
    g.setColour (juce::Colours::black);
    // A two-pixel black frame around the whole window.
    g.drawRect (getLocalBounds().toFloat(), 2.0f);
}

bool Window2Component::keyPressed (const juce::KeyPress& key)
{
    // With this component as origin the listener form never counts the key as coming from an
    // editor, and returning false passes the key on to the parent.
    keyPressed (key, this);
    return false;
}

void Window2Component::resized()
{
    // Fixed positions for the sign-in page; showPage afterwards moves the widgets it uses and
    // hides the others.
    const std::pair<juce::Component*, R> places[] = {{&backgroundPicture, {0, 0, 350, 445}},
                                                     {&titleLabel, {490, 81, 150, 30}},
                                                     {&userEditor, {415, 145, 250, 40}},
                                                     {&passwordEditor, {415, 205, 200, 40}},
                                                     {&logoPicture, {500, 40, 92, 43}},
                                                     {&revealPasswordButton, {579, 216, 19, 19}},
                                                     {&maskPasswordButton, {579, 216, 19, 19}},
                                                     {&signInConfirmButton, {620, 205, 45, 40}},
                                                     {&forgotPasswordButton, {550, 250, 135, 25}},
                                                     {&codeSignInButton, {460, 294, 150, 25}},
                                                     {&tabFrame, {415, 322, 250, 58}},
                                                     {&signInTab, {425, 331, 115, 40}},
                                                     {&registerTab, {540, 331, 115, 40}},
                                                     {&resetPageButton, {70, 331, 115, 40}},
                                                     {&sendCodeButton, {570, 250, 135, 25}},
                                                     {&codeEditor, {445, 355, 200, 40}},
                                                     {&registerConfirmButton, {650, 205, 45, 40}},
                                                     {&phoneEditor, {445, 145, 250, 40}},
                                                     {&countdownLabel, {605, 275, 40, 25}},
                                                     {&passwordSignInButton, {460, 294, 150, 25}}};
    for (auto& [child, bounds] : places)
        child->setBounds (bounds);
    // Once a page has been arranged, a resize runs showPage again. That also clears the fields and
    // fills in the remembered name again.
    if (pageArranged)
        showPage (page);
}

// The window hands the focus it gets as it opens to a field, so that typing at once goes in there.
void Window2Component::focusGained (FocusChangeType cause)
{
    if (cause == focusChangedDirectly)
        focusFirstField();
}

void Window2Component::focusFirstField()
{
    // The user field takes the focus while it is empty, otherwise the password field does; a
    // hidden field is skipped.
    auto& field = userEditor.isEmpty() ? userEditor : passwordEditor;
    if (field.isShowing())
        field.grabKeyboardFocus();
}

//==============================================================================
void Window2Component::buttonClicked (juce::Button* b)
{
    if (b == &signInTab)
        showPage (Page::signIn);
    else if (b == &registerTab)
        showPage (Page::signUp);
    else if (b == &forgotPasswordButton)
        resetPageButton.triggerClick();
    else if (b == &codeSignInButton)
        showPage (Page::codeSignIn);
    else if (b == &passwordSignInButton)
        signInTab.triggerClick();
    else if (b == &resetPageButton)
        showPage (Page::reset);
    else if (b == &maskPasswordButton)
    {
        maskPasswordButton.setVisible (false);
        revealPasswordButton.setVisible (true);
        passwordEditor.setPasswordCharacter (bullet);
    }
    else if (b == &revealPasswordButton)
    {
        maskPasswordButton.setVisible (true);
        revealPasswordButton.setVisible (false);
        passwordEditor.setPasswordCharacter (0);
    }
    // A button whose request is under way waits for its reply: one request per series of presses.
    else if (isWaiting (b))
        return;
    else if (b == &signInConfirmButton)
        signIn();
    else if (b == &sendCodeButton)
        requestCode();
    else if (b == &registerConfirmButton)
        pageMode == 1 ? registerAccount() : resetPassword();
}

bool Window2Component::keyPressed (const juce::KeyPress& key, juce::Component* origin)
{
    const bool fromEditor =
        origin == &userEditor || origin == &passwordEditor || origin == &codeEditor || origin == &phoneEditor;
    const auto mods = key.getModifiers();
    // Only a plain Return from one of the four editors is taken. Shift, Ctrl or Alt with Return,
    // and keys from anywhere else, return false and travel on.
    if (!fromEditor || key.getKeyCode() != juce::KeyPress::returnKey || mods.isShiftDown() || mods.isCtrlDown() ||
        mods.isAltDown())
        return false;
    signInConfirmButton.setToggleState (!signInConfirmButton.getToggleState(), juce::dontSendNotification);
    // Sends the press through buttonClicked, so the waiting check and the page mode apply as if
    // the button had been clicked.
    signInConfirmButton.triggerClick();
    return true;
}

void Window2Component::timerCallback()
{
    // Runs once a second, because startCountdown starts the timer at 1000 ms. Starting from 60,
    // the sixtieth call reaches 0, and Send comes back.
    --countdownSeconds;
    countdownLabel.setText (juce::String (countdownSeconds), juce::dontSendNotification);
    if (countdownSeconds <= 0)
    {
        sendCodeButton.setVisible (true);
        resetCountdown();
    }
}

void Window2Component::resetCountdown()
{
    countdownLabel.setText ("60", juce::dontSendNotification);
    countdownLabel.setVisible (false);
    stopTimer();
    // Sets the count back to 60 while the label is hidden, so the next startCountdown counts from
    // 60.
    countdownSeconds = 60;
}

void Window2Component::startCountdown()
{
    // The seconds are not set here; they rely on resetCountdown, which both showPage and the zero
    // tick run, having left them at 60.
    sendCodeButton.setVisible (false);
    countdownLabel.setVisible (true);
    startTimer (1000);
}

void Window2Component::showInputBubble (juce::Component& target, const juce::String& text)
{
    // A new bubble replaces any earlier one, and the unique_ptr destroys the old bubble.
    bubble = std::make_unique<juce::BubbleMessageComponent>();
    addChildComponent (*bubble);
    juce::AttributedString attributed;
    attributed.append (text, juce::Font (15.0f), juce::Colours::white);
    attributed.setJustification (juce::Justification::centred);
    attributed.setWordWrap (juce::AttributedString::byWord);
    // The bubble points at the target field and stays for 4000 ms; hintText keeps the message last
    // shown.
    bubble->showAt (&target, attributed, 4000, true, false);
    hintText = text;
}

//==============================================================================
void Window2Component::showPage (Page p)
{
    const auto& layout = layouts[(int)p];
    // True only on the first call, which the posted sign-in tab click triggers.
    const bool opening = !pageArranged;
    page = p;
    pageArranged = true;
    pageMode = layout.mode;

    // Placed by the language: an English text that the English file corrects is still English.
    const bool chinese = host.isChinese();
    titleLabel.setText (TRANS (layout.title), juce::dontSendNotification);
    titleLabel.setFont (fontOf (chinese ? 21.0f : 24.0f, 0.02f));
    // The title position follows the host's language choice, not the text the translation gives.
    titleLabel.setBounds (chinese ? layout.chineseTitle : layout.englishTitle);

    userEditor.setTextToShowWhenEmpty (TRANS (layout.userHint), grey);
    userEditor.setBounds (layout.user);
    passwordEditor.setTextToShowWhenEmpty (TRANS (layout.passwordHint), grey);
    passwordEditor.setBounds (layout.password);
    // The unchanged pages (sign-up and reset) keep whatever masking the eye buttons left.
    if (layout.masking != Masking::unchanged)
        passwordEditor.setPasswordCharacter (layout.masking == Masking::masked ? bullet : 0);

    auto place = [] (juce::Component& c, const std::optional<R>& bounds)
    {
        // A widget whose place is empty is hidden and keeps its old bounds.
        c.setVisible (bounds.has_value());
        if (bounds.has_value())
            c.setBounds (*bounds);
    };
    place (phoneEditor, layout.phone);
    place (codeEditor, layout.code);
    place (revealPasswordButton, layout.eyes);
    // The mask eye is always hidden, so the reveal eye, placed above, is the one shown on pages
    // that have eyes.
    maskPasswordButton.setVisible (false);
    if (layout.eyes.has_value())
        maskPasswordButton.setBounds (*layout.eyes);
    place (signInConfirmButton, layout.signInConfirm);
    place (registerConfirmButton, layout.registerConfirm);
    forgotPasswordButton.setVisible (layout.forgot);
    codeSignInButton.setVisible (layout.codeSignIn);
    passwordSignInButton.setVisible (layout.passwordSignIn);
    place (sendCodeButton, layout.sendCode);
    // Only the countdown's position is set here; resetCountdown below hides it.
    if (layout.countdown.has_value())
        countdownLabel.setBounds (*layout.countdown);

    for (auto* e : {&userEditor, &passwordEditor, &codeEditor})
        e->setText ({}, juce::dontSendNotification);
    if (p == Page::signUp)
        phoneEditor.setText ({}, juce::dontSendNotification);
    // Runs after the clearing, so the remembered name is not wiped at once.
    fillRemembered (p);
    resetCountdown();
    // A focus that came before the first page moves on when the name was just filled in.
    if (opening && hasKeyboardFocus (true))
        focusFirstField();
}

void Window2Component::fillRemembered (Page p)
{
    // Only the user name is remembered: "zelt.md" keeps an empty password field.
    if (p == Page::signIn)
        userEditor.setText (readRemembered (rememberedSignInFile())[0], juce::dontSendNotification);
    else if (p == Page::codeSignIn)
        userEditor.setText (readRemembered (rememberedContactFile())[0], juce::dontSendNotification);
}

//==============================================================================
void Window2Component::send (juce::Button& by, const AccountRequest& request,
                             std::function<void (Window2Component&, const juce::String&)> onBody)
{
    // The button stays waiting until the reply arrives, and buttonClicked ignores it in the
    // meantime.
    waitingButtons.addIfNotAlreadyThere (&by);
    // Shared between requestsUnderWay, which the destructor uses to stop it, and the callback,
    // which uses it to find and remove its own entry.
    auto stopper = std::make_shared<ServiceRequest::Stopper>();
    requestsUnderWay.push_back (stopper);
    juce::Component::SafePointer<Window2Component> safeThis (this);
    host.client().send (stopper, request,
                        [safeThis, onBody, button = &by, stopper] (const AccountClient::Reply& reply)
                        {
                            auto* self = safeThis.getComponent();
                            // A reply that arrives after the window is gone is dropped without
                            // touching anything.
                            if (self == nullptr)
                                return;
                            auto& underWay = self->requestsUnderWay;
                            underWay.erase (std::find (underWay.begin(), underWay.end(), stopper));
                            self->waitingButtons.removeFirstMatchingValue (button);
                            // No connection or an empty body brings up the network message, and
                            // the page's handler is not called.
                            if (!reply.connected || reply.body.isEmpty())
                                return networkAbnormal();
                            onBody (*self, reply.body);
                        });
}

void Window2Component::signIn()
{
    // Mode 2 is the code sign-in page, where the password field holds the verification code.
    const bool byCode = pageMode == 2;
    const auto login = userEditor.getText(), secret = passwordEditor.getText();
    if (login.isEmpty() || secret.isEmpty())
        return message (byCode ? TRANS ("phone number or Verification code cannot be empty")
                               : TRANS ("Username or password cannot be empty"));

    send (signInConfirmButton,
          byCode ? AccountRequests::codeSignIn (login, secret) : AccountRequests::passwordSignIn (login, secret),
          [byCode, login] (Window2Component& self, const juce::String& body)
          {
              const auto reply = AccountReplies::parseSignIn (body);
              // Without a token, the server's message is shown if it sent one, otherwise the
              // network message.
              if (reply.token.isEmpty())
                  return reply.message.isNotEmpty() ? message (reply.message) : networkAbnormal();

              // The sign-in goes on until the preset list has come.
              self.waitingButtons.addIfNotAlreadyThere (&self.signInConfirmButton);
              juce::Component::SafePointer<Window2Component> window (&self);
              // The frame calls back only while it, and so the dialog it owns, exists.
              self.host.completeSignIn (
                  login, reply.token,
                  [owner = &self.dialog, window, byCode, login] (bool signedIn)
                  {
                      // The window can be gone by the time the host calls back; only then is the
                      // waiting mark left as it is.
                      if (window != nullptr)
                          window->waitingButtons.removeFirstMatchingValue (&window->signInConfirmButton);
                      if (!signedIn)
                          return;
                      // A code sign-in remembers the login in the contact file. A password sign-in
                      // writes the login plus an empty second value, giving "login\0\0", which
                      // reads back with the login first.
                      if (byCode)
                          writeRemembered (rememberedContactFile(), juce::StringArray (login));
                      else
                          writeRemembered (rememberedSignInFile(), juce::StringArray (login, juce::String()));
                      // The dialog is closed only after the host reports a successful sign-in; a
                      // failed one leaves the window open.
                      owner->closeLater();
                  });
          });
}

void Window2Component::requestCode()
{
    // The sign-up page (mode 1) sends the code to its phone field; the code sign-in and reset
    // pages send it to the user field.
    auto& editor = pageMode == 1 ? phoneEditor : userEditor;
    const auto address = editor.getText();
    if (address.isEmpty())
        return showInputBubble (editor, TRANS ("The phone/email cannot be empty"));
    // The format is checked only for an address that counts as an email; anything else is sent as
    // it is.
    if (AccountRequests::isEmailAddress (address) && !AccountRequests::isWellFormedEmail (address))
        return message (TRANS ("Email account format error"));

    send (sendCodeButton, AccountRequests::verificationCode (address, pageMode == 1),
          [] (Window2Component& self, const juce::String& body)
          {
              const auto reply = AccountReplies::parseCodeRequest (body);
              // The countdown starts only when the server accepts the request, so a refused
              // request leaves Send visible.
              if (reply.accepted)
                  self.startCountdown();
              else
                  reply.message.isNotEmpty() ? message (reply.message) : networkAbnormal();
          });
}

void Window2Component::registerAccount()
{
    // Checked in this order, so only the first empty field gets the bubble. For example, with both
    // the phone and the code empty, only the phone field is pointed at.
    const std::pair<juce::TextEditor*, const char*> required[] = {
        {&userEditor, "The Username cannot be empty"},
        {&phoneEditor, "The phone/email cannot be empty"},
        {&passwordEditor, "The Password cannot be empty"},
        {&codeEditor, "The VerificationCode cannot be empty"}};
    for (auto& [editor, hint] : required)
        if (editor->isEmpty())
            return showInputBubble (*editor, TRANS (hint));

    send (registerConfirmButton,
          AccountRequests::registration (userEditor.getText(), phoneEditor.getText(), passwordEditor.getText(),
                                         codeEditor.getText()),
          [] (Window2Component& self, const juce::String& body)
          {
              const auto reply = AccountReplies::parseRegistration (body);
              if (!reply.accepted)
                  return reply.message.isNotEmpty() ? message (reply.message, UserPrompts::Icon::info)
                                                    : networkAbnormal();
              // After a successful registration all four fields are cleared and Send comes back,
              // ready for another account.
              for (auto* e : {&self.userEditor, &self.passwordEditor, &self.codeEditor, &self.phoneEditor})
                  e->setText ({}, juce::dontSendNotification);
              self.resetCountdown();
              self.sendCodeButton.setVisible (true);
              message (TRANS ("Registration succeeded"), UserPrompts::Icon::info);
          });
}

void Window2Component::resetPassword()
{
    // No fields are checked before sending; an empty one reaches the server as it is.
    send (registerConfirmButton,
          AccountRequests::passwordReset (userEditor.getText(), passwordEditor.getText(), codeEditor.getText()),
          [] (Window2Component& self, const juce::String& body)
          {
              // Any refusal shows the same fixed text, whatever message the server sent.
              if (!AccountReplies::parsePasswordReset (body).accepted)
                  return message (
                      TRANS ("Please check whether the entered mobile phone or verification code is wrong"));
              for (auto* e : {&self.userEditor, &self.passwordEditor, &self.codeEditor})
                  e->setText ({}, juce::dontSendNotification);
              self.resetCountdown();
              self.sendCodeButton.setVisible (true);
              message (TRANS ("Password  modification succeeded"), UserPrompts::Icon::info);
          });
}
