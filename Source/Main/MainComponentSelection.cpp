// The device selector: reconfigures the frame for the chosen model.

#include "MainComponent.h"

#include "Link/DeviceModel.h"
#include "Link/LinkMessages.h"
#include "Main/PageRegistry.h"
#include "public/utils/Translations.h"
#include "Pictures/DeviceLayouts.h"
#include "Pictures/PictureLibrary.h"
#include "Widgets/AnimatedGIFComponent.h"
#include "public/utils/AppPaths.h"
#include "public/utils/FreedMemory.h"
#include "public/utils/UserPrompts.h"

namespace
{
constexpr int notConnected = DeviceModel::notConnected;
} // namespace

void MainComponent::comboBoxChanged (juce::ComboBox* box)
{
    if (box == &userMenu)
    {
        userMenuChanged();
        return;
    }
    if (box != &deviceSelector)
        return;

    // The selector only shows the choice: what the user picks goes to it, and the frame follows it.
    const int picked = deviceSelector.getSelectedId();
    if (picked != chosenModel.id() && !chosenModel.chooseByUser (picked))
        deviceSelector.setSelectedId (chosenModel.id(), juce::dontSendNotification);
}

void MainComponent::showChosenModel()
{
    // The lists asked for the model left behind are not sent: each could hold the queue for its whole
    // time-out.
    accountClient.dropQueued (AccountClient::Kind::presetList);
    userMenu.setVisible (false);
    newCloudPresetButton.setEnabled (false);
    saveCloudPresetButton.setEnabled (false);

    if (accessToken.isEmpty())
    {
        cloudPresetCount = 0;
        if (presetList.getNumSelectedRows() > 0)
            presetList.deselectAllRows();
        presetList.updateContent();
    }

    const int id = chosenModel.id();
    presetListModelChanged();
    // The still picture stands in only for an animation that loaded empty; while one loads it stays
    // hidden (the loader shows it if need be), so it neither flashes up nor is drawn for nothing.
    const bool animationMissing = noDeviceAnimation != nullptr && noDeviceAnimation->getGIF().isEmpty();

    if (id != notConnected)
    {
        noDeviceAnimation = nullptr;
    }
    else if (noDeviceAnimation == nullptr)
    {
        loadDeviceStatusAnimation();
    }

    // Only the dialogs this program opened are closed; the framework's own windows are left alone.
    openDialogs.closeAll();

    if (id == notConnected)
    {
        showNoDeviceStatus();
        dropPagesMadeOnDemand();
        if (sidePanel.isPanelShowing())
            sidePanel.showOrHide (false);
        separatorLine.setVisible (true);
        separatorLine.setBounds (DeviceLayouts::toBounds ({0.019, 0.1293, 0.9619, 0.0017}, getWidth(), getHeight()));
        startVersionQueries (id);
        menuButton.setEnabled (true);
        latestFirmwareKnown = 0;
        noDeviceLabel.setVisible (true);
        deviceSelector.setEnabled (true);
        noDeviceBanner.setVisible (true);
        noDevicePicture.setVisible (animationMissing);
        userCenterButton.setVisible (false);
        userIcon.setVisible (false);
        userMenu.setVisible (false);
    }
    else if (PageRegistry::rowOf (id) != nullptr)
    {
        showModel (id);
    }

    if (languageFile.getFileName() == "translate_ES.zelt")
    {
        languageFile = AppPaths::programResource ("translate_ES.zelt");
        Translations::install (languageFile);
    }
    refreshTexts();
    if (id != notConnected && PageRegistry::rowOf (id) != nullptr)
        revealModel (id);
    // What the previous model's page and pictures held goes back to the system once the choice is done.
    juce::MessageManager::callAsync ([] { FreedMemory::returnToSystem(); });
}

void MainComponent::revealModel (int id)
{
    // Shown only now: a component moved or resized while it shows asks the window system whether the
    // window is minimised, one round trip each, and a page lays out hundreds of components.
    if (auto* viewport = viewportFor (id))
        viewport->setVisible (true);
    presetList.setVisible (true);
}

void MainComponent::showModel (int id)
{
    startVersionQueries (id);
    if (DeviceModel::asksIdentityOnSelection (id) && deviceOutput != nullptr)
        sendMessage (LinkMessages::identityRequest());

    showNoDeviceStatus();
    if (sidePanel.isPanelShowing())
        sidePanel.showOrHide (false);

    deviceName = getModelKey();
    latestFirmwareKnown = 0;

    // The page's viewport and the preset list show once laid out and captioned (revealModel).
    createPageFor (id);

    for (auto* b :
         {&sendButton, &readButton, &exportButton, &importButton, &newCloudPresetButton, &saveCloudPresetButton})
        b->setVisible (true);
    deviceSelector.setVisible (true);
    deviceSelector.setEnabled (true);
    if (noDeviceAnimation != nullptr)
        noDeviceAnimation->setVisible (false);
    menuButton.setEnabled (true);

    userCenterButton.setVisible (true);
    userIcon.setVisible (true);
    const auto& row = *PageRegistry::rowOf (id);
    velocityCurveButton.setVisible (row.velocityCurveButton);
    userMenu.setLookAndFeel (row.plainUserMenu ? static_cast<juce::LookAndFeel*> (&textButtonLookAndFeel)
                                               : static_cast<juce::LookAndFeel*> (&rateSliderLookAndFeel));

    showSectionsFor (id);
    fetchDeviceConfig();

    if (DeviceModel::readsOnSelection (id) && deviceOutput != nullptr &&
        !DeviceModel::isFirmwareTooOld (id, firmwareVersionText, false))
        readButton.triggerClick();

    resized();
}

