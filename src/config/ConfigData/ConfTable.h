#pragma once
// The common body of every configuration table class Conf_X: the rows in file order and a map
// from id to row that is built on first use.
// A table is created once by its loader (TablestoreSingle<Conf_X>::ins(), or a test) and never
// changes afterwards, so the row pointers it hands out stay valid for the table's whole life.
// Tables are neither copied nor moved, which is what keeps those pointers stable.

#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ConfigData {

template <class Record>
class ConfTable {
public:
    using Struct = Record;

    ConfTable() = default;
    explicit ConfTable(std::vector<Record> rows) : _dataList(std::move(rows)) {}
    ConfTable(const ConfTable&) = delete;
    ConfTable& operator=(const ConfTable&) = delete;

    // The rows as loaded, in file order.
    const std::vector<Record>& DataList() const { return _dataList; }

    // id → row. Built on the first call: rows are inserted in list order, so when two rows share
    // an id the later one wins (silently; the content checker reports it).
    const std::unordered_map<int, const Record*>& Data() const {
        if (!_data) BuildIndex();
        return *_data;
    }

    // The row with this id, or nullptr. Never fails; callers test the result.
    const Record* Item(int id) const {
        const auto& data = Data();
        const auto found = data.find(id);
        return found == data.end() ? nullptr : found->second;
    }

protected:
    ~ConfTable() = default;

private:
    void BuildIndex() const {
        std::unordered_map<int, const Record*> index;
        index.reserve(_dataList.size());
        for (const Record& row : _dataList) index.insert_or_assign(row.id(), &row);
        _data = std::move(index);
    }

    std::vector<Record> _dataList;
    // Lazily built index; mutable because building it does not change what the table answers.
    mutable std::optional<std::unordered_map<int, const Record*>> _data;
};

}  // namespace ConfigData
