#include "PageRegistry.h"

#include "Link/DeviceModel.h"
#include "Pages/Heron/Heron_MainControl.h"
#include "Pages/Ibis/IbisSeries_MainControl.h"
#include "Pages/Kestrel/Kestrel_MainControl.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/Osprey/Osprey_MainControl.h"
#include "Pages/Pipit/Pipit_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"

namespace PageRegistry
{
namespace
{
template <typename Page> std::unique_ptr<EditorPage> make (PageContext& context)
{
    return std::make_unique<Page> (context);
}

using M = DeviceModel;

std::vector<Row> makeRows()
{
    // The page areas start just under the header; the viewports clip them to the window.
    return {
        {M::wrenB,
         M::wrenB,
         make<WrenB_MainControl>,
         false,
         {0, 0.0132, 1.2, 0.6379},
         {0, 0.0862, 0.999, 0.6379},
         "",
         false,
         Band::standard,
         "overview_strip",
         true,
         false},
        {M::wrenA,
         M::wrenA,
         make<WrenA_MainControl>,
         false,
         {0, 0.0132, 1, 1.25},
         {0, 0.0882, 1, 0.6379},
         "pedalViewWrenA",
         false,
         Band::oneRow,
         "overview_strip_WrenA",
         true,
         false},
        {M::heronA,
         M::heronD,
         make<Heron_MainControl>,
         false,
         {0, 0.0132, 1, 1.35},
         {0, 0.0862, 1, 0.6379},
         "pedalViewHeron",
         true,
         Band::standard,
         "overview_strip",
         true,
         true},
        {M::midge,
         M::midge,
         make<Midge_MainControl>,
         false,
         {0, 0.0132, 1.2, 0.6379},
         {0, 0.0862, 0.999, 0.6379},
         "",
         false,
         Band::standard,
         "overview_strip",
         true,
         false},
        {M::midgeTwo,
         M::midgeTwo,
         make<MidgeTwo_MainControl>,
         false,
         {0, 0.0132, 1.2, 1.02},
         {0, 0.0862, 0.999, 0.6379},
         "pedalViewMidgeTwo",
         false,
         Band::standard,
         "overview_strip",
         true,
         false},
        {M::ibisSeries,
         M::ibisSeries,
         make<IbisSeries_MainControl>,
         true,
         {0, 0.0132, 1.2, 1},
         {0, 0.0862, 0.835, 1},
         "",
         false,
         Band::standard,
         "overview_strip",
         false,
         false},
        {M::kestrel,
         M::kestrel,
         make<Kestrel_MainControl>,
         true,
         {0, 0.0132, 1.2, 2.26},
         {0, 0.0862, 0.999, 0.6379},
         "pedalViewKestrel",
         false,
         Band::standard,
         "overview_strip",
         true,
         false},
        {M::osprey,
         M::osprey,
         make<Osprey_MainControl>,
         false,
         {0, 0.0132, 1, 1.12},
         {0, 0.0862, 1, 0.6379},
         "pedalViewOsprey",
         false,
         Band::standard,
         "overview_strip",
         true,
         false},
        {M::pipit,
         M::pipit,
         make<Pipit_MainControl>,
         true,
         {0, 0.0132, 1.2, 1.7},
         {0, 0.0862, 0.999, 0.6379},
         "pedalViewPipit",
         false,
         Band::standard,
         "overview_strip",
         true,
         true},
    };
}
} // namespace

const std::vector<Row>& rows()
{
    static const std::vector<Row> table = makeRows();
    return table;
}

int indexOf (int modelId)
{
    const auto& table = rows();
    for (size_t i = 0; i < table.size(); ++i)
        if (table[i].serves (modelId))
            return (int)i;
    return -1;
}

const Row* rowOf (int modelId)
{
    const int i = indexOf (modelId);
    return i >= 0 ? &rows()[(size_t)i] : nullptr;
}
} // namespace PageRegistry
