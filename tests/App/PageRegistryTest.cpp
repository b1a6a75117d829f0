#include "AppFixture.h"

#include "Link/DeviceModel.h"
#include "Main/PageRegistry.h"
#include "Pages/Common/Model/PageBlocks.h"

#include <algorithm>

// Every model has exactly one page row, and the page that row makes edits that model's block.
TEST (PageRegistry, EachModelIsServedByAPageThatExposesItsOwnBlock)
{
    using M = DeviceModel;
    using Block = const void* (*)(const PageBlocks&);
    struct Case
    {
        int id;
        Block block;
        bool permanent;
    };
    const Case cases[] = {
        {M::wrenB, [] (const PageBlocks& b) -> const void* { return b.wrenB; }, false},
        {M::wrenA, [] (const PageBlocks& b) -> const void* { return b.wrenA; }, false},
        {M::heronA, [] (const PageBlocks& b) -> const void* { return b.heron; }, false},
        {M::heronD, [] (const PageBlocks& b) -> const void* { return b.heron; }, false},
        {M::ibisSeries, [] (const PageBlocks& b) -> const void* { return b.ibis; }, true},
        {M::midge, [] (const PageBlocks& b) -> const void* { return b.midge; }, false},
        {M::midgeTwo, [] (const PageBlocks& b) -> const void* { return b.midgeTwo; }, false},
        {M::kestrel, [] (const PageBlocks& b) -> const void* { return b.kestrel; }, true},
        {M::osprey, [] (const PageBlocks& b) -> const void* { return b.osprey; }, false},
        {M::pipit, [] (const PageBlocks& b) -> const void* { return b.pipit; }, true},
    };

    for (int id = 1; id <= M::modelCount; ++id)
    {
        int rows = 0;
        for (auto& row : PageRegistry::rows())
            rows += row.serves (id) ? 1 : 0;
        EXPECT_EQ (rows, 1) << id;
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

        PageBlocks blocks;
        page->exposeBlock (blocks);
        EXPECT_NE (c.block (blocks), nullptr) << c.id;
        const void* all[] = {blocks.wrenB,    blocks.wrenA,   blocks.heron,  blocks.ibis, blocks.midge,
                             blocks.midgeTwo, blocks.kestrel, blocks.osprey, blocks.pipit};
        EXPECT_EQ (std::count_if (std::begin (all), std::end (all), [] (const void* p) { return p != nullptr; }), 1)
            << c.id;
    }
}
