#pragma once
// LeaderBoardItem: one leaderboard row — place, name and best pass count over three backgrounds,
// with a medal for the first places. Used as the rows of the leaderboard's list (the list binds
// it through NotifyCurrentAssignment) and as the dialog's own bar for the player (SetData).
// Template "Prefabs/LeaderBoardItem"; widgets by path:
//   (root)              Image  bgImage               bgSprite1 / bgSprite2 (odd / even place), bgSpriteSelf
//   RankBg              Image  rankBgImage           rankBgSprite, rankBgSpriteSelf
//   RankBg/RankNumber   Text   rankNumberText        the place, "-" when it is 0 or less
//   RankFlag            Image  specialRankFlagImage  medal rankId − 1 of the array, hidden otherwise
//   Name                Text   nameText
//   NumberBg            Image  numberBgImage         numberBgSprite, numberBgSpriteSelf
//   NumberBg/Number     Text   numberText            the best pass count
// The player's own row (its userId is the player's id) takes the three self sprites.
//
// Template properties: the sprite paths "bgSprite1", "bgSprite2", "bgSpriteSelf",
// "numberBgSprite", "numberBgSpriteSelf", "rankBgSprite", "rankBgSpriteSelf", and the medals
// "specialRankFlagSprite1", "specialRankFlagSprite2", … in order (the array ends at the first
// number missing).

#include <string>
#include <vector>

#include "engine/core/Weak.h"
#include "engine/scene/PropertyReader.h"
#include "engine/ui/Sprite.h"
#include "services/leaderboard/RankData.h"
#include "widgets/RecyclingListViewItem.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class LeaderBoardItem final : public RecyclingListViewItem<RankData> {
public:
    void NotifyCurrentAssignment(RecyclingListView<RankData>* v, int row, const RankData& data) override;
    void SetData(const RankData& data);

    void ReadProperties(engine::PropertyReader& reader);

    engine::Weak<engine::Image> bgImage;
    engine::Weak<engine::Image> numberBgImage;
    engine::Weak<engine::Image> rankBgImage;
    engine::Weak<engine::Image> specialRankFlagImage;
    engine::Weak<engine::Text> rankNumberText;
    engine::Weak<engine::Text> nameText;
    engine::Weak<engine::Text> numberText;

    engine::SpritePtr bgSprite1;
    engine::SpritePtr bgSprite2;
    engine::SpritePtr bgSpriteSelf;
    engine::SpritePtr numberBgSprite;
    engine::SpritePtr numberBgSpriteSelf;
    engine::SpritePtr rankBgSprite;
    engine::SpritePtr rankBgSpriteSelf;
    std::vector<engine::SpritePtr> specialRankFlagSpriteArray;

protected:
    void Awake() override;

private:
    static void ShowSprite(engine::Image* image, const engine::SpritePtr& sprite);
    // Writes `number` into `text` through a fixed buffer (rows are re-drawn while scrolling).
    static void ShowNumber(engine::Text* text, int number);

    // Sprite paths from the template, resolved when the row is created.
    struct SpritePaths {
        std::string bg1, bg2, bgSelf, numberBg, numberBgSelf, rankBg, rankBgSelf;
        std::vector<std::string> flags;
    };
    SpritePaths _paths;
};
