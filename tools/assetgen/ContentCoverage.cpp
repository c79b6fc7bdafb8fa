/*
 * Gathers the names that content rows ask for and compares them with the names that exist. Collect
 * loads the table of each rule through LoadRows, keeps the matching rows and turns the chosen
 * field into a Need; Check then compares those needs with the available set. Loading and
 * collecting stop at the first problem, while Check puts the missing names into a single message.
 * Nothing is kept between calls.
 */
#include "tools/assetgen/ContentCoverage.h"

#include "engine/assets/JsonText.h"

#include <fstream>
#include <sstream>

namespace assetgen {

namespace {

// Rows are counted from one for the reader: index 2 of Conf_Rune.json with m_id 1003 becomes
// "Conf_Rune.json row 3 (id 1003)". Without an integer m_id the label ends after the row number.
std::string RowLabel(const std::string& file, size_t row, const nlohmann::json& value) {
    std::string label = file + " row " + std::to_string(row + 1);
    if (value.is_object()) {
        const auto id = value.find("m_id");
        if (id != value.end() && id->is_number_integer()) label += " (id " + std::to_string(id->get<long long>()) + ")";
    }
    return label;
}

// Whether the row's integer fields hold the rule's `when` values.
bool Matches(const nlohmann::json& row, const CoverageRule& rule) {
    // An empty `when` skips the loop and matches every row, even one that is not an object;
    // Collect reports such a row itself. With conditions present, a row that is not an object does
    // not match.
    for (const auto& [field, expected] : rule.when) {
        const auto value = row.is_object() ? row.find(field) : row.end();
        if (value == row.end() || !value->is_number_integer() || value->get<int>() != expected) return false;
    }
    return true;
}

}  // namespace

Result<std::vector<nlohmann::json>> ContentCoverage::LoadRows(const std::filesystem::path& contentDir,
                                                              const std::string& table) {
    using R = Result<std::vector<nlohmann::json>>;
    const std::string file = table.ends_with(".json") ? table : table + ".json";
    std::ifstream in(contentDir / file, std::ios::binary);
    if (!in) return R::Fail("content table " + (contentDir / file).string() + " not found");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string body = text.str();
    engine::JsonParseFailure failure;
    std::optional<nlohmann::json> doc = engine::ParseJsonText(body, failure);
    if (!doc) return R::Fail("content table " + file + " is not valid JSON: " + failure.message);
    if (!doc->is_array()) return R::Fail("content table " + file + " must be a list of rows");
    std::vector<nlohmann::json> rows(doc->begin(), doc->end());
    return R::Ok(std::move(rows));
}

Result<std::vector<ContentCoverage::Need>> ContentCoverage::Collect(const std::filesystem::path& contentDir,
                                                                    const std::vector<CoverageRule>& rules) {
    using R = Result<std::vector<Need>>;
    std::vector<Need> needs;
    for (const CoverageRule& rule : rules) {
        auto rows = LoadRows(contentDir, rule.table);
        if (!rows.ok()) return R::Fail(rows.error());
        const std::string file = rule.table.ends_with(".json") ? rule.table : rule.table + ".json";
        for (size_t i = 0; i < rows.value().size(); ++i) {
            const nlohmann::json& row = rows.value()[i];
            const std::string where = RowLabel(file, i, row) + " field " + rule.field;
            // The filter runs before the field is looked at, so a missing or mistyped field is an
            // error only in rows the rule applies to.
            if (!Matches(row, rule)) continue;
            const auto value = row.is_object() ? row.find(rule.field) : row.end();
            if (!row.is_object() || value == row.end()) return R::Fail(where + ": missing");
            const nlohmann::json* name = &*value;
            if (value->is_array()) {
                if (value->empty()) return R::Fail(where + ": expected a name as the first element");
                name = &value->front();
            }
            if (!name->is_string()) return R::Fail(where + ": expected a string");
            needs.push_back({rule.prefix + name->get<std::string>(), where});
        }
    }
    return R::Ok(std::move(needs));
}

Status ContentCoverage::Check(const std::vector<Need>& needs, const std::set<std::string>& available,
                              const std::string& what, const std::string& hint) {
    std::string missing;
    std::set<std::string> reported;
    int count = 0;
    for (const Need& need : needs) {
        // The insert runs only for names that are not available, and its result is false for a
        // name seen before. A name missing in five rows is therefore listed and counted once, with
        // the origin of the first.
        if (available.count(need.name) != 0 || !reported.insert(need.name).second) continue;
        missing += "\n  \"" + need.name + "\" (needed by " + need.origin + ")";
        ++count;
    }
    if (count == 0) return Status::Ok();
    return Status::Fail(what + " is missing " + std::to_string(count) + (count == 1 ? " name:" : " names:") + missing +
                        "\n" + hint);
}

}  // namespace assetgen
