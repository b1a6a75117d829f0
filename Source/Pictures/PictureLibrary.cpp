/*
 * Catalogue maps each picture's name to a recipe (design size, painter and flags), and catalogue()
 * builds the one instance through addAllPictures on first use. Every image handed out is backed by
 * PictureOnFirstUse, pixel data that runs the painter only when the pixels are first read, adds
 * their count to pixelsDrawn and can drop them again with release. show binds an ImageComponent to
 * a picture through ShownPicture, which redraws at the component's size on resize and drops pixels
 * when it is hidden; releaseHidden and releaseAll walk a component tree doing the same. get caches
 * full-size pictures in ImageCache by name and language, while plain pictures are painted as
 * shapes by PictureComponent.
 */
#include "PictureLibrary.h"
#include "PictureCatalogue.h"

#include "public/utils/DebugOutput.h"
#include "Widgets/ImageAtSize.h"

#include <atomic>
#include <map>

namespace Pictures
{
void Catalogue::add (const juce::String& name, int width, int height, Painter paint, bool hasLanguageVariants)
{
    // The assertion only runs in debug builds; otherwise a second add of the same name replaces
    // the first recipe.
    jassert (width > 0 && height > 0 && recipes.count (name) == 0);
    recipes[name] = Recipe{width, height, std::move (paint), hasLanguageVariants};
}

void Catalogue::addPlain (const juce::String& name, int width, int height, Painter paint)
{
    add (name, width, height, std::move (paint));
    // Set after add, because add stores a freshly built Recipe with plain left at its default.
    recipes[name].plain = true;
}

// The returned pointer stays valid: map entries do not move and the shared catalogue is const once
// built.
const Recipe* Catalogue::find (const juce::String& name) const
{
    auto it = recipes.find (name);
    return it != recipes.end() ? &it->second : nullptr;
}

const Catalogue& catalogue()
{
    // A function-local static is built once, even if several threads call at the same time, so
    // every group's pictures are registered exactly once.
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
    // An unknown name gives a size of 0 x 0.
    return {};
}

namespace
{
// The total width times height of the main pixel buffers held by PictureOnFirstUse objects right
// now. Smaller renditions count through their own objects; atomic because pixels may be drawn or
// released on any thread.
std::atomic<juce::int64> pixelsDrawn{0};

// A picture's pixels, drawn the first time anything reads or draws them, at the size asked for (the
// recipe's art scaled to it). Pages and the frame set their pictures when they are built, most of them
// hidden; a picture that is never shown is never drawn and takes no memory, and one whose component
// is hidden again lets its pixels go.
class PictureOnFirstUse final : public juce::ImagePixelData
{
public:
    // The base class is given the size only; no pixels exist until drawn() is first called.
    PictureOnFirstUse (const juce::String& pictureName, const Recipe& r, Language l, juce::Point<int> size)
        : juce::ImagePixelData (juce::Image::ARGB, size.x, size.y), name (pictureName), recipe (r), language (l)
    {
    }

    // Releasing on destruction takes this picture's pixels back off pixelsDrawn.
    ~PictureOnFirstUse() override { release(); }

    // Drawing into, reading or cloning the image all go through drawn(), so whichever comes first
    // paints the recipe.
    std::unique_ptr<juce::LowLevelGraphicsContext> createLowLevelContext() override
    {
        return drawn()->createLowLevelContext();
    }

    void initialiseBitmapData (juce::Image::BitmapData& data, int x, int y,
                               juce::Image::BitmapData::ReadWriteMode mode) override
    {
        drawn()->initialiseBitmapData (data, x, y, mode);
    }

    // The clone comes from the drawn pixels, so it is ordinary pixel data and is never deferred or
    // released by this library.
    Ptr clone() override { return drawn()->clone(); }
    std::unique_ptr<juce::ImageType> createType() const override { return std::make_unique<juce::SoftwareImageType>(); }

    bool isDrawn() const
    {
        const juce::ScopedLock sl (lock);
        return pixels != nullptr;
    }

