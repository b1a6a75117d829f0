#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Maintenance/Model/FirmwareUpgrade.h"
#include "public/utils/ServiceRequest.h"
#include "Widgets/ModSliderLookAndFeel.h"
#include "Widgets/TextbuttonLookAndFeel.h"

class SettingsPanelHost;
class FirmwareUpgradeWorker;
class ReleaseDownloader;

// The settings panel: the language, the current and latest versions of the program and of the
// controller's firmware, and the two Update buttons with the progress of what they started.
class SidePanelMain final : public juce::Component, private juce::Timer
{
public:
    explicit SidePanelMain (SettingsPanelHost& host);
    ~SidePanelMain() override;

    void paint (juce::Graphics&) override;
    void resized() override;

    void chooseEnglish();
    void chooseChinese();
    void refreshTexts();

    // The panel refreshes its version lines ten times a second only while it is shown: a timer that
    // keeps running behind a hidden panel wakes the idle program for nothing. Shown, it asks for the
    // program's version unless it has the answer or is waiting for it; hidden, it ends that request.
    void panelShown (bool shown);
    bool isRefreshing() const noexcept { return isTimerRunning(); }

    // The program's own version.
    static constexpr const char* softwareVersion = "1.0.2.7";

    // The widgets, reached by the tests and the screenshots by name.
    juce::Label languageCaption, versionCaption;
    juce::ToggleButton englishToggle, chineseToggle;
    juce::Label currentSoftwareLine, latestSoftwareLine, currentFirmwareLine, latestFirmwareLine;
    juce::TextButton firmwareUpdateButton, softwareUpdateButton;
    // On the frame, over the panel, while a download runs.
    juce::TextButton cancelDownloadButton;
    juce::Label firmwareLoadingLabel, softwareLoadingLabel, partCounterLabel;
    // Bytes received when the server gives no length, and what ended a download that failed.
    juce::Label downloadStatusLabel;
    juce::Slider progressBar;
    juce::HyperlinkButton webSiteLink;

    bool isUpgradeRunning() const noexcept { return upgradeWorker != nullptr; }
    // The newest release's link, once the program-version query has answered.
    const juce::String& getReleaseLink() const noexcept { return releaseLink; }
    bool hasTheProgramVersionAnswer() const noexcept { return programVersionAnswered; }
    bool isDownloadRunning() const noexcept { return downloader != nullptr; }
    // While either runs, nothing may replace the panel.
    bool isBusy() const noexcept { return isDownloadRunning() || isUpgradeRunning(); }
    // A block accepted: the part counter and the bar (the last block of a part gives 100).
    void showUpgradeProgress (int part, int block, int blockCount);

private:
    void timerCallback() override;
    void refreshVersionLines();
    void placeUpdateButtons();
    void firmwareUpdateClicked();
    void softwareUpdateClicked();
    void askForTheProgramVersion();
    void startReleaseDownload();
    void showDownloadProgress (juce::int64 received, juce::int64 total);
    void downloadEnded (const juce::String& shownText, const juce::File& updater);
    void startFirmwareUpgrade();
    void upgradeEnded (const FirmwareUpgrade::Outcome&);
    void lockControls (bool locked, juce::Button& ownButton);
    void chooseLanguageInForce();
    void placeCancelButton();
    void showProgress (bool shown);
    juce::Colour modelColour() const;

    SettingsPanelHost& host;
    ModSliderLookAndFeel progressLookAndFeel;
    TextbuttonLookAndFeel toggleLookAndFeel;
    int partCount = 0;
    bool firstBlockWaitDone = false;
    juce::uint32 lastIdentityRequest = 0;
    juce::String releaseLink, releaseSha256;
    juce::int64 releaseSize = -1;
    std::unique_ptr<ReleaseDownloader> downloader;
    bool programVersionAsked = false, programVersionAnswered = false;
    // The program-version request, stopped when the panel hides or goes; each request has its own.
    std::shared_ptr<ServiceRequest::Stopper> programVersionRequest = std::make_shared<ServiceRequest::Stopper>();
    std::unique_ptr<FirmwareUpgradeWorker> upgradeWorker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SidePanelMain)
};
