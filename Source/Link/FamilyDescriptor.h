#pragma once

#include "CurvePoints.h"
#include "CurveRules.h"
#include "FamilyStore.h"
#include "ModelRow.h"
#include "ReceivedMessage.h"
#include "ReplyPattern.h"
#include "SysExFraming.h"

#include <juce_core/juce_core.h>

#include <optional>

// What a load may need of the connected controller: some fields' ranges follow its variant or firmware.
struct ConnectedController
{
    juce::String pidText, firmwareVersion;
};

// What the link, the presets and the velocity curve need of one controller family: its models, its
// store, the messages built from the store and the replies decoded into it, its preset form and where
// it keeps its velocity curve. Each family's folder has one; the family list registers them all.
class FamilyDescriptor
{
public:
    // The family's rows of the model table, by id, and its settings replies.
    FamilyDescriptor (std::vector<ModelRow> rows, std::vector<FamilyReply> replies = {})
        : firstModel (rows.front().id), lastModel (rows.back().id), modelTable (std::move (rows)),
          ownReplies (std::move (replies))
    {
    }
    virtual ~FamilyDescriptor() = default;

    const int firstModel, lastModel; // the device selector ids the family serves
    bool serves (int modelId) const noexcept { return modelId >= firstModel && modelId <= lastModel; }

    const std::vector<ModelRow>& models() const { return modelTable; }

    virtual std::unique_ptr<FamilyStore> makeStore() const = 0;

    // Send: the settings writes built from the store, in the order they go out.
    virtual std::vector<SysExBytes> settingsWrites (FamilyStore&, const juce::String& pidText) const = 0;
    // Read: the requests of one of the family's models.
    virtual std::vector<SysExBytes> readRequests (int modelId, const juce::String& pidText) const = 0;
    // True when the family's input port reaches its controller before the model is chosen.
    virtual bool readsByPort() const { return false; }

    // The family's settings replies, each tested right after the link's reply it names.
    const std::vector<FamilyReply>& replies() const { return ownReplies; }
    // Decodes the reply at this place in replies() into the store; false when it is refused, and then
    // nothing changed.
    virtual bool decode (int /*reply*/, const ReceivedMessage&, FamilyStore&) const { return false; }
    // Brings every value of the store into its field's range, as the page would show and store it. Runs
    // wherever values are loaded into the store (replies, presets), whichever page is shown.
    virtual void bringIntoRange (FamilyStore&, const ConnectedController&) const {}
    // Decodes the link's curve reply of the family's models, which may need the store; false when refused.
    virtual bool decodeCurve (const ReceivedMessage&, FamilyStore&, CurvePoints&) const { return false; }
    // The requests sent once a settings dump has filled the store.
    virtual std::vector<SysExBytes> requestsAfterDump (const juce::String& /*pidText*/) const { return {}; }
    // The scene the store says the controller is in; 0 for families without scenes.
    virtual int currentScene (const FamilyStore&) const { return 0; }

    // Presets: how many values, the values of the store, and writing accepted values back.
    virtual int presetCount() const = 0;
    virtual std::vector<int> takePreset (const FamilyStore&) const = 0;
    virtual void putPreset (FamilyStore&, const std::vector<int>& values) const = 0;
    // A preset must hold every value rather than at least one.
    virtual bool presetNeedsAllValues() const { return false; }
    virtual juce::Range<int> presetRange (int /*valueIndex*/) const { return {-128, 256}; }
    // The value as a preset file writes it.
    virtual int writtenForm (int /*valueIndex*/, int value) const { return value < 0x80 ? value : 0; }

    // The velocity-curve code the store keeps; -1 for families without a velocity curve.
    virtual int storedCurveCode (const FamilyStore&) const { return -1; }
    // Keeps a curve code, and for the fixed curve its level where the family keeps one.
    virtual void writeCurve (FamilyStore&, int /*code*/, bool /*fixed*/, int /*level*/) const {}
    // The settings message that carries a curve choice where the curve message alone does not; none for
    // families whose curve message carries it.
    virtual std::vector<SysExBytes> curveSettings (const FamilyStore&, const juce::String& /*pidText*/) const
    {
        return {};
    }
    // What the velocity-curve window does for each of the family's models; none without a velocity curve.
    virtual const std::vector<CurveRules>& curveRules() const
    {
        static const std::vector<CurveRules> none;
        return none;
    }
    // The request for the controller's current curve.
    virtual std::optional<SysExBytes> curveReadRequest (int /*modelId*/, const juce::String& /*pidText*/) const
    {
        return std::nullopt;
    }
    // The messages of an Apply, in the order they go out, built after writeCurve.
    virtual std::vector<SysExBytes> curveWrites (const CurveWrite&) const { return {}; }

private:
    const std::vector<ModelRow> modelTable;
    const std::vector<FamilyReply> ownReplies;
};

// The replies of a table made at compile time (a list of them built in place at run time came out with
// empty checks from this compiler).
template <size_t N> std::vector<FamilyReply> repliesOf (const FamilyReply (&table)[N])
{
    return {table, table + N};
}

namespace Families
{
// The registered families, one per page folder.
const std::vector<const FamilyDescriptor*>& all();
// The family serving a model id, or null.
const FamilyDescriptor* ofModel (int modelId);
// Adds a family the program does not ship, after the shipped ones (tests only); stores made before
// do not hold it.
void registerForTest (const FamilyDescriptor& family);
// Counts the changes to the list, so that what is made from it can be made again.
int revision();
} // namespace Families
