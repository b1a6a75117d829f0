#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "Pages/Common/EditorPage.h"
#include "Pages/Common/SectionPicker.h"
#include "Pages/Common/ValueRows.h"
#include "Pictures/OutlineNames.h"
#include "Pictures/PictureLibrary.h"
#include "Widgets/PageFontLookAndFeel.h"

#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <vector>

// A page cut into sections, each shown by a framed picture that has a lit copy for the selected
// section. Pressing a widget selects its section; choosing an outline on the frame's device picture
// does too, and lights the frame's glows that go with it. Dragging and the wheel go to the page's
// value rows by its PointerRule. A page whose selection lights more than its section's glows gets
// the region of the press too and lights by its own rule (lightSelection).
class SectionPage : public EditorPage
{
public:
    // An outline on the frame's device picture, the glow it lights and the section it selects.
    struct Outline
    {
        const char* line;
        const char* glow; // nullptr: the glow carries the outline's own name
        int section;
        int region = 0; // the region the outline selects, for a page that lights by region
    };
    struct Sections
    {
        int count = 0;
        std::vector<Outline> outlines;
        // Every glow hidden before a section lights its own; empty: the outlines' glows.
        std::vector<const char*> frameGlows;
        // Selecting a section that lights no glow leaves the lit one.
        bool glowStaysWithoutOwn = false;
        // Choosing an outline lights its own glows only, whatever the selection lit.
        bool outlineLightsItself = false;
        // The selected section's outline keeps its hover glow when the pointer leaves it.
        bool selectionKeepsHover = false;
        // Choosing an outline selects its section and leaves every glow to the pointer's hover.
        bool outlineLeavesGlows = false;
        // The region a press on a section's picture selects; nullptr: region 0.
        int (*pictureRegion) (int section) = nullptr;

        // `count` sections, each named outline selecting its section and lighting the outline's glow.
        template <typename Section>
        static Sections outlined (int count, std::initializer_list<std::pair<OutlineNames::Outline, Section>> lit)
        {
            Sections s;
            s.count = count;
            for (const auto& [names, section] : lit)
                s.outlines.push_back ({names.line, names.glow, (int)section});
            return s;
        }
        // Both glows of each outline, hover and selection, go dark before a section lights its own.
        void hideBeforeLighting (std::initializer_list<OutlineNames::Outline> all)
        {
            for (const auto& o : all)
                frameGlows.insert (frameGlows.end(), {o.hover, o.glow});
        }
    };

    SectionPage (PageContext&, Sections);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;

    void connectFrameGlows (const FrameGlowFinder&) override;
    bool selectSectionByOutline (const juce::String& outline) override;
    bool isSectionSelected (const juce::String& outline) const override;
    bool keepsHoverGlow (const juce::String& outline) const override;

    // Tab passes over the widgets the page's covers lie on.
    std::unique_ptr<juce::ComponentTraverser> createKeyboardFocusTraverser() override;

protected:
    struct SectionPictures
    {
        Pictures::PictureComponent highlighted, normal;
    };
    // A section's pictures, lit and not, wherever the page keeps them.
    struct PicturePair
    {
        Pictures::PictureComponent *highlighted, *normal;
    };

    // Lights the section's picture and what the section and region light.
    void selectSection (int section, int region = 0);
    // Lights the section's picture alone, every other section's going dark.
    void showSectionPicture (int section);
    bool isLit (int section) const;
    // What a selection lights besides its picture: by default the section's outlines' glows.
    virtual void lightSelection (int section, int region);
    void hideGlows();
    void showOutlineGlows (int outline);

    // While the constructor runs the frame may not be able to answer yet: the region decides.
    bool isChinese() const { return chineseWhileBuilding.has_value() ? *chineseWhileBuilding : context.isChinese(); }
    // A page that keeps section pictures of its own (Sections::count 0) hands them over before building.
    void usePictures (std::vector<PicturePair>);
    // Called first while the page is built: the region's translation and, unless the page adds them
    // among its own widgets later (addSectionPictures), the section pictures.
    void startBuilding (bool withPictures = true);
    void addSectionPictures();
    // Called last: every child but the 'unheard' reports its presses, drags and wheel turns to the page.
    void finishBuilding (const std::vector<const juce::Component*>& unheard = {});
    // Shows the first 'count' sections' pictures, lit and not, by name; 'nameOfPictures', when
    // given, names both pictures of a section too.
    void showSectionPictures (int count, const std::function<juce::String (int section, bool lit)>& pictureName,
                              const std::function<juce::String (int section)>& nameOfPictures = {});

    // While `cover` shows (one of several a page may have), the widgets under it take no key, as they take no click:
    // the keyboard focus passes over them, and the one holding it as the cover appears gives it up.
    void widgetsUnderTakeNoKeys (juce::Component& cover);

    // Places each section's pictures, lit and not, where its entry of `places` says on the design grid.
    template <typename Place, size_t count>
    void placeSectionPictures (const DesignGrid& grid, const Place (&places)[count])
    {
        for (size_t s = 0; s < juce::jmin (count, sectionPictures.size()); ++s)
            for (auto* c : {&sectionPictures[s].highlighted, &sectionPictures[s].normal})
                grid.place (*c, places[s].x, places[s].y, places[s].w, places[s].h);
    }

    std::deque<SectionPictures> sectionPictures;
    SectionPicker picker;
    ValuePointer* pointer = nullptr; // the page's, set by its constructor

private:
    using Glows = std::vector<juce::Component::SafePointer<juce::Component>>;
    const Outline* findOutline (const juce::String& line) const;
    // A click at the widget's middle would land on the cover.
    bool isUnderCover (const juce::Component&);

