#include "TextFit.h"

#include "Pictures/PictureLibrary.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <map>
#include <optional>
#include <utility>

namespace
{
struct Glyph
{
    int number;
    juce::Font font;
    juce::Rectangle<float> ink, clip; // in the painted component's coordinates
    float shownHeight;                // the font's height as it shows, after every transform
    juce::Path outline;               // where the ink really lies, round letters being no boxes
};

// A graphics context that draws nothing and keeps where each visible glyph would have gone.
class GlyphRecorder final : public juce::LowLevelGraphicsContext
{
public:
    explicit GlyphRecorder (juce::Rectangle<int> area) { states.push_back ({{}, area.toFloat(), {}, {}, 1.0f}); }

    std::vector<Glyph> glyphs;
    // Filled shapes and drawn images, in the painted component's coordinates, kept only when asked.
    bool keepsDrawing = false;
    std::vector<juce::Path> shapes;
    std::vector<std::pair<juce::Image, juce::AffineTransform>> images;

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> p) override { addTransform (juce::AffineTransform::translation (p)); }
    void addTransform (const juce::AffineTransform& t) override
    {
        state().transform = t.followedBy (state().transform);
    }
    float getPhysicalPixelScaleFactor() override
    {
        const auto& t = state().transform;
        return std::sqrt (std::abs (t.getDeterminant()));
    }

    bool clipToRectangle (const juce::Rectangle<int>& r) override { return clipTo (r.toFloat(), {}); }
    bool clipToRectangleList (const juce::RectangleList<int>& list) override
    {
        return clipTo (list.getBounds().toFloat(), {});
    }
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path& p, const juce::AffineTransform& t) override { clipTo (p.getBounds(), t); }
    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& t) override
    {
        clipTo (image.getBounds().toFloat(), t);
    }
    bool clipRegionIntersects (const juce::Rectangle<int>& r) override { return getClipBounds().intersects (r); }
    juce::Rectangle<int> getClipBounds() const override
    {
        const auto& s = states.back();
        return s.clip.transformedBy (s.transform.inverted()).getSmallestIntegerContainer();
    }
    bool isClipEmpty() const override { return states.back().clip.isEmpty(); }

    void saveState() override { states.push_back (states.back()); }
    void restoreState() override
    {
        if (states.size() > 1)
            states.pop_back();
    }
    void beginTransparencyLayer (float opacity) override
    {
        saveState();
        state().opacity *= opacity;
    }
    void endTransparencyLayer() override { restoreState(); }

    void setFill (const juce::FillType& fill) override { state().fill = fill; }
    void setOpacity (float opacity) override { state().opacity = opacity; }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality) override {}
    void fillRect (const juce::Rectangle<int>&, bool) override {}
    void fillRect (const juce::Rectangle<float>&) override {}
    void fillRectList (const juce::RectangleList<float>&) override {}
    void fillPath (const juce::Path& path, const juce::AffineTransform& t) override
    {
        if (keepsDrawing && isSeen())
        {
            shapes.push_back (path);
            shapes.back().applyTransform (t.followedBy (state().transform));
        }
    }
    void drawImage (const juce::Image& image, const juce::AffineTransform& t) override
    {
        if (keepsDrawing && state().opacity > 0.0f && image.isValid())
            images.emplace_back (image, t.followedBy (state().transform));
    }
    void drawLine (const juce::Line<float>&) override {}

    void setFont (const juce::Font& font) override { state().font = font; }
    const juce::Font& getFont() override { return state().font; }

    void drawGlyph (int number, const juce::AffineTransform& t) override
    {
        const auto& s = state();
        if (s.fill.isInvisible() || s.opacity <= 0.0f)
            return;
        juce::Path outline;
        s.font.getTypefacePtr()->getOutlineForGlyph (number, outline);
        if (outline.isEmpty())
            return;
        const auto h = s.font.getHeight();
        const auto toDevice = t.followedBy (s.transform);
        outline.applyTransform (
            juce::AffineTransform::scale (h * s.font.getHorizontalScale(), h).followedBy (toDevice));
        const auto shown =
            juce::Point<float> (0.0f, h).transformedBy (toDevice) - juce::Point<float>().transformedBy (toDevice);
        glyphs.push_back ({number, s.font, outline.getBounds(), s.clip, shown.getDistanceFromOrigin(), outline});
    }

private:
    bool isSeen() const { return !states.back().fill.isInvisible() && states.back().opacity > 0.0f; }

    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<float> clip; // in device coordinates
        juce::Font font;
        juce::FillType fill;
        float opacity;
    };

    State& state() { return states.back(); }

    bool clipTo (juce::Rectangle<float> r, const juce::AffineTransform& t)
    {
        auto& s = state();
        s.clip = s.clip.getIntersection (r.transformedBy (t.followedBy (s.transform)));
        return !s.clip.isEmpty();
    }

    std::vector<State> states;
};

