#pragma once
// WebHelper: the game's single web sender, an engine-object singleton on the start-up managers'
// node. It sends a prepared request through the engine's HttpClient, shows the input-blocking
// mask (MaskUIContent) while it waits, and hands the JSON answer, read into a wire record by the
// protocol's parse function for it, to a callback on the game thread:
//
//   WebHelper::Ins()->Send(request, Protocol::ParseResponseRankListData,
//                          [](Protocol::ResponseRankListData answer) { … });
//
// ---- How a request ends ----------------------------------------------------------------------
// The mask is popped first, whatever happened. Then, for a 2xx answer whose JSON fits T, the
// callback runs. Anything else — no connection, an HTTP error status, an answer the parse
// function refuses (not JSON, over the protocol's limits, a missing member or a value out of
// range), no answer within the time-out — logs "Post数据失败uri:" + the URL, a line break and the
// reason, and the callback does not run (an optional failure callback does). The time-out is GameConfig::WebRequestTimeoutSeconds
// (10 s by default) unless the request sets its own, so the game never hangs behind the mask.
//
// ---- Lifetime --------------------------------------------------------------------------------
// Requests still running when the WebHelper object is destroyed are cancelled: their masks are
// popped and their callbacks never run.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "engine/http/HttpRequest.h"
#include "framework/common/MonoSingleton.h"
#include "protocol/BoundedJson.h"

class MaskUIContent;

class WebHelper final : public MonoSingleton<WebHelper> {
public:
    // The protocol's reading of one answer record from the answer's text.
    template <class T>
    using Parse = Protocol::Parsed<T> (*)(std::string_view text);

    // Sends `request`; `callback` (may be empty) gets the answer read by `parse`. `onFailure` (may
    // be empty) runs after a failure has been logged, for senders that must retry.
    template <class T>
    void Send(engine::HttpRequest request, Parse<T> parse, std::type_identity_t<std::function<void(T)>> callback,
              bool needMask = true, std::function<void()> onFailure = {}) {
        SendText(std::move(request), needMask, onFailure,
                 [parse, callback = std::move(callback), onFailure](const std::string& url, const std::string& body) {
                     Protocol::Parsed<T> answer = parse(body);
                     if (!answer.Ok()) {
                         LogFailure(url, answer.error);
                         if (onFailure) onFailure();
                         return;
                     }
                     if (callback) callback(std::move(*answer.value));
                 });
    }

    // Requests sent and not yet ended.
    int InFlight() const { return static_cast<int>(_running.size()); }

    // "Post数据失败uri:" + url + "\n" + reason, as an error.
    static void LogFailure(const std::string& url, const std::string& reason);

protected:
    void OnDestroy() override;

private:
    using AnswerHandler = std::function<void(const std::string& url, const std::string& body)>;

    void SendText(engine::HttpRequest request, bool needMask, std::function<void()> onFailure, AnswerHandler onAnswer);
    static void PopMask(const std::shared_ptr<MaskUIContent>& mask);

    // The client's request ids of the running requests, with their masks (null without one).
    std::map<int, std::shared_ptr<MaskUIContent>> _running;
};
