#pragma once
// The template names of the screens' components, registered at start-up after the engine's, the
// UI toolkit's and the UI framework's: the views "HomeMainUIView", "OpeningComicOverView",
// "SplashLoadingBlockView", "DefaultLoadingBlockView", "SettingDialogView",
// "CommonYesNoDialogView", "CommonYesNoHasTitleDialogView", "CommonYesNoTimeOutDialogView",
// "LeaderboardDialogView", "LeaderboardVerifyNameDialogView", "LeaderboardTipDialogView", and
// the parts "OpeningComicItem", "LeaderBoardItem", "LeaderBoardRecyclingListView" and
// "LanguageText".

namespace engine {
class ComponentRegistry;
}

void RegisterScreenComponents(engine::ComponentRegistry& registry);