    // The count is subtracted only when pixels exist, so releasing twice never counts twice;
    // clearing atSizes also drops the smaller renditions' images.
    void release()
    {
        const juce::ScopedLock sl (lock);
        if (pixels != nullptr)
            pixelsDrawn -= (juce::int64)width * height;
        pixels = nullptr;
        atSizes.clear();
    }

    // The picture drawn at a smaller size it shows at (a button's); kept beside it until it is released.
    // A window resized by dragging asks for size after size: only the last few are kept.
    juce::Image atSize (juce::Point<int> size)
    {
        // At most eight sizes are kept: asking for a ninth new size empties the map first, so it
        // then holds only that one, while a size already held never clears anything.
        const juce::ScopedLock sl (lock);
        const std::pair<int, int> key{size.x, size.y};
        if (atSizes.size() >= 8 && atSizes.count (key) == 0)
            atSizes.clear();
        auto& image = atSizes[key];
        // A new entry starts as an invalid image and gets its own deferred pixels, drawn only when
        // first read.
        if (!image.isValid())
            image = juce::Image (new PictureOnFirstUse (name, recipe, language, size));
        return image;
    }

    // The largest size this picture holds drawn, {} when none.
    juce::Point<int> drawnSize() const
    {
        const juce::ScopedLock sl (lock);
        // Width and height are maximised separately: if the main pixels are not drawn and
        // renditions of 100 x 40 and 60 x 60 are, the result is 100 x 60.
        juce::Point<int> largest = pixels != nullptr ? juce::Point<int> (width, height) : juce::Point<int>();
        for (auto& [size, image] : atSizes)
            if (auto* sized = dynamic_cast<PictureOnFirstUse*> (image.getPixelData());
                sized != nullptr && sized->isDrawn())
                largest = {juce::jmax (largest.x, size.first), juce::jmax (largest.y, size.second)};
        return largest;
    }

    bool isPlain() const { return recipe.plain; }

    // The recipe painted over the area as these pixels would be drawn stretched over it.
    void paintOver (juce::Graphics& g, juce::Rectangle<float> area, juce::RectanglePlacement placement) const
    {
        const juce::Graphics::ScopedSaveState state (g);
        // The recipe's design space is first scaled to this picture's pixel size and then fitted
        // into the area by the placement, so the shapes land where stretched pixels would, without
        // any pixels being drawn.
        g.addTransform (
            juce::AffineTransform::scale ((float)width / (float)recipe.width, (float)height / (float)recipe.height)
                .followedBy (placement.getTransformToFit (juce::Rectangle<int> (width, height).toFloat(), area)));
        if (recipe.paint)
            recipe.paint (g, juce::Rectangle<int> (recipe.width, recipe.height).toFloat(), language);
    }

    const juce::String name;

private:
    juce::ImagePixelData* drawn()
    {
        // Drawing under the lock means two threads reading at once still paint only once.
        const juce::ScopedLock sl (lock);
        if (pixels == nullptr)
        {
            // The image starts cleared to transparent; the painter always works in the recipe's
            // design space, scaled to the pixel size: a 180 x 180 recipe drawn at 90 x 90 is
            // scaled by 0.5.
            juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
            {
                // The Graphics lives in its own block so it is finished before the pixel data is
                // taken.
                juce::Graphics g (image);
                g.addTransform (juce::AffineTransform::scale ((float)width / (float)recipe.width,
                                                              (float)height / (float)recipe.height));
                if (recipe.paint)
                    recipe.paint (g, juce::Rectangle<int> (recipe.width, recipe.height).toFloat(), language);
            }
            pixels = image.getPixelData();
            pixelsDrawn += (juce::int64)width * height;
        }
        return pixels.get();
    }

