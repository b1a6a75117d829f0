#pragma once

#include "Link/FamilyStore.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <vector>

// All a page may ask of the program around it. The main component implements it; tests and
// benchmarks use SimplePageContext. Called on the message thread only.
class PageContext
{
public:
    virtual ~PageContext() = default;

    // The connected controller's firmware version text ("" before its identity reply).
    virtual juce::String firmwareVersionText() const = 0;
    // Its USB product id as four lower-case hex digits ("" when unknown).
    virtual juce::String productIdText() const = 0;
    // The name of the controller's open MIDI input ("" when none is open).
    virtual juce::String inputPortName() const = 0;
    virtual bool isOutputOpen() const = 0;
    // Every model's settings; a page edits its own model's store, which outlives the page.
    virtual SettingsStores& settingsStores() = 0;
    // The model whose store a page made now shows, for a page that serves several (0: its first model's).
    virtual int shownModel() const { return 0; }
    // The translation file in use; its name also picks the English or Chinese pictures.
    virtual juce::File languageFile() const = 0;
    virtual void openVelocityCurveWindow() = 0;
    // Presses one of the frame's own buttons, for pages that carry a copy of it.
    enum class FrameButton
    {
        send,
        read,
        exportPreset,
        importPreset
    };
    virtual void pressFrameButton (FrameButton) {}
    // Runs `call` later on the message thread; the caller makes sure it is still safe to run.
    virtual void post (std::function<void()> call) = 0;
    // The page's size wish changed (its height factor): the frame lays the page out again.
    virtual void pageSizeChanged() {}

    bool isChinese() const { return languageFile().getFileName() == "translate.zelt"; }

    // What the model table tells of the connected controller's variant, for pages whose variants differ.
    struct ModelVariant
    {
        bool hasFaders = true; // by the name of its open MIDI input
        int splitPointLowest = 15, splitPointHighest = 63;
        bool largeCurvePictures = false;
        bool instrumentCurveNames = false; // the velocity curves are named after instruments
    };
    virtual ModelVariant modelVariant() const { return {}; }
};

// A context with fixed answers, for a page that stands alone (tests, benchmarks).
class SimplePageContext : public PageContext
{
public:
    juce::String firmwareVersion, pidText, inputName;
    bool outputOpen = false;
    juce::File language;
    ModelVariant variant;
    int velocityCurveRequests = 0;
    std::vector<FrameButton> pressedFrameButtons;
    int sizeChanges = 0;
    int shown = 0; // the model whose store a page made now shows
    SettingsStores stores;

    juce::String firmwareVersionText() const override { return firmwareVersion; }
    juce::String productIdText() const override { return pidText; }
    juce::String inputPortName() const override { return inputName; }
    bool isOutputOpen() const override { return outputOpen; }
    SettingsStores& settingsStores() override { return stores; }
    int shownModel() const override { return shown; }
    juce::File languageFile() const override { return language; }
    void openVelocityCurveWindow() override { ++velocityCurveRequests; }
    void pressFrameButton (FrameButton b) override { pressedFrameButtons.push_back (b); }
    void pageSizeChanged() override { ++sizeChanges; }
    ModelVariant modelVariant() const override { return variant; }
    void post (std::function<void()> call) override;
};
