#include "MainComponent.h"

#include "Link/DeviceModel.h"
#include "Main/PageRegistry.h"
#include "Main/SidePanelHeader.h"
#include "Main/SidePanelMain.h"
#include "public/utils/Translations.h"
#include "Main/WindowedPrompts.h"
#include "Pictures/DeviceLayouts.h"
#include "Pictures/PictureLibrary.h"
#include "Widgets/AnimatedGIFComponent.h"
#include "Widgets/RepaintWhatItCovered.h"
#include "juce_hid/hid/juce_hid.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"
#include "public/utils/TaskRunner.h"
#include "public/utils/UserPrompts.h"

namespace
{
void hideAndAdd (juce::Component& parent, juce::Component& child)
{
    parent.addChildComponent (child);
    child.setVisible (false);
}
} // namespace

MainComponent::MainComponent()
{
    setOpaque (true);
    addMouseListener (this, true);
    if (auto* windowed = dynamic_cast<WindowedPrompts*> (&UserPrompts::get()))
        windowed->setDialogRegistry (&openDialogs);

    hidDevices = hid::getDeviceList();

    Pictures::show (overviewStrip, "overview_strip");
    hideAndAdd (*this, overviewStrip);
    Pictures::show (devicePicture, "device_WrenB");
    devicePicture.setName ("wrenb_bg_img");
    hideAndAdd (*this, devicePicture);

    openSettingsFile();
    restoreSignIn();

    // The English file too: several keys carry a typo or a marker ("Type1") that only it spells right.
    languageFile = AppPaths::programResource (Region::current() == "CN" ? "translate.zelt" : "translate_ES.zelt");
    Translations::install (languageFile);

    startTimer (600);
    incomingBatchTimer.onTick = [this] { takeIncomingBatch(); };
    loadDeviceStatusAnimation();

    hideAndAdd (*this, monitorOutputBox);

    addAndMakeVisible (presetList);
    presetList.setMultipleSelectionEnabled (true);
    presetList.setColour (juce::ListBox::backgroundColourId, juce::Colour (0xff1a1a1a));
    presetList.getVerticalScrollBar().setColour (juce::ScrollBar::thumbColourId, juce::Colours::white);
    presetList.setName ("sourceListBox");

    for (auto* b : {&sendMidiButton, &rescanButton, &clearLogButton})
    {
        hideAndAdd (*this, *b);
        b->addListener (this);
    }

    monitorOutputBox.clear (juce::sendNotificationAsync);
    {
        int id = 1;
        for (auto& port : MidiPorts::getAvailableOutputs())
            monitorOutputBox.addItem (port.name, id++);
    }

    hideAndAdd (*this, midiInputLabel);
    midiInputLabel.attachToComponent (&monitorInputBox, true);
    hideAndAdd (*this, monitorInputBox);
    monitorInputBox.setTextWhenNoChoicesAvailable ("NO MIDI Input Enabled");
    for (auto& port : MidiPorts::getAvailableInputs())
        previousMidiInputNames.add (port.name);
    monitorInputBox.addItemList (previousMidiInputNames, 1);

    addAndMakeVisible (deviceSelector);
    for (int id = 1; id <= DeviceModel::modelCount; ++id)
        deviceSelector.addItem (DeviceModel::keyOf (id), id);
    deviceSelector.addListener (this);
    deviceSelector.setColour (juce::ComboBox::textColourId, juce::Colours::white);
    deviceSelector.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    deviceSelector.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);
    deviceSelector.setTextWhenNothingSelected (TRANS ("Not Connected"));
    deviceSelector.setLookAndFeel (&comboBoxLookAndFeel);
    choiceShower.onUpdate = [this] { showChosenModel(); };
    chosenModel.onChosen = [this] (int id, ModelChoice::Reason) { modelChosen (id); };
    shownRevision.assign (PageRegistry::rows().size(), 0);

    startupPortScan();

    // The monitor's on-screen keyboard is never shown, so it is not built (its repaint timer would
    // run all the time); its state still takes the controller's notes.
    midiKeyboardState.addListener (this);

    const std::pair<juce::ImageButton*, const char*> transferButtons[] = {
        {&sendButton, "Sent"},
        {&readButton, "read"},
        {&exportButton, "Export"},
        {&importButton, "Import"},
        {&newCloudPresetButton, "Import"},
        {&saveCloudPresetButton, "Import"},
    };
    for (auto& [button, text] : transferButtons)
    {
        hideAndAdd (*this, *button);
        button->setButtonText (text);
        button->addListener (this);
    }
    applyLanguagePictures();
    newCloudPresetButton.setEnabled (false);
    saveCloudPresetButton.setEnabled (false);

    addAndMakeVisible (logoButton);
    logoButton.setButtonText ("wrenblogo");
    logoButton.setEnabled (false);
    setButtonPicture (logoButton, "logo");
    addAndMakeVisible (menuButton);
    menuButton.setButtonText ("wrenbmenu");
    setButtonPicture (menuButton, "menu");
    logoButton.addListener (this);
    menuButton.addListener (this);
    // The frame's picture buttons draw through the frame's look, which draws a picture at the size the
    // button shows it, whichever look is the default while pages come and go.
    for (auto* b : {&sendButton, &readButton, &exportButton, &importButton, &newCloudPresetButton,
                    &saveCloudPresetButton, &logoButton, &velocityCurveButton, &menuButton})
        b->setLookAndFeel (&frameFonts);

    hideAndAdd (*this, noDeviceLabel);
    noDeviceLabel.setText (TRANS ("NO DEVICE CONNECTED"), juce::dontSendNotification);
    noDeviceLabel.setFont (juce::Font (20.0f).withTypefaceStyle ("Regular").withExtraKerningFactor (0.02f));
    noDeviceLabel.setJustificationType (juce::Justification::centred);
    noDeviceLabel.setEditable (false, false, false);
    noDeviceLabel.setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    noDeviceLabel.setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    noDeviceLabel.setColour (juce::Label::textColourId, juce::Colour (0xff858585));
    Pictures::show (noDeviceBanner, "noDevice_banner");
    Pictures::show (noDevicePicture, "noDevice_usb");
    hideAndAdd (*this, noDeviceBanner);
    hideAndAdd (*this, noDevicePicture);

    hideAndAdd (*this, userCenterButton);
    userCenterButton.addListener (this);
    userCenterButton.setColour (juce::TextButton::buttonColourId, juce::Colours::transparentBlack);
    userCenterButton.setColour (juce::TextButton::buttonOnColourId, juce::Colour (0xffff0000));
    userCenterButton.setConnectedEdges (juce::Button::ConnectedOnLeft | juce::Button::ConnectedOnRight);
    userCenterButton.setColour (juce::TextButton::textColourOffId, juce::Colours::white);
    userCenterButton.setColour (juce::TextButton::textColourOnId, juce::Colour (0xffff0000));
    userCenterButton.setLookAndFeel (&textButtonLookAndFeel);
    userCenterButton.setButtonText (TRANS ("Sign in"));
    Pictures::show (userIcon, "user");
    hideAndAdd (*this, userIcon);

    hideAndAdd (*this, userMenu);
    userMenu.addListener (this);
    userMenu.setJustificationType (juce::Justification::centred);
    userMenu.addItem (TRANS ("Log out"), 1);
    userMenu.setLookAndFeel (&rateSliderLookAndFeel);
    userMenu.setColour (juce::ComboBox::textColourId, juce::Colour (0xffee5712));
    userMenu.setColour (juce::ComboBox::outlineColourId, juce::Colours::transparentBlack);
    userMenu.setColour (juce::ComboBox::backgroundColourId, juce::Colours::transparentBlack);

    hideAndAdd (*this, velocityCurveButton);
    velocityCurveButton.setButtonText ("wrenbVelocityCurveLogo");
    velocityCurveButton.addListener (this);

    // Page viewports; the pages made on demand are attached when their model is chosen.
    const auto& rows = PageRegistry::rows();
    for (auto& row : rows)
    {
        auto* v = pageViewport.add (new juce::Viewport());
        hideAndAdd (*this, *v);
        v->setName (row.viewportName);
        v->setScrollBarsShown (juce::String (row.viewportName).isNotEmpty(), false);
        auto& bar = v->getVerticalScrollBar();
        bar.setColour (juce::ScrollBar::thumbColourId,
                       juce::Colour (DeviceModel::coloursOf (row.firstModel).pageScrollBar));
        if (row.scrollBarLocked)
        {
            bar.addListener (this);
            bar.setName (row.viewportName);
            bar.setEnabled (false);
        }
    }

    buildSectionPictures();

    // Every page is made when first needed (pageOf); the kept ones then stay.
    pages.resize (rows.size());

    Pictures::show (separatorLine, "separator");
    addAndMakeVisible (separatorLine);

    addAndMakeVisible (supportLink);
    supportLink.setButtonText ({});
    supportLink.setURL (juce::URL ("https://www.korvalis.com/support.aspx?id=1"));
    supportLink.setFont (juce::Font (11.0f).withTypefaceStyle ("Regular").withExtraKerningFactor (0.02f), true,
                         juce::Justification::horizontallyCentred);
    supportLink.setColour (juce::HyperlinkButton::textColourId, juce::Colour (0xff00eaff));

    hideAndAdd (*this, upgradeOverlay);
    upgradeOverlay.setText (TRANS (juce::String()), juce::dontSendNotification);
    upgradeOverlay.setColour (juce::Label::backgroundColourId, juce::Colours::black.withAlpha (0.7f));
    upgradeOverlay.setEditable (false, false, false);
    upgradeOverlay.setName ("UpdataMode");

    addAndMakeVisible (sidePanel);
    sidePanel.setColour (juce::SidePanel::backgroundColour, juce::Colour (0xff101010));
    sidePanel.setTitleBarHeight (60);
    sidePanel.setMouseClickGrabsKeyboardFocus (false);
    sidePanel.setColour (juce::SidePanel::dismissButtonNormalColour, juce::Colours::black);
    sidePanel.setContent (new SidePanelMain (*this), true);
    // The panel follows the desktop's mouse only while it is shown: any desktop-wide mouse listener
    // keeps the framework polling the pointer ten times a second.
    juce::Desktop::getInstance().removeGlobalMouseListener (&sidePanel);
    sidePanel.onPanelShowHide = [this] (bool shown)
    {
        if (shown)
            juce::Desktop::getInstance().addGlobalMouseListener (&sidePanel);
        else
            juce::Desktop::getInstance().removeGlobalMouseListener (&sidePanel);
        if (auto* content = dynamic_cast<SidePanelMain*> (sidePanel.getContent()))
            content->panelShown (shown);
    };

    setSize (1050, 580);
    parentHierarchyChanged();
}

