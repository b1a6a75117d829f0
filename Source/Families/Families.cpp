#include "Link/FamilyDescriptor.h"

#include "Pages/Heron/Model/HeronFamily.h"
#include "Pages/Ibis/Model/IbisFamily.h"
#include "Pages/Kestrel/Model/KestrelFamily.h"
#include "Pages/Midge/Model/MidgeFamily.h"
#include "Pages/MidgeTwo/Model/MidgeTwoFamily.h"
#include "Pages/Osprey/Model/OspreyFamily.h"
#include "Pages/Pipit/Model/PipitFamily.h"
#include "Pages/WrenA/Model/WrenAFamily.h"
#include "Pages/WrenB/Model/WrenBFamily.h"

namespace Families
{
const std::vector<const FamilyDescriptor*>& all()
{
    static const std::vector<const FamilyDescriptor*> list{
        &WrenBFamily::descriptor(),   &WrenAFamily::descriptor(),  &HeronFamily::descriptor(),
        &IbisFamily::descriptor(),    &MidgeFamily::descriptor(),  &MidgeTwoFamily::descriptor(),
        &KestrelFamily::descriptor(), &OspreyFamily::descriptor(), &PipitFamily::descriptor(),
    };
    return list;
}

const FamilyDescriptor* ofModel (int modelId)
{
    for (auto* family : all())
        if (family->serves (modelId))
            return family;
    return nullptr;
}
} // namespace Families
