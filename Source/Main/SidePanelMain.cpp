/*
 * Builds the settings panel's body: language toggles, software and firmware version lines, update
 * buttons, a progress bar and a status line, each at a fixed pixel position. A 100 ms timer runs
 * only while the panel shows; it asks the controller again for its identity and refreshes the
 * version lines. A background request asks the release service for the program's latest version. A
 * software update runs a ReleaseDownloader and a firmware update runs a FirmwareUpgradeWorker;
 * each locks the frame until its outcome arrives, and the destructor undoes both if the panel goes
 * first.
 */
#include "SidePanelMain.h"

#include <juce_audio_devices/juce_audio_devices.h>

#include "Link/DeviceModel.h"
#include "Link/LinkMessages.h"
#include "Link/MidiPorts.h"
#include "Main/SettingsPanelHost.h"
#include "Maintenance/Model/FirmwareTables.h"
#include "Maintenance/FirmwareUpgradeWorker.h"
#include "Maintenance/ReleaseDownloader.h"
#include "Maintenance/Model/MaintenanceServices.h"
#include "public/utils/TaskRunner.h"
#include "juce_hid/hid/juce_hid.h"
#include "public/utils/AppPaths.h"
#include "public/utils/DebugOutput.h"
#include "public/utils/UserPrompts.h"

namespace
{
// Shared by the captions, the loading and status labels, and the caption icons drawn in paint.
const juce::Colour captionGrey (0xff858585);

juce::Font panelFont (float height, float kerning)
{
    return juce::Font (height).withExtraKerningFactor (kerning);
}

// Adds the label as a child, shown or hidden, not editable and left-centred. The background and
// outline are transparent and there is no border, so only the text is drawn.
void setUpLabel (juce::Component& parent, juce::Label& label, float height, float kerning, juce::Colour colour,
                 bool shown = true)
{
    parent.addChildComponent (label);
    label.setVisible (shown);
    label.setEditable (false, false, false);
    label.setFont (panelFont (height, kerning));
    label.setJustificationType (juce::Justification::centredLeft);
    label.setColour (juce::Label::textColourId, colour);
    label.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    label.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    label.setBorderSize ({});
}

// The model a controller's MIDI input port belongs to, for the upgrade's check; the Wren keyboards
// are not checked.
int modelOfPort (const juce::String& portName)
{
    // Some systems name an Ibis port "Ibis", two blanks and a tail of their own.
    if (portName.contains ("Ibis  "))
        return DeviceModel::ibisSeries;
    // Both keyboard models map to 0, which firmwareUpdateClicked treats as a port it does not
    // check.
    const int id = DeviceModel::idOfInputPort (portName);
    return id == DeviceModel::wrenA || id == DeviceModel::wrenB ? 0 : id;
}
} // namespace

