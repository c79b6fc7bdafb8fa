/*
 * Holds the runes of the machine twice, by cell in runeMatri and in order of arrival in
 * _ownedRune, and changes both together when a rune is placed, replaced, removed or loaded. A
 * change updates these containers first, then passes the presentation and the rune's own reaction
 * to the effect executor, and last deals with the caller's callback. Runes that leave the board
 * are kept in _retiredRunes, because effects refer to them by plain pointer or reference. Loading
 * runs in three passes, and the buff and effect passes find runes by uid, so ApplyArchiveBase must
 * come first.
 */
#include "core/rune/RunePlatform.h"

#include <algorithm>
#include <utility>

#include "config/ConfigData/ConfEnum.h"
#include "core/archive/RecordFill.h"
#include "core/battle/LottoResult.h"
#include "core/effect/EffectExecutor.h"
#include "core/effect/RuneBasicEffect.h"
#include "core/rune/BaseRune.h"
#include "core/rune/GameRandomizer.h"
#include "core/rune/RuneRange.h"
#include "engine/random/Random.h"
#include "framework/common/Logger.h"
#include "framework/event/EventManager.h"
#include "framework/event/Events.h"

namespace {

using ConfigData::Conf_EffectRangeType_Enum;
using ConfigData::Conf_TriggerType_Enum;

constexpr std::string_view kCallBackWhileExecuting =
    "效果中调用,不能添加回调,回调会立即执行>>>>然而这些置入平台的效果会在当前效果之后执行.所以直接先做当前效果即可.";

void LogOutside(RuneCell pos) { Logger::ErrorFormat("符文格子超出范围: {0}", pos.ToString()); }

// The spin range of a save: a member of the enumeration, or 0 (no restriction).
bool IsValidRange(int value) { return value == 0 || ConfigData::IsEnumMember<Conf_EffectRangeType_Enum>(value); }

}  // namespace

// Every cell exists from the start, empty ones as null, so once a position has passed IsInside its
// index needs no further check; (2, 1), for example, is stored at 2 × 4 + 1 = 9.
RunePlatform::RunePlatform() : runeMatri(CellCount) {}

RunePlatform::~RunePlatform() { Logger::Log("符文平台已被销毁"); }

// ---- Lookups ----------------------------------------------------------------------------------------

bool RunePlatform::IsInside(RuneCell pos) {
    return pos.x >= 0 && pos.x < MatriSize.x && pos.y >= 0 && pos.y < MatriSize.y;
}

// Finds only runes that are on the machine now, not retired or merely selected ones, and returns a
// pointer that does not own the rune.
BaseRune* RunePlatform::ItemByUid(int uid) const {
    const auto found = std::find_if(_ownedRune.begin(), _ownedRune.end(),
                                    [uid](const std::shared_ptr<BaseRune>& rune) { return rune->Uid() == uid; });
    return found == _ownedRune.end() ? nullptr : found->get();
}

BaseRune* RunePlatform::Item(int x, int y) const {
    const RuneCell pos{x, y};
    if (!IsInside(pos)) {
        LogOutside(pos);
        return nullptr;
    }
    return runeMatri[static_cast<std::size_t>(CellIndex(pos))].get();
}

// Unlike Item, this gives shared ownership and answers a position outside the board with null
// without logging it.
std::shared_ptr<BaseRune> RunePlatform::SharedItem(RuneCell pos) const {
    return IsInside(pos) ? runeMatri[static_cast<std::size_t>(CellIndex(pos))] : nullptr;
}

bool RunePlatform::IsLottoIgnored(const BaseRune& rune) const {
    return std::find(_lottoIgnoreRune.begin(), _lottoIgnoreRune.end(), &rune) != _lottoIgnoreRune.end();
}