MainComponent::~MainComponent()
{
    if (auto* window = keyWindow.getComponent())
        window->removeKeyListener (&panelEscape);
    if (auto* windowed = dynamic_cast<WindowedPrompts*> (&UserPrompts::get()))
        windowed->setDialogRegistry (nullptr);
    stopTimer();
    // The running query is cancelled; it ends on its own thread. So does a sign-in's list.
    versionQuery = nullptr;
    if (signInListRequest != nullptr)
        signInListRequest->stop();
    Pictures::releaseAll (*this);
    if (deviceInput != nullptr)
        deviceInput->stop();
    cancelPendingUpdate();
    incomingBatchTimer.stopTimer();
    userMenu.setLookAndFeel (nullptr);
    deviceSelector.setLookAndFeel (nullptr);
    userCenterButton.setLookAndFeel (nullptr);
    midiKeyboardState.removeListener (this);
    sidePanel.setContent (nullptr);
    sidePanel.setTitleBarComponent (nullptr, false);
    for (auto* v : pageViewport)
        v->setViewedComponent (nullptr, false);
}

void MainComponent::Context::post (std::function<void()> call)
{
    juce::Component::SafePointer<MainComponent> frame (&owner);
    juce::MessageManager::callAsync (
        [frame, call = std::move (call)]
        {
            if (frame != nullptr)
                call();
        });
}