void MainComponent::createPageFor (int id)
{
    const int i = PageRegistry::indexOf (id);
    if (i < 0)
        return;
    dropPagesMadeOnDemand();
    if (PageRegistry::rows()[(size_t)i].permanent)
    {
        pageOf (id)->setVisible (true);
        pageShownAgain ((size_t)i);
    }
    else
    {
        makePage ((size_t)i);
    }
}

juce::Viewport* MainComponent::viewportFor (int id)
{
    const int i = PageRegistry::indexOf (id);
    return i >= 0 ? pageViewport[i] : nullptr;
}

void MainComponent::showSectionsFor (int id)
{
    auto* layout = DeviceLayouts::find (id, devicePidText);
    const auto* row = PageRegistry::rowOf (id);
    if (layout == nullptr || row == nullptr)
        return;

    Pictures::show (overviewStrip, row->overviewPicture);
    overviewStrip.setVisible (true);

    Pictures::show (devicePicture, layout->pictureName);
    devicePicture.setVisible (true);
    if (row->band == PageRegistry::Band::oneRow)
        separatorLine.setVisible (true);

    for (auto& s : layout->sections)
    {
        if (auto* outline = findFrameChild (s.outline))
            outline->setVisible (s.outlineShown);
        // Glows are drawn on first use, so models never shown cost nothing.
        for (auto* picture : sectionPictures)
            if (s.pictures.contains (picture->getName()))
                Pictures::show (*picture, picture->getName());
        // An unnamed glow may differ between models that share the outline.
        if (s.unnamedGlow.isNotEmpty())
            for (auto* picture : heronSectionPictures)
                if (picture->getProperties()["outline"].toString() == s.outline &&
                    (picture->getProperties()["picture"].toString() != s.unnamedGlow || !picture->getImage().isValid()))
                {
                    picture->getProperties().set ("picture", s.unnamedGlow);
                    Pictures::show (*picture, s.unnamedGlow);
                }
    }
}

void MainComponent::showNoDeviceStatus()
{
    if (chosenModel.id() != notConnected)
    {
        noDeviceAnimation = nullptr;
    }
    else if (noDeviceAnimation == nullptr)
    {
        noDeviceAnimation = std::make_unique<AnimatedGIFComponent>();
        addAndMakeVisible (*noDeviceAnimation);
        noDeviceAnimation->toFront (false);
    }

    if (!DeviceModel::keepsTransferStateOnSelection (selectedModelId()))
        linkShared.transferState = 1;

    for (auto& page : pages)
        if (page != nullptr)
            page->setVisible (false);
    juce::Component* modelArea[] = {
        &sendButton,
        &readButton,
        &exportButton,
        &importButton,
        &newCloudPresetButton,
        &saveCloudPresetButton,
        &presetList,
        &velocityCurveButton,
        &userCenterButton,
        &userIcon,
        &userMenu,
        &noDeviceLabel,
        &separatorLine,
        &noDeviceBanner,
        &noDevicePicture,
        &overviewStrip,
        &devicePicture,
        &overviewFrame,
    };
    for (auto* c : modelArea)
        if (c != nullptr)
            c->setVisible (false);
    for (auto* v : pageViewport)
        v->setVisible (false);
    hideSectionOverlays();
    // What is hidden now holds no pixels: the pages and pictures of the model left behind.
    Pictures::releaseHidden (*this);
}

void MainComponent::userMenuChanged()
{
    if (userMenu.getText() != TRANS ("Log out"))
        return;

    userMenu.setText (userName, juce::dontSendNotification);
    juce::Component::SafePointer<MainComponent> safeThis (this);
    UserPrompts::get().ask (UserPrompts::Icon::none, TRANS ("Are you sure you want to sign out your account?"), {},
                            {TRANS ("OK"), TRANS ("Cancel")},
                            [safeThis] (int choice)
                            {
                                if (safeThis != nullptr && choice == 0)
                                    safeThis->signOut();
                            });
}

void MainComponent::signOut()
{
    endSession();
    clearStoredLogin();
}

void MainComponent::endSession()
{
    // Requests still waiting would go out with the ended session's token; lists are for no one now.
    accountClient.dropQueuedCarrying (accessToken);
    accountClient.dropQueued (AccountClient::Kind::presetList);
    ++sessionNumber;
    userName = {};
    userCenterButton.setVisible (true);
    saveCloudPresetButton.setEnabled (false);
    newCloudPresetButton.setEnabled (false);
    userMenu.setVisible (false);
    cloudPresetCount = 0;
    cloudPresetTokens.clear();
    presetList.updateContent();
    accessToken = {};
    signedIn = 0;
}
