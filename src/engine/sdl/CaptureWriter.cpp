/*
 * Keeps two shared slots, an installed writer and a default; Current prefers the installed one and
 * may return null. The slots hold bare pointers and delete nothing, so a writer must outlive its
 * place there.
 */
#include "engine/sdl/CaptureWriter.h"

namespace mivora::engine::sdl {

namespace {

CaptureWriter*& Installed() {
    static CaptureWriter* writer = nullptr;
    return writer;
}

CaptureWriter*& Default() {
    static CaptureWriter* writer = nullptr;
    return writer;
}

} // namespace

bool CaptureWriter::WriteNow(Frame&, const std::string&, std::string* error) {
    if (error) {
        *error = "this capture writer finishes its files later";
    }
    return false;
}

CaptureWriter* CaptureWriter::Current() {
    return Installed() ? Installed() : Default();
}

void CaptureWriter::InstallDefault(CaptureWriter* writer) {
    Default() = writer;
}

void CaptureWriter::Install(CaptureWriter* writer) {
    Installed() = writer;
}

void CaptureWriter::Uninstall(CaptureWriter* writer) {
    // A writer that was already replaced must not remove its successor.
    if (Installed() == writer) {
        Installed() = nullptr;
    }
}

} // namespace mivora::engine::sdl
