#pragma once

#include "Pages/Common/PageRow.h"

namespace MidgeTwoPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
const PageRow& row();
} // namespace MidgeTwoPage
