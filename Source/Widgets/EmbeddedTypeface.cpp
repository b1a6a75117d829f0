#include "EmbeddedTypeface.h"

#include <KorvalisAssets.h>

#if JUCE_LINUX || JUCE_BSD
#include <ft2build.h>
#include FT_FREETYPE_H
#endif

namespace EmbeddedTypeface
{
namespace
{
#if JUCE_LINUX || JUCE_BSD
// The embedded font read in place. The framework's loader on this platform copies the whole font
// (several megabytes) to the heap first, touching every page of it; read in place, only the tables
// and glyphs the program uses are ever brought into memory. Glyphs, their scale and their kerning are
// made as the framework makes them, so texts measure the same either way.
class InPlaceTypeface final : public juce::CustomTypeface
{
public:
    InPlaceTypeface (const void* data, size_t size)
    {
        if (FT_Init_FreeType (&library) != 0)
        {
            library = nullptr;
            return;
        }
        if (FT_New_Memory_Face (library, static_cast<const FT_Byte*> (data), (FT_Long)size, 0, &face) != 0)
        {
            face = nullptr;
            return;
        }
        setCharacteristics (face->family_name, face->style_name,
                            (float)face->ascender / (float)(face->ascender - face->descender), L' ');
    }

    ~InPlaceTypeface() override
    {
        if (face != nullptr)
            FT_Done_Face (face);
        if (library != nullptr)
            FT_Done_FreeType (library);
    }

    bool isUsable() const noexcept { return face != nullptr; }

    // The framework keeps every drawn glyph's table in its cache, sized for 32 crossings a line; a
    // glyph has a handful, so each is cut down to what it holds (the same pixels, a fifth the memory).
    juce::EdgeTable* getEdgeTableForGlyph (int glyphNumber, const juce::AffineTransform& transform,
                                           float fontHeight) override
    {
        auto* table = juce::CustomTypeface::getEdgeTableForGlyph (glyphNumber, transform, fontHeight);
        if (table != nullptr)
            table->optimiseTable();
        return table;
    }

    bool loadGlyphIfPossible (juce::juce_wchar character) override
    {
        if (face == nullptr)
            return false;
        const auto glyphIndex = FT_Get_Char_Index (face, (FT_ULong)character);
        if (FT_Load_Glyph (face, glyphIndex,
                           FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP | FT_LOAD_IGNORE_TRANSFORM | FT_LOAD_NO_HINTING) != 0 ||
            face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
            return false;

        const auto scale = 1.0f / (float)(face->ascender - face->descender);
        juce::Path shape;
        if (!outlineToPath (face->glyph->outline, scale, shape))
            return false;
        addGlyph (character, shape, (float)face->glyph->metrics.horiAdvance * scale);
        if ((face->face_flags & FT_FACE_FLAG_KERNING) != 0)
            addKerning (character, glyphIndex, scale);
        return true;
    }

private:
    // Font units to the framework's glyph space: y grows downwards, the font's height is 1.
    static bool outlineToPath (const FT_Outline& outline, float scale, juce::Path& path)
    {
        auto point = [&] (int i)
        { return juce::Point<float> ((float)outline.points[i].x * scale, (float)outline.points[i].y * -scale); };
        auto tag = [&] (int i) { return FT_CURVE_TAG (outline.tags[i]); };

        for (int c = 0; c < outline.n_contours; ++c)
        {
            const int start = c == 0 ? 0 : outline.contours[c - 1] + 1;
            const int end = outline.contours[c];
            if (start > end || end >= outline.n_points)
                return false;

            for (int p = start; p <= end; ++p)
            {
                const auto here = point (p);
                if (p == start)
                {
                    if (tag (p) == FT_CURVE_TAG_CONIC)
                    {
                        // A contour that starts off the curve starts halfway to its last point, or on it.
                        auto last = point (end);
                        if (tag (end) != FT_CURVE_TAG_ON)
                            last = (here + last) * 0.5f;
                        path.startNewSubPath (last);
                    }
                    else
                    {
                        path.startNewSubPath (here);
                    }
                }

                if (tag (p) == FT_CURVE_TAG_ON)
                {
                    if (p != start)
                        path.lineTo (here);
                }
                else if (tag (p) == FT_CURVE_TAG_CONIC)
                {
                    const int next = p == end ? start : p + 1;
                    auto to = point (next);
                    if (tag (next) == FT_CURVE_TAG_CONIC)
                        to = (here + to) * 0.5f;
                    else
                        ++p;
                    path.quadraticTo (here, to);
                }
                else if (tag (p) == FT_CURVE_TAG_CUBIC)
                {
                    const int next1 = p + 1;
                    const int next2 = p == end - 1 ? start : p + 2;
                    if (p >= end || tag (next1) != FT_CURVE_TAG_CUBIC || tag (next2) != FT_CURVE_TAG_ON)
                        return false;
                    path.cubicTo (here, point (next1), point (next2));
                    p += 2;
                }
            }
            path.closeSubPath();
        }
        return true;
    }

    void addKerning (juce::juce_wchar character, FT_UInt glyphIndex, float scale)
    {
        FT_UInt rightGlyph = 0;
        for (auto rightChar = FT_Get_First_Char (face, &rightGlyph); rightGlyph != 0;
             rightChar = FT_Get_Next_Char (face, rightChar, &rightGlyph))
        {
            FT_Vector kerning;
            if (FT_Get_Kerning (face, glyphIndex, rightGlyph, FT_KERNING_UNSCALED, &kerning) == 0 && kerning.x != 0)
                addKerningPair (character, (juce::juce_wchar)rightChar, (float)kerning.x * scale);
        }
    }

    FT_Library library = nullptr;
    FT_Face face = nullptr;

    JUCE_DECLARE_NON_COPYABLE (InPlaceTypeface)
};
#endif

juce::Typeface::Ptr makeTypeface()
{
    const void* data = KorvalisAssets::EmbeddedTypeface_ttc;
    const auto size = (size_t)KorvalisAssets::EmbeddedTypeface_ttcSize;
#if JUCE_LINUX || JUCE_BSD
    auto inPlace = std::make_unique<InPlaceTypeface> (data, size);
    if (inPlace->isUsable())
        return inPlace.release();
#endif
    return juce::Typeface::createSystemTypefaceFor (data, size);
}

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
        holder->typeface = makeTypeface();
    return holder->typeface;
}

void release()
{
    const juce::ScopedLock sl (lock);
    if (auto* holder = Holder::getInstanceWithoutCreating())
        holder->typeface = nullptr;
}
} // namespace EmbeddedTypeface
