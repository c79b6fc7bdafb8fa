#pragma once
// Filling the records of an earlier save again: every save of a battle is built into the same
// records, so lists keep their elements and what they allocated, and a save allocates only where
// the battle grew since the last one.

#include <cstddef>
#include <optional>
#include <vector>

namespace Core::Archive {

// An empty list that is not null, keeping its capacity.
template <class T>
void ClearList(std::optional<std::vector<T>>& list) {
    if (list) list->clear();
    else list.emplace();
}

// `records` as long as `sources` (pointers to what is saved), record i filled from the i-th
// source by `fill(source, record)`.
template <class Record, class Sources, class Fill>
void FillEach(std::vector<Record>& records, const Sources& sources, Fill fill) {
    records.resize(sources.size());
    std::size_t i = 0;
    for (const auto& source : sources) fill(*source, records[i++]);
}

}  // namespace Core::Archive
