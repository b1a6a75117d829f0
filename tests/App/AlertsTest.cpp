/*
 * Checks the main component's prompts through RecordingPrompts, which records each shown title,
 * message and button list and answers with the button index queued by answerNext.
 */
#include "AppFixture.h"

TEST_F (AppFixture, FirmwareAlertsShowTheirTexts)
{
    auto& m = makeMain();
    auto& prompts = RecordingPrompts::instance();
    const juce::String text = "The firmware version is too old.Please upgrade to the latest firmware";

    m.showFirmwareTooOldAlert();
    m.showFirmwareTooOldChoice();
    auto shown = prompts.shown();
    // Each call shows one prompt, recorded in call order: the plain alert with only OK, then the
    // choice with OK and Cancel.
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[0].title, text);
    EXPECT_EQ (shown[0].message, "");
    EXPECT_EQ (shown[0].buttons, juce::StringArray ("OK"));
    EXPECT_EQ (shown[1].buttons, juce::StringArray ("OK", "Cancel"));

    prompts.answerNext (1); // Cancel still counts as warned
    // The warned count stays zero until the once-only alert runs; one answered prompt then makes
    // it 1.
    EXPECT_EQ (insideOf (m).firmwareTooOldWarned(), 0);
    m.showFirmwareTooOldAlertOnce();
    EXPECT_EQ (insideOf (m).firmwareTooOldWarned(), 1);
}

TEST_F (AppFixture, SignOutQuestionClearsTheSessionOnlyOnOK)
{
    auto& m = makeMain();
    auto& prompts = RecordingPrompts::instance();
    // Fills every piece of sign-in state, both the stored settings values and the live fields, so
    // the checks can see each one kept or cleared.
    auto signIn = [&]
    {
        insideOf (m).settingsFile()->setValue ("token", "t");
        insideOf (m).settingsFile()->setValue ("user", "someone");
        insideOf (m).settingsFile()->setValue ("pass", "1");
        insideOf (m).accessToken() = "t";
        insideOf (m).userName() = "someone";
        insideOf (m).signedIn() = 1;
        insideOf (m).cloudPresetTokens().push_back ({1, "x", {}});
    };

    signIn();
    prompts.answerNext (1); // Cancel
    // Selecting item 1 of the user menu raises the sign-out question synchronously; the queued
    // Cancel leaves the stored login and signed-in flag alone.
    insideOf (m).userMenu().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_TRUE (m.hasStoredLogin());
    EXPECT_EQ (insideOf (m).signedIn(), 1);
    EXPECT_EQ (prompts.countText ("Are you sure you want to sign out your account?"), 1);

    prompts.answerNext (0); // OK
    // With OK the session is wiped in memory and in the settings file, and saving a cloud preset
    // is disabled.
    insideOf (m).userMenu().setSelectedId (1, juce::sendNotificationSync);
    EXPECT_FALSE (m.hasStoredLogin());
    EXPECT_EQ (insideOf (m).signedIn(), 0);
    EXPECT_TRUE (insideOf (m).accessToken().isEmpty());
    EXPECT_TRUE (insideOf (m).userName().isEmpty());
    EXPECT_TRUE (insideOf (m).cloudPresetTokens().empty());
    EXPECT_FALSE (insideOf (m).saveCloudPresetButton().isEnabled());
}

TEST_F (AppFixture, ModifiedPresetQuestionUsesTheLanguagesSendCaption)
{
    auto& m = makeMain();
    auto& prompts = RecordingPrompts::instance();
    // The first prompt runs with no mappings, as SetUp clears them; the second runs after
    // translate.zelt is loaded, so only its Send caption differs.
    m.confirmSendModifiedPreset();
    m.setLanguageFile (program.folder.getChildFile ("translate.zelt"));
    m.confirmSendModifiedPreset();
    auto shown = prompts.shown();
    ASSERT_EQ (shown.size(), 2u);
    EXPECT_EQ (shown[0].title, "Modified Preset"); // the English file spells the keys right
    EXPECT_EQ (shown[0].message, "The current preset has been modified, do you want to send to device?");
    EXPECT_EQ (shown[0].buttons[0], "Send");
    EXPECT_EQ (shown[1].buttons[0], juce::String::fromUTF8 ("发送"));
}