    // Refers into the shared catalogue, which lives until the program ends.
    const Recipe& recipe;
    const Language language;
    juce::CriticalSection lock;
    Ptr pixels;
    std::map<std::pair<int, int>, juce::Image> atSizes;
};

// An unknown name is logged and yields null; a recipe without language variants forces English, so
// both languages share one binding and one cache entry.
const Recipe* recipeFor (const juce::String& name, Language& language)
{
    auto* recipe = catalogue().find (name);
    if (recipe == nullptr)
        debugOutput ("Unknown picture: " + name);
    else if (!recipe->hasLanguageVariants)
        language = Language::english;
    return recipe;
}

// Null for any image not made by this library.
PictureOnFirstUse* libraryPixels (const juce::Image& picture)
{
    return dynamic_cast<PictureOnFirstUse*> (picture.getPixelData());
}

// A button shows its picture smaller than the picture's own size: it is drawn at the shown size.
juce::Image drawnAtSize (const juce::Image& picture, juce::Point<int> size)
{
    // The picture is returned unchanged when it is not the library's, is plain, or is shown at
    // least as large as itself on both sides; shown at 60 x 60, a 180 x 180 picture gets a
    // rendition drawn at 60 x 60.
    auto* own = libraryPixels (picture);
    if (own == nullptr || own->isPlain() || (size.x >= picture.getWidth() && size.y >= picture.getHeight()))
        return picture;
    return own->atSize (size);
}

// Installs drawnAtSize with ImageAtSize during static initialisation; the bool only exists to run
// that call.
[[maybe_unused]] const bool drawnAtShownSize = (ImageAtSize::install (&drawnAtSize), true);

// Keeps a component's picture at the component's size, and drops its pixels while it is hidden.
class ShownPicture final : private juce::ComponentListener
{
public:
    ShownPicture (juce::ImageComponent& c, const juce::String& pictureName, const Recipe& r, Language l)
        : component (c), name (pictureName), recipe (r), language (l)
    {
        // The listener is added before the first image is set, so no resize after it is missed.
        component.addComponentListener (this);
        redraw();
    }

    ~ShownPicture() override { component.removeComponentListener (this); }

    bool shows (const juce::String& pictureName, Language l) const { return name == pictureName && language == l; }

    void redraw()
    {
        // Before the component has a size the recipe's own size is used; after, its size times the
        // display scale, at least one pixel: 100 x 50 at scale 2 gives 200 x 100.
        juce::Point<int> size (recipe.width, recipe.height);
        if (!component.getLocalBounds().isEmpty())
        {
            const auto scale = juce::Component::getApproximateScaleFactorForComponent (&component);
            size = {juce::jmax (1, juce::roundToInt (component.getWidth() * scale)),
                    juce::jmax (1, juce::roundToInt (component.getHeight() * scale))};
        }
        // Each call makes a new deferred image; its pixels are drawn only when the component first
        // paints it.
        component.setImage (juce::Image (new PictureOnFirstUse (name, recipe, language, size)),
                            juce::RectanglePlacement::stretchToFit);
    }

    // One binding per component, owned by this map; it is a function-local static, so it exists
    // before its first use.
    static std::map<juce::Component*, std::unique_ptr<ShownPicture>>& all()
    {
        static std::map<juce::Component*, std::unique_ptr<ShownPicture>> bindings;
        return bindings;
    }

private:
    void componentMovedOrResized (juce::Component&, bool, bool wasResized) override
    {
        // Only size changes redraw; a move keeps the same pixels.
        if (wasResized)
            redraw();
    }

    void componentVisibilityChanged (juce::Component&) override
    {
        // Only the pixels go: the image stays set, so once shown again its next paint draws it
        // anew.
        if (!component.isVisible())
            if (auto* pixels = libraryPixels (component.getImage()))
                pixels->release();
    }

    // Erasing destroys this binding, which removes it as the component's listener, so nothing may
    // use its members after the erase.
    void componentBeingDeleted (juce::Component& c) override { all().erase (&c); }

