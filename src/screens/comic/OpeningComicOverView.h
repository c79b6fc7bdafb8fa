#pragma once
// OpeningComicOverView: the opening comic (OpeningComicUIContent) — a chain of Conf_OpeningComic
// panels from row 10001, linked by m_nextId. Each tap on the screen brings in the next panel;
// taps are ignored while a panel is coming in (moving, flashing, and 0.5 s after). A panel may
// first dim the panels on screen (m_needMask) or send them all back (m_needClear). A tap on the
// last panel sends every panel back and, max(m_moveTime) + 0.2 s later, marks the comic as
// played ("Played_OpeningComic"), closes the comic and runs its OnClose. Leaving earlier does
// not mark it: the comic shows again before the next battle.
//
// Template "View/OverView/OpeningComicOverView"; widgets by path:
//   Content           parent of the panels (content)
//   Content/Mask      the dimming layer (mask), inactive at first
//   TapArea           Button → NextClick (the whole screen)
// Property "itemPrefab": the panel template (default "View/OverView/OpeningComicItem").

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/Weak.h"
#include "framework/ui/UIView.h"

namespace ConfigData {
class Conf_OpeningComic_Struct;
}
class OpeningComicItem;

class OpeningComicOverView final : public Orvel::UIFramework::UIView {
public:
    static constexpr int kFirstPanelId = 10001;
    static constexpr float kAfterShowSeconds = 0.5f;
    static constexpr float kCloseExtraSeconds = 0.2f;

    void Display(const Orvel::UIFramework::UIContentPtr& uiContent) override;
    void NextClick();
    // Closed from outside (a scene change): a pending end no longer counts.
    void Disable(const Orvel::UIFramework::UIContentPtr& uiContent) override;

    engine::Weak<engine::Node> content;
    std::string itemPrefab = "View/OverView/OpeningComicItem";
    engine::Weak<engine::Node> mask;

    // ---- State (read by tests and the guide) -------------------------------------------------
    const ConfigData::Conf_OpeningComic_Struct* CurrentData() const { return _currentData; }
    bool ItemShowing() const { return _itemShowing; }
    int ItemCount() const { return static_cast<int>(_itemList.size()); }

    void ReadProperties(engine::PropertyReader& reader) override;

protected:
    void Awake() override;

private:
    engine::Routine Next(const ConfigData::Conf_OpeningComic_Struct* data);
    // Closes every panel on screen; returns the longest move time among them (0 for none).
    float CloseAllItems();
    void OnComicEnd();
    static const ConfigData::Conf_OpeningComic_Struct* Row(int id);

    const ConfigData::Conf_OpeningComic_Struct* _currentData = nullptr;
    std::vector<engine::Weak<OpeningComicItem>> _itemList;
    bool _itemShowing = false;
    // The last panel was tapped and the end timer runs.
    bool _ending = false;
};
