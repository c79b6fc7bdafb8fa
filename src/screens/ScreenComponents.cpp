/*
 * Binds the screens' component classes to the names by which templates refer to them. Views go
 * through the UI framework's RegisterView, while the parts inside them are plain component types,
 * two of which also read properties from the template. Runes and props register their own
 * components. The launcher calls this once the engine, UI toolkit, framework, widgets, battle and
 * scenes have been registered.
 */
#include "screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UiFrameworkComponents.h"
#include "screens/battle/BattleMainBattleLayer.h"
#include "screens/battle/BattleMainBottomLayer.h"
#include "screens/battle/BattleMainPropsLayer.h"
#include "screens/battle/BattleMainRunePlatformLayer.h"
#include "screens/battle/BattleMainRuneSkillLayer.h"
#include "screens/battle/BattleMainUIView.h"
#include "screens/comic/OpeningComicItem.h"
#include "screens/common/ADVideoButtonEnabler.h"
#include "screens/comic/OpeningComicOverView.h"
#include "screens/dialog/CommonYesNoDialogView.h"
#include "screens/dialog/CommonYesNoHasTitleDialogView.h"
#include "screens/dialog/CommonYesNoTimeOutDialogView.h"
#include "screens/home/HomeMainUIView.h"
#include "screens/leaderboard/LeaderBoardItem.h"
#include "screens/leaderboard/LeaderBoardRecyclingListView.h"
#include "screens/leaderboard/LeaderboardDialogView.h"
#include "screens/leaderboard/LeaderboardTipDialogView.h"
#include "screens/leaderboard/LeaderboardVerifyNameDialogView.h"
#include "screens/loading/DefaultLoadingBlockView.h"
#include "screens/loading/SplashLoadingBlockView.h"
#include "screens/props/PropsMono.h"
#include "screens/propsdialog/ObtainPropsDialogView.h"
#include "screens/propsdialog/PropsDetailsDialogView.h"
#include "screens/rune/RuneMono.h"
#include "screens/runedetails/RuneDetailsDialogView.h"
#include "screens/runedetails/RuneDetailsItem.h"
#include "screens/selectrune/SelectRuneDialogView.h"
#include "screens/selectrune/SelectRuneItem.h"
#include "screens/setting/SettingDialogView.h"

using Orvel::UIFramework::RegisterView;

// A new screen component needs its include above and a line here. The string must match the
// template exactly, and nothing in this function checks that it does.
void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    // RegisterView is for the views a UI content is shown through; an item or layer inside a view
    // uses RegisterType instead.
    RegisterView<HomeMainUIView>(registry, "HomeMainUIView");
    RegisterView<BattleMainUIView>(registry, "BattleMainUIView");
    RegisterView<OpeningComicOverView>(registry, "OpeningComicOverView");
    RegisterView<SplashLoadingBlockView>(registry, "SplashLoadingBlockView");
    RegisterView<DefaultLoadingBlockView>(registry, "DefaultLoadingBlockView");
    RegisterView<SettingDialogView>(registry, "SettingDialogView");
    RegisterView<CommonYesNoDialogView>(registry, "CommonYesNoDialogView");
    RegisterView<CommonYesNoHasTitleDialogView>(registry, "CommonYesNoHasTitleDialogView");
    RegisterView<CommonYesNoTimeOutDialogView>(registry, "CommonYesNoTimeOutDialogView");
    // The dialogs spell the name "Leaderboard", the item and list below "LeaderBoard". The class
    // names differ in the same way, so keep each spelling when adding or searching.
    RegisterView<LeaderboardDialogView>(registry, "LeaderboardDialogView");
    RegisterView<LeaderboardVerifyNameDialogView>(registry, "LeaderboardVerifyNameDialogView");
    RegisterView<LeaderboardTipDialogView>(registry, "LeaderboardTipDialogView");
    // The second argument passes the template's properties to the item's ReadProperties. A type
    // registered without it, like those further down, gets no such reader here.
    registry.RegisterType<LeaderBoardItem>("LeaderBoardItem",
                                           [](LeaderBoardItem& item, engine::PropertyReader& reader) { item.ReadProperties(reader); });
    // The list reads its own settings from the template in the same way as the item above.
    registry.RegisterType<LeaderBoardRecyclingListView>(
        "LeaderBoardRecyclingListView", [](LeaderBoardRecyclingListView& list, engine::PropertyReader& reader) { list.ReadProperties(reader); });
    RegisterView<SelectRuneDialogView>(registry, "SelectRuneDialogView");
    RegisterView<RuneDetailsDialogView>(registry, "RuneDetailsDialogView");
    RegisterView<ObtainPropsDialogView>(registry, "ObtainPropsDialogView");
    RegisterView<PropsDetailsDialogView>(registry, "PropsDetailsDialogView");
    // These parts take no properties here, so whatever they need must come from their own code or
    // from the nodes around them.
    registry.RegisterType<OpeningComicItem>("OpeningComicItem");
    registry.RegisterType<SelectRuneItem>("SelectRuneItem");
    registry.RegisterType<RuneDetailsItem>("RuneDetailsItem");
    registry.RegisterType<ADVideoButtonEnabler>("ADVideoButtonEnabler");
    // The five layers are separate components of the battle screen, each with its own name, so
    // each can sit on its own node.
    registry.RegisterType<BattleMainBattleLayer>("BattleMainBattleLayer");
    registry.RegisterType<BattleMainRunePlatformLayer>("BattleMainRunePlatformLayer");
    registry.RegisterType<BattleMainRuneSkillLayer>("BattleMainRuneSkillLayer");
    registry.RegisterType<BattleMainPropsLayer>("BattleMainPropsLayer");
    registry.RegisterType<BattleMainBottomLayer>("BattleMainBottomLayer");
    // Runes and props keep their names in their own classes; a new part of either belongs there
    // rather than in this list.
    RuneMono::RegisterComponents(registry);
    PropsMono::RegisterComponents(registry);
}
