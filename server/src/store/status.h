#pragma once

#include <string>
#include <string_view>

namespace trivexa::server {

// The outcome of a store operation: ok, or a kind of failure with a message for the log.
class Status {
public:
    enum class Code { kOk, kNotFound, kInvalidArgument, kRefused, kIOError };

    Status() = default;

    static Status OK() { return Status(); }
    static Status NotFound(std::string_view message) { return Status(Code::kNotFound, message); }
    static Status InvalidArgument(std::string_view message) { return Status(Code::kInvalidArgument, message); }
    // A well-formed request that the rules turn down (balance too low, already pending, ...).
    static Status Refused(std::string_view message) { return Status(Code::kRefused, message); }
    static Status IOError(std::string_view message) { return Status(Code::kIOError, message); }

    bool ok() const { return code_ == Code::kOk; }
    bool IsNotFound() const { return code_ == Code::kNotFound; }
    bool IsInvalidArgument() const { return code_ == Code::kInvalidArgument; }
    bool IsRefused() const { return code_ == Code::kRefused; }
    bool IsIOError() const { return code_ == Code::kIOError; }

    Code code() const { return code_; }
    const std::string& message() const { return message_; }
    std::string ToString() const;

private:
    std::string Name() const;
    Status(Code code, std::string_view message) : code_(code), message_(message) {}

    Code code_ = Code::kOk;
    std::string message_;
};

}  // namespace trivexa::server
