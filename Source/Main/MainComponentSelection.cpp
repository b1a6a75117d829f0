// The device selector: reconfigures the frame for the chosen model.

#include "MainComponent.h"

#include "Application/Application.h"
#include "Main/Link/LinkMessages.h"
#include "Main/Translations.h"
#include "Pictures/DeviceLayouts.h"
#include "Pictures/PictureLibrary.h"
#include "Widgets/AnimatedGIFComponent.h"
#include "public/utils/AppPaths.h"
#include "public/utils/TaskRunner.h"
#include "public/utils/UserPrompts.h"
#include "public/utils/VersionCompare.h"

namespace
{
constexpr int notConnected = 0, wrenB = 1, wrenA = 2, heronA = 3, heronD = 6, ibis = 7, midge = 8, midgeTwo = 9,
              kestrel = 10, osprey = 11, pipit = 12;

bool isHeron (int id) { return id >= heronA && id <= heronD; }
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

    const int id = deviceSelector.getSelectedId();

    if (id != notConnected)
    {
        noDeviceAnimation = nullptr;
    }
    else if (noDeviceAnimation == nullptr)
    {
        juce::Component::SafePointer<MainComponent> safeThis (this);
        TaskRunner::runInBackground ([safeThis] { if (safeThis != nullptr) safeThis->loadDeviceStatusAnimation(); });
    }

    // Only the dialogs this program opened are closed; the framework's own windows are left alone.
    openDialogs.closeAll();

    if (id == notConnected)
    {
        showNoDeviceStatus();
        wrenBPage = nullptr;
        wrenAPage = nullptr;
        midgePage = nullptr;
        midgeTwoPage = nullptr;
        heronPage = nullptr;
        ospreyPage = nullptr;
        if (sidePanel.isPanelShowing())
            sidePanel.showOrHide (false);
        separatorLine.setVisible (true);
        separatorLine.setBounds (DeviceLayouts::toBounds ({ 0.019, 0.1293, 0.9619, 0.0017 }, getWidth(), getHeight()));
        menuButton.setEnabled (true);
        latestFirmwareKnown = 0;
        noDeviceLabel.setVisible (true);
        deviceSelector.setEnabled (true);
        noDeviceBanner.setVisible (true);
        noDevicePicture.setVisible (true);
        userCenterButton.setVisible (false);
        userIcon.setVisible (false);
        userMenu.setVisible (false);
    }
    else if (id >= wrenB && id <= pipit)
    {
        showModel (id);
    }

    if (languageFile.getFileName() == "translate_ES.zelt")
    {
        languageFile = AppPaths::programResource ("translate_ES.zelt");
        Translations::install (languageFile);
    }
    refreshTexts();

    if (auto* app = dynamic_cast<KorvalisControllerEditorApplication*> (juce::JUCEApplication::getInstance()))
    {
        app->selectedDeviceId = deviceSelector.getSelectedId();
        app->deviceChangeBroadcaster.sendChangeMessage();
    }
}

void MainComponent::showModel (int id)
{
    if (id == kestrel && deviceOutput != nullptr)
        sendMessage (LinkMessages::identityRequest());

    showNoDeviceStatus();
    if (sidePanel.isPanelShowing())
        sidePanel.showOrHide (false);

    deviceName = getModelKey();
    latestFirmwareKnown = 0;

    createPageFor (id);
    if (auto* viewport = viewportFor (id))
        viewport->setVisible (true);

    for (auto* b : { &sendButton, &readButton, &exportButton, &importButton, &newCloudPresetButton,
                     &saveCloudPresetButton })
        b->setVisible (true);
    presetList.setVisible (true);
    deviceSelector.setVisible (true);
    deviceSelector.setEnabled (true);
    if (noDeviceAnimation != nullptr)
        noDeviceAnimation->setVisible (false);
    menuButton.setEnabled (true);

    userCenterButton.setVisible (true);
    userIcon.setVisible (true);
    velocityCurveButton.setVisible (id != ibis);
    userMenu.setLookAndFeel (isHeron (id) || id == pipit ? static_cast<juce::LookAndFeel*> (&textButtonLookAndFeel)
                                                          : static_cast<juce::LookAndFeel*> (&rateSliderLookAndFeel));

    showSectionsFor (id);

    if (id == ibis && deviceOutput != nullptr && ! isVersionOlder (firmwareVersionText, "0.1.0.7"))
        readButton.triggerClick();

    resized();
}

void MainComponent::createPageFor (int id)
{
    // A page made on demand is made anew each time its model is chosen; the viewport never owns it.
    auto attach = [this] (juce::Component& page, ViewportIndex view)
    {
        addAndMakeVisible (page);
        pageViewport[view].setViewedComponent (&page, false);
    };

    switch (id)
    {
        case wrenB: wrenBPage = std::make_unique<WrenB_MainControl> (this); attach (*wrenBPage, wrenBView); break;
        case wrenA: wrenAPage = std::make_unique<WrenA_MainControl> (this); attach (*wrenAPage, wrenAView); break;
        case midge: midgePage = std::make_unique<Midge_MainControl> (this); attach (*midgePage, midgeView); break;
        case midgeTwo: midgeTwoPage = std::make_unique<MidgeTwo_MainControl> (this); attach (*midgeTwoPage, midgeTwoView); break;
        case osprey: ospreyPage = std::make_unique<Osprey_MainControl> (this); attach (*ospreyPage, ospreyView); break;
        case ibis: ibisPage.setVisible (true); break;
        case kestrel: kestrelPage.setVisible (true); break;
        case pipit: pipitPage.setVisible (true); break;
        default:
            if (isHeron (id))
            {
                heronPage = std::make_unique<Heron_MainControl> (this);
                attach (*heronPage, heronView);
            }
            break;
    }
}