PageContext::ModelVariant MainComponent::Context::modelVariant() const
{
    const auto v = DeviceModel::kestrelVariantOf (owner.devicePidText);
    return {!DeviceModel::isKestrelAPort (owner.inputPortName()), v.splitPointLowest, v.splitPointHighest,
            v.largeCurvePictures, owner.selectedModelId() == DeviceModel::heronD};
}

EditorPage* MainComponent::pageOf (int modelId)
{
    const int i = PageRegistry::indexOf (modelId);
    if (i < 0)
        return nullptr;
    if (pages[(size_t)i] == nullptr && PageRegistry::rows()[(size_t)i].permanent)
        makePage ((size_t)i);
    return pages[(size_t)i].get();
}

void MainComponent::hidePagesMadeOnDemand()
{
    const auto& rows = PageRegistry::rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].permanent && pages[i] != nullptr)
            pages[i]->setVisible (false);
}

// A page made on demand is never shown again once another model is chosen (its model's next choice
// makes it anew over its store), so it is let go at once rather than held hidden.
void MainComponent::dropPagesMadeOnDemand()
{
    const auto& rows = PageRegistry::rows();
    for (size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].permanent && pages[i] != nullptr)
        {
            pageViewport[(int)i]->setViewedComponent (nullptr, false);
            pages[i] = nullptr;
        }
    // The Desktop's default look was the newest page's: once that page is gone, the framework's own would
    // draw every picture button at its picture's full size. (A look cannot hand back the one it replaced:
    // the framework asserts that nothing refers to a look when it dies.)
    if (dynamic_cast<PageFontLookAndFeel*> (&juce::LookAndFeel::getDefaultLookAndFeel()) == nullptr)
        juce::Desktop::getInstance().setDefaultLookAndFeel (&frameFonts);
}