// What a component painted, in the root's coordinates.
struct Painted
{
    juce::Component* component;
    const juce::Component* scope; // texts of an unrolled page or a panel on top are compared among themselves
    juce::String path, text;
    bool hasText; // a label, button or combo box, whose whole text must show
    float designedSqueeze;
    std::vector<Glyph> glyphs;
    juce::Rectangle<float> shown, inkBounds;
    bool scrolls;        // in a list, where rows may be cut at the top and bottom
    juce::Path backdrop; // the largest shape a label fills behind its text, if any
};

juce::String kindOf (const juce::Component& c)
{
    if (dynamic_cast<const juce::Label*> (&c) != nullptr)
        return "label";
    if (dynamic_cast<const juce::Button*> (&c) != nullptr)
        return "button";
    if (dynamic_cast<const juce::ComboBox*> (&c) != nullptr)
        return "combo box";
    return "component";
}

// The names of the component and of its named parents below the root, outermost first.
juce::String pathOf (const juce::Component& root, const juce::Component& c)
{
    juce::StringArray names;
    for (auto* p = &c; p != nullptr && p != &root && names.size() < 3; p = p->getParentComponent())
        if (p->getName().isNotEmpty())
            names.insert (0, p->getName());
    if (c.getName().isEmpty())
        names.add ("(unnamed " + kindOf (c) + ")");
    return names.joinIntoString ("/");
}

// The glyphs the text is made of, without its blanks, as the font's typeface numbers them.
juce::Array<int> glyphsOf (const juce::String& text, const juce::Font& font)
{
    juce::Array<int> numbers, result;
    juce::Array<float> offsets;
    font.getGlyphPositions (text, numbers, offsets);
    int i = 0;
    for (auto p = text.getCharPointer(); !p.isEmpty() && i < numbers.size(); ++i)
    {
        const auto character = p.getAndAdvance();
        if (!juce::CharacterFunctions::isWhitespace (character))
            result.add (numbers[i]);
    }
    return result;
}

// True when the drawn glyphs are the text's glyphs, once or repeated (some looks draw a text twice).
bool drawsWholeText (const Painted& p)
{
    if (p.glyphs.empty())
        return true; // the look does not draw this text
    for (const auto& text : {p.text, p.text.toUpperCase()})
    {
        const auto expected = glyphsOf (text, p.glyphs.front().font);
        if (expected.isEmpty() || p.glyphs.size() % (size_t)expected.size() != 0)
            continue;
        bool same = true;
        for (size_t i = 0; i < p.glyphs.size() && same; ++i)
            same = p.glyphs[i].number == expected[(int)(i % (size_t)expected.size())];
        if (same)
            return true;
    }
    return false;
}

bool isLine (juce::Image::BitmapData& pixels, int x, int y)
{
    const auto c = pixels.getPixelColour (x, y);
    return c.getAlpha() > 0x80 && juce::jmax (c.getRed(), c.getGreen(), c.getBlue()) > 0x40;
}

// The first line pixel from an edge inwards along one row or column, and how thick the line is there;
// nothing when none lies within the outer tenth.
std::optional<std::pair<int, int>> lineFromEdge (juce::Image::BitmapData& pixels, juce::Point<int> start,
                                                 juce::Point<int> step, int length)
{
    for (int i = 0; i < length / 10; ++i)
    {
        const auto p = start + step * i;
        if (!isLine (pixels, p.x, p.y))
            continue;
        int thick = 1;
        while (i + thick < length && isLine (pixels, (p + step * thick).x, (p + step * thick).y))
            ++thick;
        return std::make_pair (i, thick);
    }
    return {};
}

// The border line of a framed picture (a panel with a line around it near the picture's edges), as
// four bands in the image's pixels; nothing for a picture that is not framed so.
std::vector<juce::Rectangle<int>> frameBands (const juce::Image& image)
{
    const int w = image.getWidth(), h = image.getHeight();
    if (w < 40 || h < 40)
        return {};
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    // Each side seen the same at two places (a dashed outline or a drawn controller is not a frame); the
    // top at the most places, as a title breaks it.
    auto side = [&] (juce::Point<int> a, juce::Point<int> b, juce::Point<int> step, int length)
    {
        const auto first = lineFromEdge (pixels, a, step, length), second = lineFromEdge (pixels, b, step, length);
        return first && second && std::abs (first->first - second->first) <= 1 ? first : std::nullopt;
    };
    const auto left = side ({0, h / 2}, {0, h * 3 / 4}, {1, 0}, w);
    const auto right = side ({w - 1, h / 2}, {w - 1, h * 3 / 4}, {-1, 0}, w);
    const auto bottom = side ({w / 3, h - 1}, {w * 2 / 3, h - 1}, {0, -1}, h);
    std::vector<int> tops;
    for (int i = 0; i < 10; ++i)
        if (const auto t = lineFromEdge (pixels, {w * (2 * i + 1) / 20, 0}, {0, 1}, h))
            tops.push_back (t->first);
    std::sort (tops.begin(), tops.end());
    if (!left || !right || !bottom || tops.size() < 5)
        return {};
    const int top = tops[tops.size() / 2];
    const int thick = juce::jmax (left->second, right->second, bottom->second);
    const int l = left->first, r = w - right->first, b = h - bottom->first;
    return {{l, top, thick, b - top},
            {r - thick, top, thick, b - top},
            {l, top, r - l, thick},
            {l, b - thick, r - l, thick}};
}

