/*
 * Queues in-process requests and answers them by calling the handler from Poll. Begin stamps each
 * one with the frame last given to SetFrame, and Poll serves those stamped earlier than the frame
 * then set, so SetFrame has to come before both.
 */
#include "engine/http/EmbeddedHttpTransport.h"

#include <exception>
#include <utility>

namespace engine {

bool EmbeddedHttpTransport::IsEmbeddedUrl(std::string_view url) {
    if (!url.starts_with(kBase)) return false;
    // The size is tested first so that the index stays in range; "embeddedX" is refused.
    return url.size() == kBase.size() || url[kBase.size()] == '/';
}

void EmbeddedHttpTransport::Begin(int id, const HttpRequest& request, float) {
    Pending pending{id, _frame, request};
    // Needs a URL that IsEmbeddedUrl accepted: substr throws on one shorter than the base.
    std::string path = request.url.substr(kBase.size());
    pending.request.url = path.empty() ? "/" : std::move(path);
    _pending.push_back(std::move(pending));
}

void EmbeddedHttpTransport::Abort(int id) {
    std::erase_if(_pending, [id](const Pending& pending) { return pending.id == id; });
}

void EmbeddedHttpTransport::Poll(std::vector<HttpCompletion>& finished) {
    // Taken out first: a handler may not send, but the list must not change under the walk.
    std::vector<Pending> due;
    for (auto it = _pending.begin(); it != _pending.end();) {
        // A request sent in frame 7 stays while _frame is 7 and is taken once it is 8.
        if (it->sentInFrame < _frame) {
            due.push_back(std::move(*it));
            it = _pending.erase(it);
        } else {
            ++it;
        }
    }
    for (Pending& pending : due) {
        HttpCompletion completion;
        completion.id = pending.id;
        if (!_handler) {
            completion.error = "no in-process handler is registered for \"embedded\"";
        } else {
            try {
                completion.response = _handler(pending.request);
                completion.delivered = true;
            } catch (const std::exception& e) {
                completion.error = std::string("in-process handler failed: ") + e.what();
            }
        }
        finished.push_back(std::move(completion));
    }
}

}  // namespace engine