RuneCell RunePlatform::GetRandomEmptyPos() const {
    // With 16 cells this branch runs for at most 7 runes, so at least 9 cells are free and a try
    // succeeds with a chance of 9/16 or better. On a full board the loop would never end, which is
    // why fuller boards take the list below.
    if (OwnedRuneCount() < CellCount / 2) {
        // Few runes: random cells until an empty one comes up.
        while (true) {
            const int x = engine::Random::Range(0, MatriSize.x);
            const int y = engine::Random::Range(0, MatriSize.y);
            if (!runeMatri[static_cast<std::size_t>(CellIndex({x, y}))]) return RuneCell{x, y};
        }
    }
    std::vector<RuneCell> empty;
    // The scan order fixes which cell a drawn index means, so swapping the loops would change the
    // result for the same random sequence.
    for (int y = 0; y < MatriSize.y; ++y) {
        for (int x = 0; x < MatriSize.x; ++x) {
            if (!runeMatri[static_cast<std::size_t>(CellIndex({x, y}))]) empty.push_back({x, y});
        }
    }
    if (empty.empty()) {
        Logger::Error("符文平台已满,没有空位置");
        // The answer for a full board is (0, 0), itself an occupied cell; a rune placed there
        // through AddOrReplaceRune replaces its occupant.
        return RuneCell{};
    }
    return empty[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(empty.size())))];
}

// ---- Changes ------------------------------------------------------------------------------------------

void RunePlatform::Retain(const std::shared_ptr<BaseRune>& rune) {
    // Null is ignored, so SetSelectingRune can pass an empty choice straight through, and a rune
    // that is both selected and later replaced is kept once.
    if (rune && std::find(_retiredRunes.begin(), _retiredRunes.end(), rune) == _retiredRunes.end()) {
        _retiredRunes.push_back(rune);
    }
}

void RunePlatform::RemoveFromOwned(const BaseRune& rune) {
    const auto found = std::find_if(_ownedRune.begin(), _ownedRune.end(),
                                    [&rune](const std::shared_ptr<BaseRune>& owned) { return owned.get() == &rune; });
    if (found != _ownedRune.end()) _ownedRune.erase(found);
}

// The callback runs at once when there is no executor or an effect is already executing; otherwise
// it waits for the queue-finished event.
void RunePlatform::ScheduleCallBack(std::function<void()> callBack) {
    if (!callBack) return;
    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor == nullptr) {
        callBack();
        return;
    }
    if (executor->IsExecuting()) {
        // The queue-finished notice would not separate this change from the running effect.
        Logger::Warning(kCallBackWhileExecuting);
        callBack();
        return;
    }
    executor->OnEffectQueueExecuteFinish.Attach(std::move(callBack));
}

// The target cell is the rune's own Pos, so that must be set beforehand. The checks come before
// the first change: when this returns false, the board is as it was and callBack has not been
// called.
bool RunePlatform::AddOrReplaceRune(std::shared_ptr<BaseRune> rune, std::function<void()> callBack, bool mergeReplace) {
    if (!rune) {
        Logger::Error("正在添加一个空的符文");
        return false;
    }
    const RuneCell pos = rune->Pos();
    if (!IsInside(pos)) {
        LogOutside(pos);
        return false;
    }
    // A second entry for the same rune in _ownedRune would outlive its removal, since
    // RemoveFromOwned erases one entry only.
    if (ItemByUid(rune->Uid()) == rune.get()) {
        Logger::ErrorFormat("符文已经在平台上了,不能再次添加,符文UID: {0}", rune->Uid());
        return false;
    }
    if (rune == _selectingRune || mergeReplace) SetSelectingRuneToNull();

    std::shared_ptr<BaseRune>& cell = runeMatri[static_cast<std::size_t>(CellIndex(pos))];
    // Taking the old rune out as a shared pointer keeps it alive for the presentation and for its
    // OnRemoveFromPlatform further down.
    const std::shared_ptr<BaseRune> old = std::exchange(cell, rune);
    if (old) {
        RemoveFromOwned(*old);
        Retain(old);
    }
    // A replacement joins at the end instead of inheriting the old place: with A, B, C owned,
    // replacing A by D gives B, C, D.
    _ownedRune.push_back(rune);

    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor != nullptr) {
        auto presentation = std::make_shared<RuneBasicEffect>(*rune);
        presentation->OldRune = old.get();
        if (executor->IsExecuting()) {
            // The running effect made this change: the drop / replace plays now.
            presentation->Immediate = true;
            presentation->OnAddToPlatform();
        } else {
            // Plays before the rune's own appear effects.
            executor->AppendEffectToQueue(std::move(presentation), Conf_TriggerType_Enum::APPEAR);
        }
    }
    rune->OnAddToPlatform();
    if (executor != nullptr) executor->SortAndExecute();
    // The old rune hears of its removal only after the new rune's SortAndExecute call, so whatever
    // it queues is not sorted together with the new rune's effects. The merge flag must be set
    // before OnRemoveFromPlatform for that call to see it.
    if (old) {
        // No disappear presentation of its own: the replace animation covers it.
        if (mergeReplace) old->SetMergeReplaced(true);
        old->OnRemoveFromPlatform();
        if (executor != nullptr) executor->SortAndExecute();
    }
    ScheduleCallBack(std::move(callBack));
    return true;
}

