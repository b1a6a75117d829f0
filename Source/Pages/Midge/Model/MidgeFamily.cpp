/*
 * Builds the Midge family's one descriptor. It combines one model row, one expected settings reply
 * and a CurveMessageFamily instance typed on the Midge block, its write and curve-settings
 * builders, the model id and MidgeLogic::bringIntoRange. descriptor() constructs that instance on
 * its first call and hands back the same object on every later call.
 */
#include "MidgeFamily.h"

#include "MidgeLogic.h"

#include "Link/BlockFamily.h"
#include "Link/DeviceModel.h"
#include "Link/ModelRow.h"

namespace
{
// One row for the single Midge model: the names it answers to, its model bytes, its file names and
// stored name, its gates, five colours, firmware entries and picture.
std::vector<ModelRow> modelRows()
{
    using namespace ModelColours;
    return {ModelRow::of (DeviceModel::midge, "Midge", DeviceModel::Family::midge)
                .twoWay ({"Midge", "Midge "})
                .alsoNamed ("Midge ")
                .modelBytes (0x15, 0x00)
                .files ("Midge", ".Midge", "Midge")
                .storesName ("Midge")
                .gated (ModelRow::Gate::seventhDigit, ModelRow::Gate::none)
                .coloured ({ember, ember, ember, amber, ember})
                .firmware ({"Midge", "0x6D95", "0x6DCC"})
                .picture ("device_Midge")};
}

using namespace ReplyChecks;
// A reply is taken as the curve acknowledgement only when its bytes at positions 1, 2 to 7 and 109
// read as listed; it is then handled as a dump.
constexpr FamilyReply settingsReplies[] = {{LinkReply::midgeCurveAck,
                                            FamilyReply::Handling::dump,
                                            {at (1, "15"), at (2, "35 10 01 00 65 00"), at (109, "F7")}}};

using Family = CurveMessageFamily<MidgeBlock, MidgeFamily::write, MidgeFamily::curveSettings, DeviceModel::midge,
                                  MidgeLogic::bringIntoRange>;
} // namespace

const FamilyDescriptor& MidgeFamily::descriptor()
{
    // A function-local static, so it is built once and its initialisation is thread-safe under
    // C++11 rules.
    static const Family family (modelRows(), repliesOf (settingsReplies), MidgeFamily::decode);
    return family;
}
