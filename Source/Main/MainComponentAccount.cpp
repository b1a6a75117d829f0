// The stored sign-in, the cloud preset list and its actions (save, save as, rename, delete, new).

#include "MainComponent.h"

#include "Account/Model/CloudPresetRules.h"
#include "Account/Model/FactoryPresets.h"
#include "Account/Model/PresetValues.h"
#include "Link/DeviceModel.h"
#include "public/utils/DiskFiles.h"
#include "public/utils/SettingsFile.h"
#include "public/utils/UserPrompts.h"
#include "public/utils/WallClock.h"

namespace
{
constexpr juce::int64 sessionLifetimeMs = 6LL * 86400 * 1000;
// "pass" only says that a session is stored; no password, nor anything made from one, is kept.
const char* const sessionMarker = "1";
// The user is signed in for this run only, and can do something about it.
const char* const signInNotKeptText =
    "Not enough disk space: this sign-in will not be remembered. Free some space on the disk.";
// Neither the cleared file nor the removal of the old one went through: the session is still on disk.
const char* const sessionNotRemovedText = "Your sign-in could not be removed from this computer";

void warn (const juce::String& text)
{
    UserPrompts::get().showMessage (UserPrompts::Icon::warning, {}, TRANS (text), TRANS ("OK"));
}

void warnNetwork()
{
    warn ("Network abnormal, please check your network connection");
}

// A reply that never came, or came empty: the network, not the service, failed.
bool noReply (const AccountClient::Reply& reply)
{
    return !reply.connected || reply.body.isEmpty();
}

// The service no longer takes the token it gave: its 401 says so whatever follows it (a body cut short,
// too long or still arriving at the deadline).
bool sessionRefused (const AccountClient::Reply& reply)
{
    return reply.status == 401;
}

// The stored expiry in milliseconds; text that is no decimal number within 64 bits reads as 0 (expired),
// where the framework's reading would wrap a longer one into some other time.
juce::int64 expiryOf (const juce::String& text)
{
    juce::int64 value = 0;
    for (auto c : text)
    {
        const int digit = (int)c - '0';
        if (!juce::isPositiveAndBelow (digit, 10) || value > (std::numeric_limits<juce::int64>::max() - digit) / 10)
            return 0;
        value = value * 10 + digit;
    }
    return value;
}

// The token the settings file holds now: another instance of the program may have signed in or out since
// this one read the file.
juce::String storedTokenOnDisk (const juce::File& file)
{
    const auto bytes = DiskFiles::readRegular (file, SettingsFile::maxFileSize);
    if (!bytes.has_value())
        return {};
    const auto values = SettingsFile::decode (bytes->getData(), bytes->getSize());
    return values.has_value() ? (*values)["token"] : juce::String();
}

// The accent of the user's name per model group; 0 for no model.
juce::uint32 userAccentOf (int modelId)
{
    if (modelId == DeviceModel::notConnected || modelId == DeviceModel::transientId)
        return 0;
    if (modelId == DeviceModel::pipit || (modelId >= DeviceModel::heronA && modelId <= DeviceModel::heronD))
        return 0xff00eaff;
    return 0xffde7200;
}
} // namespace

//==============================================================================
void MainComponent::saveSettingsFile (bool signingIn)
{
    if (settingsFile == nullptr)
        return;
    // The old file stays whole and the session pending; the user hears why it was not kept.
    const auto saved = settingsFile->saveIfNeeded();
    if (saved.wasOk())
        return;
    if (signingIn && saved.getErrorMessage() == DiskFiles::noSpaceReason)
        warn (signInNotKeptText);
    else
        warn (saved.getErrorMessage());
}

void MainComponent::clearStoredLogin()
{
    if (settingsFile == nullptr)
        return;
    settingsFile->clear();
    // Copies of the session that a write cut short left beside it, by this copy of the program or another.
    DiskFiles::removeLeftTemporaries (settingsFile->getFile().getParentDirectory());
    if (settingsFile->saveIfNeeded().failed())
        warn (sessionNotRemovedText);
}

juce::String MainComponent::getStoredToken() const
{
    return settingsFile != nullptr ? settingsFile->getValue ("token") : juce::String();
}

juce::String MainComponent::getStoredUser() const
{
    return settingsFile != nullptr ? settingsFile->getValue ("user") : juce::String();
}

