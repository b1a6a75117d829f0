#pragma once

#include "Midge_MainControl.h"
#include "Model/MidgeFamily.h"
#include "Pages/Common/PageRow.h"

namespace MidgePage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page = PageRow::of<Midge_MainControl> (MidgeFamily::descriptor(), {0, 0.0132, 1.2, 0.6379});
    return page;
}
} // namespace MidgePage