SidePanelMain::SidePanelMain (SettingsPanelHost& h) : host (h)
{
    setOpaque (true);
    // Paired with hid::shutdown in the destructor, so the HID library lives exactly as long as the
    // panel.
    hid::initialise();

    if (host.isOutputOpen())
    {
        host.sendMessage (LinkMessages::identityRequest());
        // Stamped so that the timer's 600 ms spacing counts from this first request.
        lastIdentityRequest = juce::Time::getMillisecondCounter();
    }

    addAndMakeVisible (progressBar);
    progressBar.setName ("keyboard_slider");
    progressBar.setSliderStyle (juce::Slider::LinearBar);
    // 0 to 100 in steps of 1: the bar shows a percentage for both the download and the firmware
    // blocks.
    progressBar.setRange (0.0, 100.0, 1.0);
    progressBar.setValue (0.0, juce::dontSendNotification);
    progressBar.setTextValueSuffix ("%");
    progressBar.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    progressBar.setLookAndFeel (&progressLookAndFeel);
    progressBar.setColour (juce::Slider::trackColourId, modelColour());
    progressBar.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    // Disabled so the user cannot drag it; only code moves it.
    progressBar.setEnabled (false);

    // 17, not 19: at 19 the descenders leave the 17-pixel-high caption.
    setUpLabel (*this, languageCaption, 17.0f, 0.01f, captionGrey);
    setUpLabel (*this, versionCaption, 17.0f, 0.01f, captionGrey);
    for (auto* t : {&englishToggle, &chineseToggle})
    {
        addAndMakeVisible (*t);
        // Both toggles share one radio group, so turning one on turns the other off.
        t->setRadioGroupId (1234, juce::dontSendNotification);
        t->setLookAndFeel (&toggleLookAndFeel);
    }
    englishToggle.onClick = [this]
    {
        // The check means only a toggle that is now on switches the language.
        if (englishToggle.getToggleState())
            chooseEnglish();
    };
    chineseToggle.onClick = [this]
    {
        if (chineseToggle.getToggleState())
            chooseChinese();
    };
    (host.isChinese() ? chineseToggle : englishToggle).setToggleState (true, juce::dontSendNotification);
    // The language in force is chosen again once the panel stands: its translation file is read anew.
    juce::Component::SafePointer<SidePanelMain> safeThis (this);
    // Posted so the language is set again after construction returns; the safe pointer drops the
    // call if the panel was deleted before it runs.
    juce::MessageManager::callAsync (
        [safeThis]
        {
            if (safeThis != nullptr)
                safeThis->chooseLanguageInForce();
        });

    for (auto* l : {&currentSoftwareLine, &latestSoftwareLine, &currentFirmwareLine, &latestFirmwareLine})
        setUpLabel (*this, *l, 16.0f, 0.03f, juce::Colours::white);

    addAndMakeVisible (webSiteLink);
    webSiteLink.setButtonText ("www.korvalis.example");
    webSiteLink.setURL (juce::URL ("https://www.korvalis.example/"));
    webSiteLink.setFont (panelFont (11.0f, 0.02f), false, juce::Justification::centred);
    // The link, the progress track and the part counter take the selected model's colour once,
    // here, so a later change of model does not recolour them.
    webSiteLink.setColour (juce::HyperlinkButton::textColourId, modelColour());

    for (auto* b : {&firmwareUpdateButton, &softwareUpdateButton})
    {
        // Added hidden: refreshVersionLines decides whether each update button or its loading
        // label shows.
        addChildComponent (*b);
        b->setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
        b->setColour (juce::TextButton::buttonOnColourId, juce::Colours::transparentBlack);
        b->setColour (juce::TextButton::textColourOffId, juce::Colours::white);
        b->setColour (juce::TextButton::textColourOnId, juce::Colours::white);
        b->setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    }
    firmwareUpdateButton.onClick = [this] { firmwareUpdateClicked(); };
    softwareUpdateButton.onClick = [this] { softwareUpdateClicked(); };
    // Stays disabled until the release service names a version other than this program's.
    softwareUpdateButton.setEnabled (false);

    setUpLabel (*this, firmwareLoadingLabel, 15.0f, 0.02f, captionGrey, false);
    setUpLabel (*this, softwareLoadingLabel, 15.0f, 0.02f, captionGrey, false);
    // Shows which part of the firmware plan is being written; hidden unless showProgress shows it.
    setUpLabel (*this, partCounterLabel, 21.0f, 0.03f, modelColour(), false);
    partCounterLabel.setJustificationType (juce::Justification::centred);
    setUpLabel (*this, downloadStatusLabel, 14.0f, 0.0f, captionGrey, false);

    // Shown during a download on the frame itself, over the panel: the panel is disabled then.
    cancelDownloadButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    cancelDownloadButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    // With no download running, a click does nothing.
    cancelDownloadButton.onClick = [this]
    {
        if (downloader != nullptr)
            downloader->cancel();
    };

    refreshTexts();
    refreshVersionLines();
}

