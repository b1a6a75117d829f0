/*
 * Scans every id from 1 to modelCount against PageRegistry rows and Families, checks that the
 * not-connected and transient ids have no row, then builds each listed model's page. For each
 * built page it checks the row's permanent flag and that the page holds the very context it was
 * made with.
 */
#include "AppFixture.h"

#include "Link/DeviceModel.h"
#include "Main/PageRegistry.h"
#include "Link/FamilyDescriptor.h"

#include <algorithm>

// Every model has exactly one page row and exactly one family, whose store the page edits.
TEST (PageRegistry, EachModelIsServedByAPageAndAFamily)
{
    using M = DeviceModel;
    struct Case
    {
        int id;
        bool permanent;
    };
    const Case cases[] = {
        {M::wrenB, false}, {M::wrenA, false},    {M::heronA, false}, {M::heronD, false}, {M::ibisSeries, true},
        {M::midge, false}, {M::midgeTwo, false}, {M::kestrel, true}, {M::osprey, false}, {M::pipit, true},
    };

    // Every row and family is counted rather than stopping at the first match, so an id claimed
    // twice fails as surely as one claimed by none.
    for (int id = 1; id <= M::modelCount; ++id)
    {
        int rows = 0, families = 0;
        for (auto& row : PageRegistry::rows())
            rows += row.serves (id) ? 1 : 0;
        for (auto* family : Families::all())
            families += family->serves (id) ? 1 : 0;
        EXPECT_EQ (rows, 1) << id;
        EXPECT_EQ (families, 1) << id;
    }
    EXPECT_EQ (PageRegistry::rowOf (M::notConnected), nullptr);
    EXPECT_EQ (PageRegistry::rowOf (M::transientId), nullptr);

    SimplePageContext context;
    for (auto& c : cases)
    {
        const auto* row = PageRegistry::rowOf (c.id);
        ASSERT_NE (row, nullptr) << c.id;
        EXPECT_EQ (row->permanent, c.permanent) << c.id;
        auto page = row->make (context);
        ASSERT_NE (page, nullptr) << c.id;
        EXPECT_EQ (&page->context, &context);
    }
}
