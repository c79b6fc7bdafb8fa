#pragma once
// One fault found in a content folder: where it is (file, row, row id, field) and what is wrong.
// Produced by TableLoader while a table file is read and by the content checker while cross
// references are resolved; ToString() gives the located form that logs and `--check-content`
// print, e.g.
//   Conf_Rune.json row 12 (id 1203) field m_effect: effect 905 does not exist

#include <optional>
#include <string>

struct ContentError {
    // File name without folder, e.g. "Conf_Rune.json".
    std::string file;
    // 1-based position of the row in the file; 0 = the file (or table) as a whole.
    int row = 0;
    // The row's m_id when it could be read.
    std::optional<int> id;
    // Field name ("m_effect"); empty = the whole row or file.
    std::string field;
    std::string message;

    std::string ToString() const;
    bool operator==(const ContentError&) const = default;
};
