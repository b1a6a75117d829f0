/*
 * Keeps the chosen model id and the one model whose first reply may still choose it; every change
 * goes through set, which calls onChosen. Connections, removal and replies pass evenIfSame, so
 * listeners hear them even when the id is unchanged; user and boot-controller choices do not.
 */
#include "ModelChoice.h"

#include "DeviceModel.h"
#include "FamilyDescriptor.h"

juce::String ModelChoice::key() const
{
    return DeviceModel::keyOf (chosen);
}

void ModelChoice::set (int modelId, Reason reason, bool evenIfSame)
{
    if (modelId == chosen && !evenIfSame)
        return;
    chosen = modelId;
    if (onChosen)
        onChosen (modelId, reason);
}

bool ModelChoice::chooseByUser (int modelId)
{
    awaitedReply = 0;
    // The wait is cleared even when this returns false. Id 0 (no model) is accepted, but a nonzero
    // id without a model key is refused.
    if (modelId == chosen || (modelId != 0 && DeviceModel::keyOf (modelId).isEmpty()))
        return false;
    set (modelId, Reason::user, false);
    return true;
}

void ModelChoice::controllerConnected (int portModel)
{
    if (portModel != 0 && DeviceModel::isSelectedOnConnection (portModel))
    {
        awaitedReply = 0;
        set (portModel, Reason::connection, true);
        return;
    }
    // A keyed port model that is not selected on connection waits for its reply; a port of 0 or
    // one without a key waits for nothing.
    awaitedReply = DeviceModel::keyOf (portModel).isNotEmpty() ? portModel : 0;
    set (0, Reason::connection, true);
}

void ModelChoice::controllerRemoved()
{
    awaitedReply = 0;
    set (0, Reason::removal, true);
}

void ModelChoice::bootControllerFound (int modelId)
{
    awaitedReply = 0;
    set (modelId, Reason::connection, false);
}

bool ModelChoice::chooseByReply (int modelId)
{
    if (!awaitsReplyOf (modelId))
        return false;
    awaitedReply = 0;
    set (modelId, Reason::connection, true);
    return true;
}

int ModelChoice::modelTakingReply (const FamilyDescriptor& owner, int portModel) const
{
    // Each model keeps its own store, so a sibling's reply never reaches the chosen model's page.
    return owner.serves (portModel) ? portModel : 0;
}
