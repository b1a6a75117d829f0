/*
 * Checks, for five device pages, that every choice knob is drawn at value / last of its travel and
 * that turning it to 0 brings it back to 1 with the same stored byte. The choiceKnobs table drives
 * the check: checkChoiceKnobs is instantiated once per page type and walks only the rows of its
 * PageKind. storedByte reads an edited byte either from a page's block or from the Kestrel's
 * settings buffer. Each check fixes the region and program folder for testing, builds and sizes
 * the page and pumps messages until idle before touching knobs, then resets both settings once the
 * page is gone.
 */
#include <gtest/gtest.h>

#include "MessagePump.h"
#include "Pages/Kestrel/Kestrel_MainControl.h"
#include "Pages/Midge/Midge_MainControl.h"
#include "Pages/MidgeTwo/MidgeTwo_MainControl.h"
#include "Pages/WrenA/WrenA_MainControl.h"
#include "Pages/WrenB/WrenB_MainControl.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

#include <vector>

// Knobs of choices span 0..N, the first at 1: each value stands at value / N of the knob's
// travel, and a knob turned to 0 comes back to 1 and stores what 1 stores.
namespace
{
// Chooses which rows of choiceKnobs a given checkChoiceKnobs call visits; the test passes each
// kind once, with its page type.
enum class PageKind
{
    wrenA,
    wrenB,
    midge,
    midgeTwo,
    kestrel
};

// One knob to check: where it sits on its page, the top of its range and, where there is one, the
// stored byte it edits.
struct ChoiceKnob
{
    const char* range; // the knob's range as its page's construction gives it
    PageKind page;
    // section is cast back to the page's own Section enum before rows() is called, and row indexes
    // that section's sliders array.
    int section, row;
    // Sets the expected drawn position: with last 5, the value 3 must sit at 0.6 of the travel.
    int last; // the range is 0..last
    // With -1 only the knob's value and position are checked, never a stored byte.
    int byte; // the block byte the knob edits; -1: none
};

namespace A = WrenARows;
namespace B = WrenBRows;
namespace M = MidgeRows;
namespace T = MidgeTwoRows;
using K = KestrelRows::Section;
// Short int forms of each page's section enums, so the table rows fit on one line.
constexpr int ak = (int)A::Section::keyboard, at = (int)A::Section::transport, aa = (int)A::Section::arp,
              ac = (int)A::Section::cv, ao = (int)A::Section::controller, bk = (int)B::Section::keyboard,
              bt = (int)B::Section::transport, mt = (int)M::Section::transport, tp = (int)T::Section::pads,
              tt = (int)T::Section::transport;

// clang-format off
const ChoiceKnob choiceKnobs[] = {
    {"Wren A keyboard scale \"key_slider\" 0..15",               PageKind::wrenA, ak, A::scaleRow, 15, 2},
    {"Wren A PLAY command \"Transport_slider\" 0..5",            PageKind::wrenA, at, A::transportRow (0, A::transportCommand), 5, 140},
    {"Wren A STOP command \"Transport_slider\" 0..5",            PageKind::wrenA, at, A::transportRow (1, A::transportCommand), 5, 141},
    {"Wren A RECORD command \"Transport_slider\" 0..5",          PageKind::wrenA, at, A::transportRow (2, A::transportCommand), 5, 142},
    {"Wren A arpeggiator order 0..5",                            PageKind::wrenA, aa, A::orderRow, 5, 95},
    {"Wren A arpeggiator range 0..4",                            PageKind::wrenA, aa, A::rangeRow, 4, 96},
    {"Wren A arpeggiator rate 0..8",                             PageKind::wrenA, aa, A::rateRow, 8, 97},
    {"Wren A CV note priority 0..3",                             PageKind::wrenA, ac, A::priorityRow, 3, 101},
    {"Wren A CV max voltage 0..6",                               PageKind::wrenA, ac, A::voltageRow, 6, 105},
    {"Wren A CV control source 0..6",                            PageKind::wrenA, ac, A::sourceRow, 6, 106},
    {"Wren A auto shutdown \"Controller_Scale\" 0..4",           PageKind::wrenA, ao, A::shutdownRow, 4, 120},
    {"Wren B keyboard scale \"keyboard_slider\" 0..15",          PageKind::wrenB, bk, B::scaleRow, 15, 47},
    {"Wren B command \"Slider_PlayScale\" 0..5",                 PageKind::wrenB, bt, B::transportRow (0, B::commandRow), 5, 19},
    {"Wren B command \"Slider_StopScale\" 0..5",                 PageKind::wrenB, bt, B::transportRow (1, B::commandRow), 5, 24},
    {"Wren B command \"Slider_RecordScale\" 0..5",               PageKind::wrenB, bt, B::transportRow (2, B::commandRow), 5, 29},
    {"Midge command \"Slider_PlayScale\" 0..5",                  PageKind::midge, mt, M::transportRow (0, M::commandRow), 5, 9},
    {"Midge command \"Slider_StopScale\" 0..5",                  PageKind::midge, mt, M::transportRow (1, M::commandRow), 5, 14},
    {"Midge command \"Slider_RecordScale\" 0..5",                PageKind::midge, mt, M::transportRow (2, M::commandRow), 5, 19},
    {"Midge+ pad selector \"midgeTwo_pads_Slider_pad\" 0..4",    PageKind::midgeTwo, tp, T::padSelectRow, 4, -1},
    {"Midge+ command \"Slider_PlayScale\" 0..5",                 PageKind::midgeTwo, tt, T::transportRow (0, T::commandRow), 5, 83},
    {"Midge+ command \"Slider_StopScale\" 0..5",                 PageKind::midgeTwo, tt, T::transportRow (1, T::commandRow), 5, 88},
    {"Midge+ command \"Slider_RecordScale\" 0..5",               PageKind::midgeTwo, tt, T::transportRow (2, T::commandRow), 5, 93},
    {"Kestrel X knob \"Mode\" 0 to 3",                           PageKind::kestrel, (int)K::xKnob, 0, 3, -1},
    {"Kestrel X knob \"Color\" 0 to 26",                         PageKind::kestrel, (int)K::xKnob, 1, 26, -1},
    {"Kestrel \"Transport\" 0 to 6",                             PageKind::kestrel, (int)K::transport, 0, 6, -1},
    {"Kestrel knob \"Mode\" 0 to 3",                             PageKind::kestrel, (int)K::knob, 0, 3, -1},
    {"Kestrel \"Knob\" 0 to 8",                                  PageKind::kestrel, (int)K::knob, 1, 8, -1},
    {"Kestrel knob \"Color\" 0 to 26",                           PageKind::kestrel, (int)K::knob, 4, 26, -1},
    {"Kestrel button \"Mode\" 0 to 3",                           PageKind::kestrel, (int)K::button, 0, 3, -1},
    {"Kestrel \"Button\" 0 to 8",                                PageKind::kestrel, (int)K::button, 1, 8, -1},
    {"Kestrel button \"Color\" 0 to 26",                         PageKind::kestrel, (int)K::button, 4, 26, -1},
    {"Kestrel fader \"Mode\" 0 to 3",                            PageKind::kestrel, (int)K::fader, 0, 3, -1},
    {"Kestrel \"Fader\" 0 to 8",                                 PageKind::kestrel, (int)K::fader, 1, 8, -1},
    {"Kestrel \"Pad\" 0 to 8",                                   PageKind::kestrel, (int)K::pad, 0, 8, -1},
    {"Kestrel pad \"Color\" 0 to 26",                            PageKind::kestrel, (int)K::pad, 3, 26, -1},
};
// clang-format on

template <typename Page> int storedByte (Page& page, int index)
{
    // Pages other than the Kestrel keep their edits in a block read through get().
    return page.block.get (index);
}
// As a plain function with an exact parameter match, this overload is chosen over the template for
// the Kestrel, whose bytes live in settings.settingsBuffer.
int storedByte (Kestrel_MainControl& page, int index)
{
    return page.settings.settingsBuffer[(size_t)index];
}

// Builds one page and, for each table row of its kind, turns the knob from last down to 1 and
// checks the value and drawn position, then turns it to 0 and expects it back at 1 with the stored
// byte unchanged.
template <typename Page> void checkChoiceKnobs (PageKind kind)
{
    // The temporary folder serves as the program folder only while this check runs.
    TempFolder programFolder;
    SimplePageContext context;
    Region::setForTesting ("US");
    AppPaths::setProgramFolderForTesting (programFolder.folder);
    context.language = juce::File ("/opt/korvalis/translate_ES.zelt");
    {
        // The page lives in an inner scope so it is destroyed before the region and program folder
        // are reset below.
        Page page (context);
        page.setSize (1260, 700);
        // Pumps until idle so that work queued while the page was built and sized has run; if
        // pumping fails, the rest of this page's check is skipped.
        ASSERT_TRUE (pumpUntilIdle());

        for (const auto& c : choiceKnobs)
        {
            if (c.page != kind)
                continue;
            // Tags each failure with the row's range text, which is the only reason that field
            // exists.
            SCOPED_TRACE (c.range);
            auto& knob = *page.rows ((typename Page::Section)c.section).sliders[c.row];
            // valueToProportionOfLength maps the value into 0..1 over the slider's range; for a
            // 0..last knob, value v gives v / last.
            auto drawnAt = [&knob] { return knob.valueToProportionOfLength (knob.getValue()); };
            // Sends the change synchronously so the page's listener runs inside setValue, then
            // pumps so anything that listener queued finishes before the checks.
            auto turn = [&knob] (int v)
            {
                knob.setValue (v, juce::sendNotificationSync);
                return pumpUntilIdle();
            };

            // Walks from the top down so that the knob's last value before the 0 turn is 1; with
            // last 5 the drawn positions are 1.0, 0.8, 0.6, 0.4 and 0.2.
            for (int v = c.last; v >= 1; --v)
            {
                ASSERT_TRUE (turn (v));
                EXPECT_EQ ((int)knob.getValue(), v);
                EXPECT_NEAR (drawnAt(), (double)v / c.last, 1e-9) << "at " << v;
            }
            // The byte is read while the knob stands at 1, giving what a turn to 0 must leave in
            // place; the 0 is never compared.
            const int storedAtOne = c.byte >= 0 ? storedByte (page, c.byte) : 0;

            // The page must put a 0 back to 1, so with last 5 the knob must be drawn at 0.2 rather
            // than 0.
            ASSERT_TRUE (turn (0));
            EXPECT_EQ ((int)knob.getValue(), 1);
            EXPECT_NEAR (drawnAt(), 1.0 / c.last, 1e-9) << "back at 1";
            if (c.byte >= 0)
            {
                EXPECT_EQ (storedByte (page, c.byte), storedAtOne);
            }
        }
    }
    // Runs after the page's scope has closed, so the page never sees the region or folder cleared.
    Region::setForTesting ({});
    AppPaths::setProgramFolderForTesting ({});
}
} // namespace

// Each call builds and tears down its own page, so every page type starts from the same test
// settings.
TEST (ChoiceKnobs, StandAtValueOverTheirRangeAndComeBackFromZero)
{
    checkChoiceKnobs<WrenA_MainControl> (PageKind::wrenA);
    checkChoiceKnobs<WrenB_MainControl> (PageKind::wrenB);
    checkChoiceKnobs<Midge_MainControl> (PageKind::midge);
    checkChoiceKnobs<MidgeTwo_MainControl> (PageKind::midgeTwo);
    checkChoiceKnobs<Kestrel_MainControl> (PageKind::kestrel);
}
