/*
 * Checks the byte reports FirmwareReports builds for a boot loader, and how it reads the boot
 * loader's replies. Command reports are compared against a 16-byte head, the shared filler and a
 * checksum. The data report carries a block from byte 64 under an end-around sum. Hex images are
 * cut into whole blocks and read back into bytes. Fixed pairs of reply bytes are mapped to a
 * `Status` for the start, block done and finish steps.
 */
#include <gtest/gtest.h>

#include "Maintenance/Model/FirmwareReports.h"

using namespace FirmwareReports;

namespace
{
// The 46 bytes of 0x0A from offset 17, common to every report.
void expectFiller (const Report& r)
{
    // Bytes 17 to 62 inclusive make up the 46 filler bytes. Byte 16 is zero, and byte 63 holds the
    // checksum, checked separately.
    for (size_t i = 17; i < 63; ++i)
        ASSERT_EQ (r[i], 0x0A) << "byte " << i;
    EXPECT_EQ (r[16], 0);
}
} // namespace

TEST (FirmwareReports, CommandReportsByteForByte)
{
    // `checksum` is the literal expected in byte 63, or -1 to mean the low byte of the sum of
    // bytes 0 to 62.
    struct Case
    {
        const char* what;
        Report report;
        std::vector<int> head; // bytes 0..15
        int checksum;
    };
    // Multi-byte numbers are little-endian: 300 is 0x012C, giving 0x2C, 0x01 at bytes 10 and 11,
    // and code 0x1234 gives 0x34, 0x12. Byte 0 is 0x60 for part 0 and 0x61 for part 1. Restart's
    // 0x7D is its byte sum: 0x60+1+0x0F+0x40 = 176, plus 46×10 of filler is 637, whose low byte is
    // 0x7D. Enter boot's 0x86 is not its sum, 0x7C.
    const Case cases[] = {
        {"enter boot carries the constant checksum",
         enterBootReport(),
         {0x60, 1, 0x0F, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         0x86},
        {"restart", restartReport(), {0x60, 1, 0x0F, 0x40, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0x7D},
        {"start of part 0 with 200 blocks",
         startReport (0, 200),
         {0x60, 2, 0x0F, 0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0xC8, 0, 0, 0},
         0x45},
        {"block done of part 1, block 300 of 512",
         blockDoneReport (1, 300, 512),
         {0x61, 4, 0x0F, 0x40, 0, 0, 0, 0, 0, 0, 0x2C, 0x01, 0x00, 0x02, 0, 0},
         -1},
        {"finish of part 0 with part code 0x1234",
         finishReport (0, 3, 4, 0x1234),
         {0x60, 5, 0x0F, 0x40, 0, 0, 0, 0, 0, 0, 3, 0, 4, 0, 0x34, 0x12},
         -1},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_EQ (c.report.size(), commandReportSize);
        for (size_t i = 0; i < c.head.size(); ++i)
            EXPECT_EQ (c.report[i], c.head[i]) << "byte " << i;
        expectFiller (c.report);
        int sum = 0;
        for (size_t i = 0; i < 63; ++i)
            sum += c.report[i];
        // Negative checksums stand for the computed low byte, so builders whose byte sum depends
        // on arguments are checked without literal constants.
        EXPECT_EQ (c.report[63], c.checksum >= 0 ? c.checksum : (sum & 0xFF));
    }
}

TEST (FirmwareReports, DataReportCarriesTheBlockUnderAnEndAroundSum)
{
    // The bytes run 255 down to 0 and repeat, so a shifted or reversed copy would not match.
    std::array<juce::uint8, blockSize> block{};
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = (juce::uint8) (255 - i % 256);
    const auto r = dataReport (2, 7, 9, block.data());

    ASSERT_EQ (r.size(), dataReportSize);
    // Bytes 10 and 12 carry the 7 and the 9 passed in. Byte 1 is 3, between start's 2 and block
    // done's 4.
    const std::vector<int> head{0x72, 3, 0x0F, 0x40, 0x04, 0, 0, 0, 0, 0, 7, 0, 9, 0, 0, 0};
    for (size_t i = 0; i < head.size(); ++i)
        EXPECT_EQ (r[i], head[i]) << "byte " << i;
    expectFiller (r);
    EXPECT_TRUE (std::equal (block.begin(), block.end(), r.begin() + 64));

    // The end-around sum runs over every byte of the report, the block included, but skips byte 63
    // itself, subtracting 255 each time the total exceeds 255.
    int s = 0;
    for (size_t i = 0; i < r.size(); ++i)
        if (i != 63 && (s += r[i]) > 255)
            s -= 255;
    EXPECT_EQ (r[63], s);

    // Each time the running total passes 255 it drops by 255: FF then 02 gives 02, not 01.
    Report small (dataReportSize, 0);
    // 0xFF + 0x02 = 257, which exceeds 255 and becomes 257 − 255 = 2. Byte 63's 0x55 is left out
    // of the sum.
    small[0] = 0xFF;
    small[1] = 0x02;
    small[63] = 0x55;
    EXPECT_EQ (dataChecksum (small), 0x02);
}

TEST (FirmwareReports, ImagesBecomeWholeBlocks)
{
    // `hex (n)` gives n characters of repeated "A5", which is n/2 bytes.
    const auto hex = [] (int n) { return juce::String::repeatedString ("A5", n / 2); };
    // The chunk count passed is the length divided by `chunkLength`, so the 4-character rest of
    // 4100 is dropped and 2046 characters give no chunk.
    EXPECT_EQ (splitFirmwareChunks (hex (4100), 4100 / chunkLength).size(), 2);
    EXPECT_EQ (splitFirmwareChunks (hex (2046), 2046 / chunkLength).size(), 0);

    struct Case
    {
        const char* what;
        juce::String image;
        bool whole;
    };
    const Case cases[] = {
        {"one block", hex (2048), true},
        {"two blocks", hex (4096), true},
        {"empty", {}, false},
        {"a rest after the last block", hex (4100), false},
        {"shorter than a block", hex (2046), false},
        {"a character that is not hexadecimal", hex (2046) + "G0", false},
    };
    for (auto& c : cases)
        EXPECT_EQ (isWholeBlockImage (c.image), c.whole) << c.what;

    auto chunk = hex (2048);
    // `substring (4)` removes two pairs and "0x1F" puts two back, so the chunk stays 2048
    // characters long.
    chunk = "0x1F" + chunk.substring (4); // pair 0 "0x" reads 0, pair 1 "1F" reads 0x1F
    auto bytes = blockBytes (chunk);
    EXPECT_EQ (bytes[0], 0x00);
    EXPECT_EQ (bytes[1], 0x1F);
    EXPECT_EQ (bytes[2], 0xA5);
    EXPECT_EQ (bytes[1023], 0xA5);
    // "12" holds only pair 0, so every later byte reads as 0.
    EXPECT_EQ (blockBytes ("12")[1], 0) << "a missing pair gives 0";
}

TEST (FirmwareReports, RepliesSayWhatTheBootLoaderDid)
{
    // Builds a zeroed reply with bytes 1 and 2 set, the only bytes the three status readers are
    // given here.
    auto reply = [] (int b1, int b2)
    {
        auto r = replyBuffer (0);
        r[1] = (juce::uint8)b1;
        r[2] = (juce::uint8)b2;
        return r;
    };
    struct Case
    {
        int b1, b2;
        Status start, blockDone, finish;
    };
    // The same pair reads differently per step. (1,2) is `notYet` for start but accepted after a
    // block. (0,0) is `zero` after a block but refused at start and finish.
    const Case cases[] = {
        {2, 2, Status::accepted, Status::accepted, Status::accepted},
        {1, 2, Status::notYet, Status::accepted, Status::accepted},
        {0, 1, Status::startAgain, Status::notYet, Status::notYet},
        {1, 1, Status::startAgain, Status::notYet, Status::notYet},
        {0, 0, Status::refused, Status::zero, Status::refused},
        {2, 3, Status::refused, Status::refused, Status::refused},
    };
    for (auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.b1 << ", " << c.b2);
        EXPECT_EQ (startStatus (reply (c.b1, c.b2)), c.start);
        EXPECT_EQ (blockDoneStatus (reply (c.b1, c.b2)), c.blockDone);
        EXPECT_EQ (finishStatus (reply (c.b1, c.b2)), c.finish);
    }
    // A zeroed reply counts as done entering boot; setting byte 5 to 1 makes it not done.
    auto boot = replyBuffer (0);
    EXPECT_TRUE (enterBootDone (boot));
    boot[5] = 1;
    EXPECT_FALSE (enterBootDone (boot));
    EXPECT_EQ (replyBuffer (3)[0], 0x63);
}