void SidePanelMain::panelShown (bool shown)
{
    if (shown)
    {
        // Ticks every 100 ms while shown; timerCallback spaces identity requests at least 600 ms
        // apart.
        startTimer (100);
        // Asked at most once while an answer is awaited or has come; only hiding the panel before
        // the answer arrives allows a new request.
        if (!programVersionAsked)
            askForTheProgramVersion();
        return;
    }
    stopTimer();
    // A hidden panel waits for nothing: shown again without the answer, it asks anew.
    if (programVersionAsked && !programVersionAnswered)
    {
        programVersionRequest->stop();
        // A fresh stopper replaces the stopped one, because the stopped one would make any later
        // reply count as none.
        programVersionRequest = std::make_shared<ServiceRequest::Stopper>();
        programVersionAsked = false;
    }
}

SidePanelMain::~SidePanelMain()
{
    // The reply callback checks this flag as well as the safe pointer, so a late reply is dropped.
    programVersionRequest->stop();
    // A panel that goes first ends its work and gives the editor back: nothing waits for a panel that
    // no longer exists.
    if (upgradeWorker != nullptr)
    {
        // Hands back what startFirmwareUpgrade took: upgrade mode off, MIDI rescans resumed, and
        // the frame and button unlocked.
        upgradeWorker = nullptr;
        host.setFirmwareUpgradeRunning (false);
        host.suspendMidiRescan (false);
        lockControls (false, firmwareUpdateButton);
    }
    if (downloader != nullptr)
    {
        downloader = nullptr;
        lockControls (false, softwareUpdateButton);
    }
    // Ends the HID use begun in the constructor.
    hid::shutdown();
    // Each component's look-and-feel is detached before the panel's look-and-feel objects are
    // destroyed with it.
    for (auto* t : {&englishToggle, &chineseToggle})
        t->setLookAndFeel (nullptr);
    progressBar.setLookAndFeel (nullptr);
}

juce::Colour SidePanelMain::modelColour() const
{
    // Read from the selected model on every call.
    return juce::Colour (DeviceModel::coloursOf (host.selectedModelId()).panel);
}

void SidePanelMain::chooseLanguageInForce()
{
    // Sets the host's language file again for the language the host reports, so the translation is
    // read anew.
    if (host.isChinese())
        chooseChinese();
    else
        chooseEnglish();
}

void SidePanelMain::chooseEnglish()
{
    host.setLanguageFile (AppPaths::programResource ("translate_ES.zelt"));
    // The panel is captioned again at once in the new language.
    refreshTexts();
}

void SidePanelMain::chooseChinese()
{
    host.setLanguageFile (AppPaths::programResource ("translate.zelt"));
    refreshTexts();
}

void SidePanelMain::refreshTexts()
{
    firmwareUpdateButton.setButtonText (TRANS ("Update"));
    softwareUpdateButton.setButtonText (TRANS ("Update"));
    languageCaption.setText (TRANS ("Language"), juce::dontSendNotification);
    versionCaption.setText (TRANS ("Current Version"), juce::dontSendNotification);
    englishToggle.setButtonText (TRANS ("English"));
    // This caption is not passed through the translation, so it reads the same in either language.
    chineseToggle.setButtonText (juce::String::fromUTF8 ("\xe4\xb8\xad\xe6\x96\x87"));
    // The toggles follow the host's language, not the last click.
    englishToggle.setToggleState (!host.isChinese(), juce::dontSendNotification);
    chineseToggle.setToggleState (host.isChinese(), juce::dontSendNotification);
    currentSoftwareLine.setText (TRANS ("Current Software Version") + ": V" + softwareVersion,
                                 juce::dontSendNotification);
    firmwareLoadingLabel.setText (TRANS ("Loading..."), juce::dontSendNotification);
    softwareLoadingLabel.setText (TRANS ("Loading..."), juce::dontSendNotification);
    cancelDownloadButton.setButtonText (TRANS ("Cancel"));
    refreshVersionLines();
    placeUpdateButtons();
}