    juce::ImageComponent& component;
    const juce::String name;
    const Recipe& recipe;
    const Language language;
};
} // namespace

void show (juce::ImageComponent& component, const juce::String& name, Language language)
{
    // Must run on the message thread, because it touches the shared bindings map and the
    // component.
    JUCE_ASSERT_MESSAGE_THREAD
    auto* recipe = recipeFor (name, language);
    auto& bindings = ShownPicture::all();
    auto found = bindings.find (&component);
    // The same picture still in place: nothing to do (code may have set another image meanwhile).
    if (found != bindings.end() && recipe != nullptr && found->second->shows (name, language) &&
        nameOf (component.getImage()) == name)
        return;
    // The old binding goes before the new one is made, so the component never has two listeners
    // from here.
    if (found != bindings.end())
        bindings.erase (found);
    if (recipe == nullptr)
    {
        // An unknown name leaves the component empty and unbound.
        component.setImage ({});
        return;
    }
    bindings[&component] = std::make_unique<ShownPicture> (component, name, *recipe, language);
}

namespace
{
// Hidden passes down: every descendant of a hidden component counts as hidden, and a root marked
// hidden makes the whole tree so.
void releaseUnder (juce::Component& root, bool rootHidden)
{
    const auto release = [] (const juce::Image& picture)
    {
        if (auto* pixels = libraryPixels (picture))
            pixels->release();
    };
    std::function<void (juce::Component&, bool)> walk = [&] (juce::Component& c, bool hidden)
    {
        hidden = hidden || !c.isVisible();
        if (hidden)
        {
            // An ImageButton gives up its normal, over and down images.
            if (auto* image = dynamic_cast<juce::ImageComponent*> (&c))
                release (image->getImage());
            else if (auto* button = dynamic_cast<juce::ImageButton*> (&c))
                for (const auto& picture : {button->getNormalImage(), button->getOverImage(), button->getDownImage()})
                    release (picture);
        }
        for (auto* child : c.getChildren())
            walk (*child, hidden);
    };
    walk (root, rootHidden);
}
} // namespace

void releaseHidden (juce::Component& root)
{
    // Releases only what lies under a hidden component; releaseAll releases everything under the
    // root.
    releaseUnder (root, false);
}

void releaseAll (juce::Component& root)
{
    releaseUnder (root, true);
}

juce::String nameOf (const juce::Image& picture)
{
    // An empty name for images not from this library.
    if (auto* pixels = libraryPixels (picture))
        return pixels->name;
    return {};
}

juce::int64 drawnPixelCount()
{
    return pixelsDrawn.load();
}

juce::Image get (const juce::String& name, Language language)
{
    auto* recipe = recipeFor (name, language);
    if (recipe == nullptr)
        return {};

    // The key joins the name with the language, so each language of a picture has its own cache
    // entry; while an entry stays cached, every call returns the same image.
    const auto key = (name + (language == Language::chinese ? "@cn" : "@en")).hashCode64();
    auto image = juce::ImageCache::getFromHashCode (key);
    if (image.isValid())
        return image;

    // Cached at the recipe's full size; its pixels are drawn only when first read.
    image = juce::Image (new PictureOnFirstUse (name, *recipe, language, {recipe->width, recipe->height}));
    juce::ImageCache::addImageToCache (image, key);
    return image;
}

juce::Image getAtSize (const juce::String& name, Language language, juce::Point<int> size)
{
    auto* recipe = recipeFor (name, language);
    // Never cached, so each call gives a new image; a zero or negative size gives an invalid one.
    if (recipe == nullptr || size.x <= 0 || size.y <= 0)
        return {};
    return juce::Image (new PictureOnFirstUse (name, *recipe, language, size));
}

void PictureComponent::paint (juce::Graphics& g)
{
    // Plain pictures are painted as shapes over the bounds with the component's placement, so
    // their pixels are never drawn on this path.
    if (auto* pixels = libraryPixels (getImage()); pixels != nullptr && pixels->isPlain())
        pixels->paintOver (g, getLocalBounds().toFloat(), getImagePlacement());
    else
        juce::ImageComponent::paint (g);
}

bool isPlain (const juce::Image& picture)
{
    auto* pixels = libraryPixels (picture);
    return pixels != nullptr && pixels->isPlain();
}

juce::Point<int> drawnSize (const juce::Image& picture)
{
    // For images not from this library, a valid image counts at its own size and an invalid one as
    // 0 x 0.
    if (auto* deferred = libraryPixels (picture))
        return deferred->drawnSize();
    return picture.isValid() ? juce::Point<int> (picture.getWidth(), picture.getHeight()) : juce::Point<int>();
}

bool isDrawn (const juce::Image& picture)
{
    // For images not from this library, any valid image counts as drawn.
    if (auto* deferred = libraryPixels (picture))
        return deferred->isDrawn();
    return picture.isValid();
}
} // namespace Pictures
