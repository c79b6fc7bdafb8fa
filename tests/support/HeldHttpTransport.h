#pragma once
// A network transport double for HttpClient: it keeps every request it is given and answers only
// when the test says so (Answer / Fail), so a test can look at what was sent, answer with any
// text, or never answer at all (a stalled server). Install with
//   engine::HttpClient::Of(runtime).SetNetworkTransport(std::make_unique<HeldHttpTransport>(held));
// where `held` is a HeldHttpTransport::Record the test keeps.

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/http/IHttpTransport.h"

namespace httptest {

class HeldHttpTransport final : public engine::IHttpTransport {
public:
    struct Sent {
        int id = 0;
        engine::HttpRequest request;
        float timeoutSeconds = 0;
        bool open = true;
    };
    // What the test sees and steers; shared with the transport, which the client owns.
    struct Record {
        std::vector<Sent> sent;
        std::vector<engine::HttpCompletion> answers;

        // Answers the request sent `index`-th (0 = first) at the client's next pass.
        void Answer(size_t index, int status, std::string body) {
            engine::HttpCompletion completion;
            completion.id = sent.at(index).id;
            completion.delivered = true;
            completion.response.status = status;
            completion.response.body = std::move(body);
            answers.push_back(std::move(completion));
        }
        void Fail(size_t index, std::string error) {
            engine::HttpCompletion completion;
            completion.id = sent.at(index).id;
            completion.error = std::move(error);
            answers.push_back(std::move(completion));
        }
        int OpenCount() const {
            int count = 0;
            for (const Sent& one : sent) count += one.open ? 1 : 0;
            return count;
        }
    };

    explicit HeldHttpTransport(std::shared_ptr<Record> record) : _record(std::move(record)) {}

    void Begin(int id, const engine::HttpRequest& request, float timeoutSeconds) override {
        _record->sent.push_back({id, request, timeoutSeconds, true});
    }
    void Abort(int id) override { Close(id); }
    void Poll(std::vector<engine::HttpCompletion>& finished) override {
        std::vector<engine::HttpCompletion> answers = std::move(_record->answers);
        _record->answers.clear();
        for (engine::HttpCompletion& answer : answers) {
            if (!IsOpen(answer.id)) continue;
            Close(answer.id);
            finished.push_back(std::move(answer));
        }
    }

private:
    bool IsOpen(int id) const {
        for (const Sent& one : _record->sent) {
            if (one.id == id) return one.open;
        }
        return false;
    }
    void Close(int id) {
        for (Sent& one : _record->sent) {
            if (one.id == id) one.open = false;
        }
    }

    std::shared_ptr<Record> _record;
};

}  // namespace httptest