void SidePanelMain::refreshVersionLines()
{
    auto& m = host;
    const auto firmwareVersion = m.firmwareVersion();
    // A selected model id other than 0 counts as connected even with no controller present. The
    // line then shows the version, or the unknown-version text, instead of Not Connected.
    if (m.isControllerPresent() || m.selectedModelId() != 0)
        currentFirmwareLine.setText (firmwareVersion.isNotEmpty()
                                         ? TRANS ("Current Firmware Version: V") + firmwareVersion
                                         : TRANS ("Current Firmware Version: Unknow"),
                                     juce::dontSendNotification);
    else
        currentFirmwareLine.setText (TRANS ("Current Firmware Version: Not Connected"), juce::dontSendNotification);

    // The version service names none: the first listed firmware's version, without its leading letter.
    if (m.latestFirmware().isEmpty() && m.firmwareList().getFirmwareCount() > 0)
        m.setLatestFirmware (m.firmwareList().getFirmwareVersions()[0].substring (1, 8));

    // Until the firmware list is ready, the loading label takes the update button's place and the
    // latest line shows no version.
    const bool listReady = m.isFirmwareListReady();
    firmwareUpdateButton.setVisible (listReady);
    firmwareLoadingLabel.setVisible (!listReady);
    latestFirmwareLine.setText (listReady ? TRANS ("Latest Firmware Version: V") + m.latestFirmware()
                                          : TRANS ("Latest Firmware Version:"),
                                juce::dontSendNotification);

    // A running download does the same on the software row.
    const bool downloading = isDownloadRunning();
    softwareUpdateButton.setVisible (!downloading);
    softwareLoadingLabel.setVisible (downloading);
    latestSoftwareLine.setText (downloading ? TRANS ("Latest Software Version:")
                                            : TRANS ("Latest Software Version: V") + m.latestSoftware(),
                                juce::dontSendNotification);
    // Run last, because where a latest line's text ends depends on whether its button or its
    // loading label was just made visible.
    placeUpdateButtons();
}

void SidePanelMain::timerCallback()
{
    // Skipped while the panel is hidden or an upgrade or download runs, so no identity request
    // goes out during that work.
    if (!host.getSidePanel().isPanelShowing() || isUpgradeRunning() || isDownloadRunning())
        return;

    // Asked again until the controller has told its firmware version, at the frame's own pace.
    auto& m = host;
    const auto now = juce::Time::getMillisecondCounter();
    // Only while the firmware version is unknown and the output is open. Example: after a request
    // at 10000 ms, the ticks at 10100 to 10500 send nothing and the tick at 10600 sends again.
    if (m.firmwareVersion().isEmpty() && m.isOutputOpen() && now - lastIdentityRequest >= 600)
    {
        m.sendMessage (LinkMessages::identityRequest());
        lastIdentityRequest = now;
    }
    refreshVersionLines();
}

void SidePanelMain::askForTheProgramVersion()
{
    // Off the message thread; a stopped request's outcome is no answer.
    programVersionAsked = true;
    juce::Component::SafePointer<SidePanelMain> safeThis (this);
    TaskRunner::runInBackground (
        [safeThis, request = programVersionRequest]
        {
            const auto track = request->tracker();
            juce::String version, link, sha256;
            juce::int64 size = -1;
            const bool isList = MaintenanceServices::readProgramVersion (
                MaintenanceServices::fetchText (
                    juce::URL (MaintenanceServices::releaseServiceRoot() + "/api/v2/app_version")
                        .withParameter ("type", "win"),
                    30000, (int)MaintenanceServices::maxReplyBytes, track),
                version, link, &size, &sha256);
            TaskRunner::postToMessageThread (
                [safeThis, request, isList, version, link, size, sha256]
                {
                    // A stopped request or a deleted panel drops the reply. Otherwise the question
                    // counts as answered even when the reply could not be read, so it is not asked
                    // again while the panel lives.
                    if (safeThis == nullptr || request->isStopped())
                        return;
                    safeThis->programVersionAnswered = true;
                    if (!isList)
                        return;
                    // startReleaseDownload builds its release from these three values.
                    safeThis->releaseLink = link;
                    safeThis->releaseSize = size;
                    safeThis->releaseSha256 = sha256;
                    // Any other version, older ones included, is offered.
                    safeThis->softwareUpdateButton.setEnabled (version.isNotEmpty() && version != softwareVersion);
                });
        });
}

