#include "PictureLibrary.h"
#include "PictureCatalogue.h"

#include "public/utils/DebugOutput.h"

namespace Pictures
{
void Catalogue::add (const juce::String& name, int width, int height, Painter paint, bool hasLanguageVariants)
{
    jassert (width > 0 && height > 0 && recipes.count (name) == 0);
    recipes[name] = Recipe{width, height, std::move (paint), hasLanguageVariants};
}

const Recipe* Catalogue::find (const juce::String& name) const
{
    auto it = recipes.find (name);
    return it != recipes.end() ? &it->second : nullptr;
}

const Catalogue& catalogue()
{
    static const Catalogue instance = []
    {
        Catalogue c;
        addAllPictures (c);
        return c;
    }();
    return instance;
}

bool exists (const juce::String& name)
{
    return catalogue().find (name) != nullptr;
}

juce::Point<int> sizeOf (const juce::String& name)
{
    if (auto* r = catalogue().find (name))
        return {r->width, r->height};
    return {};
}

juce::Image get (const juce::String& name, Language language)
{
    auto* recipe = catalogue().find (name);
    if (recipe == nullptr)
    {
        debugOutput ("Unknown picture: " + name);
        return {};
    }

    if (!recipe->hasLanguageVariants)
        language = Language::english;

    const auto key = (name + (language == Language::chinese ? "@cn" : "@en")).hashCode64();
    auto image = juce::ImageCache::getFromHashCode (key);
    if (image.isValid())
        return image;

    image = juce::Image (juce::Image::ARGB, recipe->width, recipe->height, true);
    {
        juce::Graphics g (image);
        if (recipe->paint)
            recipe->paint (g, image.getBounds().toFloat(), language);
    }
    juce::ImageCache::addImageToCache (image, key);
    return image;
}
} // namespace Pictures