bool RunePlatform::UseRune(const std::shared_ptr<BaseRune>& toolRune, RuneCell cell, std::function<void()> callBack) {
    // IsInside is tested before Item, so a bad position gives one error message rather than two.
    if (toolRune == nullptr || !IsInside(cell) || Item(cell) == nullptr) {
        Logger::ErrorFormat("道具符文无法使用在这个格子: ({0}, {1})", cell.x, cell.y);
        return false;
    }
    // The tool rune takes over the target's position but enters neither runeMatri nor _ownedRune,
    // so the target stays where it is.
    toolRune->SetPos(cell);
    toolRune->OnUsed();
    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor != nullptr) executor->SortAndExecute();
    if (!callBack) return true;
    // Used by a running effect: its USE effects run after it, nothing separates them.
    if (executor == nullptr || executor->IsExecuting()) callBack();
    else executor->OnEffectQueueExecuteFinish.Attach(std::move(callBack));
    return true;
}

bool RunePlatform::RemoveRune(BaseRune* rune, std::function<void()> callBack) {
    if (rune == nullptr) {
        Logger::Error("正在删除一个空的符文");
        return false;
    }
    const RuneCell pos = rune->Pos();
    const std::shared_ptr<BaseRune> held = SharedItem(pos);
    if (!held) {
        Logger::ErrorFormat("{0}位置没有符文,但正在删除它,依据RuneID:{1}", pos.ToString(), rune->ConfId());
        return false;
    }
    // A rune that was already replaced still carries its old position; without this comparison,
    // removing it would delete its successor in that cell.
    if (held.get() != rune) {
        Logger::ErrorFormat("{0}位置的符文不是正在删除的符文,依据RuneID:{1}", pos.ToString(), rune->ConfId());
        return false;
    }
    // The cell is emptied before the presentation and the rune's own reaction, so code they run
    // finds no rune there. The shared copy in held keeps the object valid meanwhile.
    runeMatri[static_cast<std::size_t>(CellIndex(pos))].reset();
    RemoveFromOwned(*rune);
    Retain(held);

    EffectExecutor* executor = EffectExecutor::Ins();
    if (executor != nullptr) {
        auto presentation = std::make_shared<RuneBasicEffect>(*rune);
        if (executor->IsExecuting()) {
            presentation->Immediate = true;
            presentation->OnRemoveFromPlatform();
        } else {
            executor->AppendEffectToQueue(std::move(presentation), Conf_TriggerType_Enum::DISAPPEAR);
        }
    }
    rune->OnRemoveFromPlatform();
    if (executor != nullptr) executor->SortAndExecute();
    ScheduleCallBack(std::move(callBack));
    return true;
}

void RunePlatform::AddLottoIgnoreRune(BaseRune* rune) {
    // Repeated additions are not counted, so a single CancelLottoIgnoreRune undoes them all.
    if (rune != nullptr && !IsLottoIgnored(*rune)) _lottoIgnoreRune.push_back(rune);
}

void RunePlatform::CancelLottoIgnoreRune(BaseRune* rune) { std::erase(_lottoIgnoreRune, rune); }

void RunePlatform::SetSelectingRune(std::shared_ptr<BaseRune> rune) {
    // A chosen tool rune is never placed, but its USE effects run from the queue.
    Retain(rune);
    // The move comes after Retain, which still needs the pointer, and before the event, so
    // listeners that ask the platform see the same rune as the event carries; that is null when
    // the selection is cleared.
    _selectingRune = std::move(rune);
    Orvel::Event::EventManager::Dispatch(SelectedRuneEve(_selectingRune.get()));
}

// ---- Spin and geometry ------------------------------------------------------------------------------------

std::unique_ptr<LottoResult> RunePlatform::Lotto(int count) {
    GameRandomizer::RuneList picks;
    // With no eligible rune the list stays empty and the caller gets a result without picks, not
    // null. A count larger than the eligible pool makes runes repeat.
    GameRandomizer::LottoOnce(picks, count);
    return std::make_unique<LottoResult>(std::move(picks));
}

