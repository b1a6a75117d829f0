/*
 * Builds the page rows from the families' pages and finds the row serving a device selector id by
 * searching each row's id range in turn.
 */
#include "PageRegistry.h"

#include "Families/FamilyPages.h"
#include "Link/FamilyDescriptor.h"

namespace PageRegistry
{
const std::vector<Row>& rows()
{
    // Made again when a page joins the list.
    static std::vector<Row> table;
    const auto& pages = Families::pages();
    if (table.size() != pages.size())
    {
        table.clear();
        for (auto* page : pages)
            table.push_back ({*page, page->family->firstModel, page->family->lastModel});
    }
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