// Where an image's pixels are not clear.
juce::Rectangle<float> opaqueArea (const juce::Image& image)
{
    juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
    juce::Rectangle<int> area;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (pixels.getPixelColour (x, y).getAlpha() > 0x20)
                area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                      : area.getUnion (juce::Rectangle<int> (x, y, 1, 1));
    return area.toFloat();
}

juce::Path pathOfRectangle (juce::Rectangle<float> r, const juce::AffineTransform& t)
{
    juce::Path p;
    p.addRectangle (r);
    p.applyTransform (t);
    return p;
}

// True when the filled shape covers part of the rectangle.
bool touches (const juce::Path& shape, juce::Rectangle<float> r)
{
    if (r.isEmpty() || !shape.getBounds().intersects (r))
        return false;
    if (shape.contains (r.getCentre()))
        return true;
    const juce::Line<float> edges[] = {{r.getTopLeft(), r.getTopRight()},
                                       {r.getTopRight(), r.getBottomRight()},
                                       {r.getBottomRight(), r.getBottomLeft()},
                                       {r.getBottomLeft(), r.getTopLeft()}};
    for (juce::PathFlatteningIterator i (shape); i.next();)
    {
        const juce::Line<float> segment (i.x1, i.y1, i.x2, i.y2);
        if (r.contains (segment.getStart()) || r.contains (segment.getEnd()))
            return true;
        for (const auto& edge : edges)
            if (segment.intersects (edge))
                return true;
    }
    return false;
}

// What a text must not run over, in the root's coordinates: the drawn part of a step button, the
// stroke of a knob's ring, the border line of a framed picture.
struct Obstacle
{
    enum class Kind
    {
        stepButton,
        knobRing,
        frame
    };

    juce::Component* component;
    const juce::Component* scope;
    juce::String path;
    Kind kind;
    std::vector<juce::Path> shapes; // the ring's strokes or the button's area
    // A framed picture: its image, the way from the root's coordinates into its pixels, and the bands
    // of pixels the border line lies in (broken where a title stands).
    juce::Image image;
    juce::AffineTransform toImage;
    std::vector<juce::Rectangle<int>> bands;
    juce::Rectangle<float> bounds;

    bool isUnder (juce::Rectangle<float> r) const
    {
        for (const auto& shape : shapes)
            if (touches (shape, r))
                return true;
        if (bands.empty())
            return false;
        const auto inImage = r.transformedBy (toImage).getSmallestIntegerContainer();
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readOnly);
        for (const auto& band : bands)
        {
            const auto area = band.getIntersection (inImage);
            for (int y = area.getY(); y < area.getBottom(); ++y)
                for (int x = area.getX(); x < area.getRight(); ++x)
                    if (isLine (pixels, x, y))
                        return true;
        }
        return false;
    }
};

juce::String nameOf (Obstacle::Kind kind)
{
    switch (kind)
    {
    case Obstacle::Kind::stepButton:
        return "step button";
    case Obstacle::Kind::knobRing:
        return "knob ring";
    case Obstacle::Kind::frame:
        return "frame border";
    }
    return {};
}

class Walker
{
public:
    Walker (juce::Component& r) : root (r) {}

    void walk (juce::Component& c, juce::Rectangle<float> shownArea, bool keepOwnBounds)
    {
        // The root is looked at whether or not it is on the screen.
        if (&c != &root && (!c.isVisible() || c.getAlpha() <= 0.0f))
            return;
        const auto bounds = root.getLocalArea (&c, c.getLocalBounds().toFloat());
        const auto shown = keepOwnBounds ? shownArea.getIntersection (bounds) : shownArea;
        if (shown.isEmpty())
            return;
        record (c, shown);

        // A viewport shows its page scrolled; the whole page is looked at as if it were unrolled.
        auto* viewport = dynamic_cast<juce::Viewport*> (&c);
        for (auto* child : c.getChildren())
        {
            if (viewport != nullptr && viewport->getViewedComponent() != nullptr &&
                child->isParentOf (viewport->getViewedComponent()) &&
                dynamic_cast<juce::ListBox*> (viewport->getParentComponent()) == nullptr)
            {
                auto* page = viewport->getViewedComponent();
                const auto previous = std::exchange (scope, page);
                walk (*page, root.getLocalArea (page, page->getLocalBounds().toFloat()), true);
                scope = previous;
                continue;
            }
            // The rows of a list scroll up and down under it; only their sides must show. A panel kept
            // on top hides what lies under it, so its texts are compared only among themselves.
            const auto previous = scrolling;
            const auto previousScope = child->isAlwaysOnTop() ? std::exchange (scope, child) : scope;
            scrolling = scrolling || viewport != nullptr;
            walk (*child, shown, true);
            scrolling = previous;
            scope = previousScope;
        }
    }

