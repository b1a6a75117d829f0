#pragma once

#include "WrenB_MainControl.h"
#include "Model/WrenBFamily.h"
#include "Pages/Common/PageRow.h"

namespace WrenBPage
{
// How the frame shows the page; its area starts just under the header, its viewport clips it.
inline const PageRow& row()
{
    static const PageRow page = PageRow::of<WrenB_MainControl> (WrenBFamily::descriptor(), {0, 0.0132, 1.2, 0.6379});
    return page;
}
} // namespace WrenBPage
