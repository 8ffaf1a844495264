/*
 * Keeps one process-wide handler for errors nobody caught and turns exceptions into text for it.
 * Reporting extracts the message first, so the stderr fallback still has it when the handler
 * throws.
 */
#include "rx/UnhandledError.h"

#include <cstdio>

namespace mivora::rx {

namespace {

void WriteToStderr(const std::string& message) {
    std::fprintf(stderr, "Unhandled exception: %s\n", message.c_str());
}

// The function-local static is built on first use, so a report during static initialisation
// already finds the stderr handler.
std::function<void(const std::string&)>& Handler() {
    static std::function<void(const std::string&)> handler = WriteToStderr;
    return handler;
}

} // namespace

void SetUnhandledErrorHandler(std::function<void(const std::string&)> handler) {
    Handler() = handler ? std::move(handler) : WriteToStderr;
}

void ReportUnhandledError(std::exception_ptr error) {
    auto message = ErrorMessage(error);
    try {
        Handler()(message);
    } catch (...) {
        // A failing log must not take the frame down with it.
        WriteToStderr(message);
    }
}

std::string ErrorMessage(std::exception_ptr error) {
    if (!error) {
        return "(no error)";
    }
    // Rethrowing is the only standard way to look inside an exception_ptr.
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace mivora::rx