    std::vector<Painted> painted;
    std::vector<Obstacle> obstacles;

private:
    void record (juce::Component& c, juce::Rectangle<float> shown)
    {
        GlyphRecorder recorder (c.getLocalBounds());
        auto* slider = dynamic_cast<juce::Slider*> (&c);
        const bool stepButton = dynamic_cast<juce::ImageButton*> (&c) != nullptr;
        const bool ring = slider != nullptr && slider->isRotary();
        const bool picture = dynamic_cast<juce::ImageComponent*> (&c) != nullptr;
        auto* label = dynamic_cast<juce::Label*> (&c);
        recorder.keepsDrawing = stepButton || ring || picture || label != nullptr;
        if (picture)
        {
            // A picture asks for its image when first painted.
            GlyphRecorder scratch (c.getLocalBounds());
            juce::Graphics g (scratch);
            c.paint (g);
        }
        {
            juce::Graphics g (recorder);
            // A box with a title painted straight is read as the picture it stands for: its lines are
            // frame lines, its title is art.
            auto* image = dynamic_cast<juce::ImageComponent*> (&c);
            if (image != nullptr && Pictures::isPlain (image->getImage()))
                image->juce::ImageComponent::paint (g);
            else
                c.paint (g);
            c.paintOverChildren (g);
        }
        const auto offset = root.getLocalPoint (&c, juce::Point<float>());
        const auto toRoot = juce::AffineTransform::translation (offset);
        if (recorder.keepsDrawing)
        {
            Obstacle o{&c, scope, pathOf (root, c), Obstacle::Kind::frame, {}, {}, {}, {}, {}};
            if (ring)
            {
                // The strokes of the ring, not the disc and pointer at the knob's centre.
                o.kind = Obstacle::Kind::knobRing;
                const auto centre = c.getLocalBounds().toFloat().getCentre();
                for (auto& shape : recorder.shapes)
                {
                    if (shape.contains (centre))
                        continue;
                    shape.applyTransform (toRoot);
                    o.shapes.push_back (shape);
                }
            }
            for (const auto& [image, t] : recorder.images)
            {
                if (stepButton)
                {
                    o.kind = Obstacle::Kind::stepButton;
                    o.shapes.push_back (pathOfRectangle (opaqueArea (image), t.followedBy (toRoot)));
                }
                else if (picture && o.bands.empty())
                {
                    o.bands = frameBands (image);
                    o.image = image;
                    o.toImage = t.followedBy (toRoot).inverted();
                    if (!o.bands.empty())
                        o.bounds = image.getBounds().toFloat().transformedBy (t.followedBy (toRoot));
                }
            }
            for (const auto& shape : o.shapes)
                o.bounds = o.bounds.isEmpty() ? shape.getBounds() : o.bounds.getUnion (shape.getBounds());
            if (!label && (!o.shapes.empty() || !o.bands.empty()))
                obstacles.push_back (std::move (o));
        }
        if (recorder.glyphs.empty())
            return;

        Painted p{&c, scope, pathOf (root, c), {}, false, 1.0f, {}, shown, {}, scrolling, {}};
        for (auto& shape : recorder.shapes)
            if (shape.contains (c.getLocalBounds().toFloat().getCentre()) &&
                shape.getBounds().getWidth() > p.backdrop.getBounds().getWidth())
                p.backdrop = shape;
        p.backdrop.applyTransform (toRoot);
        if (label != nullptr)
        {
            p.text = label->getText();
            p.hasText = true;
            p.designedSqueeze = label->getFont().getHorizontalScale();
        }
        else if (auto* button = dynamic_cast<juce::Button*> (&c))
        {
            p.text = button->getButtonText();
            p.hasText = true;
        }
        else if (auto* box = dynamic_cast<juce::ComboBox*> (&c))
        {
            p.text = box->getText().isEmpty() ? box->getTextWhenNothingSelected() : juce::String();
            p.hasText = p.text.isNotEmpty();
        }
        for (auto g : recorder.glyphs)
        {
            g.ink = g.ink + offset;
            g.clip = g.clip + offset;
            g.outline.applyTransform (toRoot);
            p.inkBounds = p.inkBounds.isEmpty() ? g.ink : p.inkBounds.getUnion (g.ink);
            p.glyphs.push_back (g);
        }
        painted.push_back (std::move (p));
    }

    juce::Component& root;
    const juce::Component* scope = &root; // the unrolled page or panel on top being walked, or the root
    bool scrolling = false;
};

bool isInside (juce::Rectangle<float> inner, juce::Rectangle<float> outer)
{
    return outer.expanded (0.5f).contains (inner);
}

bool related (const juce::Component& a, const juce::Component& b)
{
    return a.isParentOf (&b) || b.isParentOf (&a);
}
// A text shortened, with glyphs dropped, or with glyphs outside what shows of its component.
void addCutProblems (const Painted& p, std::vector<TextFitProblem>& problems)
{
    if (p.hasText && !drawsWholeText (p))
        problems.push_back ({p.path, p.text, "is shortened or cut: not every glyph of its text is drawn"});
    for (const auto& g : p.glyphs)
        if (const auto area = g.clip.getIntersection (p.shown);
            p.scrolls ? !isInside (g.ink.withY (area.getY()).withHeight (0), area.withHeight (0))
                      : !isInside (g.ink, area))
        {
            problems.push_back ({p.path, p.text,
                                 "runs out of what shows of it: a glyph at (" + g.ink.toString() + ") outside (" +
                                     area.toString() + ")"});
            break;
        }
}

