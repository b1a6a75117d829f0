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

namespace
{
// A picture's pixels, drawn the first time anything reads or draws them. Pages and the frame set their
// pictures when they are built, most of them hidden; a picture that is never shown is never drawn and
// takes no memory.
class PictureOnFirstUse final : public juce::ImagePixelData
{
public:
    PictureOnFirstUse (const Recipe& r, Language l)
        : juce::ImagePixelData (juce::Image::ARGB, r.width, r.height), recipe (r), language (l)
    {
    }

    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return drawn()->createLowLevelContext();
    }

    void initialiseBitmapData (juce::Image::BitmapData& data, int x, int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        drawn()->initialiseBitmapData (data, x, y, mode);
    }

    Ptr clone() override { return drawn()->clone(); }
    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    bool isDrawn() const
    {
        const juce::ScopedLock sl (lock);
        return pixels != nullptr;
    }

private:
    juce::ImagePixelData* drawn()
    {
        const juce::ScopedLock sl (lock);
        if (pixels == nullptr)
        {
            juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
            {
                juce::Graphics g (image);
                if (recipe.paint)
                    recipe.paint (g, image.getBounds().toFloat(), language);
            }
            pixels = image.getPixelData();
        }
        return pixels.get();
    }

    const Recipe& recipe;
    const Language language;
    juce::CriticalSection lock;
    Ptr pixels;
};
} // namespace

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

    image = juce::Image (new PictureOnFirstUse (*recipe, language));
    juce::ImageCache::addImageToCache (image, key);
    return image;
}

bool isDrawn (const juce::Image& picture)
{
    if (auto* deferred = dynamic_cast<PictureOnFirstUse*> (picture.getPixelData()))
        return deferred->isDrawn();
    return picture.isValid();
}
} // namespace Pictures
