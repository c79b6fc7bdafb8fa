#pragma once
// Checks that generated art and sound cover every name the content tables use, so a new rune
// icon or sound name in assets/ConfigData fails the build naming what is missing instead of
// showing nothing at run time. Reads the tables' JSON directly (a list of row objects).

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tools/assetgen/Result.h"
#include "tools/assetgen/SpriteRecipe.h"

namespace assetgen {

class ContentCoverage {
public:
    // One name the content asks for, with where it was asked.
    struct Need {
        std::string name;
        std::string origin;  // "Conf_Rune.json row 3 (id 1003) field m_icon"
    };

    // The rows of a content table ("Conf_Rune" or "Conf_Rune.json" in `contentDir`).
    static Result<std::vector<nlohmann::json>> LoadRows(const std::filesystem::path& contentDir,
                                                        const std::string& table);

    // Every name the rules demand: prefix + the string value of the field (or the first string of
    // a list field) in each row that matches the rule's "when" fields.
    static Result<std::vector<Need>> Collect(const std::filesystem::path& contentDir,
                                             const std::vector<CoverageRule>& rules);

    // Fails listing every need whose name is not in `available`; `what` names the checked
    // output ("atlas RuneIconAltas") and `hint` says where to add the missing names.
    static Status Check(const std::vector<Need>& needs, const std::set<std::string>& available, const std::string& what,
                        const std::string& hint);
};

}  // namespace assetgen
