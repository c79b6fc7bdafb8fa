#pragma once
// LottoResult: the outcome of one spin, the runes picked (the runes on the machine themselves) in
// picking order, normally three. It answers which picks have their condition fulfilled, how much
// damage the role's attack of this round deals and which combined skill the spin formed; effects
// may swap a pick for another rune after the spin (ReplaceSelectedRune).
//
// Made by RunePlatform::Lotto, kept by the battle as its last result until the next spin; not
// saved. Nothing is cached: every answer reflects the current picks and the current machine.
// Game thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BaseRune;

class LottoResult {
public:
    // The value a negative (overflowed) total is reported as.
    static constexpr std::int64_t OverflowDamage = 2147483647;

    LottoResult() = default;
    explicit LottoResult(std::vector<std::shared_ptr<BaseRune>> runeList) : _runeList(std::move(runeList)) {}

    const std::vector<std::shared_ptr<BaseRune>>& RuneList() const { return _runeList; }

    // The picks whose condition holds now, in RuneList order (a pick that occurs twice, twice).
    std::vector<BaseRune*> ConditionSuccessRuneList() const;
    bool IsConditionSuccess(const BaseRune& rune) const;

    // The attack damage of this spin: each pick's damage plus, when its condition holds, its
    // condition damage. Writes the damage trail to the debug console ("Damage"). A negative total
    // (64-bit overflow, negative condition damages) is reported as OverflowDamage.
    std::int64_t GetDamage() const;

    // The name of the combined skill the picks form, or "".
    std::string GetSkillName() const;

    // Removes `rune` from the picks, appends `to` and dispatches ReplaceLottoResultRuneEve. A rune
    // that is not among the picks logs "结果替换出错!" and changes nothing.
    void ReplaceSelectedRune(BaseRune* rune, std::shared_ptr<BaseRune> to);

    // Back to the first damage trail style. Tests only.
    static void ResetState() { _lastIsPrint = false; }

private:
    std::vector<std::shared_ptr<BaseRune>> _runeList;
    // Consecutive damage trails alternate between print and warning style.
    inline static bool _lastIsPrint = false;
};
