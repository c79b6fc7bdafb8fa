/*
 * Sends web requests and tracks each one until it ends, in a map from request id to mask. SendText
 * enters a request once the client has returned its id; the answer handler takes the entry out
 * again, and OnDestroy empties the whole map. An id that is no longer in the map means the request
 * is over, so an answer arriving for it is dropped.
 */
#include "services/web/WebHelper.h"

#include "config/GameConfig.h"
#include "engine/http/HttpClient.h"
#include "framework/common/Logger.h"
#include "framework/ui/UIManager.h"
#include "services/web/MaskUIContent.h"

using Orvel::UIFramework::UIManager;

void WebHelper::LogFailure(const std::string& url, const std::string& reason) { Logger::Error("Post数据失败uri:" + url + "\n" + reason); }

void WebHelper::SendText(engine::HttpRequest request, bool needMask, std::function<void()> onFailure, AnswerHandler onAnswer) {
    engine::HttpClient* client = engine::HttpClient::Current();
    if (!client) {
        // No mask has been pushed and no entry made yet, so the failure callback runs before
        // SendText returns.
        LogFailure(request.url, "no frame loop is running");
        if (onFailure) onFailure();
        return;
    }
    if (!request.timeoutSeconds && GameConfig::HasIns()) request.timeoutSeconds = GameConfig::Ins().WebRequestTimeoutSeconds();

    std::shared_ptr<MaskUIContent> mask;
    if (needMask) {
        mask = std::make_shared<MaskUIContent>();
        UIManager::Push(mask);
    }
    // Copied because the request is moved into Send, while the handler still needs the URL for its
    // log.
    const std::string url = request.url;
    // The id is known only once Send returns; the callback never runs before that.
    auto id = std::make_shared<int>(0);
    *id = client->Send(std::move(request), [this, id, url, onFailure = std::move(onFailure),
                                            onAnswer = std::move(onAnswer)](const engine::HttpResult& result) {
        const auto found = _running.find(*id);
        if (found == _running.end()) return;
        const std::shared_ptr<MaskUIContent> shownMask = found->second;
        // The entry goes before the callbacks run, so InFlight no longer counts this request if
        // they send another.
        _running.erase(found);
        PopMask(shownMask);
        if (!result.ok) {
            LogFailure(url, result.error);
            if (onFailure) onFailure();
            return;
        }
        onAnswer(url, result.body);
    });
    _running.emplace(*id, std::move(mask));
}

void WebHelper::PopMask(const std::shared_ptr<MaskUIContent>& mask) {
    if (mask && UIManager::HasIns()) UIManager::Pop(mask);
}

void WebHelper::OnDestroy() {
    engine::HttpClient* client = engine::HttpClient::Current();
    // The map is emptied before Cancel is called, so a handler run meanwhile would find no entry
    // and return.
    std::map<int, std::shared_ptr<MaskUIContent>> running = std::move(_running);
    _running.clear();
    for (const auto& [id, mask] : running) {
        if (client) client->Cancel(id);
        PopMask(mask);
    }
    MonoSingleton<WebHelper>::OnDestroy();
}
