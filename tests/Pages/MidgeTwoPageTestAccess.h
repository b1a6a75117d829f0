/*
 * Gives tests reference access to a MidgeTwo_MainControl page's private widgets, either by
 * indexing one of the page's widget arrays with a panel, button or knob number or by returning a
 * named label. transport() gathers one transport button's widgets into a struct of references. The
 * accessor holds only a reference to the page, so the page must outlive both it and every
 * reference it hands out.
 */
#pragma once

#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"

// Reaches the page's private widgets for the tests.
class MidgeTwoPageTestAccess
{
public:
    explicit MidgeTwoPageTestAccess (MidgeTwo_MainControl& p) : page (p) {}

    using Section = MidgeTwo_MainControl::Section;

    juce::Component& picture (int panel, bool lit)
    {
        auto& pair = page.sectionPictures[(size_t)panel];
        // The cast gives both branches of the conditional the same reference type, so either the
        // highlighted or the normal picture comes back as a plain Component.
        return lit ? (juce::Component&)pair.highlighted : pair.normal;
    }
    juce::Component& transportLine (int b) { return page.transportLines[(size_t)b]; }
    juce::Label& velocityBackdrop() { return page.velocityBackdrop; }
    juce::Label& velocityCaption() { return page.velocityCaption; }
    juce::Label& axisCaption (bool y) { return y ? page.yCaption : page.xCaption; }
    juce::Component& pairFrame (int p) { return page.pairFrames[(size_t)p]; }
    juce::Component& knobFrame (int k) { return page.knobFrames[(size_t)k]; }
    juce::Label& knobCaption (int k) { return page.knobCaptions[(size_t)k]; }
    juce::Label& noteCaption() { return page.noteCaption; }
    juce::Label& ccCaption() { return page.ccCaption; }
    juce::Label& gateCaption() { return page.gateCaption; }
    juce::Label& toggleCaption() { return page.toggleCaption; }
    juce::Label& padTypeCaption() { return page.padTypeCaption; }
    juce::Component& bankFrame() { return page.bankFrame; }

    // A transport button's widgets, Play first.
    struct Transport
    {
        juce::Component& icon;
        // Every member is a reference, so a Transport copies no widget and only aliases the page's
        // own.
        juce::Label &caption, &modeCaption, &ccCaption, &mmcCaption, &typeCaption, &momentaryCaption, &toggleCaption;
        juce::Component &kindSwitch, &behaviourSwitch;
    };
    // Brace initialisation binds the members in declaration order, so the list below must keep the
    // same order as the struct's fields.
    Transport transport (int b)
    {
        auto& t = page.transport[(size_t)b];
        return {t.icon,        t.caption,          t.modeCaption,   t.ccCaption,  t.mmcCaption,
                t.typeCaption, t.momentaryCaption, t.toggleCaption, t.kindSwitch, t.behaviourSwitch};
    }

private:
    MidgeTwo_MainControl& page;
};
