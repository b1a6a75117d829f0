#pragma once

#include <juce_audio_utils/juce_audio_utils.h>
#include <juce_gui_extra/juce_gui_extra.h>

#include "Pages/Common/EditorPage.h"

#include "Main/FrameLookAndFeels.h"
#include "Link/BootDeviceScan.h"
#include "Link/IncomingMessageParser.h"
#include "Link/LinkHost.h"
#include "Link/MidiPorts.h"
#include "Link/MonitorLog.h"
#include "Main/OpenDialogs.h"
#include "VelocityCurve/VelocityCurveDialog.h"
#include "VelocityCurve/VelocityCurveHost.h"
#include "Main/SettingsPanelHost.h"
#include "Main/PresetFileChooser.h"
#include "Maintenance/Model/FirmwareTables.h"
#include "Maintenance/VersionQueryWorker.h"
#include "Account/AccountClient.h"
#include "Account/AccountDialog.h"
#include "Account/AccountHost.h"
#include "Account/Model/AccountReplies.h"
#include "Account/Model/PresetSnapshot.h"
#include "Widgets/ComboboxLookAndFeel.h"
#include "Widgets/PageFontLookAndFeel.h"
#include "Widgets/RateSliderLookAndFeel.h"
#include "Widgets/TextbuttonLookAndFeel.h"
#include "public/utils/SettingsFile.h"

class AnimatedGIFComponent;
struct DecodedGIF;

