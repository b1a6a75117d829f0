#pragma once

#include <gtest/gtest.h>
#include "Pages/Heron/Model/HeronBlock.h"
#include "Pages/Ibis/Model/IbisBlock.h"
#include "Pages/Kestrel/Model/KestrelSettings.h"
#include "Pages/Midge/Model/MidgeBlock.h"
#include "Pages/MidgeTwo/Model/MidgeTwoBlock.h"
#include "Pages/Osprey/Model/OspreyBlock.h"
#include "Pages/Pipit/Model/PipitBlock.h"
#include "Pages/WrenA/Model/WrenABlock.h"
#include "Pages/WrenB/Model/WrenBBlock.h"

#include "Main/MainComponent.h"
#include "FrameTestAccess.h"
#include "MessagePump.h"
#include "RecordingPrompts.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

// A main component over a temporary program folder (with our translation files) and user folder.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto resources = juce::File (KORVALIS_RESOURCES_DIR);
        for (auto* name : {"translate.zelt", "translate_ES.zelt"})
            resources.getChildFile (name).copyFileTo (program.folder.getChildFile (name));
        AppPaths::setProgramFolderForTesting (program.folder);
        AppPaths::setUserDataFolderForTesting (user.folder);
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        RecordingPrompts::instance().clear();
    }

    void TearDown() override
    {
        main = nullptr;
        pumpUntilIdle();
        juce::LocalisedStrings::setCurrentMappings (nullptr);
        Region::setForTesting ({});
        AppPaths::setProgramFolderForTesting ({});
        AppPaths::setUserDataFolderForTesting ({});
    }

    MainComponent& makeMain()
    {
        main = std::make_unique<MainComponent>();
        settleStart (*main);
        return *main;
    }

    // Another instance of the program beside main, over the same folders.
    std::unique_ptr<MainComponent> makeOtherInstance()
    {
        auto other = std::make_unique<MainComponent>();
        settleStart (*other);
        return other;
    }

    // The constructor's asynchronous selection of "Not Connected", and the status animation that a worker
    // decodes and hands back. The virtual ports need no time to settle before a handshake.
    static void settleStart (MainComponent& m)
    {
        m.setHandshakeDelay (0);
        EXPECT_TRUE (pumpUntil ([&m] { return insideOf (m).noDeviceAnimationShown() != 0; }));
        EXPECT_TRUE (pumpUntilIdle());
    }

    // Selects a model as the user would and lets the selector's notification run.
    void choose (int id)
    {
        main->chooseModel (id);
        EXPECT_TRUE (pumpUntilIdle());
        // Back to "Not Connected", the status animation is decoded again off the message thread.
        if (id == 0)
        {
            EXPECT_TRUE (pumpUntil ([this] { return insideOf (*main).noDeviceAnimation() != nullptr; }));
        }
    }

    // The main component with `model` chosen, as a window of its own in the middle of the screen, where
    // dialogs open and the keyboard focus can be held.
    MainComponent& makeShownMain (int model)
    {
        auto& m = makeMain();
        choose (model);
        m.centreWithSize (m.getWidth(), m.getHeight());
        m.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
        m.setVisible (true);
        EXPECT_TRUE (pumpUntilIdle());
        return m;
    }

    // A model shown afresh, as a connection shows it: the model already chosen, chosen again, changes nothing.
    void chooseAfresh (int id)
    {
        choose (id == 1 ? 2 : 1);
        choose (id);
    }

    TempFolder program, user;
    std::unique_ptr<MainComponent> main;
    // Incoming messages held for the frame's batch timer count as work in flight.
    WaitingWorkProbe incomingBatch{[this] { return main != nullptr && insideOf (*main).incomingWaiting(); }};
};
