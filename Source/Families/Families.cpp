/*
 * Keeps the registry of family descriptors: a list built once in a fixed order, which tests may
 * extend, and a lookup from a model id to the first family in that order that serves it.
 */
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

#include <algorithm>

namespace Families
{
namespace
{
// The Wren A's replies are tested before the Wren B's.
std::vector<const FamilyDescriptor*>& list()
{
    static std::vector<const FamilyDescriptor*> families{
        &WrenAFamily::descriptor(),   &WrenBFamily::descriptor(),  &HeronFamily::descriptor(),
        &IbisFamily::descriptor(),    &MidgeFamily::descriptor(),  &MidgeTwoFamily::descriptor(),
        &KestrelFamily::descriptor(), &OspreyFamily::descriptor(), &PipitFamily::descriptor(),
    };
    return families;
}

int changes = 0;
} // namespace

const std::vector<const FamilyDescriptor*>& all()
{
    return list();
}

void registerForTest (const FamilyDescriptor& family)
{
    auto& families = list();
    // Registration is by address: a descriptor already listed is not added again, and the revision
    // does not change.
    if (std::find (families.begin(), families.end(), &family) == families.end())
    {
        families.push_back (&family);
        ++changes;
    }
}

// Counts only added families, so a caller can compare it with a value read earlier to see that the
// list grew.
int revision()
{
    return changes;
}

// List order decides when several families serve the id; nullptr when none does.
const FamilyDescriptor* ofModel (int modelId)
{
    for (auto* family : all())
        if (family->serves (modelId))
            return family;
    return nullptr;
}
} // namespace Families
