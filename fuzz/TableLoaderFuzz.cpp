// The table loader: any text given as a table file is either refused with located errors or
// yields a table; it never crashes, hangs or overflows. The first byte picks the table, so one
// corpus covers tables of every shape of field (lists, enumerations, vectors, strings).

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "config/ConfigData/Conf_CombineSkill.h"
#include "config/ConfigData/Conf_Condition.h"
#include "config/ConfigData/Conf_Effect.h"
#include "config/ConfigData/Conf_GameConst.h"
#include "config/ConfigData/Conf_Guide_Guide.h"
#include "config/ConfigData/Conf_Item.h"
#include "config/ConfigData/Conf_Language.h"
#include "config/ConfigData/Conf_Monster.h"
#include "config/ConfigData/Conf_RoleLv.h"
#include "config/ConfigData/Conf_Rune.h"
#include "config/ConfigData/Conf_RuneColorType.h"
#include "config/ConfigData/Conf_ScreenShock.h"
#include "config/TableLoader.h"
#include "engine/log/Log.h"

namespace {

template <class Table>
void Load(std::string_view text) {
    ConfigData::TableLoadResult<Table> result =
        ConfigData::TableLoader::FromText<Table>(text, ConfigData::TableLoader::FileName<Table>());
    // A refused table says why; a loaded one has no errors.
    if (result.ok() != result.errors.empty()) std::abort();
    for (const ContentError& error : result.errors) {
        if (error.ToString().empty()) std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    using namespace ConfigData;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 12) {
        case 0: Load<Conf_Rune>(text); break;
        case 1: Load<Conf_Effect>(text); break;
        case 2: Load<Conf_Monster>(text); break;
        case 3: Load<Conf_Item>(text); break;
        case 4: Load<Conf_Condition>(text); break;
        case 5: Load<Conf_CombineSkill>(text); break;
        case 6: Load<Conf_GameConst>(text); break;
        case 7: Load<Conf_Guide_Guide>(text); break;
        case 8: Load<Conf_Language>(text); break;
        case 9: Load<Conf_RoleLv>(text); break;
        case 10: Load<Conf_RuneColorType>(text); break;
        default: Load<Conf_ScreenShock>(text); break;
    }
    return 0;
}