// A label's one line of text that spans nearly all the width its label leaves for text: no larger
// font fits there, so its size is its room's and not one to weigh against its neighbours'.
bool fillsItsRoom (const Painted& p)
{
    auto* label = dynamic_cast<const juce::Label*> (p.component);
    if (label == nullptr || p.text.containsChar ('\n') || p.glyphs.empty())
        return false;
    const auto area = label->getBorderSize().subtractedFrom (label->getLocalBounds());
    return area.getWidth() > 0 && p.inkBounds.getWidth() >= 0.9f * (float)area.getWidth();
}
} // namespace

std::vector<TextFitProblem> findCutTexts (juce::Component& root)
{
    Walker walker (root);
    walker.walk (root, root.getLocalBounds().toFloat(), true);
    std::vector<TextFitProblem> problems;
    for (const auto& p : walker.painted)
        addCutProblems (p, problems);
    return problems;
}

std::vector<TextFitProblem> findTextFitProblems (juce::Component& root, const TextFitCheck& check)
{
    Walker walker (root);
    walker.walk (root, root.getLocalBounds().toFloat(), true);
    const auto& painted = walker.painted;

    auto isKnobValue = [&] (const Painted& p)
    {
        for (const auto& o : walker.obstacles)
            if (o.kind == Obstacle::Kind::knobRing &&
                o.component->getScreenBounds().contains (p.component->getScreenBounds().getCentre()))
                return true;
        return false;
    };

    std::vector<TextFitProblem> problems;
    for (const auto& p : painted)
    {
        addCutProblems (p, problems);
        float narrowest = 1.0f;
        for (const auto& g : p.glyphs)
            narrowest = juce::jmin (narrowest, g.font.getHorizontalScale() / p.designedSqueeze);
        if (p.hasText && narrowest < check.narrowestSqueeze)
            problems.push_back (
                {p.path, p.text, "is squeezed to " + juce::String (juce::roundToInt (narrowest * 100)) + " %"});
    }

    for (const auto& p : painted)
    {
        // Shortened with dots by a look that is not a label's, a button's or a combo box's.
        if (!p.hasText && p.glyphs.size() >= 3)
        {
            const auto dot = glyphsOf (".", p.glyphs.back().font);
            const auto n = p.glyphs.size();
            if (!dot.isEmpty() && p.glyphs[n - 1].number == dot[0] && p.glyphs[n - 2].number == dot[0])
                problems.push_back ({p.path, p.text, "is shortened: it ends in dots"});
        }

        // A caption much smaller than the texts on its row beside it.
        if (dynamic_cast<juce::Label*> (p.component) != nullptr && !p.text.containsChar ('\n'))
        {
            const auto height = p.glyphs.front().font.getHeight();
            std::vector<float> beside;
            for (const auto& q : painted)
            {
                if (&q == &p || q.scope != p.scope || dynamic_cast<juce::Label*> (q.component) == nullptr ||
                    q.text.containsChar ('\n') || related (*p.component, *q.component))
                    continue;
                const auto other = q.glyphs.front().font.getHeight();
                const auto overlap = juce::jmin (p.inkBounds.getBottom(), q.inkBounds.getBottom()) -
                                     juce::jmax (p.inkBounds.getY(), q.inkBounds.getY());
                const auto gap = juce::jmax (q.inkBounds.getX() - p.inkBounds.getRight(),
                                             p.inkBounds.getX() - q.inkBounds.getRight());
                // Close beside it, or further along a row of captions laid out alike (a knob's value is
                // no caption: a long name may take a smaller font there).
                const auto a = p.component->getScreenBounds(), b = q.component->getScreenBounds();
                const bool sameRow = std::abs (a.getY() - b.getY()) <= 1 &&
                                     std::abs (a.getHeight() - b.getHeight()) <= 1 && !isKnobValue (p) &&
                                     !isKnobValue (q);
                if (overlap >= 0.5f * juce::jmin (p.inkBounds.getHeight(), q.inkBounds.getHeight()) &&
                    gap <= (sameRow ? 6.0f : 2.0f) * juce::jmax (height, other))
                    beside.push_back (other);
            }
            if (!beside.empty())
            {
                std::sort (beside.begin(), beside.end());
                const auto median = beside[beside.size() / 2];
                if (height < check.smallestNeighbourRatio * median && !fillsItsRoom (p))
                    problems.push_back ({p.path, p.text,
                                         "is drawn at " + juce::String (juce::roundToInt (100 * height / median)) +
                                             " % of the font of the texts beside it"});
            }
        }
    }
    for (size_t i = 0; i < painted.size(); ++i)
        for (size_t j = i + 1; j < painted.size(); ++j)
        {
            const auto &a = painted[i], &b = painted[j];
            if (a.scope != b.scope || related (*a.component, *b.component))
                continue;
            const auto height = juce::jmax (a.glyphs.front().font.getHeight(), b.glyphs.front().font.getHeight());
            if (!a.inkBounds.expanded (height, check.gap * height).intersects (b.inkBounds))
                continue;
            bool close = false;
            for (const auto& ga : a.glyphs)
                for (const auto& gb : b.glyphs)
                {
                    const auto font = juce::jmin (ga.font.getHeight(), gb.font.getHeight());
                    close = close || ga.ink.expanded (check.gap * font).intersects (gb.ink);
                    // Glyphs neither on one line nor one above the other read as one jumbled line unless a
                    // whole font height lies between them.
                    const auto shared =
                        juce::jmin (ga.ink.getBottom(), gb.ink.getBottom()) - juce::jmax (ga.ink.getY(), gb.ink.getY());
                    close = close ||
                            (shared > 0.0f && shared < 0.5f * juce::jmin (ga.ink.getHeight(), gb.ink.getHeight()) &&
                             ga.ink.expanded (font, 0.0f).intersects (gb.ink));
                }
            if (close)
                problems.push_back ({a.path, a.text, "runs into " + b.path + " \"" + b.text + "\""});
        }

    // A knob's value stays on the disc its label draws, off the knob's shaded ring around it.
    for (const auto& p : painted)
    {
        if (p.backdrop.isEmpty() || !isKnobValue (p))
            continue;
        const auto centre = p.backdrop.getBounds().getCentre();
        for (const auto& g : p.glyphs)
        {
            // A pixel of the disc's own ground between the glyph's ink and its edge, or the glyph reads as
            // touching the ring.
            const auto seen = g.ink.getIntersection (g.clip).getIntersection (p.shown).expanded (0.01f);
            bool off = false;
            for (juce::PathFlatteningIterator i (g.outline); i.next() && !off;)
            {
                const juce::Point<float> point (i.x2, i.y2);
                const auto outwards = point - centre;
                const auto length = outwards.getDistanceFromOrigin();
                off = seen.contains (point) && length > 0.0f && !p.backdrop.contains (point + outwards / length);
            }
            if (off)
            {
                problems.push_back ({p.path, p.text, "runs off its disc onto the knob ring"});
                break;
            }
        }
    }

    // A text may lie inside a frame or a knob's centre, but not over the lines and buttons drawn there.
    for (const auto& p : painted)
        for (const auto& o : walker.obstacles)
        {
            // A frame's line keeps the clearance another text would on every side; a step button keeps it
            // sideways where the text reaches into its box; a ring's stroke only must not be touched.
            const auto frameClearance = check.gap * p.glyphs.front().font.getHeight();
            const bool frame = o.kind == Obstacle::Kind::frame;
            if (o.scope != p.scope || related (*p.component, *o.component) ||
                !p.inkBounds.expanded (frame ? frameClearance : 0.0f).intersects (o.bounds))
                continue;
            // A title on its own opaque ground breaks a frame's line on purpose.
            if (auto* label = dynamic_cast<juce::Label*> (p.component);
                frame && label != nullptr && label->findColour (juce::Label::backgroundColourId).isOpaque())
                continue;
            bool over = false;
            for (const auto& g : p.glyphs)
            {
                const auto seen = g.ink.getIntersection (g.clip).getIntersection (p.shown);
                const auto clearance = check.gap * g.font.getHeight();
                const auto around = frame                                  ? seen.expanded (clearance)
                                    : o.kind == Obstacle::Kind::stepButton ? seen.expanded (clearance, -0.5f)
                                                                           : seen.reduced (0.5f);
                over = over || (!seen.isEmpty() && o.isUnder (around));
            }
            if (over)
                problems.push_back ({p.path, p.text, "runs over the " + nameOf (o.kind) + " of " + o.path});
        }
    return problems;
}