void SidePanelMain::softwareUpdateClicked()
{
    juce::Component::SafePointer<SidePanelMain> safeThis (this);
    UserPrompts::get().ask (UserPrompts::Icon::question,
                            TRANS ("This operation will lose unsaved data. Do you want to continue?"), {},
                            {TRANS ("Cancel"), TRANS ("OK")},
                            [safeThis] (int choice)
                            {
                                // Index 1 is OK here because Cancel is listed first.
                                if (safeThis != nullptr && choice == 1)
                                    safeThis->startReleaseDownload();
                            });
}

void SidePanelMain::startReleaseDownload()
{
    // Returns at once when isBusy reports work already running.
    if (isBusy())
        return;
    showProgress (true);
    progressBar.setValue (0.0, juce::sendNotificationAsync);
    downloadStatusLabel.setText ({}, juce::sendNotificationSync);
    downloadStatusLabel.setVisible (true);
    juce::Component::SafePointer<SidePanelMain> safeThis (this);
    // The release is saved under the user data folder's downloads folder. Progress and outcome
    // come back through safe pointers, so a deleted panel receives neither.
    downloader = std::make_unique<ReleaseDownloader> (
        ReleaseDownloader::Release{releaseLink, releaseSize, releaseSha256},
        AppPaths::userDataFolder().getChildFile ("downloads"),
        [safeThis] (juce::int64 received, juce::int64 total)
        {
            if (safeThis != nullptr)
                safeThis->showDownloadProgress (received, total);
        },
        [safeThis] (const ReleaseDownloader::Outcome& outcome)
        {
            if (safeThis != nullptr)
                safeThis->downloadEnded (outcome.shownText(), outcome.updater);
        });
    lockControls (true, softwareUpdateButton);
    // Added before placeCancelButton, which places the button only once it has a parent.
    host.frameComponent().addAndMakeVisible (cancelDownloadButton);
    placeCancelButton();
    // Refreshed after the downloader exists, so the software row shows the download before the
    // first progress report.
    refreshVersionLines();
    // Started only after everything it reports to is in place.
    downloader->start();
}

void SidePanelMain::placeCancelButton()
{
    if (auto* frame = cancelDownloadButton.getParentComponent())
    {
        // The panel-local rectangle is converted into frame coordinates. The button sits just
        // right of the status label, which ends at x 211, wherever the panel lies in the frame.
        cancelDownloadButton.setBounds (frame->getLocalArea (this, juce::Rectangle<int> (212, 372, 58, 23)));
        // Kept in front of the frame's other children.
        cancelDownloadButton.toFront (false);
    }
}

void SidePanelMain::showDownloadProgress (juce::int64 received, juce::int64 total)
{
    // Placed again on every report, so the button follows the panel if it moves.
    placeCancelButton();
    if (total > 0)
    {
        // Example: 3 MB received of 12 MB sets the bar to 25.
        progressBar.setValue ((double)received * 100.0 / (double)total, juce::sendNotificationAsync);
        downloadStatusLabel.setText ({}, juce::sendNotificationSync);
    }
    else
    {
        // No length from the server: the bar cannot move, so the bytes are counted instead.
        downloadStatusLabel.setText (TRANS ("Received") + " " + juce::File::descriptionOfSizeInBytes (received),
                                     juce::sendNotificationSync);
    }
}

