#pragma once

#include <exception>
#include <functional>
#include <string>

namespace mivora::rx {

// Where an error goes that reaches a subscriber without an error handler (or that a handler
// itself throws). The engine routes it to its error log; until then it goes to stderr.
// Passing an empty function restores the stderr handler.
void SetUnhandledErrorHandler(std::function<void(const std::string&)> handler);
void ReportUnhandledError(std::exception_ptr error);

// The text of an error: what() of a std::exception, a fixed text for anything else.
std::string ErrorMessage(std::exception_ptr error);

} // namespace mivora::rx
