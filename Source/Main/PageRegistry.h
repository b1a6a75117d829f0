#pragma once

#include "Pages/Common/PageRow.h"

#include <vector>

// Which editor page serves which models and how the frame shows it: the families' pages, each with the
// models of its family. The frame only loops over these rows.
namespace PageRegistry
{
using Factory = PageRow::Factory;
using Band = PageRow::Band;

struct Row : PageRow
{
    int firstModel, lastModel; // the device selector ids the page serves

    bool serves (int modelId) const { return modelId >= firstModel && modelId <= lastModel; }
};

const std::vector<Row>& rows();
// The index in rows() of the page serving a device selector id; -1 for no model and unknown ids.
int indexOf (int modelId);
const Row* rowOf (int modelId);
} // namespace PageRegistry