void SidePanelMain::downloadEnded (const juce::String& shownText, const juce::File& updater)
{
    // The downloader is released before the version lines are refreshed below, so they no longer
    // show a running download.
    downloader = nullptr;
    showProgress (false);
    if (auto* frame = cancelDownloadButton.getParentComponent())
        frame->removeChildComponent (&cancelDownloadButton);
    lockControls (false, softwareUpdateButton);
    refreshVersionLines();

    // The editor is usable again before the updater takes over.
    auto text = shownText;
    // An empty File means the outcome brought no updater. A real updater that fails to start
    // replaces the outcome's text.
    if (updater != juce::File() && !ReleaseArchive::startUpdater (updater))
        text = TRANS ("The updater could not be started");
    downloadStatusLabel.setText (text, juce::sendNotificationSync);
    // An empty text hides the label.
    downloadStatusLabel.setVisible (text.isNotEmpty());
}

void SidePanelMain::placeUpdateButtons()
{
    // Each language has its own place for the buttons and their "Loading...".
    const int x = host.isChinese() ? 160 : 230;
    firmwareUpdateButton.setBounds (x, 316, 50, 23);
    softwareUpdateButton.setBounds (x, 263, 50, 23);
    // Loading labels start 60 left of the button and are 80 wide, so they cover the button's left
    // edge. With x 230 they span 170 to 250.
    firmwareLoadingLabel.setBounds (x - 60, 320, 80, 17);
    softwareLoadingLabel.setBounds (x - 60, 265, 80, 17);

    // A latest-version line keeps its bounds, but its text ends before the button or the "Loading..."
    // shown on its row, squeezed a little where it is longer than that.
    auto endTextBefore = [] (juce::Label& line, const juce::Component& button, const juce::Component& loading)
    {
        // Example with x 230: the line spans 20 to 270. With the button shown, the end is 226 and
        // the right border is 44. With the loading label shown instead, the end is 168 and the
        // border is 102.
        const int end = button.isVisible() ? button.getX() - 4 : loading.getX() - 2;
        line.setBorderSize ({0, 0, 0, juce::jmax (0, line.getRight() - end)});
        // Text that needs no more than 15% compression is squeezed instead of cut.
        line.setMinimumHorizontalScale (0.85f);
    };
    endTextBefore (latestFirmwareLine, firmwareUpdateButton, firmwareLoadingLabel);
    endTextBefore (latestSoftwareLine, softwareUpdateButton, softwareLoadingLabel);
}

void SidePanelMain::paint (juce::Graphics& g)
{
    g.fillAll (host.getSidePanel().findColour (juce::SidePanel::dismissButtonNormalColour));
    g.setColour (host.getSidePanel().isEnabled() ? juce::Colours::white : juce::Colour (0xff303030));
    // The bar keeps the margin on its right that it has on its left: the panel is narrower than
    // margin, bar and margin.
    constexpr float barX = 18.0f;
    // On a 300-wide panel the bar is 264 wide and ends 18 from the right edge. The 270 cap applies
    // on panels wider than 306.
    g.fillRoundedRectangle (barX, 15.0f, juce::jmin (270.0f, (float)getWidth() - 2.0f * barX), 15.0f, 1.5f);

    // The separator and the two caption icons.
    g.setColour (juce::Colour (0xff3a3a3a));
    g.fillRect (20, 90, 250, 1);
    g.setColour (captionGrey);
    const juce::Rectangle<float> globe (20.0f, 115.0f, 15.0f, 15.0f);
    g.drawEllipse (globe.reduced (1.0f), 1.2f);
    g.drawEllipse (globe.reduced (4.5f, 1.0f), 1.0f);
    g.drawHorizontalLine (122, 21.0f, 34.0f);
    const juce::Rectangle<float> info (20.0f, 215.0f, 15.0f, 15.0f);
    g.drawEllipse (info.reduced (1.0f), 1.2f);
    g.fillRect (26.8f, 221.0f, 1.6f, 6.0f);
    g.fillEllipse (26.6f, 218.0f, 2.0f, 2.0f);
}

