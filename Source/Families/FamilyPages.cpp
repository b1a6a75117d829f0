/*
 * Keeps the list of family pages, apart from the family descriptors and in an order of its own,
 * with the same add-once registration for tests.
 */
#include "FamilyPages.h"

#include "Pages/Heron/HeronPage.h"
#include "Pages/Ibis/IbisPage.h"
#include "Pages/Kestrel/KestrelPage.h"
#include "Pages/Midge/MidgePage.h"
#include "Pages/MidgeTwo/MidgeTwoPage.h"
#include "Pages/Osprey/OspreyPage.h"
#include "Pages/Pipit/PipitPage.h"
#include "Pages/WrenA/WrenAPage.h"
#include "Pages/WrenB/WrenBPage.h"

#include <algorithm>

namespace Families
{
namespace
{
std::vector<const PageRow*>& list()
{
    static std::vector<const PageRow*> rows{
        &WrenBPage::row(), &WrenAPage::row(),   &HeronPage::row(),  &MidgePage::row(), &MidgeTwoPage::row(),
        &IbisPage::row(),  &KestrelPage::row(), &OspreyPage::row(), &PipitPage::row(),
    };
    return rows;
}
} // namespace

const std::vector<const PageRow*>& pages()
{
    return list();
}

void registerPageForTest (const PageRow& page)
{
    auto& rows = list();
    // Pages are compared by address, so registering one twice adds it once; unlike the families,
    // no revision is counted.
    if (std::find (rows.begin(), rows.end(), &page) == rows.end())
        rows.push_back (&page);
}
} // namespace Families
