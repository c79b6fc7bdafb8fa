#pragma once
// BattleMainRuneSkillLayer: the skill layer of the battle screen — the three picks of the current
// spin in a row of display-only cell views, and the name of the combination skill they form.
// The spin presentation fills it pick by pick and shows the name; an effect that swaps a pick
// (ReplaceLottoResultRuneEve) updates its slot; the row empties when the role's round ends.
//
// Parts: "Slots/Slot0" … "Slots/Slot2" (each gets a cell view built from the cell template the
// screen hands over) and "SkillName" (Text). Listens while enabled; engine object, game thread only.

#include <array>
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "engine/scene/Component.h"

namespace engine {
class Text;
}
namespace View {
class SpriteByQuality;
}
class BaseRune;
class LoadedTemplate;
class BattleStateChangedEve;
class ReplaceLottoResultRuneEve;
class RuneMono;

class BattleMainRuneSkillLayer : public engine::Component {
public:
    static constexpr int kSlotCount = 3;
    static constexpr float kCombineLightTime = 0.2f;
    static constexpr float kSkillNameDelay = 0.4f;

    // Builds the three slot cells from the cell template (once).
    void Build(const std::shared_ptr<const LoadedTemplate>& cell, const std::shared_ptr<const View::SpriteByQuality>& frames);
    // The slot views (null where the template failed).
    RuneMono* Slot(int index) const;

    // Hides every slot and the skill name.
    void Clear();
    // The first hidden slot shows `rune`.
    void ShowSelectedRune(std::shared_ptr<BaseRune> rune);
    // Every slot flashes, 0.4 s later the name appears.
    engine::Routine ShowSkillName(std::string name);
    std::string SkillNameShown() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnBattleStateChanged(const BattleStateChangedEve* e);
    void OnReplaceLottoResultRune(const ReplaceLottoResultRuneEve* e);

    std::array<engine::Weak<RuneMono>, kSlotCount> runeArr;
    engine::Weak<engine::Text> skillNameText;
    bool _listening = false;
};