    struct CoverWatch final : juce::ComponentListener
    {
        explicit CoverWatch (SectionPage& p) : page (p) {}
        ~CoverWatch() override;
        void componentVisibilityChanged (juce::Component&) override;
        SectionPage& page;
    };

    Sections sectionLayout;
    std::vector<PicturePair> picturePairs;
    std::optional<bool> chineseWhileBuilding;
    std::vector<Glows> outlineGlows; // one group for each outline, in the outlines' order
    Glows frameGlows;
    std::vector<juce::Component::SafePointer<juce::Component>> keyCovers;
    CoverWatch coverWatch{*this};
};

// The same with the page's own section type.
template <typename Section> class SectionPageOf : public SectionPage
{
public:
    using SectionPage::SectionPage;

    void showSection (Section s) { selectSection ((int)s); }
    bool isHighlighted (Section s) const { return isLit ((int)s); }
    // The section's picture as it shows now, lit or not.
    juce::Component& sectionPicture (Section s)
    {
        auto& pair = sectionPictures[(size_t)s];
        return pair.highlighted.isVisible() ? pair.highlighted : pair.normal;
    }
};

// A section page whose value rows are built from its family's row table, over the settings of its
// family's store; its panels, sections and switches are the family's. The rows' looks are declared
// before the rows, so they outlive the rows' widgets.
template <typename PanelType, typename SectionType, typename SwitchType, typename Block, typename KnobLook,
          typename ValueLook>
class RowSectionPage : public SectionPageOf<PanelType>
{
public:
    using Panel = PanelType;
    using Section = SectionType;
    using Switch = SwitchType;
    using CustomFontLookAndFeel = PageFontLookAndFeel;

    ValueRows& rows (Section s) { return rowSet.section ((int)s); }

    // The controller's settings as this page edits them: its model's store, which the link keeps.
    Block& block = this->context.settingsStores().template get<Block> (this->context.shownModel());

protected:
    // The rows' widgets are named by 'naming', or where it names none by 'baseName', their knobs tinted
    // by 'accent', their step buttons show the pictures named 'add' and 'del'. The page's building
    // starts here.
    RowSectionPage (PageContext& contextToUse, SectionPage::Sections sections, const PageKit::SectionTable& table,
                    const char* (*baseName) (Section), juce::Colour accent, const juce::String& add,
                    const juce::String& del, PageKit::RowNaming naming = nullptr)
        : SectionPageOf<PanelType> (contextToUse, std::move (sections)),
          rowSet (
              *this, table, sectionBases<Section> (table.sections(), baseName),
              RowLook::standard (knobLookAndFeel, valueLookAndFeel, accent, Pictures::get (add), Pictures::get (del)),
              naming)
    {
        this->pointer = &drag;
        this->startBuilding();
    }

    // Shows the first 'count' panels' pictures, lit and not, by the family's names in the page's language.
    void showPanelPictures (int count, juce::String (*panelName) (Panel, bool lit, bool chinese))
    {
        const bool chinese = this->isChinese();
        this->showSectionPictures (count, [chinese, panelName] (int p, bool lit)
                                   { return panelName ((Panel)p, lit, chinese); });
    }

    // Calls 'f' with every row of every section, in section order.
    template <typename F> void forEachRow (F&& f)
    {
        for (int s = 0; s < rowSet.sectionCount(); ++s)
            for (int r = 0; r < rowSet.section (s).size(); ++r)
                f ((Section)s, r);
    }
    // Every row shows its value in 'view' and words it.
    template <typename View> void showRowValues (const View& view)
    {
        forEachRow (
            [this, &view] (Section s, int r)
            {
                rowSet.show ({(int)s, r}, view.value (s, r));
                showRowText (s, r);
            });
    }
    void showRowTexts()
    {
        forEachRow ([this] (Section s, int r) { showRowText (s, r); });
    }
    // The knobs of the rows captioned `caption` draw through `look`; a page that gives looks declared
    // after the rows calls rowSet.releaseLooks() first when it goes.
    void knobsCaptioned (const char* caption, juce::LookAndFeel& look)
    {
        forEachRow (
            [this, caption, &look] (Section s, int r)
            {
                if (juce::String (rowSet.spec ((int)s, r).caption) == caption)
                    rows (s).sliders[r]->setLookAndFeel (&look);
            });
    }
    // Every row's caption and value text.
    void showRowCaptions (Section keyboard, int channelRow, const std::function<bool (int mode)>& isModeOn = {})
    {
        const bool chinese = this->isChinese();
        rowSet.showCaptions (chinese, isModeOn);
        showRowTexts();
        showChannelCaption (keyboard, channelRow, chinese);
    }
    // The keyboard channel's caption is a translation only on a Chinese page.
    void showChannelCaption (Section keyboard, int row, bool chinese)
    {
        rows (keyboard).captions[row]->setText (chinese ? TRANS ("Channe1") : juce::String ("Channel"),
                                                juce::dontSendNotification);
    }

    // After a row's edit: the knob shows what the block kept, and the row words it.
    void showEdited (RowSet::Ref ref, int value, int kept)
    {
        if (kept != value)
            rowSet.show (ref, kept);
        showRowText ((Section)ref.section, ref.row);
    }

    // Words the row's value; a page with its own wording of some rows does that here too.
    virtual void showRowText (Section s, int row) { rowSet.showValueText ({(int)s, row}, this->isChinese()); }

    KnobLook knobLookAndFeel;
    ValueLook valueLookAndFeel;
    RowSet rowSet;
    ValuePointer drag{*this, rowSet};
};
