// Content checks of the chained tables: the opening comic's panels and the guide flows' steps.

#include <algorithm>
#include <set>
#include <string>

#include "config/ContentCheckerContext.h"
#include "engine/tween/Ease.h"

namespace ConfigData {
namespace {

// The comic always starts at this panel.
constexpr int OpeningComicFirstId = 10001;

// The guide flows and their first steps; a flow goes on with id + 1 up to a GuideFlowFinish step.
struct GuideFlowStart {
    // Id of the row where the walk in CheckGuide begins; the following steps are found by counting
    // up from it.
    int firstStep;
    const char* name;
};
// The message for unreachable steps in CheckGuide spells out these four ids, so a change here has
// to be made there as well.
constexpr GuideFlowStart GuideFlows[] = {
    {10001, "BattleGuide"}, {20001, "ObtainProps"}, {30001, "RuneCanMerge"}, {40001, "RuneCanUsed"}};

// Anchors the screens register for guide steps, by view.
bool IsGuideAnchor(Conf_View_Enum view, const std::string& name) {
    // These names must match m_uiObj exactly, including case. An anchor added to a screen has to
    // be added here before a guide row can use it.
    static const std::set<std::string> battleMain = {"goBtn", "emptyRune", "canUsed", "canMerge", "propsItem"};
    static const std::set<std::string> selectRune = {"selectItem", "baseDamage", "skill",
                                                     "closeBtn",   "refreshBtn", "selectBtn"};
    static const std::set<std::string> obtainProps = {"closeBtn"};
    switch (view) {
        case Conf_View_Enum::BattleMain: return battleMain.count(name) > 0;
        case Conf_View_Enum::SelectRune: return selectRune.count(name) > 0;
        case Conf_View_Enum::ObtainProps: return obtainProps.count(name) > 0;
        // No anchors are listed for this view, so a step that points at a control there is
        // reported whatever its name.
        case Conf_View_Enum::OpeningComic: break;
    }
    return false;
}

// A ChangedData step must give one of these as its first string argument.
const char* const GuideSwitches[] = {"OnlyRandomHasEffectRune", "CantRandomCanUsedRune", "CantRandomCanMergeRune",
                                     "BattleStatePause"};

// Index of the first text argument of a HighlightArea step; the only argument id is 1.
constexpr std::size_t HighlightContentArgStart = 3;
// The error text in CheckGuideStep says "only 1", so another argument id needs that message
// changed too.
constexpr int HighlightArgVideoRewardRefreshCount = 1;

// Checks one row by itself; its place in a flow is CheckGuide's concern. No test returns early, so
// a row with several faults gets an error for each.
void CheckGuideStep(ContentCheckContext& context, const Conf_Guide_Guide_Struct& row) {
    const Conf_Guide_Guide& steps = *context.tables.guide;
    using Kind = Conf_Guide_GuideType_Enum;
    using Trigger = Conf_Guide_TriggerType_Enum;
    const Kind kind = row.guideType();

    if (kind == Kind::StageFinish) context.RowError(steps, row, "m_guideType", "StageFinish steps are not implemented");
    if (row.triggerType() == Trigger::Def) {
        context.RowError(steps, row, "m_triggerType", "trigger type Def is not implemented");
    }
    if (row.closeType() != Trigger::Def && row.closeType() != Trigger::Immediate) {
        context.RowError(steps, row, "m_closeType", "a step closes by Def or Immediate");
    }
    // Def passes the test above but not this one. Any close type other than Def and Immediate on a
    // finishing step is reported by both.
    if (kind == Kind::GuideFlowFinish && row.closeType() != Trigger::Immediate) {
        context.RowError(steps, row, "m_closeType",
                         "a GuideFlowFinish step must close Immediate, or the flow never ends");
    }
    if ((row.triggerType() == Trigger::ViewDisplay || row.triggerType() == Trigger::ViewDisable) &&
        row.triggerArgList().empty()) {
        context.RowError(steps, row, "m_triggerArgList",
                         "a view trigger needs its argument (0 = fire if already shown)");
    }
    // The empty test must stay first, because it keeps element 0 from being read when the list has
    // no entries.
    if (row.triggerType() == Trigger::DispatchEvent &&
        (row.triggerArgList().empty() || !IsEnumMember<Conf_GameEvent_Enum>(row.triggerArgList()[0]))) {
        context.RowError(steps, row, "m_triggerArgList", "an event trigger needs a Conf_GameEvent_Enum value first");
    }
    if (row.triggerDelay() < 0) context.RowError(steps, row, "m_triggerDelay", "delay must not be negative");

    const bool pointsAtControl = kind == Kind::Button || kind == Kind::HighlightArea || kind == Kind::Toggle ||
                                 kind == Kind::ClickedDisableState;
    // Only these four kinds have their control name checked; for the others m_uiObj may hold
    // anything.
    if (pointsAtControl && !IsGuideAnchor(row.view(), row.uiObj())) {
        context.RowError(steps, row, "m_uiObj",
                         "\"" + row.uiObj() + "\" is not a guide anchor of view " + std::string(EnumName(row.view())));
    }

    // Other kinds may leave the text id at 0, but an id that is given must still exist.
    const bool needsText = kind == Kind::Talk || (kind == Kind::ClickedDisableState && row.disableOriginClick());
    context.CheckTextId(steps, row, "m_content", row.content(), needsText);
    int textArguments = 0;
    if (kind == Kind::HighlightArea) {
        if (row.argList().size() < HighlightContentArgStart) {
            context.RowError(steps, row, "m_argList", "a HighlightArea step needs at least 3 arguments");
        }
        // Starts after the first three arguments: a list of five has text arguments at indexes 3
        // and 4, so the text may use {0} and {1}. A shorter list skips the loop.
        for (std::size_t i = HighlightContentArgStart; i < row.argList().size(); ++i) {
            if (row.argList()[i] != HighlightArgVideoRewardRefreshCount) {
                context.RowError(steps, row, "m_argList",
                                 "text argument " + std::to_string(row.argList()[i]) + " does not exist (only 1)");
            }
            // Unknown arguments are counted as well, so a wrong id is not reported a second time
            // as a missing placeholder argument.
            ++textArguments;
        }
    }
    // For kinds other than HighlightArea the count is still 0, so any placeholder in the text is
    // an error.
    context.CheckTextArguments(steps, row, "m_content", row.content(), textArguments);

    if (kind == Kind::ChangedData) {
        // The comparison is between a std::string and a C string, so it compares characters, not
        // pointers. The empty test again guards element 0.
        const bool named = !row.argStringList().empty() &&
                           std::any_of(std::begin(GuideSwitches), std::end(GuideSwitches),
                                       [&](const char* name) { return row.argStringList()[0] == name; });
        if (!named) context.RowError(steps, row, "m_argStringList", "a ChangedData step names a known switch first");
        if (row.argList().empty()) {
            context.RowError(steps, row, "m_argList", "a ChangedData step needs its value (1 = on)");
        }
    }
    if (kind == Kind::PictureDialog && (row.argStringList().empty() || row.argStringList()[0].empty())) {
        context.RowError(steps, row, "m_argStringList", "a PictureDialog step names its picture first");
    }
}

}  // namespace

// Checks each panel's own fields first, then follows the chain. The field errors are therefore
// listed even when the chain turns out to be broken.
void CheckOpeningComic(ContentCheckContext& context) {
    const Conf_OpeningComic& panels = *context.tables.openingComic;
    for (const Conf_OpeningComic_Struct& row : panels.DataList()) {
        if (row.resName().empty()) context.RowError(panels, row, "m_resName", "picture name must not be empty");
        if (row.moveTime() < 0) context.RowError(panels, row, "m_moveTime", "time must not be negative");
        // ParseEase needs somewhere to write its result; only its success matters here, and the
        // value is not used.
        engine::Ease ease = engine::Ease::Linear;
        if (!engine::ParseEase(row.moveCurve(), ease)) {
            context.RowError(panels, row, "m_moveCurve", "\"" + row.moveCurve() + "\" is not an easing curve name");
        }
        if (row.flashesTime() > 0 && row.flashesCount() < 1) {
            context.RowError(panels, row, "m_flashesCount", "a panel that flashes needs a flash count of at least 1");
        }
    }

    // The chain: from the first panel along m_nextId to a panel whose m_nextId is 0 or less,
    // through existing rows, without revisiting one; every row must be on it.
    const Conf_OpeningComic_Struct* panel = panels.Item(OpeningComicFirstId);
    if (panel == nullptr) {
        context.TableError<Conf_OpeningComic>("the comic starts at panel " + std::to_string(OpeningComicFirstId) +
                                              ", which is missing");
        return;
    }
    std::set<int> reached;
    while (panel != nullptr) {
        // The panel is recorded before its successor is looked up, so a panel that names itself as
        // next is caught as a cycle too.
        reached.insert(panel->id());
        if (panel->nextId() <= 0) break;
        const Conf_OpeningComic_Struct* next = panels.Item(panel->nextId());
        if (next == nullptr) {
            context.RowError(panels, *panel, "m_nextId",
                             "panel " + std::to_string(panel->nextId()) + " does not exist");
            // A broken link ends the check, since the panels behind it would otherwise each be
            // reported as off the chain because of this one fault.
            return;
        }
        // For 10001 → 10002 → 10001 the set holds both ids when 10002 asks for 10001, so the error
        // lands on 10002, the row whose link goes back. This test is also what keeps the loop
        // finite.
        if (reached.count(next->id()) > 0) {
            context.RowError(
                panels, *panel, "m_nextId",
                "the chain returns to panel " + std::to_string(next->id()) + " (a cycle: the comic never ends)");
            return;
        }
        panel = next;
    }
    // Reached only when the walk came to a proper end, so a panel missing from the set really has
    // no link leading to it from the first one.
    for (const Conf_OpeningComic_Struct& row : panels.DataList()) {
        if (reached.count(row.id()) == 0) {
            context.RowError(panels, row, "m_id",
                             "panel is not on the chain from panel " + std::to_string(OpeningComicFirstId));
        }
    }
}

// Walks each flow by consecutive ids and then checks every row, sharing one set of reached steps
// across the flows. Unlike the comic's chain, a gap does not stop the check.
void CheckGuide(ContentCheckContext& context) {
    const Conf_Guide_Guide& steps = *context.tables.guide;
    std::set<int> reached;
    for (const GuideFlowStart& flow : GuideFlows) {
        int stepId = flow.firstStep;
        // Ends at a finishing step or at the first missing id. If 10003 is absent, the flow from
        // 10001 reports it, and a row 10004 is then listed below as not on any flow.
        while (true) {
            const Conf_Guide_Guide_Struct* step = steps.Item(stepId);
            if (step == nullptr) {
                context.TableError<Conf_Guide_Guide>("flow " + std::string(flow.name) + " needs step " +
                                                     std::to_string(stepId) + ", which is missing");
                break;
            }
            reached.insert(stepId);
            if (step->guideType() == Conf_Guide_GuideType_Enum::GuideFlowFinish) break;
            ++stepId;
        }
    }
    for (const Conf_Guide_Guide_Struct& row : steps.DataList()) {
        // Runs for unreachable steps too, so their own faults are listed alongside the missing
        // link.
        CheckGuideStep(context, row);
        if (reached.count(row.id()) == 0) {
            context.RowError(steps, row, "m_id",
                             "step is not on any flow (flows start at 10001, 20001, 30001 and 40001)");
        }
    }
}

}  // namespace ConfigData
