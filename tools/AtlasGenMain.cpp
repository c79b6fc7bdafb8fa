// rr_atlasgen: builds one sprite atlas from its manifest. Run by the build for every
// assets/Sprites/*.atlas.json; see tools/README.md.

#include <iostream>

#include "tools/assetgen/AtlasGenerator.h"
#include "tools/assetgen/CommandLine.h"

int main(int argc, char** argv) {
    auto args = assetgen::CommandLine::Parse(argc, argv, {"manifest", "content", "out", "emoji-font", "text-font"});
    // The parse result is tested first, so the option map is only read after a successful parse.
    // Exit code 2 marks a bad command line, 1 a failed build of the atlas.
    if (!args.ok() || args.value().count("manifest") == 0 || args.value().count("out") == 0) {
        std::cerr << "rr_atlasgen: " << (args.ok() ? "--manifest and --out are required" : args.error()) << "\n"
                  << "usage: rr_atlasgen --manifest FILE.atlas.json --out DIR [--content CONFIGDATA_DIR]\n"
                  << "                   [--emoji-font PATH] [--text-font PATH[#FACE]]\n";
        return 2;
    }
    auto& a = args.value();
    // Options left out arrive as empty strings: no content directory skips the coverage check, and
    // no font path makes the generator search the usual install paths.
    assetgen::AtlasOptions options{a["manifest"], a["content"], a["out"], a["emoji-font"], a["text-font"]};
    const assetgen::Status status = assetgen::AtlasGenerator::Run(options);
    if (!status.ok()) {
        std::cerr << "rr_atlasgen: error: " << status.error() << "\n";
        return 1;
    }
    return 0;
}
