#pragma once

#include <string>
#include <string_view>

#include "platform/services/http_client.h"

namespace services {

// The application/x-www-form-urlencoded body of an HTML form, as browsers send it.
class FormEncoder {
public:
    // "name=value&name=value", fields in order; UTF-8 bytes are percent-encoded, space is '+'.
    static std::string Encode(const FormFields& fields);
    static std::string EncodeComponent(std::string_view text);
};

}  // namespace services
