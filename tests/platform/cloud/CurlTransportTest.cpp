#include "platform/cloud/CurlTransport.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

namespace mivora::platform::cloud {
namespace {

using namespace std::chrono_literals;

// An answer that never ends must not keep the worker reading until the timeout: the transport
// stops at its cap and still reports the status, so the item is judged on it.
TEST(CurlTransportTest, AnEndlessAnswerIsCutAtTheCapWithItsStatusKept) {
    httplib::Server server;
    std::atomic<std::size_t> served{0};
    server.Patch("/.json", [&](const httplib::Request&, httplib::Response& response) {
        response.status = 400;
        response.set_chunked_content_provider("application/json", [&](std::size_t, httplib::DataSink& sink) {
            std::string chunk(16 * 1024, 'x');
            served += chunk.size();
            // Ends by itself long past the cap, so a transport that ignores the cap still
            // returns and the test fails instead of hanging.
            if (served > 64u * 1024 * 1024) {
                sink.done();
                return true;
            }
            return sink.write(chunk.data(), chunk.size());
        });
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });

    CurlTransport transport(CurlTransport::Timeouts{2000ms, 60000ms});
    HttpRequest request{"PATCH", "http://127.0.0.1:" + std::to_string(port) + "/.json", "{}", {}};
    HttpResponse response = transport.Send(request);
    server.stop();
    thread.join();

    EXPECT_EQ(response.status, 400) << response.error;
    EXPECT_EQ(response.body.size(), CurlTransport::MaxAnswerBytes);
    EXPECT_LT(served.load(), 16u * 1024 * 1024) << "the rest of the answer was not read";
}

} // namespace
} // namespace mivora::platform::cloud