bool MainComponent::isTokenValid() const
{
    if (settingsFile == nullptr || getStoredToken().isEmpty())
        return false;
    return WallClock::nowMillis() < expiryOf (settingsFile->getValue ("expirationTime"));
}

void MainComponent::storeLogin (const juce::String& user, const juce::String& token)
{
    if (settingsFile == nullptr)
        return;
    settingsFile->setValue ("user", user);
    settingsFile->setValue ("pass", sessionMarker);
    settingsFile->setValue ("token", token);
    settingsFile->setValue ("expirationTime", juce::String (WallClock::nowMillis() + sessionLifetimeMs));
    saveSettingsFile (true);
}

void MainComponent::restoreSignIn()
{
    if (!hasStoredLogin())
        return;
    if (isTokenValid())
        showSignedIn();
    else
        refreshAccessToken();
}

void MainComponent::showSignedIn()
{
    accessToken = getStoredToken();
    signedIn = 1;
    userName = getStoredUser();
    userMenu.setText (userName, juce::sendNotificationAsync);
}

void MainComponent::refreshAccessToken()
{
    // The stored token goes into a header line: one edited into something else is not sent.
    const auto stored = getStoredToken();
    if (!AccountReplies::isBearerToken (stored))
        return;
    sendForSession (AccountRequests::tokenRefresh (stored),
                    [stored] (MainComponent& self, const AccountClient::Reply& reply)
                    {
                        // A sign-in or sign-out in another instance has put another session in the file's place.
                        if (self.settingsFile == nullptr || !self.hasStoredLogin() || self.getStoredToken() != stored ||
                            storedTokenOnDisk (self.settingsFile->getFile()) != stored)
                            return;
                        // Refused: the stored session is dead and goes, as after "Log out".
                        if (sessionRefused (reply))
                            return self.clearStoredLogin();
                        // Unreachable: the stored session stays for the next start, and nobody is signed in.
                        const auto token = AccountReplies::parseRefresh (reply.body);
                        if (token.isEmpty())
                            return;
                        self.settingsFile->setValue ("token", token);
                        self.settingsFile->setValue ("expirationTime",
                                                     juce::String (WallClock::nowMillis() + sessionLifetimeMs));
                        self.saveSettingsFile();
                        self.showSignedIn();
                        // The reply may come after a model was chosen without a session.
                        if (self.selectedModelId() != DeviceModel::notConnected)
                            self.fetchDeviceConfig();
                    });
}

void MainComponent::sendForSession (const AccountRequest& request,
                                    std::function<void (MainComponent&, const AccountClient::Reply&)> then,
                                    AccountClient::Kind kind)
{
    juce::Component::SafePointer<MainComponent> safeThis (this);
    accountClient.send (
        request,
        [safeThis, session = sessionNumber, then = std::move (then)] (const AccountClient::Reply& reply)
        {
            if (auto* self = safeThis.getComponent(); self != nullptr && self->sessionNumber == session)
                then (*self, reply);
        },
        kind);
}

bool MainComponent::endSessionIfRefused (const AccountClient::Reply& reply)
{
    if (!sessionRefused (reply))
        return false;
    signOut();
    return true;
}

//==============================================================================
std::optional<CloudPreset> MainComponent::cloudPresetAt (int row) const
{
    const int index = row - FactoryPresets::count (selectedModelId());
    if (!juce::isPositiveAndBelow (index, juce::jmin (cloudPresetCount, (int)cloudPresetTokens.size())))
        return std::nullopt;
    return cloudPresetTokens[(size_t)index];
}

std::optional<CloudPreset> MainComponent::loadedCloudPreset() const
{
    if (!loadedCloudPresetId.has_value() || loadedCloudPresetId->modelId != selectedModelId())
        return std::nullopt;
    const int shown = juce::jmin (cloudPresetCount, (int)cloudPresetTokens.size());
    for (int i = 0; i < shown; ++i)
        if (cloudPresetTokens[(size_t)i].id == loadedCloudPresetId->id)
            return cloudPresetTokens[(size_t)i];
    return std::nullopt;
}

void MainComponent::forgetLoadedPresetIfGone()
{
    if (loadedCloudPreset().has_value())
        return;
    loadedCloudPresetId.reset();
    saveCloudPresetButton.setEnabled (false);
}