bool RunePlatform::RuneIsInRange(const BaseRune* source, const BaseRune& rune, Conf_EffectRangeType_Enum range) {
    // Without a source the range test receives no centre, rather than a made-up cell such as (0,
    // 0).
    const std::optional<RuneCell> centre = source != nullptr ? std::optional<RuneCell>(source->Pos()) : std::nullopt;
    return RuneRange::IsInRange(centre, rune.Pos(), range);
}

// ---- Save and load -------------------------------------------------------------------------------------------

Core::Archive::RunePlatformArchive RunePlatform::CreateArchive() const {
    Core::Archive::RunePlatformArchive archive;
    FillArchive(archive);
    return archive;
}

void RunePlatform::FillArchive(Core::Archive::RunePlatformArchive& archive) const {
    Core::Archive::FillEach(archive._runeArchives, _ownedRune,
                            [](const BaseRune& rune, Core::Archive::RuneArchive& record) { rune.FillArchive(record); });
    // The caller may hand in a record that was filled before, so old uids have to go first. Uids
    // are saved because addresses mean nothing after a load.
    archive._lottoIgnoreRuneArchives.clear();
    for (const BaseRune* rune : _lottoIgnoreRune) archive._lottoIgnoreRuneArchives.push_back(rune->Uid());
    archive._lottoRange = static_cast<int>(_lottoRange);
}

void RunePlatform::ApplyArchiveBase(const Core::Archive::RunePlatformArchive& archive) {
    if (IsValidRange(archive._lottoRange)) {
        _lottoRange = static_cast<Conf_EffectRangeType_Enum>(archive._lottoRange);
    } else {
        Logger::ErrorFormat("存档中的抽取范围错误: {0}", archive._lottoRange);
        _lottoRange = Conf_EffectRangeType_Enum::ALL;
    }
    const std::vector<int>& ignored = archive._lottoIgnoreRuneArchives;
    // Expects an empty machine: nothing is cleared here, and of two records for one cell the first
    // wins. Reading in saved order also restores the order of _ownedRune.
    for (const Core::Archive::RuneArchive& record : archive._runeArchives) {
        const RuneCell pos{record._posX, record._posY};
        if (!IsInside(pos)) {
            LogOutside(pos);
            continue;
        }
        std::shared_ptr<BaseRune>& cell = runeMatri[static_cast<std::size_t>(CellIndex(pos))];
        if (cell) {
            Logger::ErrorFormat("存档中两个符文在同一位置: {0}, 符文UID: {1}", pos.ToString(), record._uid);
            continue;
        }
        auto rune = std::make_shared<BaseRune>(record._uid, record._cid);
        rune->SetPos(pos);
        cell = rune;
        _ownedRune.push_back(rune);
        // Unlike AddOrReplaceRune, loading calls no OnAddToPlatform and queues no presentation;
        // this event alone announces the rune. Listeners see its uid, record id and position, but
        // the rest of the saved state follows only in ApplyArchive.
        Orvel::Event::EventManager::Dispatch(AddOrReplaceRuneEve(rune.get(), nullptr));
        rune->ApplyArchive(record);
        if (std::find(ignored.begin(), ignored.end(), record._uid) != ignored.end()) _lottoIgnoreRune.push_back(rune.get());
    }
}

void RunePlatform::ApplyArchiveBuff(const Core::Archive::RunePlatformArchive& archive) {
    for (const Core::Archive::RuneArchive& record : archive._runeArchives) {
        // By this pass all loaded runes are on the machine; records that ApplyArchiveBase skipped
        // normally find no rune and are passed over.
        if (BaseRune* rune = ItemByUid(record._uid)) rune->ApplyArchiveBuff(record);
    }
}

void RunePlatform::ApplyArchiveEffect(const Core::Archive::RunePlatformArchive& archive) {
    for (const Core::Archive::RuneArchive& record : archive._runeArchives) {
        if (BaseRune* rune = ItemByUid(record._uid)) rune->ApplyArchiveEffect(record);
    }
}

void RunePlatform::Dispose() {
    // The loop walks _ownedRune itself, so a rune's Dispose must not add or remove runes on this
    // platform.
    for (const std::shared_ptr<BaseRune>& rune : _ownedRune) rune->Dispose();
}