void SidePanelMain::resized()
{
    languageCaption.setBounds (38, 113, 100, 17);
    englishToggle.setBounds (20, 140, 90, 22);
    chineseToggle.setBounds (20, 170, 90, 22);
    versionCaption.setBounds (38, 214, 150, 17);
    currentSoftwareLine.setBounds (20, 240, 250, 17);
    latestSoftwareLine.setBounds (20, 265, 250, 17);
    currentFirmwareLine.setBounds (20, 295, 250, 17);
    latestFirmwareLine.setBounds (20, 320, 250, 17);
    progressBar.setBounds (21, 345, 249, 25);
    // At width 300 the counter starts at x 130.
    partCounterLabel.setBounds ((int)(getWidth() / 2.3), 372, 40, 25);
    downloadStatusLabel.setBounds (21, 374, 190, 20);
    // The cancel button's place is set in panel coordinates, so a resize moves it too.
    placeCancelButton();
    // Kept 30 pixels above the panel's bottom edge at any height.
    webSiteLink.setBounds (64, getHeight() - 30, 150, 25);
    placeUpdateButtons();
}

//==============================================================================
// Firmware upgrade

void SidePanelMain::firmwareUpdateClicked()
{
    auto& m = host;
    const auto inputs = MidiPorts::getAvailableInputs();
    const int connectedIndex = m.connectedInput();
    // An index outside the current input list gives an empty port name.
    const auto portName =
        juce::isPositiveAndBelow (connectedIndex, inputs.size()) ? inputs[connectedIndex].name : juce::String();
    const int portModel = modelOfPort (portName);

    // Only a port that maps to a checked model can block the upgrade, and only when that model
    // differs from the selected one. Model 0 always passes.
    if (portModel != 0 && portModel != m.selectedModelId())
    {
        UserPrompts::get().showMessage (UserPrompts::Icon::none, {},
                                        TRANS ("Current device does not match the upgraded device"), TRANS ("OK"));
        return;
    }

    juce::Component::SafePointer<SidePanelMain> safeThis (this);
    UserPrompts::get().ask (UserPrompts::Icon::warning, TRANS ("Sure to upgrade to the latest firmware?"),
                            TRANS ("Warning:Do not disconnect the USB connection during the update!"),
                            {TRANS ("OK"), TRANS ("Cancel")},
                            [safeThis] (int choice)
                            {
                                // Index 0 is OK here because OK is listed first.
                                if (safeThis != nullptr && choice == 0)
                                    safeThis->startFirmwareUpgrade();
                            });
}

void SidePanelMain::startFirmwareUpgrade()
{
    auto& m = host;
    if (isUpgradeRunning())
        return;

    FirmwareUpgrade::Plan plan;
    // Plan::make fills the plan from the firmware list for the selected model. A failure is logged
    // and reported, and nothing is locked.
    if (const auto planned = FirmwareUpgrade::Plan::make (m.firmwareList(), m.selectedModelId(), plan);
        planned.failed())
    {
        debugOutput ("Upgrade failed: " + planned.getErrorMessage());
        UserPrompts::get().showMessage (UserPrompts::Icon::warning, {}, TRANS ("Upgrade failed"), TRANS ("OK"));
        return;
    }
    // A first-block wait already made by an earlier failed attempt is carried into this plan.
    plan.firstBlockWaitDone = firstBlockWaitDone;
    partCount = plan.partCount;

    showProgress (true);
    // Shown before the worker reports, e.g. 1/3 for a three-part plan.
    partCounterLabel.setText ("1/" + juce::String (partCount), juce::dontSendNotification);
    progressBar.setValue (1.0, juce::sendNotificationAsync);
    m.setFirmwareUpgradeRunning (true);
    // The controller leaves its MIDI ports while in boot mode: they are not rescanned until it is back.
    m.suspendMidiRescan (true);
    lockControls (true, firmwareUpdateButton);

    juce::Component::SafePointer<SidePanelMain> safeThis (this);
    upgradeWorker = std::make_unique<FirmwareUpgradeWorker> (
        plan,
        [safeThis] (int part, int block, int blockCount)
        {
            if (safeThis != nullptr)
                safeThis->showUpgradeProgress (part, block, blockCount);
        },
        [safeThis] (const FirmwareUpgrade::Outcome& outcome)
        {
            if (safeThis != nullptr)
                safeThis->upgradeEnded (outcome);
        });
    upgradeWorker->start();
}

