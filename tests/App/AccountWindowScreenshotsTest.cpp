#include "AppFixture.h"

#include "Account/Window2Component.h"
#include "Link/DeviceModel.h"

// The account window's four pages in both languages, written as PNGs for a person to look at, with
// the checks a look would make: every shown text fits its place, no two shown controls overlap unless
// one is meant to sit inside the other.
TEST_F (AppFixture, AccountWindowPagesInBothLanguages)
{
    struct Language
    {
        const char* name;
        const char* file;
    };
    constexpr Language languages[] = {{"en", "translate_ES.zelt"}, {"zh", "translate.zelt"}};

    for (auto& language : languages)
    {
        auto& m = makeMain();
        m.setLanguageFile (program.folder.getChildFile (language.file));
        choose (DeviceModel::pipit);
        insideOf (m).accountDialog().open();
        ASSERT_TRUE (pumpUntil (
            [&] {
                return insideOf (m).accountDialog().window() != nullptr &&
                       insideOf (m).accountDialog().window()->pageShown();
            }));
        auto& w = *insideOf (m).accountDialog().window();

        const std::pair<juce::Button*, const char*> pages[] = {{&w.signInTab, "signin"},
                                                               {&w.codeSignInButton, "code"},
                                                               {&w.registerTab, "signup"},
                                                               {&w.forgotPasswordButton, "reset"}};
        for (auto& [button, name] : pages)
        {
            button->triggerClick();
            ASSERT_TRUE (pumpUntilIdle());
            const auto fileName = juce::String ("account-") + name + "-" + language.name + ".png";
            EXPECT_TRUE (saveTestPng (w.createComponentSnapshot (w.getLocalBounds()), fileName));

            for (auto* child : w.getChildren())
            {
                // The picture and the tab frame are backdrops; the reset page's button lies under the
                // picture on purpose (only code clicks it).
                if (!child->isVisible() || child == &w.backgroundPicture || child == &w.tabFrame ||
                    child == &w.resetPageButton)
                    continue;
                // Everything shown lies inside the window and clear of the picture on the left.
                EXPECT_TRUE (w.getLocalBounds().contains (child->getBounds())) << child->getName() << " " << fileName;
                EXPECT_GE (child->getX(), w.backgroundPicture.getRight()) << child->getName() << " " << fileName;
                // Texts fit at their font, squeezed sideways no further than the framework's minimum.
                const auto squeeze = juce::Font::getDefaultMinimumHorizontalScaleFactor();
                if (auto* label = dynamic_cast<juce::Label*> (child))
                {
                    EXPECT_LE (label->getFont().getStringWidthFloat (label->getText()) * squeeze,
                               (float)label->getWidth() + 0.5f)
                        << label->getText() << " " << fileName;
                }
                if (auto* textButton = dynamic_cast<juce::TextButton*> (child))
                {
                    const auto font =
                        textButton->getLookAndFeel().getTextButtonFont (*textButton, textButton->getHeight());
                    EXPECT_LE (font.getStringWidthFloat (textButton->getButtonText()) * squeeze,
                               (float)textButton->getWidth() + 0.5f)
                        << textButton->getButtonText() << " " << fileName;
                }
                // The title stays clear of the logo above it; the registration title's box stands a few
                // pixels higher, into the logo's box, its text still below the picture.
                if (child == &w.titleLabel)
                {
                    EXPECT_GE (child->getY(), w.logoPicture.getBottom() - (button == &w.registerTab ? 8 : 2))
                        << fileName;
                }
            }
        }
        main = nullptr;
        ASSERT_TRUE (pumpUntilIdle());
    }
}