void MainComponent::makePage (size_t index)
{
    // A page made on demand is made anew each time its model is chosen; the viewport never owns it.
    auto& page = pages[index];
    // A page starts from its start values only on a store nothing filled yet: made over one that holds
    // settings (the user's edits, a late dump), it shows them.
    auto* store = storeShownBy (index);
    const auto kept = store != nullptr && store->holdsSettings ? store->copy() : nullptr;
    page = PageRegistry::rows()[index].make (pageContext);
    if (kept != nullptr)
        store->restore (*kept);
    if (store != nullptr)
        store->holdsSettings = true;
    // A kept page waits hidden until its model is chosen: shown, it makes its text boxes and draws
    // its pictures.
    if (PageRegistry::rows()[index].permanent)
        addChildComponent (*page);
    else
        addAndMakeVisible (*page);
    pageViewport[(int)index]->setViewedComponent (page.get(), false);
    placePage (index);
    page->connectFrameGlows (
        [this] (const juce::String& name)
        {
            // The unnamed glows are found by their outline.
            auto found = picturesNamed (name);
            for (auto* p : heronSectionPictures)
                if (p->getProperties()["outline"].toString() == name)
                    found.add (p);
            return found;
        });
    if (kept != nullptr)
        page->refreshPageFromData();
    if (store != nullptr)
        shownRevision[index] = store->revision;
}

