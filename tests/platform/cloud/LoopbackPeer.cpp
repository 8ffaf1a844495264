#include "LoopbackPeer.h"

namespace mivora::testing {

namespace {

constexpr auto longestStall = std::chrono::seconds(10);

LoopbackPeer::Request Capture(const httplib::Request& request) {
    LoopbackPeer::Request copy{request.method, request.path, {}, request.body};
    for (const auto& [key, value] : request.params) {
        copy.params[key] = value;
    }
    return copy;
}

void Answer(httplib::Response& response, int status, const std::string& error) {
    response.status = status;
    response.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
}

void Page(httplib::Response& response, int status, const std::string& title) {
    response.status = status;
    response.set_content("<html><head><title>" + title + "</title></head><body><h1>" + title +
                             "</h1></body></html>",
                         "text/html");
}

} // namespace

LoopbackPeer::LoopbackPeer(std::string auth, std::string apiSecret)
    : auth(std::move(auth)), apiSecret(std::move(apiSecret)), server(std::make_unique<httplib::Server>()) {
    server->set_keep_alive_timeout(1);
    server->Patch("/.json", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(database, true, request, response);
    });
    server->Post("/mp/collect", [this](const httplib::Request& request, httplib::Response& response) {
        Serve(analytics, false, request, response);
    });
    port = server->bind_to_any_port("127.0.0.1");
    thread = std::thread([this] {
        server->listen_after_bind();
        listenEnded = true;
    });
}

LoopbackPeer::~LoopbackPeer() {
    ReleaseStalls();
    // The server's stop only reaches a server that is already listening: one called before the
    // thread got there would be lost, and the thread would then wait in accept() for good.
    while (!server->is_running() && !listenEnded) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    server->stop();
    thread.join();
}

void LoopbackPeer::ScriptDatabase(std::vector<Behaviours> script) {
    std::lock_guard lock(mutex);
    database.script.assign(script.begin(), script.end());
}

void LoopbackPeer::ScriptAnalytics(std::vector<Behaviours> script) {
    std::lock_guard lock(mutex);
    analytics.script.assign(script.begin(), script.end());
}

void LoopbackPeer::ReleaseStalls() {
    {
        std::lock_guard lock(mutex);
        stallsReleased = true;
    }
    released.notify_all();
}

void LoopbackPeer::RetryAfter(std::string value) {
    std::lock_guard lock(mutex);
    retryAfter = std::move(value);
}

void LoopbackPeer::Serve(Service& service, bool isDatabase, const httplib::Request& request,
                         httplib::Response& response) {
    Request copy = Capture(request);
    Behaviours behaviour = Behaviours::Accept;
    std::string wait;
    {
        std::unique_lock lock(mutex);
        service.requests.push_back(copy);
        arrived.notify_all();
        if (!service.script.empty()) {
            behaviour = service.script.front();
            service.script.pop_front();
        }
        wait = retryAfter;
        if (behaviour == Behaviours::Stall) {
            released.wait_for(lock, longestStall, [this] { return stallsReleased; });
            Answer(response, 503, "stalled");
            return;
        }
    }
    switch (behaviour) {
    case Behaviours::Accept:
        isDatabase ? AcceptDatabase(copy, response) : AcceptAnalytics(copy, response);
        return;
    case Behaviours::Reject400:
        return Answer(response, 400, "Invalid data; couldn't parse JSON object, array, or value.");
    case Behaviours::Reject401:
        return Answer(response, 401, "Permission denied");
    case Behaviours::Fail500:
        return Answer(response, 500, "Internal server error");
    case Behaviours::EchoQuery400: {
        std::string query;
        for (const auto& [key, value] : copy.params) {
            query += key + "=" + value + "&";
        }
        return Answer(response, 400, "Bad request: " + query);
    }
    case Behaviours::Drop:
        response.status = 200;
        response.set_content_provider(64, "application/json",
                                      [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        return;
    case Behaviours::NotFound404:
        return Page(response, 404, "404 Not Found");
    case Behaviours::ProxyPage400:
        return Page(response, 400, "400 Bad Request");
    case Behaviours::Conflict409:
        return Page(response, 409, "409 Conflict");
    case Behaviours::TooLarge413:
        return Page(response, 413, "413 Request Entity Too Large");
    case Behaviours::Moved301:
        response.set_header("Location", "https://elsewhere.example.com/.json");
        return Page(response, 301, "301 Moved Permanently");
    case Behaviours::TooMany429:
        if (!wait.empty()) {
            response.set_header("Retry-After", wait);
        }
        return Answer(response, 429, "Too many requests");
    case Behaviours::Stall:
        return;
    }
}

void LoopbackPeer::AcceptDatabase(const Request& request, httplib::Response& response) {
    auto token = request.params.find("auth");
    if (!auth.empty() && (token == request.params.end() || token->second != auth)) {
        return Answer(response, 401, "Permission denied");
    }
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object()) {
        return Answer(response, 400, "Invalid data; couldn't parse JSON object, array, or value.");
    }
    const std::string prefix = "Results/";
    for (const auto& [path, value] : body.items()) {
        if (path.rfind(prefix, 0) != 0 || path.size() == prefix.size()) {
            return Answer(response, 400, "Invalid path: " + path);
        }
    }
    // A multi-path update applies all of its paths or none.
    std::lock_guard lock(mutex);
    for (const auto& [path, value] : body.items()) {
        std::string key = path.substr(prefix.size());
        if (!results.count(key)) {
            resultOrder.push_back(key);
        }
        results[key] = value;
    }
    response.status = request.params.count("print") && request.params.at("print") == "silent" ? 204 : 200;
    if (response.status == 200) {
        response.set_content(body.dump(), "application/json");
    }
}

void LoopbackPeer::AcceptAnalytics(const Request& request, httplib::Response& response) {
    // Like the real protocol, the answer is 2xx whatever came; only well-formed, authorised
    // events are kept.
    response.status = 204;
    nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    auto secret = request.params.find("api_secret");
    if (secret == request.params.end() || secret->second != apiSecret || !body.is_object() ||
        !body["events"].is_array()) {
        return;
    }
    std::lock_guard lock(mutex);
    for (const auto& event : body["events"]) {
        events.push_back(event);
    }
}

bool LoopbackPeer::WaitForDatabaseRequests(std::size_t count, std::chrono::milliseconds limit) {
    std::unique_lock lock(mutex);
    return arrived.wait_for(lock, limit, [&] { return database.requests.size() >= count; });
}

std::vector<LoopbackPeer::Request> LoopbackPeer::DatabaseRequests() const {
    std::lock_guard lock(mutex);
    return database.requests;
}

std::vector<LoopbackPeer::Request> LoopbackPeer::AnalyticsRequests() const {
    std::lock_guard lock(mutex);
    return analytics.requests;
}

std::vector<std::pair<std::string, nlohmann::json>> LoopbackPeer::Results() const {
    std::lock_guard lock(mutex);
    std::vector<std::pair<std::string, nlohmann::json>> ordered;
    for (const std::string& key : resultOrder) {
        ordered.emplace_back(key, results.at(key));
    }
    return ordered;
}

std::vector<nlohmann::json> LoopbackPeer::Events() const {
    std::lock_guard lock(mutex);
    return events;
}

} // namespace mivora::testing
