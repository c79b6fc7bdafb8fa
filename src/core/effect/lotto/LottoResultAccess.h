#pragma once
// LottoResultAccess: the spin result the spin-result effects change (the battle's
// LastLottoResult) and lookups in it. Stateless, game thread only.

#include <memory>

#include "core/rune/BaseRune.h"

class LottoResult;

class LottoResultAccess {
public:
    // The running battle's latest spin result, or null.
    static LottoResult* Current();
    // The index of `rune` among the picks, or −1.
    static int IndexOf(const LottoResult& result, const BaseRune& rune);
    static bool Contains(const LottoResult& result, const BaseRune& rune) { return IndexOf(result, rune) >= 0; }
    // The shared handle of a rune (picks are held shared).
    static std::shared_ptr<BaseRune> Shared(BaseRune& rune) { return rune.weak_from_this().lock(); }
};
