/*
 * Logs a stored exception by rethrowing it inside Dispatch, whose catch blocks word the message.
 */
#include "platform/engine/dispatch.h"

namespace engine {

void LogException(std::string_view where, std::exception_ptr error)
{
    Dispatch(where, [&] { std::rethrow_exception(error); });
}

}  // namespace engine