// A page serving several models shows the chosen one's store; the others have one model.
FamilyStore* MainComponent::storeShownBy (size_t index)
{
    const auto& row = PageRegistry::rows()[index];
    return stores.of (row.serves (selectedModelId()) ? selectedModelId() : row.firstModel);
}

void MainComponent::pageShownAgain (size_t index)
{
    auto* store = storeShownBy (index);
    if (store == nullptr || pages[index] == nullptr)
        return;
    // A whole refresh also resets the page's view: only when something came in while it was hidden.
    if (shownRevision[index] != store->revision)
        pages[index]->refreshPageFromData();
    shownRevision[index] = store->revision;
}

//==============================================================================
void MainComponent::openSettingsFile()
{
    settingsFile = std::make_unique<SettingsFile> (AppPaths::userDataFolder().getChildFile ("user.properties"), 3000);
}

bool MainComponent::hasStoredLogin() const
{
    return settingsFile != nullptr && settingsFile->getValue ("token").isNotEmpty() &&
           settingsFile->getValue ("user").isNotEmpty() && settingsFile->getValue ("pass").isNotEmpty();
}

void MainComponent::buildSectionPictures()
{
    // Every model's outlines and glows exist from the start, hidden; a model change shows its own.
    juce::StringArray madeOutlines, madePictures, unnamedOutlines;
    for (auto& device : DeviceLayouts::all())
    {
        for (auto& s : device.sections)
        {
            if (s.outline.isNotEmpty() && madeOutlines.addIfNotAlreadyThere (s.outline))
            {
                auto* outline = sectionOutlines.add (new juce::Label (s.outline));
                outline->setEditable (false, false, false);
                outline->setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
                outline->addMouseListener (this, false);
                hideAndAdd (*this, *outline);
            }
            if (s.unnamedGlow.isNotEmpty())
                unnamedOutlines.addIfNotAlreadyThere (s.outline);
            for (auto& name : s.pictures)
            {
                if (!madePictures.addIfNotAlreadyThere (name))
                    continue;
                const int copies = device.glowPerControl && s.count <= 12 ? s.count : 1;
                for (int i = 0; i < copies; ++i)
                {
                    // The glow itself is drawn when its model is first shown.
                    auto* picture = sectionPictures.add (new juce::ImageComponent (name));
                    picture->setInterceptsMouseClicks (false, false);
                    hideAndAdd (*this, *picture);
                }
            }
        }
    }

    // The unnamed glows: a hover set, then a selection set, one per outline; drawn when shown.
    for (int set = 0; set < 2; ++set)
        for (auto& outline : unnamedOutlines)
        {
            auto* picture = heronSectionPictures.add (new juce::ImageComponent());
            picture->getProperties().set ("outline", outline);
            picture->getProperties().set ("set", set);
            picture->setInterceptsMouseClicks (false, false);
            hideAndAdd (*this, *picture);
        }
}

juce::Component* MainComponent::findFrameChild (const juce::String& name) const
{
    for (auto* c : sectionOutlines)
        if (c->getName() == name)
            return c;
    for (auto* c : sectionPictures)
        if (c->getName() == name)
            return c;
    return nullptr;
}

namespace
{
// The one picture for every state, darkened when pressed; 'fitToImage' sizes the button to it.
void showButtonImage (juce::ImageButton& button, const juce::Image& image, bool fitToImage)
{
    button.setImages (fitToImage, true, true, image, 0.965f, juce::Colours::transparentBlack, image, 1.0f,
                      juce::Colours::transparentBlack, image, 1.0f, juce::Colour (0x42424242), 0.0f);
}
} // namespace

void MainComponent::setButtonPicture (juce::ImageButton& button, const juce::String& pictureName)
{
    const auto language = isChinese() ? Pictures::Language::chinese : Pictures::Language::english;
    showButtonImage (button, Pictures::get (pictureName, language), true);
}

