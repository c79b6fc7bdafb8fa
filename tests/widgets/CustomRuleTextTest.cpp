/*
 * Sets texts with #...# tokens and checks what becomes of them: the replaced text, the links with
 * their glyph positions and hit buttons, and the inline icons. The fixture puts the text and its
 * two handlers on one node and records what the link handler reports. Setting a text on an active
 * node replaces the tokens and reports the links at once, while buttons and icons are laid out in
 * later frames, which is why most tests go through Show. Two plain tests cover the token search
 * and the splitting of a link into rectangles without a screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/LanguageMagr.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "screens/ScreenTestKit.h"
#include "widgets/ClickableText.h"
#include "widgets/CustomRuleText.h"
#include "widgets/ImageMixedText.h"
#include "widgets/LongClickButton.h"

namespace {

// A rule text with both handlers, as the dialogs' descriptions have it, over the shipped tables
// (rune 1101 is "石头", 1402 "宝剑") and the generated atlases.
class CustomRuleTextTest : public gametest::ScreenTest {
protected:
    void SetUp() override {
        // The base set-up comes first, before the node is created.
        ScreenTest::SetUp();
        node = &engine::Node::Create("Description");
        node->Rect().SetSizeDelta({600, 300});
        text = &node->AddComponent<CustomRuleText>();
        text->SetFontSize(40);
        links = &node->AddComponent<ClickableText>();
        icons = &node->AddComponent<ImageMixedText>();
        // Connected before a text is set, so that the first report is not lost.
        links->OnAnalysisInfo = [this](const std::vector<std::string>& parameters) { reports.push_back(parameters); };
    }
    // Sets the text and lets the mesh be built and the buttons and icons be laid.
    void Show(const std::string& value) {
        text->SetText(value);
        Frames(2);
    }
    engine::Node* Child(const std::string& path) const { return node->Find(path); }
    // Counts active children only, because buttons and icons that are no longer needed are hidden
    // and kept. A container that doesn't exist counts as 0.
    int ActiveChildren(const std::string& container) const {
        engine::Node* root = Child(container);
        int active = 0;
        for (int i = 0; root != nullptr && i < root->ChildCount(); ++i) active += root->Child(i).ActiveSelf() ? 1 : 0;
        return active;
    }

    engine::Node* node = nullptr;
    CustomRuleText* text = nullptr;
    ClickableText* links = nullptr;
    ImageMixedText* icons = nullptr;
    // The parameter lists as reported, oldest first.
    std::vector<std::vector<std::string>> reports;
};

TEST(CustomRuleTextPattern, FindsTheLeftmostTokenOfWordCharactersAndSlashes) {
    struct Case {
        std::string text;
        std::string token;  // "" = none
        std::size_t index;
    };
    // Index and length count bytes, not characters: "前" takes three in UTF-8, so the token after
    // it starts at 3. In "# #b#" the space rules out the first "#" as an opening, and the search
    // goes on from the second. An empty pair and a full-width comma don't make a token either.
    const std::vector<Case> cases{
        {"ab#Rune_1101#cd", "#Rune_1101#", 2},
        {"#a#b#", "#a#", 0},
        {"# #b#", "#b#", 2},
        {"##", "", 0},
        {"#IM_PropsIconAltas/item_gem#", "#IM_PropsIconAltas/item_gem#", 0},
        {"前#符文_石头#后", "#符文_石头#", 3},
        {"#石头，#", "", 0},
        {"no tokens", "", 0},
        {"#open", "", 0},
    };
    for (const Case& c : cases) {
        const std::optional<RuleMatch> match = CustomRuleText::FindToken(c.text);
        if (c.token.empty()) {
            EXPECT_FALSE(match.has_value()) << c.text;
            continue;
        }
        ASSERT_TRUE(match.has_value()) << c.text;
        EXPECT_EQ(match->value, c.token) << c.text;
        EXPECT_EQ(match->index, c.index) << c.text;
        EXPECT_EQ(match->length, c.token.size()) << c.text;
    }
}

TEST_F(CustomRuleTextTest, ARuneTokenShowsTheNameInBoldRedAndIsOneLinkAtItsGlyphIndex) {
    Show("ab#Rune_1101#cd");
    EXPECT_EQ(text->GetText(), "ab<b><color=#FF3333>石头</color></b>cd");
    EXPECT_EQ(links->LinkParameters(), std::vector<std::string>{"1101"});
    // Glyphs are counted without the markup: "a" and "b" are 0 and 1, so the two-character name
    // starts at 2.
    EXPECT_EQ(links->GlyphIndexes("1101"), std::vector<int>{2});
    EXPECT_EQ(links->GlyphLengths("1101"), std::vector<int>{2});
    EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"1101"}}));

    // By text id: the dagger's skill text of the shipped table links the stone.
    text->SetText(3201105);
    EXPECT_EQ(text->GetText(), "本次转动中有<b><color=#FF3333>石头</color></b>时，额外造成6点伤害。");
    // No frame has run since SetText, so the report must come from the call itself.
    EXPECT_EQ(reports.back(), std::vector<std::string>{"1101"});
}

TEST_F(CustomRuleTextTest, TwoOccurrencesOfOneRuneAreOneParameterReportedOnce) {
    Show("#Rune_1101#和#Rune_1402#，再来#Rune_1101#");
    EXPECT_EQ(links->LinkParameters(), (std::vector<std::string>{"1101", "1402"}));
    // 石头 takes glyphs 0 and 1, 和 is 2, 宝剑 takes 3 and 4, and three more characters put the second
    // 石头 at 8.
    EXPECT_EQ(links->GlyphIndexes("1101"), (std::vector<int>{0, 8}));
    EXPECT_EQ(links->GlyphIndexes("1402"), std::vector<int>{3});
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], (std::vector<std::string>{"1101", "1402"}));
    // Buttons go by occurrence, not by parameter: three links, two distinct runes.
    EXPECT_EQ(ActiveChildren("ClickableItem"), 3);
}

TEST_F(CustomRuleTextTest, LineFeedsAndTabsBeforeATokenAreNotGlyphsButSpacesAre) {
    Show("a\nb\tc #Rune_1101#");
    // "a", "b", "c" and the space are glyphs 0 to 3.
    EXPECT_EQ(links->GlyphIndexes("1101"), std::vector<int>{4});
    // The hit button stands over the name's glyphs of the second line.
    Frames();
    const std::vector<std::pair<engine::Rect, std::string>>& rects = links->HitRects();
    ASSERT_EQ(rects.size(), 1u);
    const engine::Mesh& mesh = text->GetMesh();
    // The mesh has four vertices to a glyph, so glyph 4 starts at vertex 16. The name ends with
    // glyph 5, whose third vertex, 22, lies on its right edge.
    const engine::Vector2 nameFirst = mesh.Vertex(4 * 4).position;
    const engine::Vector2 nameLast = mesh.Vertex(4 * 5 + 2).position;
    EXPECT_LE(rects[0].first.x, nameFirst.x);
    EXPECT_GE(rects[0].first.xMax(), nameLast.x);
}

TEST_F(CustomRuleTextTest, DeclinedTokensShowAsTheHandlerError) {
    // These match the token pattern but can't be resolved: a part too many, no id, an id that
    // isn't a number, an unknown rune, an unknown kind, and an icon path without a slash. The
    // angle brackets around them must survive.
    for (const char* token : {"#Rune_1101_x#", "#Rune#", "#Rune_abc#", "#Rune_9999#", "#Other_1101#", "#IM_nothing#"}) {
        Show(std::string("<") + token + ">");
        EXPECT_EQ(text->GetText(), "<[HANDLER_ERROR]>") << token;
        EXPECT_TRUE(links->LinkParameters().empty()) << token;
    }
    EXPECT_EQ(ActiveChildren("ClickableItem"), 0);
}

TEST_F(CustomRuleTextTest, ALinkWrappedOntoTheNextLineGetsOneButtonPerLineBothReportingIt) {
    // Eight characters fill the first line; the merged sword's name starts at its end and wraps.
    node->Rect().SetSizeDelta({8 * 40 + 10, 300});
    // At 40 a character, a width of 330 holds eight (320) but not nine (360). The seven numerals
    // leave room for the first character of the name, and the second wraps.
    Show("一二三四五六七#Rune_1402#和#Rune_1402#");
    ASSERT_EQ(links->GlyphLengths("1402").front(), 2);
    const auto& rects = links->HitRects();
    // Two pieces for the wrapped link and one for the second link, which fits on its line.
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(rects[0].second, "1402");
    EXPECT_EQ(rects[1].second, "1402");
    EXPECT_GT(rects[0].first.y, rects[1].first.y);  // the second piece is a line lower
    EXPECT_LT(rects[1].first.x, rects[0].first.x);  // and starts at the line's start

    std::vector<std::string> clicked;
    links->onClick.AddListener([&clicked](const std::string& par) { clicked.push_back(par); });
    // Buttons are named by index in the order of the rectangles, so the three children cover both
    // pieces and the second link.
    for (int i = 0; i < 3; ++i) Child("ClickableItem/" + std::to_string(i))->GetComponent<LongClickButton>()->onClick.Invoke();
    EXPECT_EQ(clicked, (std::vector<std::string>{"1402", "1402", "1402"}));
}

TEST(ClickableTextRects, ASpanYieldsOneRectanglePerLineAndStopsAtTheLastGlyph) {
    // Glyph quads 40 wide: three on a line at y 100…140, then two on the next line at y 50…90.
    std::vector<engine::Vector2> positions;
    // Corners go from the upper left clockwise, the order the rectangle code is given. Y points
    // up, so the bottom is the smaller value.
    auto glyph = [&positions](float x, float bottom) {
        positions.insert(positions.end(), {{x, bottom + 40}, {x + 40, bottom + 40}, {x + 40, bottom}, {x, bottom}});
    };
    glyph(0, 100), glyph(40, 100), glyph(80, 100), glyph(0, 50), glyph(40, 50);
    struct Case {
        int start, length;
        std::vector<engine::Rect> rects;
    };
    // Rectangles are x, bottom, width, height. A span of three from glyph 1 takes glyphs 1 and 2
    // on the first line, 40 to 120 and so 80 wide, then glyph 3 alone on the next.
    const std::vector<Case> cases{
        {0, 2, {{0, 100, 80, 40}}},
        {1, 3, {{40, 100, 80, 40}, {0, 50, 40, 40}}},
        {3, 5, {{0, 50, 80, 40}}},  // runs past the last glyph: closed there
        {5, 1, {}},                 // starts past the end
    };
    for (const Case& c : cases) EXPECT_EQ(ClickableText::GetRectList(positions, c.start, c.length), c.rects) << c.start;
}

TEST_F(CustomRuleTextTest, LongPressingALinkReportsItAndItsRelease) {
    // The flag is false for the long press and true for its release.
    std::vector<std::pair<std::string, bool>> presses;
    links->onLongClick.AddListener([&presses](const std::string& par, bool up) { presses.emplace_back(par, up); });
    Show("#Rune_1101#");
    auto* button = Child("ClickableItem/0")->GetComponent<LongClickButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_FLOAT_EQ(button->LongClickTime(), links->LongClickTime());
    // The events are raised directly, so the test doesn't wait out the long-click time.
    button->onLongClick.Invoke();
    button->onLongClickUp.Invoke();
    EXPECT_EQ(presses, (std::vector<std::pair<std::string, bool>>{{"1101", false}, {"1101", true}}));
}

TEST_F(CustomRuleTextTest, WithoutButtonsTheLinksAreStillReported) {
    links->EnableButton = false;
    Show("#Rune_1101#与#Rune_1402#");
    // Finding the links doesn't depend on the buttons: the report comes while no button is made.
    EXPECT_EQ(reports.back(), (std::vector<std::string>{"1101", "1402"}));
    EXPECT_EQ(ActiveChildren("ClickableItem"), 0);
}

TEST_F(CustomRuleTextTest, AnInlineIconStandsOnTheBaselineOverItsIdeographicSpace) {
    Show("宝石#IM_PropsIconAltas/item_gem#在此");
    // The three bytes are U+3000, a space as wide as an ideograph, which keeps room for the icon
    // in the line. It is a single glyph, number 2 after 宝 and 石.
    EXPECT_EQ(text->GetText(), "宝石\xE3\x80\x80在此");
    ASSERT_EQ(icons->SpritePaths(), std::vector<std::string>{"PropsIconAltas/item_gem"});
    EXPECT_EQ(icons->GlyphIndexes("PropsIconAltas/item_gem"), std::vector<int>{2});

    engine::Node* icon = Child("ImageMixedItem/0");
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->ActiveSelf());
    const engine::TextLayout& layout = text->Layout();
    const engine::TextGlyphQuad& space = layout.quads[2];
    const float baseline = layout.lines[static_cast<std::size_t>(space.line)].baseline;
    const engine::Rect rect = icon->Rect().Rect();
    // The rectangle is relative to the node's own position, so the two are added before comparing
    // with the text's coordinates.
    const engine::Vector2 lowerLeft = icon->Rect().LocalPosition() + engine::Vector2{rect.x, rect.y};
    EXPECT_NEAR(lowerLeft.x, space.box.x, 0.01f);
    EXPECT_NEAR(lowerLeft.y, baseline, 0.01f);
    // The icon is a square with the side of the font size set in SetUp.
    EXPECT_NEAR(rect.width, 40, 0.01f);
    EXPECT_NEAR(rect.height, 40, 0.01f);
    auto* image = icon->GetComponent<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->GetSprite(), nullptr);

    // A shorter text hides the icon it no longer needs.
    Show("宝石");
    // The node is hidden but not destroyed, so the pointer taken earlier still works.
    EXPECT_FALSE(icon->ActiveSelf());
}

TEST_F(CustomRuleTextTest, AnUnknownAtlasLeavesTheIconEmptyWithAnError) {
    Show("#IM_NoSuchAltas/x#");
    engine::Node* icon = Child("ImageMixedItem/0");
    ASSERT_NE(icon, nullptr);
    // The icon node is made even though its atlas is missing; it just has no sprite, and the
    // failure shows in the log.
    EXPECT_EQ(icon->GetComponent<engine::Image>()->GetSprite(), nullptr);
    EXPECT_TRUE(HasError("找不到图集"));
}

TEST_F(CustomRuleTextTest, TextSetWhileInactiveIsProcessedWhenShownOnlyTheLastOne) {
    node->SetActive(false);
    text->SetText("#Rune_1402#");
    text->SetText("#Rune_1101#");
    // An inactive text does no work yet, so the first of the two is never reported.
    EXPECT_TRUE(reports.empty());
    node->SetActive(true);
    // Checked without running a frame: activating the node processes the waiting text.
    EXPECT_EQ(text->GetText(), "<b><color=#FF3333>石头</color></b>");
    EXPECT_EQ(reports, (std::vector<std::vector<std::string>>{{"1101"}}));
}

TEST_F(CustomRuleTextTest, EnglishNamesComeFromTheEnglishColumn) {
    LanguageMagr::SetLanguage(TextLanguage::English);
    Show("a #Rune_1101#");
    // The language is global, so it is put back before the checks, and later tests see Chinese
    // again. The text already built stays English.
    LanguageMagr::SetLanguage(TextLanguage::Chinese);
    EXPECT_EQ(text->GetText(), "a <b><color=#FF3333>Stone</color></b>");
    // The length follows the name shown: "Stone" has five glyphs where 石头 has two.
    EXPECT_EQ(links->GlyphLengths("1101"), std::vector<int>{5});
}

}  // namespace