void MainComponent::serialMayHaveChanged (const juce::String& before)
{
    // The list fetched before the controller told its serial is filed under the unknown serial.
    if (deviceSerial != before && deviceSerial.isNotEmpty() && deviceSerial != AccountRequests::unknownSerial &&
        selectedModelId() != DeviceModel::notConnected && selectedModelId() != DeviceModel::transientId)
        fetchDeviceConfig();
}

void MainComponent::fetchDeviceConfig()
{
    if (accessToken.isEmpty())
        return;

    userCenterButton.setVisible (false);
    userIcon.setVisible (true);
    if (const auto accent = userAccentOf (selectedModelId()))
        userMenu.setColour (juce::ComboBox::textColourId, juce::Colour (accent));
    userMenu.setVisible (signedIn == 1);
    newCloudPresetButton.setEnabled (true);

    cloudPresetCount = 0;
    presetList.deselectAllRows();
    cloudPresetTokens.clear();
    presetList.updateContent();

    if (deviceSerial.isEmpty())
        deviceSerial = AccountRequests::unknownSerial;
    reloadCloudPresets (true);
}

bool MainComponent::isListWanted (int generation, int modelId) const
{
    return generation == cloudListGeneration && modelId == selectedModelId();
}

void MainComponent::reloadCloudPresets (bool warnIfNotAList, std::function<void (ListOutcome)> then)
{
    // Signed out meanwhile (a save under way at "Log out" has come back): there is nobody to list for.
    if (accessToken.isEmpty())
        return;
    // A list still waiting behind a slow request is for an older choice: its reply would be thrown away.
    accountClient.dropQueued (AccountClient::Kind::presetList);
    const int generation = ++cloudListGeneration;
    const int modelId = selectedModelId();
    sendForSession (
        AccountRequests::presetList (deviceSerial, deviceName, accessToken),
        [generation, modelId, warnIfNotAList, then] (MainComponent& self, const AccountClient::Reply& reply)
        {
            // A newer reload or a model change since: this list is no longer wanted.
            if (!self.isListWanted (generation, modelId))
                return;

            // Signed out without a word, as after "Log out": the stored session is dead too.
            if (self.endSessionIfRefused (reply))
                return;

            auto list = AccountReplies::parsePresetList (reply.body);
            const auto outcome = list.has_value()                          ? ListOutcome::listed
                                 : noReply (reply)                         ? ListOutcome::noReply
                                 : AccountReplies::isHtmlPage (reply.body) ? ListOutcome::htmlPage
                                                                           : ListOutcome::notAList;
            self.cloudPresetTokens = list.has_value() ? std::move (*list) : CloudPresetList();
            self.cloudPresetCount = (int)self.cloudPresetTokens.size();
            self.presetList.updateContent();
            self.presetList.repaint();
            self.forgetLoadedPresetIfGone();
            if (outcome == ListOutcome::htmlPage && warnIfNotAList)
                warn ("Please connect the device");
            if (then)
                then (outcome);
        },
        AccountClient::Kind::presetList);
}

