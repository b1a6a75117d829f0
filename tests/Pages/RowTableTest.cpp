#include <gtest/gtest.h>

#include "Pages/Common/Model/RowTable.h"

// Only a row kept in the block names a block byte; a record or page row has a byte of its own rule.
TEST (RowSpec, OnlyBlockRowsNameABlockByte)
{
    using PageKit::RowSpec;
    const auto row = RowSpec::value (0, "Level", 1, 16, "1");
    const struct
    {
        const char* what;
        RowSpec spec;
        int byte;
    } cases[] = {
        {"block", row.block (7), 7},    {"split", row.split (3, 4), 3},       {"signed", row.signedBlock (9), 9},
        {"record", row.record (5), -1}, {"page", row.block (6).byPage(), -1}, {"shown only", row, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.spec.blockByte(), c.byte) << c.what;

    for (auto [value, kept] : {std::pair{0, 1}, {1, 1}, {9, 9}, {16, 16}, {200, 16}})
        EXPECT_EQ (row.clamped (value), kept) << value;
}
