// The battle save reader: any stored text is either refused with a message or yields a save that
// the validator passes or refuses; a save it passes writes back to text that reads as the same save.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "core/archive/Archive.h"
#include "core/battle/BattleArchiveValidator.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The validator looks ids up in the shipped tables.
    engine::Assets::SetRoots({RR_ASSET_DIR});
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<Core::Archive::Archive> archive = Core::Archive::Archive::FromText(text, error);
    if (!archive) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (Core::Archive::BattleArchiveValidator::Check(*archive)) return 0;
    std::string again;
    const std::optional<Core::Archive::Archive> reread = Core::Archive::Archive::FromText(archive->ToText(), again);
    if (!reread || !(*reread == *archive)) std::abort();
    return 0;
}
