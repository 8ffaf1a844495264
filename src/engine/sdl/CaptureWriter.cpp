#include "engine/sdl/CaptureWriter.h"

namespace mivora::engine::sdl {

namespace {

CaptureWriter*& Installed() {
    static CaptureWriter* writer = nullptr;
    return writer;
}

} // namespace

CaptureWriter* CaptureWriter::Current() {
    return Installed();
}

void CaptureWriter::Install(CaptureWriter* writer) {
    Installed() = writer;
}

void CaptureWriter::Uninstall(CaptureWriter* writer) {
    if (Installed() == writer) {
        Installed() = nullptr;
    }
}

} // namespace mivora::engine::sdl
