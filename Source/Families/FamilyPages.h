#pragma once

#include "Pages/Common/PageRow.h"

#include <vector>

namespace Families
{
// The registered families' pages, in the order the frame makes their viewports.
const std::vector<const PageRow*>& pages();
// Adds the page of a family registered for a test, before any frame is made.
void registerPageForTest (const PageRow& page);
} // namespace Families