void MainComponent::completeSignIn (const juce::String& login, const juce::String& token,
                                    std::function<void (bool)> done)
{
    // The service has answered: the session before this one ends here, and so does an earlier sign-in's.
    endSession();
    if (signInListRequest != nullptr)
        signInListRequest->stop();
    signInListRequest = std::make_shared<ServiceRequest::Stopper>();
    if (deviceSerial.isEmpty())
        deviceSerial = AccountRequests::unknownSerial;

    const int generation = ++cloudListGeneration;
    const int modelId = selectedModelId();
    juce::Component::SafePointer<MainComponent> safeThis (this);
    accountClient.send (
        signInListRequest, AccountRequests::presetList (deviceSerial, deviceName, token),
        [safeThis, session = sessionNumber, generation, modelId, login, token, done] (const AccountClient::Reply& reply)
        {
            auto* self = safeThis.getComponent();
            if (self == nullptr || self->sessionNumber != session)
                return;
            // Nothing is stored and the window stays open: the list came as the web server's
            // page, or the service refused the token it has just given (its reason is shown
            // as a refused sign-in's is).
            auto list = AccountReplies::parsePresetList (reply.body);
            const bool refused = sessionRefused (reply);
            if (refused || (!list.has_value() && AccountReplies::isHtmlPage (reply.body)))
            {
                const auto reason = AccountReplies::refusalReason (reply.body);
                if (!refused)
                    warn ("Please connect the device");
                else if (reason.isNotEmpty())
                    UserPrompts::get().showMessage (UserPrompts::Icon::warning, {}, reason, TRANS ("OK"));
                else
                    warnNetwork();
                if (done)
                    done (false);
                return;
            }

            // Only the model it was asked for takes the list: one chosen meanwhile asks for its own.
            const bool wanted = self->isListWanted (generation, modelId);
            if (wanted)
            {
                self->cloudPresetTokens = list.has_value() ? std::move (*list) : CloudPresetList();
                self->cloudPresetCount = (int)self->cloudPresetTokens.size();
                self->presetList.updateContent();
            }

            self->userName = login;
            self->accessToken = token;
            self->storeLogin (login, token);

            self->userCenterButton.setVisible (false);
            if (const auto accent = userAccentOf (self->selectedModelId()))
                self->userMenu.setColour (juce::ComboBox::textColourId, juce::Colour (accent));
            self->userMenu.setText (login, juce::sendNotificationAsync);
            self->userMenu.setVisible (true);
            self->newCloudPresetButton.setEnabled (true);
            self->signedIn = 1;

            self->saveCloudPresetButton.setEnabled (self->loadedCloudPreset().has_value());
            const int chosen = self->selectedModelId();
            if (chosen != modelId && chosen != DeviceModel::notConnected && chosen != DeviceModel::transientId)
                self->fetchDeviceConfig();
            if (done)
                done (true);
        });
}

//==============================================================================
juce::PopupMenu MainComponent::presetMenuFor (int row)
{
    juce::PopupMenu menu;
    if (PresetValues::count (selectedModelId()) == 0)
        return menu;
    const bool cloudRow = cloudPresetAt (row).has_value();
    menu.setLookAndFeel (&popupLookAndFeel);
    menu.addItem (1, TRANS ("Rename"), cloudRow);
    menu.addItem (2, TRANS ("Save as"), true);
    menu.addItem (3, TRANS ("Delete"), cloudRow);
    return menu;
}

void MainComponent::showPresetMenu (int row, juce::Point<int> screenPosition)
{
    auto menu = presetMenuFor (row);
    if (menu.getNumItems() == 0)
        return;
    // The preset is taken now: a reload while the menu or a dialog is open must not change which one
    // the action reaches.
    const auto chosen = cloudPresetAt (row);
    juce::Component::SafePointer<MainComponent> safeThis (this);
    // At the pointer, over the clicked row: the main component as the target would put it below the window.
    // Its rows grow with the window from their height at the design size, as the boxes do.
    const auto rowHeight = juce::jmax (22, juce::roundToInt (getHeight() * (22.0 / 580.0)));
    const auto options = juce::PopupMenu::Options()
                             .withTargetComponent (this)
                             .withTargetScreenArea (juce::Rectangle<int>().withPosition (screenPosition))
                             .withStandardItemHeight (rowHeight);
    menu.showMenuAsync (options,
                        [safeThis, chosen, session = sessionNumber] (int itemId)
                        {
                            if (safeThis != nullptr)
                                safeThis->cloudPresetAction (itemId, chosen, session);
                        });
}

void MainComponent::cloudPresetMenuResult (int itemId, int row)
{
    cloudPresetAction (itemId, cloudPresetAt (row), sessionNumber);
}

void MainComponent::cloudPresetAction (int itemId, const std::optional<CloudPreset>& chosen, int session)
{
    if (itemId == 2)
        saveCloudPresetAs();
    else if (itemId == 1 && chosen.has_value())
        renameCloudPreset (*chosen, session);
    else if (itemId == 3 && chosen.has_value())
        deleteCloudPreset (*chosen, session);
}