std::vector<TextFitProblem> findCrowdedParts (juce::Component& root, float ringGap, float buttonGap)
{
    Walker walker (root);
    walker.walk (root, root.getLocalBounds().toFloat(), true);
    std::vector<TextFitProblem> problems;
    const auto& obstacles = walker.obstacles;
    for (const auto& p : walker.painted)
        for (const auto& o : obstacles)
        {
            if (ringGap <= 0.0f || o.kind != Obstacle::Kind::knobRing || o.scope != p.scope ||
                related (*p.component, *o.component) ||
                o.bounds.reduced (0.25f * o.bounds.getWidth(), 0.25f * o.bounds.getHeight())
                    .contains (root.getLocalArea (p.component, p.component->getLocalBounds().toFloat()).getCentre()) ||
                !p.inkBounds.expanded (ringGap).intersects (o.bounds))
                continue;
            for (const auto& g : p.glyphs)
                if (o.isUnder (g.ink.getIntersection (p.shown).expanded (ringGap)))
                {
                    problems.push_back (
                        {p.path, p.text,
                         "comes within " + juce::String (ringGap) + " px of the knob ring of " + o.path});
                    break;
                }
        }
    for (size_t i = 0; i < obstacles.size(); ++i)
        for (size_t j = i + 1; j < obstacles.size(); ++j)
        {
            const auto &a = obstacles[i], &b = obstacles[j];
            if (a.kind != Obstacle::Kind::stepButton || b.kind != Obstacle::Kind::stepButton || a.scope != b.scope)
                continue;
            if (a.bounds.expanded (buttonGap).intersects (b.bounds))
                problems.push_back ({a.path, {}, "comes within " + juce::String (buttonGap) + " px of " + b.path});
        }
    return problems;
}

