// rr_soundgen: renders every sound of assets/Audio/sounds.json to WAV; see tools/README.md.

#include <iostream>

#include "tools/assetgen/CommandLine.h"
#include "tools/assetgen/SoundGenerator.h"

int main(int argc, char** argv) {
    auto args = assetgen::CommandLine::Parse(argc, argv, {"manifest", "content", "out"});
    // A parse error takes precedence over the missing-option text. Such usage mistakes exit with
    // 2, while a failed run below exits with 1.
    if (!args.ok() || args.value().count("manifest") == 0 || args.value().count("out") == 0) {
        std::cerr << "rr_soundgen: " << (args.ok() ? "--manifest and --out are required" : args.error()) << "\n"
                  << "usage: rr_soundgen --manifest sounds.json --out DIR [--content CONFIGDATA_DIR]\n";
        return 2;
    }
    auto& a = args.value();
    // The braces fill the options by position, so manifest, content and out must stay in that
    // order.
    const assetgen::Status status = assetgen::SoundGenerator::Run({a["manifest"], a["content"], a["out"]});
    if (!status.ok()) {
        std::cerr << "rr_soundgen: error: " << status.error() << "\n";
        return 1;
    }
    return 0;
}
