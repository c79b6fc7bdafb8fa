/*
 * Moves one comic picture between the two positions its data row gives. SetData has to come first:
 * it stores the row and places the panel, and Show and Close take their positions and times from
 * that row. Close ends in a timer that holds the node weakly, so the panel may also be destroyed
 * earlier by its owner.
 */
#include "screens/comic/OpeningComicItem.h"

#include "config/ConfigData/Conf_OpeningComic.h"
#include "config/ResourcesPath.h"
#include "engine/tween/NodeTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCache.h"
#include "framework/common/Logger.h"
#include "framework/timer/Timer.h"

void OpeningComicItem::Awake() {
    image = GetComponent<engine::Image>();
    if (!image) Logger::Error("OpeningComicItem缺少Image组件: " + GetNode().Path());
}

void OpeningComicItem::SetData(const ConfigData::Conf_OpeningComic_Struct& data) {
    Data = &data;
    if (engine::Image* picture = image.Get()) {
        picture->SetSprite(engine::SpriteCache::GetSprite(ResourcesPath::OpeningComicAltasPath, data.resName()));
        picture->SetNativeSize();
    }
    GetNode().Rect().SetAnchoredPosition(data.startPos());
}

engine::Routine OpeningComicItem::Show() {
    if (!Data) co_return;
    engine::Ease ease = engine::Ease::Linear;
    // An unknown curve name is logged, and the panel still moves.
    if (!engine::ParseEase(Data->moveCurve(), ease))
        Logger::Error("漫画的缓动曲线不存在: " + Data->moveCurve() + " (id " + std::to_string(Data->id()) + ")");
    engine::DOAnchorPos(GetNode(), Data->endPos(), Data->moveTime()).SetEase(ease);
    co_await engine::Wait::Seconds(Data->moveTime());
    if (Data->flashesTime() <= 0 || Data->flashesCount() <= 0) co_return;
    // One step is a single fade, and each flash takes two, out and back in. With a flashesTime of
    // 1 and a count of 2 the step is 0.5 and the flashing lasts 4 * 0.5 = 2 seconds.
    const float step = Data->flashesTime() / static_cast<float>(Data->flashesCount());
    for (int i = 0; i < Data->flashesCount(); ++i) {
        if (engine::Image* picture = image.Get()) engine::DOFade(*picture, 0, step).SetEase(engine::Ease::InOutSine);
        co_await engine::Wait::Seconds(step);
        if (engine::Image* picture = image.Get()) engine::DOFade(*picture, 1, step).SetEase(engine::Ease::InOutSine);
        co_await engine::Wait::Seconds(step);
    }
}

void OpeningComicItem::Close() {
    const float moveTime = Data ? Data->moveTime() : 0;
    // Slides back in half the move time, while the timer below waits all of it: with 0.8 seconds
    // the panel is back at 0.4 and destroyed at 0.8.
    if (Data) engine::DOAnchorPos(GetNode(), Data->startPos(), moveTime * 0.5f).SetEase(engine::Ease::Linear);
    engine::Weak<engine::Node> panel(&GetNode());
    GameTimer::TimeHandle* handle = GameTimer::Timer::Get();
    if (!handle) {
        engine::Node::Destroy(GetNode());
        return;
    }
    handle->onEnd.Attach([panel](GameTimer::TimeHandle&, bool) {
        if (engine::Node* node = panel.Get(); node && !node->IsDestroyed()) engine::Node::Destroy(*node);
    });
    handle->Start(moveTime);
}