std::vector<PictureText> findPictureTexts (juce::Component& root)
{
    std::vector<PictureText> found;
    std::function<void (juce::Component&)> walk = [&] (juce::Component& c)
    {
        if (&c != &root && !c.isVisible())
            return;
        if (auto* picture = dynamic_cast<juce::ImageComponent*> (&c))
        {
            GlyphRecorder recorder (c.getLocalBounds());
            {
                juce::Graphics g (recorder);
                c.paint (g);
            }
            if (!recorder.glyphs.empty())
            {
                const auto offset = root.getLocalPoint (&c, juce::Point<float>());
                PictureText t{Pictures::nameOf (picture->getImage()),
                              root.getLocalArea (&c, c.getLocalBounds().toFloat()),
                              {},
                              recorder.glyphs.front().shownHeight,
                              recorder.glyphs.front().shownHeight};
                for (const auto& g : recorder.glyphs)
                {
                    const auto ink = g.ink + offset;
                    t.ink = t.ink.isEmpty() ? ink : t.ink.getUnion (ink);
                    t.smallestFont = juce::jmin (t.smallestFont, g.shownHeight);
                    t.largestFont = juce::jmax (t.largestFont, g.shownHeight);
                }
                found.push_back (t);
            }
        }
        for (auto* child : c.getChildren())
            walk (*child);
    };
    walk (root);
    return found;
}

juce::String describe (const std::vector<TextFitProblem>& problems)
{
    juce::String out;
    for (const auto& p : problems)
        out << p.path << " \"" << p.text << "\" " << p.what << "\n";
    return out;
}

namespace
{
// How wide the texts a component paints itself are, summed over its glyphs.
float paintedTextWidth (juce::Component& c)
{
    GlyphRecorder recorder (c.getLocalBounds());
    {
        juce::Graphics g (recorder);
        c.paint (g);
        c.paintOverChildren (g);
    }
    float width = 0.0f;
    for (const auto& g : recorder.glyphs)
        width += g.ink.getWidth();
    return width;
}

// How wide a label's text is in the font its look draws it in, its widest line for a text on several.
// Measured, not painted: a sweep over every value of every knob would otherwise take minutes.
class LabelWidths
{
public:
    float of (juce::Label& label)
    {
        const auto font = label.getLookAndFeel().getLabelFont (label);
        const auto key = label.getText() + "\x01" + font.toString();
        if (const auto known = widths.find (key); known != widths.end())
            return known->second;
        float widest = 0.0f;
        for (const auto& line : juce::StringArray::fromLines (label.getText()))
            widest = juce::jmax (widest, font.getStringWidthFloat (line));
        widths.emplace (key, widest);
        return widest;
    }

private:
    std::map<juce::String, float> widths;
};

void collect (juce::Component& c, std::vector<juce::Slider*>& sliders, std::vector<juce::Label*>& labels)
{
    if (!c.isVisible())
        return;
    if (auto* slider = dynamic_cast<juce::Slider*> (&c))
        sliders.push_back (slider);
    if (auto* label = dynamic_cast<juce::Label*> (&c))
        labels.push_back (label);
    for (auto* child : c.getChildren())
        collect (*child, sliders, labels);
}
} // namespace

ChosenValues showLongestTexts (juce::Component& page)
{
    ChosenValues chosen;
    std::vector<juce::Slider*> sliders;
    std::vector<juce::Label*> labels;
    collect (page, sliders, labels);
    LabelWidths widths;
    for (auto* slider : sliders)
    {
        const auto range = slider->getRange();
        const auto step = juce::jmax (slider->getInterval(), range.getLength() / 255.0);
        if (range.isEmpty() || step <= 0.0)
            continue;

        // The labels it changes: those whose text differs at one of a few values.
        std::vector<juce::Label*> linked;
        std::vector<juce::String> before;
        for (auto* l : labels)
            before.push_back (l->getText());
        for (const double v : {range.getStart(), range.getStart() + step, range.getEnd()})
        {
            slider->setValue (v, juce::sendNotificationSync);
            for (size_t i = 0; i < labels.size(); ++i)
                if (labels[i]->getText() != before[i] &&
                    std::find (linked.begin(), linked.end(), labels[i]) == linked.end())
                    linked.push_back (labels[i]);
        }
        // Only a knob whose look writes text itself must be painted at every value.
        const bool paintsText = paintedTextWidth (*slider) > 0.0f;

        double best = range.getStart();
        float widest = -1.0f;
        for (double v = range.getStart(); v <= range.getEnd() + step * 0.5; v += step)
        {
            slider->setValue (v, juce::sendNotificationSync);
            float width = paintsText ? paintedTextWidth (*slider) : 0.0f;
            for (auto* l : linked)
                width += widths.of (*l);
            if (width > widest)
            {
                widest = width;
                best = slider->getValue();
            }
        }
        slider->setValue (best, juce::sendNotificationSync);
        chosen.emplace_back (slider, slider->getValue());
    }
    return chosen;
}