void SidePanelMain::showUpgradeProgress (int part, int block, int blockCount)
{
    // part is zero-based: with three parts, part 1 shows 2/3. The bar reaches 100 on the last
    // block; with 5 blocks, block 2 gives 50.
    partCounterLabel.setText (juce::String (part + 1) + "/" + juce::String (partCount), juce::sendNotificationSync);
    // One block is the whole part.
    progressBar.setValue (blockCount > 1 ? block * 100.0 / (blockCount - 1) : 100.0, juce::sendNotificationAsync);
}

void SidePanelMain::upgradeEnded (const FirmwareUpgrade::Outcome& outcome)
{
    auto& m = host;
    // On every outcome the worker is dropped, upgrade mode ends and the frame is unlocked; what
    // follows depends on the outcome's kind.
    upgradeWorker = nullptr;
    m.setFirmwareUpgradeRunning (false);
    lockControls (false, firmwareUpdateButton);
    showProgress (false);

    // Only a failure shows a message; any other kind that is not success ends silently.
    if (outcome.kind != FirmwareUpgrade::Outcome::Kind::success)
    {
        // Once a first-block wait has been made, it is remembered for the next attempt.
        firstBlockWaitDone = firstBlockWaitDone || outcome.firstBlockWaitMade;
        // The controller may be back in normal mode or still in its boot loader: the MIDI ports and the
        // boot-mode scan both look for it again.
        m.suspendMidiRescan (false);
        if (outcome.kind == FirmwareUpgrade::Outcome::Kind::failed)
            UserPrompts::get().showMessage (outcome.warning ? UserPrompts::Icon::warning : UserPrompts::Icon::none, {},
                                            TRANS ("Upgrade failed"), TRANS ("OK"));
        return;
    }

    // After a success the next upgrade starts without the remembered wait.
    firstBlockWaitDone = false;
    if (m.selectedModelId() == DeviceModel::ibisSeries)
        m.expectIbisReply();
    UserPrompts::get().showMessage (UserPrompts::Icon::none, {}, TRANS ("Upgrade Success"), TRANS ("OK"));

    // The controller restarts: its ports are closed and the frame waits for it as for a new one.
    juce::Component::SafePointer<juce::Component> frame (&m.frameComponent());
    // MIDI rescans are not resumed here. After one second, and only if the frame still exists, the
    // host resets as it would for a newly connected controller.
    juce::Timer::callAfterDelay (1000,
                                 [frame, h = &m]
                                 {
                                     if (frame != nullptr)
                                         h->resetAfterFirmwareUpgrade();
                                 });
}

void SidePanelMain::lockControls (bool locked, juce::Button& ownButton)
{
    ownButton.setEnabled (!locked);
    // The repaint redraws the panel's bar in the colour that matches the panel's enabled state.
    host.lockFrame (locked);
    repaint();
}

void SidePanelMain::showProgress (bool shown)
{
    // The percentage above the bar shows only while progress is shown.
    progressBar.setTextBoxStyle (shown ? juce::Slider::TextBoxAbove : juce::Slider::NoTextBox, true, 0, 0);
    progressBar.setVisible (shown);
    partCounterLabel.setVisible (shown);
}
