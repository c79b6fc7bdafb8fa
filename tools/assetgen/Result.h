#pragma once
// Result and Status: how the asset generators report expected failures (bad manifests, missing
// fonts, content the art does not cover) without exceptions. A failure carries one readable
// message that the tool prints before exiting non-zero.

#include <optional>
#include <string>
#include <utility>

namespace assetgen {

class Status {
public:
    static Status Ok() { return Status(); }
    static Status Fail(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !_error.has_value(); }
    const std::string& error() const { return *_error; }

private:
    Status() = default;
    explicit Status(std::string message) : _error(std::move(message)) {}

    std::optional<std::string> _error;
};

template <class T>
class Result {
public:
    static Result Ok(T value) { return Result(std::move(value), std::string()); }
    static Result Fail(std::string message) { return Result(std::nullopt, std::move(message)); }
    // A failed Status becomes a failed Result with the same message.
    static Result Fail(const Status& status) { return Fail(status.error()); }

    bool ok() const { return _value.has_value(); }
    const T& value() const { return *_value; }
    T& value() { return *_value; }
    const std::string& error() const { return _error; }

private:
    Result(std::optional<T> value, std::string error) : _value(std::move(value)), _error(std::move(error)) {}

    std::optional<T> _value;
    std::string _error;
};

}  // namespace assetgen
