/*
 * Checks ModelChoice, which tracks the chosen device model and calls onChosen when a choice is
 * made. The first test runs an ordered script through one shared ModelChoice, so each step starts
 * from the state the earlier steps left. For each step it checks the call's result, id()
 * afterwards, and whether onChosen fired. The second test checks, per chosen model, port and reply
 * family, which model's store modelTakingReply picks and that shows() holds only for the chosen
 * model.
 */
#include <gtest/gtest.h>

#include "Link/DeviceModel.h"
#include "Link/FamilyDescriptor.h"
#include "Link/ModelChoice.h"

namespace
{
using M = DeviceModel;

// Records every id passed to onChosen. The lambda captures this, so a copy's callback would still
// record into the original's list.
struct Recorded
{
    ModelChoice choice;
    std::vector<int> told;

    Recorded()
    {
        choice.onChosen = [this] (int id, ModelChoice::Reason) { told.push_back (id); };
    }
};
} // namespace

// Only the user, a connection (at once, or by its first reply) and a removal choose; a later reply does not.
TEST (ModelChoice, OnlyTheUserAConnectionOrARemovalChooses)
{
    struct Step
    {
        const char* what;
        std::function<bool (ModelChoice&)> run; // true when the step chose
        // Expected id() after the step, 0 while no model is chosen.
        int chosenAfter;
        // Expected both as run's result and as whether onChosen was called during the step.
        bool told;
    };
    const Step steps[] = {
        {"the user chooses", [] (ModelChoice& c) { return c.chooseByUser (M::osprey); }, M::osprey, true},
        {"the same again", [] (ModelChoice& c) { return c.chooseByUser (M::osprey); }, M::osprey, false},
        {"a Wren B connects",
         [] (ModelChoice& c)
         {
             c.controllerConnected (M::wrenB);
             // controllerConnected's own result is not checked: the step reports true itself, so
             // only id() and the onChosen call are tested here.
             return true;
         },
         M::wrenB, true},
        {"it connects again: shown anew",
         [] (ModelChoice& c)
         {
             c.controllerConnected (M::wrenB);
             return true;
         },
         M::wrenB, true},
        {"a Kestrel connects: it waits for its reply",
         [] (ModelChoice& c)
         {
             // The connection announces a choice yet leaves id() at 0; the Kestrel's first dump
             // below then chooses it.
             c.controllerConnected (M::kestrel);
             return true;
         },
         0, true},
        {"a Pipit reply chooses nothing", [] (ModelChoice& c) { return c.chooseByReply (M::pipit); }, 0, false},
        {"its first dump chooses it", [] (ModelChoice& c) { return c.chooseByReply (M::kestrel); }, M::kestrel, true},
        {"a late dump chooses nothing", [] (ModelChoice& c) { return c.chooseByReply (M::kestrel); }, M::kestrel,
         false},
        {"an Ibis connects",
         [] (ModelChoice& c)
         {
             c.controllerConnected (M::ibisSeries);
             return true;
         },
         0, true},
        {"the user chooses before it answers", [] (ModelChoice& c) { return c.chooseByUser (M::wrenA); }, M::wrenA,
         true},
        {"its answer then chooses nothing", [] (ModelChoice& c) { return c.chooseByReply (M::ibisSeries); }, M::wrenA,
         false},
        {"a boot-mode controller of the chosen model",
         [] (ModelChoice& c)
         {
             // Returns false so the test asserts that bootControllerFound neither calls onChosen
             // nor changes the chosen model.
             c.bootControllerFound (M::wrenA);
             return false;
         },
         M::wrenA, false},
        {"the controller is removed",
         [] (ModelChoice& c)
         {
             c.controllerRemoved();
             return true;
         },
         0, true},
        {"the user picks no known model", [] (ModelChoice& c) { return c.chooseByUser (M::transientId); }, 0, false},
    };

    // One Recorded for every step: reordering the steps changes what each one expects.
    Recorded r;
    for (auto& s : steps)
    {
        SCOPED_TRACE (s.what);
        // The list's size before the call shows whether this step alone added an id.
        const auto toldBefore = r.told.size();
        EXPECT_EQ (s.run (r.choice), s.told);
        EXPECT_EQ (r.choice.id(), s.chosenAfter);
        EXPECT_EQ (r.told.size() > toldBefore, s.told);
    }
}

// A reply is taken from its own model's port only, into that model's store whatever model is chosen: a
// Heron's into its own, never into the chosen sibling's.
TEST (ModelChoice, AReplyIsTakenFromItsOwnModelsPortOnly)
{
    struct Case
    {
        // chosen is the user's pick, port the model whose port the reply came in on, owner the
        // model whose family parses the reply.
        int chosen, port, owner;
        int takenFor; // the model whose store takes it, 0 when refused
    };
    // The row {heronC, heronD, heronA, heronD} sends a Heron family reply from HeronD's port into
    // HeronD's store although HeronC is chosen; {midge, midgeTwo, midge, 0} refuses a Midge reply
    // from the Midge+ port.
    const Case cases[] = {
        {M::wrenB, M::wrenB, M::wrenB, M::wrenB},
        {M::wrenB, M::osprey, M::wrenB, 0},
        {M::osprey, M::wrenB, M::wrenB, M::wrenB},
        {0, M::kestrel, M::kestrel, M::kestrel},
        {M::heronB, M::heronA, M::heronA, M::heronA},
        {M::heronA, M::heronA, M::heronA, M::heronA},
        {M::pipit, M::heronA, M::heronA, M::heronA},
        {M::heronC, M::heronD, M::heronA, M::heronD},
        {M::osprey, M::pipit, M::osprey, 0},
        {M::midge, M::midgeTwo, M::midge, 0},
        {M::midgeTwo, 0, M::midgeTwo, 0},
        {M::heronA, M::wrenA, M::heronA, 0},
    };
    for (auto& c : cases)
    {
        ModelChoice choice;
        choice.chooseByUser (c.chosen);
        // A null family stops this case with ASSERT before it is dereferenced.
        const auto* owner = Families::ofModel (c.owner);
        ASSERT_NE (owner, nullptr);
        EXPECT_EQ (choice.modelTakingReply (*owner, c.port), c.takenFor)
            << "chosen " << c.chosen << ", port of " << c.port << ", reply of " << c.owner;
        // With the Osprey chosen, a Wren B reply on its own port is taken for the Wren B but not
        // shown.
        EXPECT_EQ (choice.shows (c.takenFor), c.takenFor != 0 && c.takenFor == c.chosen);
    }
}
