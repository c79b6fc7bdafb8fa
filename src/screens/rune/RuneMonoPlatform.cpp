/*
 * Keeps a weak table of cell views and, beside it, a list of the views that show a rune, in the
 * order they gained one. Lookups go through the table, so an unknown number and a destroyed view
 * both read as null. The list changes only in Init and SetRuneByIndex; a rune set directly on a
 * view leaves it out of step.
 */
#include "screens/rune/RuneMonoPlatform.h"

#include <algorithm>

#include "core/rune/BaseRune.h"
#include "screens/rune/RuneMono.h"

void RuneMonoPlatform::Init(const std::map<int, RuneMono*>& index2RuneMono) {
    _index2RuneMono.clear();
    _ownedRuneMonoList.clear();
    for (const auto& [index, mono] : index2RuneMono) {
        _index2RuneMono[index] = mono;
        if (mono != nullptr && mono->Rune() != nullptr) _ownedRuneMonoList.emplace_back(mono);
    }
}

RuneMono* RuneMonoPlatform::Item(int x, int y) const {
    // Without this check x = 4, y = 0 would become 4, the number of cell (0, 1).
    if (x < 0 || x >= MatriWidth || y < 0 || y >= MatriWidth) return nullptr;
    return Item(x + y * MatriWidth);
}

RuneMono* RuneMonoPlatform::Item(int index) const {
    const auto found = _index2RuneMono.find(index);
    return found == _index2RuneMono.end() ? nullptr : found->second.Get();
}

RuneMono* RuneMonoPlatform::ViewOf(const BaseRune* rune) const { return rune != nullptr ? Item(rune->Pos()) : nullptr; }

std::vector<RuneMono*> RuneMonoPlatform::OwnedRuneMonoList() const {
    std::vector<RuneMono*> owned;
    for (const engine::Weak<RuneMono>& mono : _ownedRuneMonoList) {
        if (RuneMono* live = mono.Get()) owned.push_back(live);
    }
    return owned;
}

void RuneMonoPlatform::SetRuneByIndex(int index, std::shared_ptr<BaseRune> rune) {
    RuneMono* mono = Item(index);
    if (mono == nullptr) return;
    const engine::Weak<RuneMono> handle(mono);
    // Tested before SetRune, while the view still shows its old rune. Swapping one rune for
    // another touches nothing here, so the view keeps its place in the list.
    if (mono->Rune() == nullptr) {
        if (rune) _ownedRuneMonoList.push_back(handle);
    } else if (!rune) {
        std::erase(_ownedRuneMonoList, handle);
    }
    mono->SetRune(std::move(rune));
}

RuneMono* RuneMonoPlatform::GetEmptyRuneMono() const {
    for (const auto& [index, mono] : _index2RuneMono) {
        RuneMono* live = mono.Get();
        if (live != nullptr && live->Rune() == nullptr) return live;
    }
    return nullptr;
}
