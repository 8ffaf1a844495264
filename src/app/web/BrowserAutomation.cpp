/*
 * Answers a web page's questions about the running app through two exported C functions.
 * mivora_locate goes through Locate, which finds the entity, scales its centre to CSS pixels and
 * replies in JSON, failures included; until Attach has been given an app, it replies with an
 * error. mivora_frames reads the counter that CountFrame raises.
 */
#include "app/web/BrowserAutomation.h"

#include "app/Application.h"
#include "app/Finger.h"
#include "engine/Engine.h"
#include "engine/Entity.h"
#include "engine/Screen.h"

#include <nlohmann/json.hpp>

#include <emscripten.h>

namespace mivora::app::web {

namespace {

Application*& Current() {
    static Application* application = nullptr;
    return application;
}

long& FrameCount() {
    static long frames = 0;
    return frames;
}

std::string Failure(const std::string& why) {
    return nlohmann::json{{"error", why}}.dump();
}

EM_JS(double, CanvasCssWidth, (), { return Module.canvas.getBoundingClientRect().width; });

} // namespace

void BrowserAutomation::Attach(Application* application) {
    Current() = application;
}

std::string BrowserAutomation::Locate(const std::string& target) {
    Application* application = Current();
    if (!application) {
        return Failure("the app has not started");
    }
    std::string why;
    engine::Entity* entity = Finger::Find(application->Engine(), target, why);
    // When the search fails, Centre is not called, so the search's own reason is the one reported.
    std::optional<Vector2> centre = entity ? Finger::Centre(*entity, why) : std::nullopt;
    if (!centre) {
        return Failure(why);
    }
    Vector2 point = *centre;
    // Screen pixels are the canvas's drawing-buffer pixels; the page measures in CSS pixels.
    double scale = CanvasCssWidth() / static_cast<double>(engine::Screen::Width());
    // A canvas 400 CSS pixels wide with an 800 pixel buffer gives 0.5, so (600, 200) becomes (300,
    // 100). The width's scale serves y too, which assumes both directions are scaled alike.
    return nlohmann::json{{"x", point.x * scale}, {"y", point.y * scale}, {"path", entity->Path()}}.dump();
}

long BrowserAutomation::Frames() {
    return FrameCount();
}

void BrowserAutomation::CountFrame() {
    ++FrameCount();
}

} // namespace mivora::app::web

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* mivora_locate(const char* target) {
    // Static so the returned pointer outlives the call; the next call overwrites it, so the text
    // must be copied before then.
    static std::string answer;
    answer = mivora::app::web::BrowserAutomation::Locate(target ? target : "");
    return answer.c_str();
}

EMSCRIPTEN_KEEPALIVE long mivora_frames() {
    return mivora::app::web::BrowserAutomation::Frames();
}
}