void MainComponent::setPlacedButtonPicture (juce::ImageButton& button, const juce::String& pictureName)
{
    // Drawn at the size it shows at (its proportions kept inside the button, as the button draws it),
    // not at the picture's own, larger size.
    const auto language = isChinese() ? Pictures::Language::chinese : Pictures::Language::english;
    const auto own = Pictures::sizeOf (pictureName);
    if (own.x <= 0 || own.y <= 0)
        return;
    const auto scale = juce::Component::getApproximateScaleFactorForComponent (&button) *
                       juce::jmin ((double)button.getWidth() / own.x, (double)button.getHeight() / own.y);
    const juce::Point<int> size (juce::jmax (1, juce::roundToInt (own.x * scale)),
                                 juce::jmax (1, juce::roundToInt (own.y * scale)));
    const auto key = pictureName + (language == Pictures::Language::chinese ? "@cn " : "@en ") + size.toString();
    if (button.getProperties()["picture"].toString() == key)
        return;
    button.getProperties().set ("picture", key);
    showButtonImage (button, Pictures::getAtSize (pictureName, language, size), false);
}

void MainComponent::applyLanguagePictures()
{
    const std::pair<juce::ImageButton*, const char*> pictures[] = {
        {&sendButton, "button_Send"},          {&readButton, "button_Read"},
        {&exportButton, "button_Export"},      {&importButton, "button_Import"},
        {&newCloudPresetButton, "button_New"}, {&saveCloudPresetButton, "button_Save"},
    };
    // Before a model places them the buttons take their pictures' size.
    const bool placed = PageRegistry::rowOf (selectedModelId()) != nullptr;
    for (auto& [button, picture] : pictures)
    {
        if (placed && !button->getLocalBounds().isEmpty())
        {
            setPlacedButtonPicture (*button, picture);
        }
        else
        {
            button->getProperties().remove ("picture");
            setButtonPicture (*button, picture);
        }
    }
}

//==============================================================================
bool MainComponent::isChinese() const
{
    return languageFile.getFileName() == "translate.zelt";
}

void MainComponent::setLanguageFile (const juce::File& file)
{
    languageFile = file;
    Translations::install (languageFile);
    refreshTexts();
}

void MainComponent::hideSidePanel()
{
    sidePanel.showOrHide (false);
}

void MainComponent::parentHierarchyChanged()
{
    auto* window = getTopLevelComponent();
    if (window == keyWindow.getComponent())
        return;
    if (auto* old = keyWindow.getComponent())
        old->removeKeyListener (&panelEscape);
    keyWindow = window;
    window->addKeyListener (&panelEscape);
}

bool MainComponent::PanelEscape::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    // A locked panel (an upgrade under way) closes by no key either.
    if (key != juce::KeyPress (juce::KeyPress::escapeKey) || !panel.isPanelShowing() || !panel.isEnabled())
        return false;
    panel.showOrHide (false);
    return true;
}

void MainComponent::chooseModel (int id, bool showAtOnce)
{
    chosenModel.chooseByUser (id);
    if (showAtOnce)
        choiceShower.handleUpdateNowIfNeeded();
}

void MainComponent::modelChosen (int id)
{
    deviceSelector.setSelectedId (id, juce::dontSendNotification);
    choiceShower.triggerAsyncUpdate();
}

void MainComponent::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colour (0xff000000));
    reportFirstPaint();
}

void MainComponent::reportFirstPaint()
{
    // The start-up benchmark reads this line; nothing is printed in normal use.
    static bool reported = false;
    if (reported || !juce::SystemStats::getEnvironmentVariable ("KORVALIS_REPORT_FIRST_PAINT", {}).isNotEmpty())
        return;
    reported = true;
    std::printf ("first-paint %lld\n", (long long)juce::Time::currentTimeMillis());
    std::fflush (stdout);
}

