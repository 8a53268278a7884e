/*
 * Builds the text form of a Status: the kind's name alone for OK, otherwise the name with its
 * message or a note that none was given.
 */
#include "store/status.h"

namespace trivexa::server {

std::string Status::ToString() const
{
    if (code_ != Code::kOk && message_.empty()) return Name() + " (no reason given)";
    return code_ == Code::kOk ? Name() : Name() + ": " + message_;
}

std::string Status::Name() const
{
    switch (code_) {
    case Code::kOk: return "OK";
    case Code::kNotFound: return "Not found";
    case Code::kInvalidArgument: return "Invalid argument";
    case Code::kRefused: return "Refused";
    case Code::kIOError: return "IO error";
    }
    return "Error";
}

}  // namespace trivexa::server
