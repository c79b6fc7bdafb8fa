#pragma once
// Language records: every player-visible text, by text id. textCN is shown and may hold "{0}",
// "{1}"… placeholders; textEN is the English text.
// Loaded once through TablestoreSingle<Conf_Language> from "ConfigData/Conf_Language";
// rows are shared and read-only.

#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "config/ConfigData/ConfSchema.h"
#include "config/ConfigData/ConfTable.h"

namespace ConfigData {

class Conf_Language_Struct {
public:
    Conf_Language_Struct() = default;
    Conf_Language_Struct(int id, std::string textCN, std::string textEN)
        : m_id(id), m_textCN(std::move(textCN)), m_textEN(std::move(textEN)) {}

    // Text id.
    int id() const { return m_id; }
    const std::string& textCN() const { return m_textCN; }
    const std::string& textEN() const { return m_textEN; }

    // The data file's field names and the members they fill, in declared order.
    static constexpr auto Schema() {
        return std::tuple{
            ConfField{"m_id", &Conf_Language_Struct::m_id},
            ConfField{"m_textCN", &Conf_Language_Struct::m_textCN},
            ConfField{"m_textEN", &Conf_Language_Struct::m_textEN},
        };
    }

private:
    int m_id = 0;
    std::string m_textCN;
    std::string m_textEN;
};
static_assert(ConstructorFollowsSchema<Conf_Language_Struct>);

class Conf_Language final : public ConfTable<Conf_Language_Struct> {
public:
    static constexpr std::string_view TableName = "Conf_Language";
    using ConfTable::ConfTable;
};

}  // namespace ConfigData