void MainComponent::mouseDown (const juce::MouseEvent& e)
{
    if (sidePanel.isPanelShowing())
    {
        const auto pos = e.getScreenPosition();
        if (!sidePanel.getScreenBounds().contains (pos) && !menuButton.getScreenBounds().contains (pos) &&
            deviceSelector.isEnabled())
            sidePanel.showOrHide (false);
    }
    if (e.eventComponent != nullptr)
        selectSectionByOutline (e.eventComponent->getName());
}

void MainComponent::buttonClicked (juce::Button* button)
{
    if (button == &menuButton)
    {
        // A panel with a download or an upgrade under way is not replaced: that would end the work.
        if (auto* current = dynamic_cast<SidePanelMain*> (sidePanel.getContent());
            current != nullptr && current->isBusy())
            return;
        sidePanel.setTitleBarComponent (new SidePanelHeader (*this), false, true);
        sidePanel.setContent (new SidePanelMain (*this), true);
        sidePanel.showOrHide (true);
    }
    else if (button == &velocityCurveButton)
    {
        velocityCurveDialog.open();
    }
    else if (button == &userCenterButton)
    {
        accountDialog.open();
    }
    else if (button == &saveCloudPresetButton)
    {
        saveCloudPreset();
    }
    else if (button == &newCloudPresetButton)
    {
        newCloudPreset();
    }
    else
    {
        presetButtonClicked (button);
    }
}

//==============================================================================
void MainComponent::loadDeviceStatusAnimation()
{
    if (statusAnimationLoading)
        return; // one decode is enough
    statusAnimationLoading = true;
    // Decided once the caller is done (the constructor's first connection may still open a controller):
    // frames that would not show are not decoded. The worker only decodes: it never touches this
    // component, and the weak pointer it carries is read on the message thread alone.
    const auto path = AppPaths::programResource (statusAnimationFileName).getFullPathName();
    juce::Component::SafePointer<MainComponent> safeThis (this);
    TaskRunner::postToMessageThread (
        [safeThis, path]
        {
            auto* self = safeThis.getComponent();
            if (self == nullptr)
                return;
            if (!self->statusAnimationWanted())
            {
                self->showLoadingAnimation ({});
                return;
            }
            TaskRunner::runInBackground (
                [safeThis, path]
                {
                    auto gif = std::make_shared<const DecodedGIF> (loadGIFFile (path));
                    TaskRunner::postToMessageThread (
                        [safeThis, gif]
                        {
                            if (auto* s = safeThis.getComponent())
                                s->showLoadingAnimation (*gif);
                        });
                });
        });
}

bool MainComponent::statusAnimationWanted() const
{
    return deviceOutput == nullptr && chosenModel.id() == 0;
}

void MainComponent::showLoadingAnimation (const DecodedGIF& gif)
{
    statusAnimationLoading = false;
    logoButton.setEnabled (true);
    noDeviceAnimationShown = 1;
    // Frames that would only wait hidden are let go: the animation is loaded again when it is to show.
    if (!statusAnimationWanted())
        return;

    noDeviceAnimation = std::make_unique<AnimatedGIFComponent>();
    noDeviceAnimation->setGIF (gif);
    hidePagesMadeOnDemand();
    // Without a usable animation the still picture stays, so the view is never empty.
    noDevicePicture.setVisible (gif.isEmpty());
    noDeviceAnimation->start();
    addAndMakeVisible (*noDeviceAnimation);
    noDeviceAnimation->toFront (false);
    noDeviceAnimation->setBounds (DeviceLayouts::toBounds ({0.3571, 0.1724, 0.2857, 0.5172}, getWidth(), getHeight()));
}

void MainComponent::adoptDialog (juce::DialogWindow& dialog)
{
    dialog.setLookAndFeel (&comboBoxLookAndFeel);
    openDialogs.add (&dialog);
    RepaintWhatItCovered::watch (dialog);
}

void MainComponent::startInput()
{
    if (deviceInput != nullptr)
        deviceInput->start();
}
