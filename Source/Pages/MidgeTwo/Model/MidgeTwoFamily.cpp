/*
 * Builds the Midge+ family descriptor from three pieces: one model row, one expected settings
 * reply, and a curve-message family tied to MidgeTwoBlock, MidgeTwoFamily's write, curve settings
 * and decode, and MidgeTwoLogic::bringIntoRange. Only descriptor() is visible outside this file.
 */
#include "MidgeTwoFamily.h"

#include "MidgeTwoLogic.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"

namespace
{
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {ModelRow::of (DeviceModel::midgeTwo, "Midge+", DeviceModel::Family::midge)
                .twoWay ({"Midge+"})
                .modelBytes (0x17, 0x00)
                .files ("Midge+", ".Midge+", "Midge+")
                .storesName ("Midge+")
                .gated (ModelRow::Gate::seventhDigit, ModelRow::Gate::none)
                .coloured ({ember, ember, ember, amber, ember})
                .firmware ({"Midge+", "0x6D97", "0x6DCC"})
                .picture ("device_MidgeTwo")};
}

using namespace ReplyChecks;
// A reply counts as a dump only when the bytes at offsets 1, 2 and 109 match these texts.
constexpr FamilyReply settingsReplies[] = {{LinkReply::midgeCurveAck,
                                            FamilyReply::Handling::dump,
                                            {at (1, "17"), at (2, "35 10 01 00 65 00"), at (109, "F7")}}};

using Family = CurveMessageFamily<MidgeTwoBlock, MidgeTwoFamily::write, MidgeTwoFamily::curveSettings,
                                  DeviceModel::midgeTwo, MidgeTwoLogic::bringIntoRange>;
} // namespace

const FamilyDescriptor& MidgeTwoFamily::descriptor()
{
    // Built on the first call only, so every later call returns this same object.
    static const Family family (modelRows(), repliesOf (settingsReplies), MidgeTwoFamily::decode);
    return family;
}
