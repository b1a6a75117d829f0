/*
 * Checks, name by name, which factory preset names the New and Save as checks refuse, including
 * near misses that must pass.
 */
#include "Account/Model/CloudPresetRules.h"

#include <gtest/gtest.h>

// New and Save as refuse their own lists of factory names, whole and exactly; the two lists differ.
TEST (CloudPresetRules, ReadOnlyNamesOfNewAndSaveAs)
{
    struct Case
    {
        const char* name;
        bool refusedByNew, refusedBySaveAs;
    };
    // Factory Preset and MMC are refused by neither check; the last two rows show that a trailing
    // blank or a missing suffix is enough to escape both.
    const Case cases[] = {
        {"Preset 1(Read only)", true, true},
        {"Preset 2(Read only)", true, true},
        {"Preset 3(Read only)", true, true},
        {"MCU(Read only)", true, false},
        {"HUI(Read only)", true, false},
        {"CC(Read only)", true, true},
        {"DAW(Read only)", false, true},
        {"Default(Read only)", true, true},
        {"Program Change(Read only)", true, true},
        {"Note(Read only)", true, true},
        {"FL Studio FPC(Read only)", true, true},
        {"Factory Preset(Read only)", false, false},
        {"MMC(Read only)", false, false},
        {"CC(Read only) ", false, false},
        {"CC", false, false},
    };
    for (const auto& c : cases)
    {
        // Streaming the name labels each failure with the case that produced it.
        EXPECT_EQ (CloudPresetRules::isReadOnlyNameForNew (c.name), c.refusedByNew) << c.name;
        EXPECT_EQ (CloudPresetRules::isReadOnlyNameForSaveAs (c.name), c.refusedBySaveAs) << c.name;
    }
}
