#include "EmbeddedTypeface.h"

#include <KorvalisAssets.h>

namespace EmbeddedTypeface
{
namespace
{
// Deleted with the framework's other shut-down objects, so the typeface and its glyphs are freed
// before the program ends rather than by static destruction.
struct Holder final : public juce::DeletedAtShutdown
{
    ~Holder() override { clearSingletonInstance(); }

    juce::Typeface::Ptr typeface;
    JUCE_DECLARE_SINGLETON (Holder, false)
};
JUCE_IMPLEMENT_SINGLETON (Holder)

juce::CriticalSection lock;
} // namespace

juce::Typeface::Ptr get()
{
    const juce::ScopedLock sl (lock);
    auto* holder = Holder::getInstance();
    if (holder->typeface == nullptr)
        holder->typeface = juce::Typeface::createSystemTypefaceFor (KorvalisAssets::EmbeddedTypeface_ttc,
                                                                    (size_t)KorvalisAssets::EmbeddedTypeface_ttcSize);
    return holder->typeface;
}

void release()
{
    const juce::ScopedLock sl (lock);
    if (auto* holder = Holder::getInstanceWithoutCreating())
        holder->typeface = nullptr;
}
} // namespace EmbeddedTypeface