juce::Viewport* MainComponent::viewportFor (int id)
{
    switch (id)
    {
        case wrenB: return &pageViewport[wrenBView];
        case wrenA: return &pageViewport[wrenAView];
        case midge: return &pageViewport[midgeView];
        case midgeTwo: return &pageViewport[midgeTwoView];
        case ibis: return &pageViewport[ibisView];
        case kestrel: return &pageViewport[kestrelView];
        case osprey: return &pageViewport[ospreyView];
        case pipit: return &pageViewport[pipitView];
        default: return isHeron (id) ? &pageViewport[heronView] : nullptr;
    }
}

void MainComponent::showSectionsFor (int id)
{
    if (id == ibis)
        return;

    overviewStrip.setImage (Pictures::get (id == wrenA ? "overview_strip_WrenA" : "overview_strip"),
                            juce::RectanglePlacement::stretchToFit);
    overviewStrip.setVisible (true);

    auto* layout = DeviceLayouts::find (getModelKey(), devicePidText);
    if (layout == nullptr)
        return;

    devicePicture.setImage (Pictures::get (layout->pictureName), juce::RectanglePlacement::stretchToFit);
    devicePicture.setVisible (true);
    if (id == wrenA)
        separatorLine.setVisible (true);

    for (auto& s : layout->sections)
    {
        if (auto* outline = findFrameChild (s.outline))
            outline->setVisible (s.outlineShown);
        // Glows are drawn on first use, so models never shown cost nothing.
        for (auto* picture : sectionPictures)
            if (s.pictures.contains (picture->getName()) && ! picture->getImage().isValid())
                picture->setImage (Pictures::get (picture->getName()), juce::RectanglePlacement::stretchToFit);
    }

    if (isHeron (id))
    {
        // The keyboard glows of both sets follow the model.
        static const char* const keyboardGlows[] = { "Heron_KeyboardGlowA", "Heron_KeyboardGlowB",
                                                     "Heron_KeyboardGlowC", "Heron_KeyboardGlowD" };
        for (int i = 0; i < heronSectionPictures.size(); ++i)
        {
            auto* picture = heronSectionPictures[i];
            const bool keyboard = i % 6 == 1;
            const juce::String name = keyboard ? keyboardGlows[id - heronA] : picture->getProperties()["picture"].toString();
            if (keyboard || ! picture->getImage().isValid())
                picture->setImage (Pictures::get (name), juce::RectanglePlacement::stretchToFit);
        }
    }
}

void MainComponent::showNoDeviceStatus()
{
    if (deviceSelector.getSelectedId() != notConnected)
    {
        noDeviceAnimation = nullptr;
    }
    else if (noDeviceAnimation == nullptr)
    {
        noDeviceAnimation = std::make_unique<AnimatedGIFComponent>();
        addAndMakeVisible (*noDeviceAnimation);
        noDeviceAnimation->toFront (false);
    }

    if (getModelKey() != "Kestrel" && getModelKey() != "Pipit")
        link.transferState = 1;

    juce::Component* modelArea[] = {
        &ibisPage,    &kestrelPage,   &pipitPage,          wrenBPage.get(),           wrenAPage.get(),
        midgePage.get(), midgeTwoPage.get(), heronPage.get(), ospreyPage.get(),    &sendButton,
        &readButton,  &exportButton,  &importButton,       &newCloudPresetButton,     &saveCloudPresetButton,
        &presetList,  &velocityCurveButton, &userCenterButton, &userIcon,            &userMenu,
        &noDeviceLabel, &separatorLine, &noDeviceBanner,   &noDevicePicture,          &overviewStrip,
        &devicePicture, &overviewFrame,
    };
    for (auto* c : modelArea)
        if (c != nullptr)
            c->setVisible (false);
    for (auto& v : pageViewport)
        v.setVisible (false);
    hideSectionOverlays();
}

void MainComponent::userMenuChanged()
{
    if (userMenu.getText() != TRANS ("Log out"))
        return;

    userMenu.setText (userName, juce::dontSendNotification);
    juce::Component::SafePointer<MainComponent> safeThis (this);
    UserPrompts::get().ask (UserPrompts::Icon::none, TRANS ("Are you sure you want to sign out your account?"), {},
                            { TRANS ("OK"), TRANS ("Cancel") }, [safeThis] (int choice)
    {
        if (safeThis == nullptr || choice != 0)
            return;
        auto& m = *safeThis;
        m.userName = {};
        m.userCenterButton.setVisible (true);
        m.saveCloudPresetButton.setEnabled (false);
        m.newCloudPresetButton.setEnabled (false);
        m.userMenu.setVisible (false);
        m.cloudPresetCount = 0;
        m.cloudPresetTokens.clear();
        m.presetList.updateContent();
        m.accessToken = {};
        m.signedIn = 0;
        m.clearStoredLogin();
    });
}
