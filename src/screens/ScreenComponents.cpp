#include "screens/ScreenComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "framework/ui/UiFrameworkComponents.h"
#include "screens/comic/OpeningComicItem.h"
#include "screens/common/ADVideoButtonEnabler.h"
#include "screens/comic/OpeningComicOverView.h"
#include "screens/dialog/CommonYesNoDialogView.h"
#include "screens/dialog/CommonYesNoHasTitleDialogView.h"
#include "screens/dialog/CommonYesNoTimeOutDialogView.h"
#include "screens/home/HomeMainUIView.h"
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

void RegisterScreenComponents(engine::ComponentRegistry& registry) {
    RegisterView<HomeMainUIView>(registry, "HomeMainUIView");
    RegisterView<OpeningComicOverView>(registry, "OpeningComicOverView");
    RegisterView<SplashLoadingBlockView>(registry, "SplashLoadingBlockView");
    RegisterView<DefaultLoadingBlockView>(registry, "DefaultLoadingBlockView");
    RegisterView<SettingDialogView>(registry, "SettingDialogView");
    RegisterView<CommonYesNoDialogView>(registry, "CommonYesNoDialogView");
    RegisterView<CommonYesNoHasTitleDialogView>(registry, "CommonYesNoHasTitleDialogView");
    RegisterView<CommonYesNoTimeOutDialogView>(registry, "CommonYesNoTimeOutDialogView");
    RegisterView<SelectRuneDialogView>(registry, "SelectRuneDialogView");
    RegisterView<RuneDetailsDialogView>(registry, "RuneDetailsDialogView");
    RegisterView<ObtainPropsDialogView>(registry, "ObtainPropsDialogView");
    RegisterView<PropsDetailsDialogView>(registry, "PropsDetailsDialogView");
    registry.RegisterType<OpeningComicItem>("OpeningComicItem");
    registry.RegisterType<SelectRuneItem>("SelectRuneItem");
    registry.RegisterType<RuneDetailsItem>("RuneDetailsItem");
    registry.RegisterType<ADVideoButtonEnabler>("ADVideoButtonEnabler");
    RuneMono::RegisterComponents(registry);
    PropsMono::RegisterComponents(registry);
}
