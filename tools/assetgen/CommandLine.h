#pragma once
// The small "--name value" command line shared by the generator programs.

#include <map>
#include <string>
#include <vector>

#include "tools/assetgen/Result.h"

namespace assetgen {

class CommandLine {
public:
    // Accepts only the listed option names (without "--"); each takes one value.
    static Result<std::map<std::string, std::string>> Parse(int argc, const char* const* argv,
                                                            const std::vector<std::string>& names);
};

}  // namespace assetgen