void showAgain (const ChosenValues& chosen)
{
    for (const auto& [slider, value] : chosen)
        if (slider != nullptr && slider->isVisible() && slider->getValue() != value)
            slider->setValue (value, juce::sendNotificationSync);
}

std::vector<TextFitProblem> findCaptionRowProblems (juce::Component& root, float smallestRatio)
{
    Walker walker (root);
    walker.walk (root, root.getLocalBounds().toFloat(), true);

    auto pictureButtonsBeside = [] (const juce::Component& label)
    {
        std::vector<juce::Component*> buttons;
        const auto bounds = label.getBounds();
        for (auto* sibling : label.getParentComponent()->getChildren())
            if (dynamic_cast<juce::ImageButton*> (sibling) != nullptr && sibling->isVisible() &&
                sibling->getBounds().getCentreY() >= bounds.getY() &&
                sibling->getBounds().getCentreY() <= bounds.getBottom() &&
                sibling->getBounds().expanded (bounds.getHeight(), 0).intersects (bounds))
                buttons.push_back (sibling);
        return buttons;
    };
    // How large a caption reads: a text squeezed sideways reads smaller.
    auto drawnHeight = [] (const Painted& p)
    {
        float h = 0.0f;
        for (const auto& g : p.glyphs)
            h = juce::jmax (h, g.font.getHeight() * juce::jmin (1.0f, g.font.getHorizontalScale()));
        return h;
    };

    // A label that shows a bare number and takes no typing names the end of a knob's range, not a row.
    auto namesAnEnd = [] (const juce::Label& label)
    {
        const auto text = label.getText();
        return text.isNotEmpty() && text.containsOnly ("0123456789") && !label.isEditableOnSingleClick() &&
               !label.isEditableOnDoubleClick();
    };

    // The section a caption stands in: the largest picture under its parent that holds its centre (a
    // section's frame), or none. A caption that had to shrink in one section leaves another's row alone.
    auto sectionOf = [] (const juce::Component& label) -> const juce::Component*
    {
        const juce::Component* section = nullptr;
        for (auto* sibling : label.getParentComponent()->getChildren())
            if (dynamic_cast<juce::ImageComponent*> (sibling) != nullptr && sibling->isVisible() &&
                sibling->getBounds().contains (label.getBounds().getCentre()) &&
                (section == nullptr ||
                 sibling->getWidth() * sibling->getHeight() > section->getWidth() * section->getHeight()))
                section = sibling;
        return section;
    };

    // The captions: labels with a picture button beside them.
    std::vector<std::pair<const Painted*, std::vector<juce::Component*>>> captions;
    for (const auto& p : walker.painted)
        if (auto* label = dynamic_cast<juce::Label*> (p.component); label != nullptr && !namesAnEnd (*label))
            if (auto buttons = pictureButtonsBeside (*p.component); !buttons.empty())
                captions.push_back ({&p, std::move (buttons)});

    std::vector<TextFitProblem> problems;
    for (const auto& [p, buttons] : captions)
    {
        const auto bounds = p->component->getBounds();
        const Painted* largest = p;
        for (const auto& [q, unused] : captions)
            if (q->component->getParentComponent() == p->component->getParentComponent() &&
                sectionOf (*q->component) == sectionOf (*p->component) &&
                std::abs (q->component->getBounds().getCentreY() - bounds.getCentreY()) * 4 <= bounds.getHeight() &&
                drawnHeight (*q) > drawnHeight (*largest))
                largest = q;
        if (drawnHeight (*p) < smallestRatio * drawnHeight (*largest) && !fillsItsRoom (*p))
            problems.push_back ({p->path, p->text,
                                 "is drawn at " +
                                     juce::String (juce::roundToInt (100 * drawnHeight (*p) / drawnHeight (*largest))) +
                                     " % of the font of \"" + largest->text + "\" on its row"});

        for (auto* button : buttons)
        {
            const auto area = root.getLocalArea (button->getParentComponent(), button->getBounds().toFloat());
            if (std::any_of (p->glyphs.begin(), p->glyphs.end(),
                             [&] (const Glyph& g)
                             { return g.ink.expanded (0.1f * g.font.getHeight()).intersects (area); }))
            {
                problems.push_back ({p->path, p->text, "runs under the button " + pathOf (root, *button)});
                break;
            }
        }
    }
    return problems;
}

std::vector<TextFitProblem> findSmallTexts (juce::Component& root, float smallest)
{
    Walker walker (root);
    walker.walk (root, root.getLocalBounds().toFloat(), true);
    std::vector<TextFitProblem> problems;
    for (const auto& p : walker.painted)
    {
        if (dynamic_cast<juce::Label*> (p.component) == nullptr || p.glyphs.empty())
            continue;
        const auto& font = p.glyphs.front().font;
        const auto height = font.getHeight() * juce::jmin (1.0f, font.getHorizontalScale());
        if (height < smallest)
            problems.push_back ({p.path, p.text, "is drawn at " + juce::String (height, 1) + " pixels"});
    }
    return problems;
}
