#pragma once

#include <memory>
#include <string>

namespace mivora::engine {

// Saves the screen as a PNG file. The picture is the frame being built when it was asked
// for; it is written at the end of that frame to a temporary name and renamed into place, so
// the file never exists half-written. A failure is logged at error level with the path and why.
// A writer's temporary name is a dot name in the picture's own folder, which no reader of the
// folder takes for a picture; one that a killed run left behind is removed at the next start.
class ScreenCapture {
public:
    class Request {
    public:
        explicit Request(std::string file) : file_(std::move(file)) {}
        // The full path of the file.
        const std::string& File() const { return file_; }
        bool Done() const { return done_; }
        bool Succeeded() const { return succeeded_; }
        void Finish(bool succeeded) {
            done_ = true;
            succeeded_ = succeeded;
        }

    private:
        std::string file_;
        bool done_ = false;
        bool succeeded_ = false;
    };

    // Something that can draw a frame and hand over its pixels: the backend.
    class Target {
    public:
        virtual ~Target() = default;
        // Makes sure the frame being built is drawn and writes it to the request's file.
        virtual void QueueCapture(std::shared_ptr<Request> request) = 0;
        // A capture is coming: what the backend can make ready ahead, it makes now.
        virtual void PrepareCapture() {}
    };

    // `path` is relative to the persistent data folder (or absolute); its folder is created.
    static std::shared_ptr<Request> CaptureScreenshot(const std::string& path);

    // Said in a frame that does little, some time before a capture: the frame of the capture
    // then only reads its pixels (the browser makes its buffer and encoder here).
    static void Prepare();

    // Removes the temporary files of writes that never finished (a run killed while writing)
    // from a folder of pictures; only while no other run can be writing there. The number removed.
    static int RemoveLeftovers(const std::string& folder);

    static void Install(Target* target);
    static void Uninstall(Target* target);
};

} // namespace mivora::engine