// The hub of the program: the frame, the device link, presets and versions all meet here.
class MainComponent final : public juce::Component,
                            private juce::ListBoxModel,
                            private juce::Button::Listener,
                            private juce::ComboBox::Listener,
                            private juce::MidiInputCallback,
                            private juce::MidiKeyboardStateListener,
                            private juce::Timer,
                            private juce::AsyncUpdater,
                            private juce::ScrollBar::Listener,
                            private LinkHost,
                            private SettingsPanelHost,
                            private AccountHost,
                            private VelocityCurveHost
{
public:
    using PopupLF = ::PopupLF;

    MainComponent();
    ~MainComponent() override;

    // Component
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void parentHierarchyChanged() override;

    //==============================================================================
    // Frame
    void showNoDeviceStatus();
    void refreshTexts();
    void hideSidePanel();
    juce::SidePanel& getSidePanel() override { return sidePanel; }

    // True when the current translation is the Chinese one (decided by the file name).
    bool isChinese() const override;
    // Installs the translation file and re-captions everything.
    void setLanguageFile (const juce::File& file) override;

    // Alerts
    void showFirmwareTooOldAlert();
    void showFirmwareTooOldChoice();
    void showFirmwareTooOldAlertOnce();
    void confirmSendModifiedPreset();

    // Session: the sign-in kept in "user.properties" (no password, nor anything made from one).
    bool hasStoredLogin() const;
    void clearStoredLogin();
    juce::String getStoredToken() const;
    juce::String getStoredUser() const;
    bool isTokenValid() const;
    void storeLogin (const juce::String& user, const juce::String& token);
    // Asks the service for a new token in place of the stored, expired one; signs in when it gets one.
    void refreshAccessToken();

    // Account and cloud presets. Requests go to the service off the message thread; their results
    // come back to it.
    // Fetches the cloud presets of the selected model when signed in.
    void fetchDeviceConfig();
    // The last step of a sign-in in the account window: the cloud presets for the new token, then the
    // stored session. `done` gets true once signed in; false when the list came back as an error page.
    void completeSignIn (const juce::String& login, const juce::String& token,
                         std::function<void (bool)> done) override;
    // The preset list's context menu (1 Rename, 2 Save as, 3 Delete) on that row: Rename and Delete
    // only on a cloud row, nothing without a model.
    juce::PopupMenu presetMenuFor (int row);
    void showPresetMenu (int row, juce::Point<int> screenPosition);
    void cloudPresetMenuResult (int itemId, int row);
    void saveCloudPreset();
    void newCloudPreset();
    // The cloud preset shown on that row of the list, if the row is one.
    std::optional<CloudPreset> cloudPresetAt (int row) const;
    // The cloud preset last loaded into the page, by its id, while the list still holds it; SAVE writes
    // the page into this one and is enabled only while there is one.
    std::optional<CloudPreset> loadedCloudPreset() const;
    // A controller reported its serial: the cloud presets filed under it are fetched.
    void serialMayHaveChanged (const juce::String& before);

    // Device link
    void sendToDevice();
    void requestFromDevice();
    void connectDevice (int inputIndex, int outputIndex);
    void queryConnectedDevice (const juce::String& portName, bool readSilently = true);
    void resetMidiPortSelection();
    void scanHidDevices();
    void refreshPageFromData() override;
    // The firmware gates of Send and Read; true when the transfer must not go ahead.
    bool firmwareBlocksTransfer (bool isSend);

    // LinkHost
    LinkState& linkState() override { return linkShared; }
    ModelChoice& modelChoice() override { return chosenModel; }
    const ModelChoice& modelChoice() const override { return chosenModel; }
    juce::String inputPortName() const override;
    int inputPortModel() const override { return deviceInputModel; }
    bool isOutputOpen() const override;
    void sendMessage (const SysExBytes& message) override;
    void showAlert (UserPrompts::Icon, const juce::String& title, const juce::String& message) override;
    void postFirmwareTooOldAlert() override;
    // The page of a device selector id, or null while it does not exist (a page kept once made is made
    // when first asked for).
    EditorPage* pageOf (int modelId) override;
    CurvePoints& velocityCurvePoints() override { return velocityCurve; }
    CurvePoints& wrenACurvePoints() override { return wrenACurve; }
    SettingsStores& settingsStores() override { return stores; }

    // The chosen model's key ("" for none).
    juce::String getModelKey() const { return chosenModel.key(); }
    // The chosen model's id (0 for "Not Connected").
    int selectedModelId() const override { return chosenModel.id(); }
    // The user chooses a model, as in the device selector; the frame shows it once the caller has returned
    // (or at once).
    void chooseModel (int id, bool showAtOnce = false);

    // The component of that name among the frame's section pictures and outlines (or null).
    juce::Component* findFrameChild (const juce::String& name) const;

    //==============================================================================
    // Presets: the list, Send and Read with their gates, Export and Import.
    // True when the selected model's page differs from the preset last loaded from the list.
    bool hasUnsavedChanges();
    // Loads a row of the preset list into the page and the snapshot, then refreshes the page.
    void loadPresetRow (int row);
    // The name the list shows for a row ("" outside the rows).
    juce::String presetRowName (int row) const;
    void exportPreset (const juce::File& chosen);
    void importPreset (const juce::File& chosen);
    // The first step of every Ibis import, whatever the chooser gives: no row selected, SAVE disabled.
    void forgetIbisPresetSelection();

    // The controller restarted after its upgrade: its ports are closed and the frame shows no device.
    void resetAfterFirmwareUpgrade() override;
    // Tests shorten the grace period instead of waiting it out.
    void setDropoutGrace (int milliseconds) { dropoutGraceMs = milliseconds; }
    // Tests on virtual ports, which need no time to settle, send the handshake at once.
    void setHandshakeDelay (int milliseconds) { handshakeDelayMs = milliseconds; }

private:
    friend class FrameTestAccess;

    // What the pages may ask of the frame.
    class Context final : public PageContext
    {
    public:
        explicit Context (MainComponent& frame) : owner (frame) {}

        juce::String firmwareVersionText() const override { return owner.firmwareVersionText; }
        juce::String productIdText() const override { return owner.devicePidText; }
        juce::String inputPortName() const override { return owner.inputPortName(); }
        bool isOutputOpen() const override { return owner.isOutputOpen(); }
        SettingsStores& settingsStores() override { return owner.stores; }
        int shownModel() const override { return owner.selectedModelId(); }
        juce::File languageFile() const override { return owner.languageFile; }
        void openVelocityCurveWindow() override { owner.velocityCurveButton.triggerClick(); }
        void pressFrameButton (FrameButton b) override
        {
            juce::Button* const buttons[] = {&owner.sendButton, &owner.readButton, &owner.exportButton,
                                             &owner.importButton};
            buttons[(int)b]->triggerClick();
        }
        void post (std::function<void()> call) override;
        void pageSizeChanged() override { owner.resized(); }
        ModelVariant modelVariant() const override;

        MainComponent& owner;
    };

    // ListBoxModel (the preset list)
    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics&, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent&) override;

    void buttonClicked (juce::Button*) override;
    void comboBoxChanged (juce::ComboBox*) override;
    void handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) override;
    void handleNoteOn (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void handleNoteOff (juce::MidiKeyboardState*, int channel, int note, float velocity) override;
    void timerCallback() override;
    void handleAsyncUpdate() override;
    void scrollBarMoved (juce::ScrollBar*, double) override {}

    // SettingsPanelHost
    juce::Component& frameComponent() override { return *this; }
    int connectedInput() const override { return connectedInputIndex; }
    bool isControllerPresent() const override;
    juce::String firmwareVersion() const override { return firmwareVersionText; }
    juce::String latestFirmware() const override { return latestFirmwareVersion; }
    void setLatestFirmware (const juce::String& version) override { latestFirmwareVersion = version; }
    juce::String latestSoftware() const override { return latestSoftwareVersion; }
    const FirmwareTables& firmwareList() const override { return firmwareTables; }
    bool isFirmwareListReady() const override { return firmwareListReady != 0; }
    void setFirmwareUpgradeRunning (bool running) override { firmwareUpgradeRunning = running; }
    void suspendMidiRescan (bool suspended) override { midiRescanSuspended = suspended ? 1 : 0; }
    void lockFrame (bool locked) override;
    void expectIbisReply() override { ibisReplyPending = true; }

    // AccountHost and VelocityCurveHost
    AccountClient& client() override { return accountClient; }
    void adoptDialog (juce::DialogWindow& dialog) override;
    LinkHost& link() override { return *this; }
    void startInput() override;

    // Every text in the one embedded typeface from the start, whichever pages exist (each page's own
    // look takes over as the Desktop's default while it lives).
    PageFontLookAndFeel frameFonts;

    PresetSnapshot presetSnapshot;
    int selectedPresetRow = 0;
    std::unique_ptr<PresetFileChooser> presetFileChooser = PresetFileChooser::makeWindowed();

    //==============================================================================
    // The link's shared state; the names below are the ones the rest of the program uses.
    LinkState linkShared;
    // Every family's settings: dumps and presets land here, Send builds from here, pages edit them.
    SettingsStores stores;
    // The chosen model; the device selector shows it and the frame follows it.
    ModelChoice chosenModel;
    // The store revision each page last showed; a kept page shown again after a change shows its store.
    std::vector<int> shownRevision;
    // The frame shows the chosen model once the code that chose has returned, once for several choices.
    struct ChoiceShower final : juce::AsyncUpdater
    {
        std::function<void()> onUpdate;
        void handleAsyncUpdate() override { onUpdate(); }
    } choiceShower;
    void modelChosen (int id);
    void showChosenModel();
    // A kept page shown again shows its store if something came in while it was hidden.
    void pageShownAgain (size_t index);
    FamilyStore* storeShownBy (size_t index);
    juce::String& deviceVidText = linkShared.deviceVidText;
    juce::String& devicePidText = linkShared.devicePidText;
    int midiRescanSuspended = 0;

    Context pageContext{*this};
    // One page and one viewport per row of the page registry; a page made on demand is null while
    // its model is not chosen.
    std::vector<std::unique_ptr<EditorPage>> pages;

    // The hidden MIDI monitor.
    juce::ComboBox monitorOutputBox;
    juce::TextButton sendMidiButton{"Sent MIDI"}, rescanButton{"Rescan"}, clearLogButton{"Empty"};
    juce::ComboBox monitorInputBox;
    juce::Label midiInputLabel{{}, "MIDI Input:"};
    int connectedInputIndex = 0;
    std::atomic<bool> isAddingFromMidiInput{false}; // set on the MIDI thread and the message thread
    juce::MidiKeyboardState midiKeyboardState;
    MonitorLog monitorLog{juce::Time::getMillisecondCounterHiRes() * 0.001};
    juce::StringArray midiInputNames, previousMidiInputNames;
    std::unique_ptr<MidiPorts::Input> deviceInput;
    int deviceInputModel = DeviceModel::notConnected; // whose port deviceInput is, learned as it opens
    std::unique_ptr<MidiPorts::Output> deviceOutput;
    juce::CriticalSection pendingMidiLock;
    // Waiting for the message thread, which logs each in one pass and parses the controller's.
    struct PendingMidi
    {
        juce::MidiMessage message;
        juce::String source;
        bool fromController;
    };
    std::vector<PendingMidi> pendingMidiMessages;
    // While a controller streams, what arrives waits for the next batch rather than waking the
    // message thread once per message; the first message after a quiet spell is taken at once.
    bool incomingBatchOpen = false; // guarded by pendingMidiLock
    struct BatchTimer final : juce::Timer
    {
        std::function<void()> onTick;
        void timerCallback() override { onTick(); }
    } incomingBatchTimer;
    static constexpr int incomingBatchMs = 10;
    void takeIncomingBatch();
    int deviceInputIndex = 0, deviceOutputIndex = 0, midiInputCount = 0;

    juce::ComboBox deviceSelector;
    PopupLF popupLookAndFeel;

    juce::ImageButton sendButton, readButton, exportButton, importButton, newCloudPresetButton, saveCloudPresetButton;
    juce::ListBox presetList{"D+D source", this};
    juce::File languageFile;
    juce::ImageButton logoButton, velocityCurveButton, menuButton;
    juce::ImageComponent separatorLine;
    std::unique_ptr<AnimatedGIFComponent> noDeviceAnimation;
    juce::Label noDeviceLabel;
    juce::ImageComponent noDeviceBanner, noDevicePicture;
    int noDeviceAnimationShown = 0;
    ComboboxLookAndFeel comboBoxLookAndFeel;
    juce::SidePanel sidePanel{{}, 300, false};
    // Escape closes the open settings panel wherever the window's keyboard focus is, or with none: a
    // listener of the window hears every key its children leave unused.
    struct PanelEscape final : juce::KeyListener
    {
        explicit PanelEscape (juce::SidePanel& p) : panel (p) {}
        bool keyPressed (const juce::KeyPress&, juce::Component*) override;
        juce::SidePanel& panel;
    } panelEscape{sidePanel};
    juce::Component::SafePointer<juce::Component> keyWindow;

    CloudPresetList cloudPresetTokens;
    int cloudPresetCount = 0;
    juce::String& deviceSerial = linkShared.deviceSerial;
    juce::String& deviceName = linkShared.deviceName;

    OpenDialogs openDialogs;
    juce::TextButton userCenterButton;
    juce::ImageComponent userIcon;
    TextbuttonLookAndFeel textButtonLookAndFeel;
    RateSliderLookAndFeel rateSliderLookAndFeel;
    juce::ComboBox userMenu;
    juce::String userName, latestFirmwareVersion, latestSoftwareVersion;
    juce::String& firmwareVersionText = linkShared.firmwareVersionText;

    juce::Label upgradeOverlay;
    juce::ComponentAnimator pageAnimator;

    juce::OwnedArray<juce::Viewport> pageViewport;

    juce::ImageComponent overviewStrip, devicePicture, overviewFrame;
    // Section glows and outline labels over the device picture, of every family; found by name.
    juce::OwnedArray<juce::ImageComponent> sectionPictures;
    juce::OwnedArray<juce::Label> sectionOutlines;
    // Glows kept unnamed, a hover copy and a selection copy per outline; found by their properties.
    juce::OwnedArray<juce::ImageComponent> heronSectionPictures;

    int& suppressWrenBAckAlert = linkShared.suppressWrenBAckAlert;
    int& suppressWrenAAckAlert = linkShared.suppressWrenAAckAlert;
    CurvePoints velocityCurve, wrenACurve;
    int firmwareTooOldWarned = 0;
    juce::HyperlinkButton supportLink;
    juce::String accessToken;
    // The session replies belong to: a sign-in the service has answered, or a Log out, starts the next, and
    // a reply asked for under an earlier one changes nothing.
    int sessionNumber = 0;

    juce::Array<hid::DeviceInfo> hidDevices;
    BootDeviceScan bootScan;
    int& wrenAAckCount = linkShared.wrenAAckCount;
    std::atomic<bool> firmwareUpgradeRunning{false};
    int signedIn = 0;
    bool& ibisReplyPending = linkShared.ibisReplyPending;
    int latestFirmwareKnown = 0;

    // Maintenance: the firmware of the selected model, whole once its list query has ended, and the
    // state of the frame after an upgrade.
    FirmwareTables firmwareTables;
    int firmwareListReady = 0;
    // The latest versions and the firmware list of a chosen model, fetched on a worker; a later choice,
    // the no-device state or closing the window cancels it.
    void startVersionQueries (int modelId);
    std::unique_ptr<VersionQueryWorker> versionQuery;

    std::unique_ptr<SettingsFile> settingsFile;
    AccountClient accountClient;
    // The list a sign-in asks for goes beside the frame's queue, which may hold the replaced session's
    // requests; it is the frame's, and ends with it or with the next sign-in.
    std::shared_ptr<ServiceRequest::Stopper> signInListRequest;
    AccountDialog accountDialog{*this};

    // Declared late: its window borrows the look-and-feels and curve points above and goes before them.
    VelocityCurveDialog velocityCurveDialog{*this};

    // Send, Read, Export and Import; false for any other button.
    bool presetButtonClicked (juce::Button*);
    void presetListModelChanged();
    void buildSectionPictures();
    void setButtonPicture (juce::ImageButton&, const juce::String& pictureName);
    void setPlacedButtonPicture (juce::ImageButton&, const juce::String& pictureName);
    void applyLanguagePictures();
    void placeModelButtons();
    void showModel (int id);
    void revealModel (int id);
    void makePage (size_t index);
    void placePage (size_t index);
    void hidePagesMadeOnDemand();
    void dropPagesMadeOnDemand();
    void createPageFor (int id);
    juce::Viewport* viewportFor (int id);
    void showSectionsFor (int id);
    void userMenuChanged();
    void loadDeviceStatusAnimation();
    void showLoadingAnimation (const DecodedGIF& gif);
    bool statusAnimationWanted() const;
    bool statusAnimationLoading = false; // a load is under way: one decode is enough
    void openSettingsFile();
    // A sign-in that is not kept on a full disk says so.
    void saveSettingsFile (bool signingIn = false);
    void restoreSignIn();
    void showSignedIn();
    // What the "Log out" entry does once confirmed; also the end of a session the service refuses.
    void signOut();
    // Ends the session in memory (what is stored stays): its waiting requests are dropped and whatever of it
    // is still under way comes back to nobody.
    void endSession();
    // A request of the frame for the current session; `then` runs only while the frame exists and that
    // session is still the current one.
    void sendForSession (const AccountRequest& request,
                         std::function<void (MainComponent&, const AccountClient::Reply&)> then,
                         AccountClient::Kind kind = AccountClient::Kind::kept);
    // True when the service refused the session's token (HTTP 401): the session ends without a word. The
    // caller then does nothing more.
    bool endSessionIfRefused (const AccountClient::Reply& reply);
    enum class ListOutcome
    {
        listed,
        noReply,
        notAList,
        htmlPage
    };
    // Reloads the cloud presets; `then` gets the outcome on the message thread (not called when a newer
    // reload or a change of model made this one stale, nor when the service refused the session, which
    // signs the user out). With `warnIfNotAList`, the web server's error page shows "Please connect the
    // device"; any other reply that is no list lists no presets.
    void reloadCloudPresets (bool warnIfNotAList, std::function<void (ListOutcome)> then = {});
    // `chosen` is a row of the list of that session.
    void cloudPresetAction (int itemId, const std::optional<CloudPreset>& chosen, int session);
    void renameCloudPreset (const CloudPreset& chosen, int session);
    void saveCloudPresetAs();
    void deleteCloudPreset (const CloudPreset& chosen, int session);
    void sendNewCloudPreset (const juce::String& name);
    // The reply to a new preset's save, by Save as or New.
    void newPresetSaved (const AccountClient::Reply& reply);
    // A list reply is taken only for the newest request and the model it was asked for.
    bool isListWanted (int generation, int modelId) const;
    int cloudListGeneration = 0;
    struct LoadedCloudPreset
    {
        int modelId = 0, id = 0;
    };
    std::optional<LoadedCloudPreset> loadedCloudPresetId;
    // Forgets the loaded cloud preset when the list no longer holds it, and disables SAVE then.
    void forgetLoadedPresetIfGone();
    void reportFirstPaint();

    juce::Array<juce::Component*> picturesNamed (const juce::String& name) const;
    juce::StringArray hoverPicturesOf (const juce::String& outline) const;
    void setHover (const juce::String& outline, bool shown);
    void selectSectionByOutline (const juce::String& outline);
    void selectByPortName (const juce::String& portName);
    void showNoDeviceDisplay();
    void hideSectionOverlays();
    void closedPortCleanup (bool keepSelection);
    void finishConnection (int inputIndex, int outputIndex);
    // Refills the monitor's port lists and picks the known ports; returns the known input or -1.
    int refillPortLists (bool lastKnownInputWins);
    void rescanPorts();
    void startupPortScan();
    // Queues a message for the log (and, from the controller, for the parser): one wake-up per batch.
    void queueIncoming (const juce::MidiMessage&, const juce::String& source, bool fromController);
    // Opens (or, with null, closes) the controller's input; its port's model is learned with it.
    void setDeviceInput (std::unique_ptr<MidiPorts::Input> input);
    void setOpenInputName (const juce::String& name);
    juce::String inputPortNameForLog() const;

    IncomingMessageParser parser{*this};
    juce::String lastConnectedPortName;
    bool dropoutPending = false;
    // A controller whose ports vanish keeps its page this long, in case it comes straight back.
    static constexpr int defaultDropoutGraceMs = 3000;
    int dropoutGraceMs = defaultDropoutGraceMs;
    // A port just opened is given a moment before the handshake goes out.
    static constexpr int defaultHandshakeDelayMs = 50;
    int handshakeDelayMs = defaultHandshakeDelayMs;
    int keptTransferState = 0;
    juce::uint32 dropoutDeadline = 0;
    juce::CriticalSection portNameLock;
    juce::String openInputName;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComponent)
};
