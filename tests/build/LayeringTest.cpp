// The layers as the build declares them (each module's folders and the modules it may use, from
// layers.txt written by CMake) checked against the text of every include in those folders —
// headers that no source compiles included. An include of a module that is neither the file's
// own nor one it depends on (directly or through others) is a layering fault.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TempDirectory.h"

namespace {

namespace fs = std::filesystem;

struct Module {
    std::vector<std::string> dirs;  // relative to the source root: "src/core/battle"
    std::vector<std::string> deps;
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, separator)) {
        if (!part.empty()) parts.push_back(part);
    }
    return parts;
}

std::map<std::string, Module> ReadLayers(const std::string& text) {
    std::map<std::string, Module> modules;
    for (const std::string& line : Split(text, '\n')) {
        const std::vector<std::string> fields = Split(line + "|", '|');
        if (fields.empty()) continue;
        Module& module = modules[fields[0]];
        if (fields.size() > 1) module.dirs = Split(fields[1], ',');
        if (fields.size() > 2) module.deps = Split(fields[2], ',');
    }
    return modules;
}

// The path an include names for a folder: "src/core/battle" is included as "core/battle/…".
std::string IncludePrefix(const std::string& dir) { return (dir.rfind("src/", 0) == 0 ? dir.substr(4) : dir) + "/"; }

std::set<std::string> Reachable(const std::map<std::string, Module>& modules, const std::string& from) {
    std::set<std::string> seen;
    std::vector<std::string> stack{from};
    while (!stack.empty()) {
        const std::string current = stack.back();
        stack.pop_back();
        if (!seen.insert(current).second) continue;
        if (const auto found = modules.find(current); found != modules.end()) {
            for (const std::string& dep : found->second.deps) stack.push_back(dep);
        }
    }
    return seen;
}

// "file:line: includes X of module M, which module N may not use" for every faulty include.
std::vector<std::string> LayeringFaults(const std::map<std::string, Module>& modules, const fs::path& sourceRoot) {
    // Longest folder first, so "core/archive/" wins over a shorter prefix.
    std::vector<std::pair<std::string, std::string>> owners;
    for (const auto& [name, module] : modules) {
        for (const std::string& dir : module.dirs) owners.emplace_back(IncludePrefix(dir), name);
    }
    std::sort(owners.begin(), owners.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");

    std::vector<std::string> faults;
    for (const auto& [name, module] : modules) {
        const std::set<std::string> allowed = Reachable(modules, name);
        for (const std::string& dir : module.dirs) {
            if (!fs::exists(sourceRoot / dir)) continue;
            for (const auto& entry : fs::recursive_directory_iterator(sourceRoot / dir)) {
                const std::string extension = entry.path().extension().string();
                if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
                std::ifstream in(entry.path());
                std::string line;
                for (int number = 1; std::getline(in, line); ++number) {
                    std::smatch match;
                    if (!std::regex_search(line, match, include)) continue;
                    const std::string target = match[1];
                    for (const auto& [prefix, owner] : owners) {
                        if (target.rfind(prefix, 0) != 0) continue;
                        if (!allowed.contains(owner)) {
                            faults.push_back(fs::relative(entry.path(), sourceRoot).string() + ":" + std::to_string(number) + ": includes " +
                                             target + " of " + owner + ", which " + name + " may not use");
                        }
                        break;
                    }
                }
            }
        }
    }
    return faults;
}

std::string FileText(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Layering, EveryIncludeOfTheGameAndTheEngineFollowsTheDeclaredLayers) {
    const std::map<std::string, Module> modules = ReadLayers(FileText(RR_LAYERS_FILE));
    ASSERT_TRUE(modules.contains("rr_core")) << "no layers in " << RR_LAYERS_FILE;
    const std::vector<std::string> faults = LayeringFaults(modules, RR_SOURCE_DIR);
    for (const std::string& fault : faults) ADD_FAILURE() << fault;
}

TEST(Layering, AnIncludeAgainstTheLayersIsReportedWithItsPlace) {
    TempDirectory tree("rr-layers");
    fs::create_directories(tree.Path() / "src/core/battle");
    fs::create_directories(tree.Path() / "src/screens/battle");
    fs::create_directories(tree.Path() / "engine/core");
    std::ofstream(tree.Path() / "src/core/battle/Battle.cpp") << "#include \"core/battle/Battle.h\"\n"
                                                                 "#include \"engine/core/Routine.h\"\n"
                                                                 "  #include \"screens/battle/View.h\"\n";
    std::ofstream(tree.Path() / "src/screens/battle/View.h") << "#include \"core/battle/Battle.h\"\n";
    const std::map<std::string, Module> modules =
        ReadLayers("rr_engine_core|engine/core|\nrr_core|src/core/battle|rr_engine_core\nrr_screens|src/screens/battle|rr_core\n");
    EXPECT_EQ(LayeringFaults(modules, tree.Path()),
              (std::vector<std::string>{"src/core/battle/Battle.cpp:3: includes screens/battle/View.h of rr_screens, which rr_core may not use"}));
}

}  // namespace
