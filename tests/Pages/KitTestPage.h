#pragma once

#include "KitFamily.h"
#include "Families/FamilyPages.h"
#include "Pages/Common/EditorPage.h"
#include "Pages/Common/PageRow.h"
#include "Pages/Common/ValueRows.h"

#include <array>

// A page that is nothing but its table: five rows of the kit over a small block with one record, the
// store of the test family. What a new page needs beyond this is only its own irregular rules.
class KitTestPage final : public EditorPage
{
public:
    enum Section
    {
        main,
        arpeggio
    };

    using Block = KitFamily::Block;

    static const PageKit::RowSpec* table()
    {
        using namespace PageKit;
        static constexpr RowSpec rows[] = {
            RowSpec::value (main, "Level", 0, 127, "0").block (0).shows (number()).at (40, 20),
            RowSpec::value (main, "Channel", 0, 16, "Global")
                .chinese ("channel")
                .block (1)
                .shows (numberOrWord ("Global"))
                .at (150, 20),
            RowSpec::value (main, "Transpose", -12, 12, "0").signedBlock (2).shows (number()).at (260, 20),
            RowSpec::value (arpeggio, "Tempo", 0, 270, "120").split (3, 4, 30).shows (number (30, "BPM")).at (40, 160),
            RowSpec::value (arpeggio, "Octave", 0, 4, "1").steps (1, 4).block (5, -1).shows (number()).at (150, 160),
            RowSpec::value (arpeggio, "Gate", 0, 18, "50%").record (2, 1).shows (number (1, "%")).at (260, 160),
        };
        return rows;
    }
    static constexpr int rowCount = 6;

    explicit KitTestPage (PageContext& c)
        : EditorPage (c), rowSet (*this, table(), rowCount, {"Kit_Main", "Kit_Arpeggio"}, RowLook{})
    {
        rowSet.buildAll (context.isChinese());
        rowSet.onValueChange = [this] (RowSet::Ref ref, int v)
        {
            rowSet.store (ref, v, block);
            rowSet.showValueText (ref, context.isChinese());
        };
    }

    void refreshPageFromData() override { rowSet.refreshFrom (block, context.isChinese()); }
    void refreshTexts() override
    {
        rowSet.showCaptions (context.isChinese());
        for (int s = 0; s < rowSet.sectionCount(); ++s)
            for (int row = 0; row < rowSet.section (s).size(); ++row)
                rowSet.showValueText ({s, row}, context.isChinese());
    }
    void resized() override { rowSet.place (grid, {}); }

    // The store of the model it was made for: each model keeps its own.
    Block& block = context.settingsStores().get<Block> (context.shownModel());
    RowSet rowSet;
    const DesignGrid grid{400.0, 300.0, 0};
};

namespace KitFamily
{
inline const PageRow& pageRow()
{
    static const PageRow page = PageRow::of<KitTestPage> (descriptor(), {0, 0.0132, 1, 1})
                                    .inViewport ({0, 0.0862, 1, 0.6379})
                                    .withoutVelocityCurveButton();
    return page;
}

// Registers the family and its page, once; stores made before do not hold its block.
inline bool registerForTests()
{
    static const bool registered = []
    {
        Families::registerForTest (descriptor());
        Families::registerPageForTest (pageRow());
        return true;
    }();
    return registered;
}
} // namespace KitFamily
