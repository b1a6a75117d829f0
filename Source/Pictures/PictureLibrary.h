#pragma once

#include <juce_gui_basics/juce_gui_basics.h>
#include <functional>

// Every picture the program shows is drawn by our own code at its stated pixel size, on first use,
// and kept in the image cache under its name and language.
namespace Pictures
{
enum class Language
{
    english,
    chinese
};

using Painter = std::function<void (juce::Graphics&, juce::Rectangle<float> area, Language)>;

struct Recipe
{
    int width = 0, height = 0;
    Painter paint;
    bool hasLanguageVariants = false; // false: one picture serves both languages
    bool plain = false;               // a box with a title: cheaper painted straight than kept as pixels
};

// A family's pictures are added to the catalogue by one function (see PictureCatalogue.cpp).
class Catalogue
{
public:
    void add (const juce::String& name, int width, int height, Painter paint, bool hasLanguageVariants = false);
    // A picture that a PictureComponent paints straight onto the screen, holding no pixels.
    void addPlain (const juce::String& name, int width, int height, Painter paint);
    const Recipe* find (const juce::String& name) const;
    int size() const { return (int)recipes.size(); }

private:
    std::map<juce::String, Recipe> recipes;
};

// The picture of that name; an invalid image (and one debug line) for an unknown name. Its pixels are
// drawn when something first draws or reads the picture.
juce::Image get (const juce::String& name, Language language = Language::english);
// The same picture drawn at another pixel size (the recipe's art scaled to it), for one user alone:
// it is not kept in the image cache.
juce::Image getAtSize (const juce::String& name, Language language, juce::Point<int> size);
// False for a picture of this library whose pixels have not been drawn yet.
bool isDrawn (const juce::Image& picture);
// The largest size at which the picture holds pixels now, at its own size or a smaller one it was
// shown at; {} for none.
juce::Point<int> drawnSize (const juce::Image& picture);
// True for a library picture that a PictureComponent paints straight, without pixels.
bool isPlain (const juce::Image& picture);
bool exists (const juce::String& name);

// Shows the named picture stretched over the component, drawn at the component's size times the
// display scale when first painted and again after a resize; hiding the component drops the pixels.
// Calling it again with the same picture changes nothing.
void show (juce::ImageComponent&, const juce::String& name, Language language = Language::english);
// Drops the pixels of the library pictures that the hidden components under root hold (the root
// included); they are drawn again when shown.
void releaseHidden (juce::Component& root);
// Drops the pixels of every library picture the components under root hold, shown or not (a window
// that closes): the cache may keep the picture, but not drawn at the sizes that window showed it.
void releaseAll (juce::Component& root);
// The name of the library picture an image shows ("" for any other image).
juce::String nameOf (const juce::Image&);
// Pixels that library pictures hold drawn right now.
juce::int64 drawnPixelCount();
juce::Point<int> sizeOf (const juce::String& name);
const Catalogue& catalogue();

// An image component that paints a plain library picture straight into its graphics context, as the
// picture's pixels would look stretched over it, and never draws those pixels; any other image it
// shows as an image component does.
class PictureComponent : public juce::ImageComponent
{
public:
    using juce::ImageComponent::ImageComponent;
    void paint (juce::Graphics&) override;
};
} // namespace Pictures