void MainComponent::renameCloudPreset (const CloudPreset& chosen, int session)
{
    juce::Component::SafePointer<MainComponent> safeThis (this);
    UserPrompts::get().askText (
        TRANS ("Rename"), TRANS ("Please enter the new name"), chosen.key, {}, {TRANS ("OK"), TRANS ("Cancel")},
        [safeThis, chosen, session] (int choice, const juce::String& name)
        {
            // The preset is one of the list of a session that may have ended since.
            auto* self = safeThis.getComponent();
            if (self == nullptr || choice != 0 || self->sessionNumber != session)
                return;
            if (!CloudPresetRules::isValidPresetName (name))
                return warn ("The name contains invalid characters, please change the name and try again");
            if (self->accessToken.isEmpty())
                return warn ("Please log in first");

            self->reloadCloudPresets (
                false,
                [safeThis, chosen, name] (ListOutcome)
                {
                    auto* m = safeThis.getComponent();
                    if (m == nullptr)
                        return;
                    for (auto& p : m->cloudPresetTokens)
                        if (p.key == name)
                            return warn (
                                "A preset with the same name already exists, please change the name and try again");

                    // The preset the user chose, found by its id in the fresh list; its values go along unchanged.
                    auto data = chosen.data;
                    for (auto& p : m->cloudPresetTokens)
                        if (p.id == chosen.id)
                            data = p.data;
                    m->sendForSession (AccountRequests::presetSave (m->deviceSerial, m->deviceName, chosen.id, name,
                                                                    m->accessToken, data),
                                       [] (MainComponent& s, const AccountClient::Reply& reply)
                                       {
                                           if (s.endSessionIfRefused (reply))
                                               return;
                                           if (AccountReplies::parseSave (reply.body))
                                               s.reloadCloudPresets (true);
                                           else if (noReply (reply))
                                               warnNetwork();
                                       });
                });
        });
}

void MainComponent::saveCloudPresetAs()
{
    juce::Component::SafePointer<MainComponent> safeThis (this);
    UserPrompts::get().askText (
        TRANS ("Save as new preset"), {}, {}, TRANS ("Please enter the preset name"), {TRANS ("OK"), TRANS ("Cancel")},
        [safeThis] (int choice, const juce::String& name)
        {
            auto* self = safeThis.getComponent();
            if (self == nullptr || choice != 0)
                return;
            if (!CloudPresetRules::isValidPresetName (name))
                return warn ("The name contains invalid characters, please change the name and try again");

            bool refused = false;
            if (name.isEmpty())
                refused = true, warn ("Please enter the preset name");
            if (CloudPresetRules::isReadOnlyNameForSaveAs (name))
                refused = true, warn ("The default default name cannot be the same");
            if (self->deviceSerial.isEmpty())
                refused = true, warn ("Save failed, device not connected");
            if (refused)
                return;
            if (self->accessToken.isEmpty())
                return warn ("Please log in first");

            self->reloadCloudPresets (
                false,
                [safeThis, name] (ListOutcome)
                {
                    auto* m = safeThis.getComponent();
                    if (m == nullptr)
                        return;
                    for (auto& p : m->cloudPresetTokens)
                        if (p.key == name)
                            return warn (
                                "A preset with the same name already exists, please change the name and try again");

                    // The page as it stands, whichever row was clicked.
                    const int id = m->selectedModelId();
                    const auto data = PresetValues::toText (id, PresetValues::take (id, m->stores));
                    m->sendForSession (
                        AccountRequests::presetSave (m->deviceSerial, m->deviceName, 0, name, m->accessToken, data),
                        [] (MainComponent& s, const AccountClient::Reply& reply) { s.newPresetSaved (reply); });
                });
        });
}

void MainComponent::deleteCloudPreset (const CloudPreset& chosen, int session)
{
    juce::Component::SafePointer<MainComponent> safeThis (this);
    UserPrompts::get().ask (
        UserPrompts::Icon::none, TRANS ("Are you want to delete the preset?"), {}, {TRANS ("OK"), TRANS ("Cancel")},
        [safeThis, chosen, session] (int choice)
        {
            // The preset is one of the list of a session that may have ended since.
            auto* self = safeThis.getComponent();
            if (self == nullptr || choice != 0 || self->sessionNumber != session)
                return;
            if (self->accessToken.isEmpty())
                return warn ("Please log in first");

            self->sendForSession (AccountRequests::presetDelete (self->deviceSerial, self->deviceName, chosen.id,
                                                                 chosen.key, self->accessToken),
                                  [safeThis] (MainComponent& s, const AccountClient::Reply& reply)
                                  {
                                      if (s.endSessionIfRefused (reply))
                                          return;
                                      // Only the service's own confirmation counts; anything else leaves the list
                                      // as it is.
                                      if (AccountReplies::parseDelete (reply.body))
                                          s.reloadCloudPresets (true,
                                                                [safeThis] (ListOutcome)
                                                                {
                                                                    if (auto* m = safeThis.getComponent())
                                                                        m->presetList.deselectAllRows();
                                                                });
                                      else if (noReply (reply))
                                          warnNetwork();
                                  });
        });
}

