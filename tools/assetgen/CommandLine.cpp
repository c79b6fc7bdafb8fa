/*
 * Walks the arguments in pairs and builds a map from option name to value, stopping at the first
 * argument that breaks the pattern.
 */
#include "tools/assetgen/CommandLine.h"

#include <algorithm>

namespace assetgen {

Result<std::map<std::string, std::string>> CommandLine::Parse(int argc, const char* const* argv,
                                                              const std::vector<std::string>& names) {
    using R = Result<std::map<std::string, std::string>>;
    std::map<std::string, std::string> values;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (!arg.starts_with("--")) return R::Fail("unexpected argument \"" + arg + "\"");
        const std::string name = arg.substr(2);
        if (std::find(names.begin(), names.end(), name) == names.end())
            return R::Fail("unknown option \"" + arg + "\"");
        if (i + 1 >= argc) return R::Fail("option \"" + arg + "\" needs a value");
        // The value is taken as it stands, even if it starts with "--". An option given twice
        // keeps its last value.
        values[name] = argv[++i];
    }
    return R::Ok(std::move(values));
}

}  // namespace assetgen
