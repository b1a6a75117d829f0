#pragma once

#include <juce_core/juce_core.h>

#include <functional>

class FamilyDescriptor;

// The model the user works on, kept beside the settings stores, headless. The device selector only shows
// it. It changes only by the user, by a controller's connection (a Kestrel, Pipit or Ibis is chosen by its
// first dump or model code after it connects) or by the controller's removal: no later reply chooses.
class ModelChoice
{
public:
    enum class Reason
    {
        user,
        connection,
        removal
    };

    int id() const noexcept { return chosen; }
    // The model key of the chosen model ("" for none).
    juce::String key() const;

    // The user's choice; choosing the model already chosen changes nothing. It also ends a connection's
    // wait for its reply to choose.
    bool chooseByUser (int modelId);
    // A controller connected on a port of `portModel` (0 for an unknown port): a model named by its port
    // is chosen at once (shown anew even when already chosen); one chosen by its reply waits for it, with
    // no model chosen meanwhile.
    void controllerConnected (int portModel);
    // The controller is gone (or its ports were closed): no model, nothing waits.
    void controllerRemoved();
    // A boot-mode controller of this model was found: chosen, left as it is when already chosen.
    void bootControllerFound (int modelId);
    // The first dump or model code of a connected controller: chooses its model once, and only while its
    // connection still waits for it. True when it chose.
    bool chooseByReply (int modelId);
    bool awaitsReplyOf (int modelId) const noexcept { return awaitedReply != 0 && awaitedReply == modelId; }

    // The model whose store takes a reply of this family coming in on a port of `portModel`: the port's own
    // model, whatever model is chosen, when the family serves it; 0 when the reply is refused.
    int modelTakingReply (const FamilyDescriptor& owner, int portModel) const;
    // True while a page shows this model's store (the model is chosen).
    bool shows (int modelId) const noexcept { return modelId != 0 && modelId == chosen; }

    // Told of every choice that changes the model, and of a connection that chose its model anew.
    std::function<void (int modelId, Reason)> onChosen;

private:
    void set (int modelId, Reason reason, bool evenIfSame);

    int chosen = 0;
    int awaitedReply = 0; // the connected model whose first reply will choose it
};