//==============================================================================
void MainComponent::saveCloudPreset()
{
    if (accessToken.isEmpty())
        return warn ("Please log in first");
    // Without a serial the service would file the preset under no controller.
    if (deviceSerial.isEmpty())
        return warn ("Unable to save the preset, please check the connectivity of your device");
    // The preset the page was loaded from, wherever its row is now; none when it was deleted.
    const auto chosen = loadedCloudPreset();
    if (!chosen.has_value())
        return forgetLoadedPresetIfGone();

    const int modelId = selectedModelId();
    const auto values = PresetValues::take (modelId, stores);
    sendForSession (AccountRequests::presetSave (deviceSerial, deviceName, chosen->id, chosen->key, accessToken,
                                                 PresetValues::toText (modelId, values)),
                    [modelId, values] (MainComponent& self, const AccountClient::Reply& reply)
                    {
                        if (self.endSessionIfRefused (reply))
                            return;
                        if (!AccountReplies::parseSave (reply.body))
                            return warnNetwork();

                        // Saved: the page now matches the preset, so Send asks nothing.
                        if (modelId == self.selectedModelId())
                            self.presetSnapshot.record (modelId, values);
                        self.reloadCloudPresets (true,
                                                 [] (ListOutcome outcome)
                                                 {
                                                     if (outcome != ListOutcome::htmlPage)
                                                         UserPrompts::get().showMessage (UserPrompts::Icon::info,
                                                                                         TRANS ("Saved successfully"),
                                                                                         {}, TRANS ("OK"));
                                                 });
                    });
}

void MainComponent::newCloudPreset()
{
    if (accessToken.isEmpty())
        warn ("Please log in first");

    juce::Component::SafePointer<MainComponent> safeThis (this);
    UserPrompts::get().askText (TRANS ("New  preset"), {}, {}, TRANS ("Please enter the preset name"),
                                {TRANS ("OK"), TRANS ("Cancel")},
                                [safeThis] (int choice, const juce::String& name)
                                {
                                    auto* self = safeThis.getComponent();
                                    if (self == nullptr || choice != 0)
                                        return;
                                    if (self->accessToken.isEmpty())
                                        return self->sendNewCloudPreset (name);
                                    self->reloadCloudPresets (false,
                                                              [safeThis, name] (ListOutcome)
                                                              {
                                                                  if (auto* m = safeThis.getComponent())
                                                                      m->sendNewCloudPreset (name);
                                                              });
                                });
}

void MainComponent::sendNewCloudPreset (const juce::String& name)
{
    bool duplicate = false;
    for (auto& p : cloudPresetTokens)
        duplicate = duplicate || p.key == name;

    bool refused = false;
    if (name.isEmpty())
        refused = true, warn ("Please enter the preset name");
    if (CloudPresetRules::isReadOnlyNameForNew (name))
        refused = true, warn ("A preset with the same name already exists and cannot be overwritten, please change the "
                              "name and try again");
    if (duplicate)
        refused = true, warn ("A preset with the same name already exists, please change the name and try again");
    if (!CloudPresetRules::isValidPresetName (name))
        refused = true, warn ("The name contains invalid characters, please change the name and try again");
    if (refused || accessToken.isEmpty())
        return;

    if (deviceSerial.isEmpty())
        deviceSerial = AccountRequests::unknownSerial;
    const int modelId = selectedModelId();
    const auto data =
        CloudPresetRules::newPresetText (modelId, PresetValues::toText (modelId, PresetValues::take (modelId, stores)));
    sendForSession (AccountRequests::presetSave (deviceSerial, deviceName, 0, name, accessToken, data),
                    [] (MainComponent& self, const AccountClient::Reply& reply) { self.newPresetSaved (reply); });
}

void MainComponent::newPresetSaved (const AccountClient::Reply& reply)
{
    if (endSessionIfRefused (reply))
        return;
    if (AccountReplies::parseSave (reply.body))
        reloadCloudPresets (true);
    else
        warnNetwork();
}
