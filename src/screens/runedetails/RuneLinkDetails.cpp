/*
 * Opens a details panel on a long press of a rune link and closes it on release, holding at most
 * one panel per instance.
 */
#include "screens/runedetails/RuneLinkDetails.h"

#include <charconv>
#include <vector>

#include "core/rune/BaseRune.h"
#include "framework/ui/UIManager.h"
#include "screens/contents/RuneDetailsUIContent.h"
#include "widgets/ClickableText.h"

void RuneLinkDetails::Bind(ClickableText& links, bool showToUp) {
    _showToUp = showToUp;
    links.onLongClick.RemoveAllListeners();
    // The listener captures this, so the object must not move or die while the listener can still
    // fire.
    links.onLongClick.AddListener([this](const std::string& par, bool up) { OnLongClick(par, up); });
}

void RuneLinkDetails::OnLongClick(const std::string& par, bool up) {
    Close();
    if (up) return;
    // Links are made only for ids of existing runes (ClickableTextRule), so the id parses.
    int id = 0;
    const auto [end, error] = std::from_chars(par.data(), par.data() + par.size(), id);
    if (error != std::errc() || end != par.data() + par.size()) return;
    _details = std::make_shared<RuneDetailsUIContent>(_showToUp, std::vector<std::shared_ptr<BaseRune>>{std::make_shared<BaseRune>(id)});
    Orvel::UIFramework::UIManager::Push(_details);
}

void RuneLinkDetails::Close() {
    // The member is emptied before Pop runs, so a repeated Close() finds nothing left to pop.
    if (_details) Orvel::UIFramework::UIManager::Pop(std::exchange(_details, nullptr));
}
