#pragma once

#include <cstddef>

// UTF-8 in its shortest forms only: no overlong sequences, no surrogates, nothing past U+10FFFF, no
// zero byte. The framework's own check lets overlong forms through, and a string built from them
// makes later copies write past their end.
namespace StrictUtf8
{
// Control characters (other than the zero byte) pass unless `allowControls` is false.
bool isValid (const void* data, size_t size, bool allowControls = true) noexcept;
} // namespace StrictUtf8
