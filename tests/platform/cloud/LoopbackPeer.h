#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace mivora::testing {

// A stand-in for the two cloud services on 127.0.0.1 and an ephemeral port. It speaks the
// subset the app uses: the realtime database's multi-path PATCH at "/.json" (checking the auth
// token, storing children, answering 204 for print=silent) and the measurement protocol's
// POST /mp/collect. Each service takes a script of behaviours for its next requests; once a
// script is used up every request is accepted.
class LoopbackPeer {
public:
    enum class Behaviours {
        Accept,
        Reject400,    // {"error": ...} as the database answers a malformed write
        Reject401,    // {"error": "Permission denied"}
        Fail500,      // a server error
        Stall,        // holds the request until ReleaseStalls (or long past any client timeout)
        Drop,         // sends a status line, then closes the connection without the body
        EchoQuery400, // 400 whose answer repeats the request's query, credentials included
        // Answers of a wrong address, a proxy or a server that is not the database: a page, not
        // the database's error object.
        NotFound404,
        ProxyPage400,
        Conflict409,
        TooLarge413,
        Moved301,
        TooMany429, // with the Retry-After value given to RetryAfter ("" for none)
    };

    struct Request {
        std::string method;
        std::string path;
        std::map<std::string, std::string> params;
        std::string body;
    };

    LoopbackPeer(std::string auth, std::string apiSecret);
    ~LoopbackPeer();
    LoopbackPeer(const LoopbackPeer&) = delete;
    LoopbackPeer& operator=(const LoopbackPeer&) = delete;

    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port); }

    void ScriptDatabase(std::vector<Behaviours> script);
    void ScriptAnalytics(std::vector<Behaviours> script);
    void ReleaseStalls();
    // The Retry-After header of every later TooMany429.
    void RetryAfter(std::string value);
    // Waits until the database service has received `count` requests; false after `limit`.
    bool WaitForDatabaseRequests(std::size_t count, std::chrono::milliseconds limit);

    std::vector<Request> DatabaseRequests() const;
    std::vector<Request> AnalyticsRequests() const;
    // The children of "Results" in the order they were first written.
    std::vector<std::pair<std::string, nlohmann::json>> Results() const;
    // Every accepted analytics event, in arrival order.
    std::vector<nlohmann::json> Events() const;

private:
    struct Service {
        std::deque<Behaviours> script;
        std::vector<Request> requests;
    };

    void Serve(Service& service, bool isDatabase, const httplib::Request& request,
               httplib::Response& response);
    void AcceptDatabase(const Request& request, httplib::Response& response);
    void AcceptAnalytics(const Request& request, httplib::Response& response);

    std::string auth;
    std::string apiSecret;
    std::unique_ptr<httplib::Server> server;
    std::thread thread;
    std::atomic<bool> listenEnded{false};
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable released;
    std::condition_variable arrived;
    bool stallsReleased = false;
    std::string retryAfter;
    Service database;
    Service analytics;
    std::vector<std::string> resultOrder;
    std::map<std::string, nlohmann::json> results;
    std::vector<nlohmann::json> events;
};

} // namespace mivora::testing
