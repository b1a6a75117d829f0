#include <gtest/gtest.h>

#include "Link/DeviceModel.h"
#include "Main/PageRegistry.h"
#include "MessagePump.h"
#include "Pictures/DeviceLayouts.h"
#include "public/utils/AppPaths.h"
#include "public/utils/Region.h"

#include <map>
#include <set>

// The frame draws each model's outlines and glows from its picture layout; the model's page selects
// sections and lights glows by the same names. Every outline a model shows selects a section of its
// page, except the Wren B's left transport and the Osprey's outlines, which only light on hover; every
// glow the page asks for is one the frame draws for that model.
TEST (DeviceOutlines, ThePagesAndThePicturesNameTheSameOutlinesAndGlows)
{
    TempFolder program;
    Region::setForTesting ("US");
    AppPaths::setProgramFolderForTesting (program.folder);

    std::map<int, std::vector<const DeviceLayouts::Device*>> layouts;
    for (auto& device : DeviceLayouts::all())
        layouts[device.modelId].push_back (&device);
    EXPECT_EQ (layouts.size(), (size_t)DeviceModel::modelCount - 1); // all but the Ibis

    for (auto& [modelId, devices] : layouts)
    {
        SCOPED_TRACE (DeviceModel::keyOf (modelId));
        std::set<juce::String> drawnGlows, shownOutlines;
        for (auto* d : devices)
            for (auto& s : d->sections)
            {
                for (auto& picture : s.pictures)
                    drawnGlows.insert (picture);
                if (s.unnamedGlow.isNotEmpty())
                    drawnGlows.insert (s.outline); // the frame finds an unnamed glow by its outline
                if (s.outlineShown)
                    shownOutlines.insert (s.outline);
            }

        const auto* row = PageRegistry::rowOf (modelId);
        ASSERT_NE (row, nullptr);
        SimplePageContext context;
        context.language = juce::File ("/opt/korvalis/translate_ES.zelt");
        auto page = row->make (context);

        std::map<juce::String, std::unique_ptr<juce::Component>> asked;
        page->connectFrameGlows (
            [&] (const juce::String& name)
            {
                auto& glow = asked[name];
                glow = std::make_unique<juce::Component>();
                return juce::Array<juce::Component*>{glow.get()};
            });
        for (auto& [name, glow] : asked)
            EXPECT_EQ (drawnGlows.count (name), 1u) << "the page lights " << name << ", which the frame never draws";

        for (auto& outline : shownOutlines)
        {
            const bool hoverOnly = outline == "TranspLeftLine" || modelId == DeviceModel::osprey;
            EXPECT_EQ (page->selectSectionByOutline (outline), !hoverOnly) << outline;
        }
        page->connectFrameGlows (nullptr);
    }

    Region::setForTesting ({});
    AppPaths::setProgramFolderForTesting ({});
}
