#include "engine/assets/AssetRequest.h"

#include <utility>

namespace engine {

AssetRequest::AssetRequest(Token, std::string path, Kind kind) : _path(std::move(path)), _kind(kind) {
    _text.error = "资源尚未加载完成: " + _path;
    _json.error = _text.error;
}

void AssetRequest::OnCompleted(Callback callback) {
    if (!callback) return;
    if (_done) {
        callback(*this);
        return;
    }
    _callbacks.push_back(std::move(callback));
}

void AssetRequest::Complete(AssetResult<std::string> text, AssetResult<nlohmann::json> json) {
    _text = std::move(text);
    _json = std::move(json);
    _done = true;
    // Moved out first: a callback may add further callbacks, which then run at once.
    std::vector<Callback> callbacks = std::move(_callbacks);
    _callbacks.clear();
    for (Callback& callback : callbacks) callback(*this);
}

}  // namespace engine
