/*
 * Draws one ranking entry into a row that can later be reused for another entry. ReadProperties
 * has to run before Awake, because it stores the sprite paths that Awake turns into sprites. After
 * that, the list's assignment and a direct call both end in SetData, which picks backgrounds,
 * medal and texts anew from the entry it is given.
 */
#include "screens/leaderboard/LeaderBoardItem.h"

#include <charconv>

#include "core/archive/PlayerData.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCache.h"
#include "engine/ui/Text.h"
#include "screens/common/ViewWidgets.h"

namespace {

// An empty path gives a null sprite without asking the cache, so a template may leave a sprite
// out.
engine::SpritePtr LoadSprite(const std::string& path) { return path.empty() ? nullptr : engine::SpriteCache::GetSprite(path); }

}  // namespace

void LeaderBoardItem::ReadProperties(engine::PropertyReader& reader) {
    reader.Read("bgSprite1", _paths.bg1);
    reader.Read("bgSprite2", _paths.bg2);
    reader.Read("bgSpriteSelf", _paths.bgSelf);
    reader.Read("numberBgSprite", _paths.numberBg);
    reader.Read("numberBgSpriteSelf", _paths.numberBgSelf);
    reader.Read("rankBgSprite", _paths.rankBg);
    reader.Read("rankBgSpriteSelf", _paths.rankBgSelf);
    // Medal paths are numbered from 1 and the first failed read ends the loop: with numbers 1, 2
    // and 4 present, two paths are kept and 4 is not reached. This keeps the path for place n at
    // index n − 1.
    for (int i = 1;; ++i) {
        std::string path;
        if (!reader.Read("specialRankFlagSprite" + std::to_string(i), path)) break;
        _paths.flags.push_back(std::move(path));
    }
}

void LeaderBoardItem::Awake() {
    engine::Node& root = GetNode();
    bgImage = root.GetComponent<engine::Image>();
    if (!bgImage) Logger::Error("界面节点缺少Image组件: " + root.Path());
    rankBgImage = ViewWidgets::FindComponent<engine::Image>(root, "RankBg");
    rankNumberText = ViewWidgets::FindText(root, "RankBg/RankNumber");
    specialRankFlagImage = ViewWidgets::FindComponent<engine::Image>(root, "RankFlag");
    nameText = ViewWidgets::FindText(root, "Name");
    numberBgImage = ViewWidgets::FindComponent<engine::Image>(root, "NumberBg");
    numberText = ViewWidgets::FindText(root, "NumberBg/Number");

    bgSprite1 = LoadSprite(_paths.bg1);
    bgSprite2 = LoadSprite(_paths.bg2);
    bgSpriteSelf = LoadSprite(_paths.bgSelf);
    numberBgSprite = LoadSprite(_paths.numberBg);
    numberBgSpriteSelf = LoadSprite(_paths.numberBgSelf);
    rankBgSprite = LoadSprite(_paths.rankBg);
    rankBgSpriteSelf = LoadSprite(_paths.rankBgSelf);
    // Cleared first so that filling it again cannot append a second set. A path without a sprite
    // still takes its slot as null, which keeps the later medals on their own places.
    specialRankFlagSpriteArray.clear();
    for (const std::string& path : _paths.flags) specialRankFlagSpriteArray.push_back(LoadSprite(path));
}

void LeaderBoardItem::NotifyCurrentAssignment(RecyclingListView<RankData>* v, int row, const RankData& data) {
    // The base class records the assignment first; SetData needs neither list nor row number,
    // which is why it also works for an item outside a list.
    RecyclingListViewItem<RankData>::NotifyCurrentAssignment(v, row, data);
    SetData(data);
}

void LeaderBoardItem::SetData(const RankData& data) {
    // Both branches set the same three images, because a reused row still carries the sprites of
    // the entry it showed before.
    const bool self = data.userId == PlayerData::Ins().UserId();
    if (self) {
        ShowSprite(bgImage.Get(), bgSpriteSelf);
        ShowSprite(numberBgImage.Get(), numberBgSpriteSelf);
        ShowSprite(rankBgImage.Get(), rankBgSpriteSelf);
    } else {
        // Odd places (1, 3, …) take the first background; C++'s % keeps the sign like C#'s.
        ShowSprite(bgImage.Get(), data.rankId % 2 != 0 ? bgSprite1 : bgSprite2);
        ShowSprite(numberBgImage.Get(), numberBgSprite);
        ShowSprite(rankBgImage.Get(), rankBgSprite);
    }
    if (engine::Image* flag = specialRankFlagImage.Get()) {
        // The bounds check protects the index below. With three medals, place 3 uses index 2,
        // while places 4, 0 and −1 hide the flag.
        const bool medal = data.rankId >= 1 && data.rankId <= static_cast<int>(specialRankFlagSpriteArray.size());
        if (medal) flag->SetSprite(specialRankFlagSpriteArray[data.rankId - 1]);
        flag->GetNode().SetActive(medal);
    }
    if (engine::Text* text = rankNumberText.Get()) {
        if (data.rankId <= 0) text->SetText("-");
        else ShowNumber(text, data.rankId);
    }
    if (engine::Text* text = nameText.Get()) text->SetText(data.name);
    ShowNumber(numberText.Get(), data.bgNum);
}

void LeaderBoardItem::ShowSprite(engine::Image* image, const engine::SpritePtr& sprite) {
    // An unchanged sprite is not set again, which spares the image needless updates when rows are
    // reused.
    if (image && image->GetSprite() != sprite) image->SetSprite(sprite);
}

void LeaderBoardItem::ShowNumber(engine::Text* text, int number) {
    if (!text) return;
    char buffer[16];
    // A 32-bit int needs at most 11 characters (−2147483648), so 16 always suffice and the error
    // value needs no check. to_chars writes no terminating zero, so the text's length comes from
    // the end pointer.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), number);
    text->SetText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
}
