/*
 * Walks the bytes once, decoding each multi-byte sequence to its code point and failing at the
 * first byte or value that breaks a rule.
 */
#include "StrictUtf8.h"

#include <cstdint>

namespace StrictUtf8
{
bool isValid (const void* data, size_t size, bool allowControls) noexcept
{
    const auto* p = static_cast<const std::uint8_t*> (data);
    const auto* end = p + size;
    while (p < end)
    {
        const auto c = *p++;
        if (c == 0 || (!allowControls && (c < 0x20 || c == 0x7f)))
            return false;
        if (c < 0x80)
            continue;
        int extra = 0;
        std::uint32_t value = 0, lowest = 0;
        // The lead byte sets the count of continuation bytes, its own payload bits and the least
        // value that needs that length: C0 80 decodes to 0, below 0x80, so it fails as overlong.
        if ((c & 0xe0) == 0xc0)
            extra = 1, value = c & 0x1fu, lowest = 0x80;
        else if ((c & 0xf0) == 0xe0)
            extra = 2, value = c & 0x0fu, lowest = 0x800;
        else if ((c & 0xf8) == 0xf0)
            extra = 3, value = c & 0x07u, lowest = 0x10000;
        else
            return false;
        if (end - p < extra)
            return false;
        for (int i = 0; i < extra; ++i, ++p)
        {
            if ((*p & 0xc0) != 0x80)
                return false;
            value = (value << 6) | (*p & 0x3fu);
        }
        // With controls barred, two-byte forms of U+0080 to U+009F fail here too.
        if (value < lowest || value > 0x10ffff || (value >= 0xd800 && value <= 0xdfff) ||
            (!allowControls && value < 0xa0))
            return false;
    }
    return true;
}
} // namespace StrictUtf8
