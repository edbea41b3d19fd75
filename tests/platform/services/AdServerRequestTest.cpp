/*
 * Sends malformed and unusual requests to the ad server and checks its answers. Each bad body in
 * the table runs twice, once through the in-process transport and once over HTTP on the loopback
 * address, and must give a short JSON error with status 400 both ways. The remaining tests call
 * the server's handle method directly, for an unknown path and for a reward's way from issued ad
 * to credited grant.
 */
#include "AdTestKit.h"

#include "platform/services/HttpCall.h"
#include "platform/services/HttpServerThread.h"
#include "platform/services/ads/InProcessAdTransport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace kv {
namespace {

using namespace std::chrono_literals;

struct BadRequest {
    const char* name;
    const char* path;
    std::string body;
};

// The brackets balance, so the text is valid JSON at any depth: deeplyNested(2) gives
// {"network":[[]]}. A parser that recurses once per level could run out of stack on the 30000
// levels used below.
std::string deeplyNested(int depth) {
    return "{\"network\":" + std::string(depth, '[') + std::string(depth, ']') + "}";
}

std::string manyIds(int n) {
    nlohmann::json ids = nlohmann::json::array();
    for (int i = 0; i < n; ++i)
        ids.push_back("ad-" + std::to_string(i));
    return nlohmann::json{{"ids", ids}}.dump();
}

// The names end up in test names, so they must be unique and hold no spaces or punctuation. 1e400
// is well-formed JSON but beyond the largest double, about 1.8e308, and the bytes 0xff and 0xfe
// occur in no valid UTF-8 text.
const BadRequest kBadRequests[] = {
    {"NumberBeyondADouble", "/v1/ads",
     R"({"network":"max","unit":"u","format":"banner","x":1e400})"},
    {"InvalidUtf8InAText", "/v1/ads",
     "{\"network\":\"max\",\"unit\":\"\xff\xfe\",\"format\":\"banner\"}"},
    {"InvalidUtf8AsAnAdId", "/v1/events", "{\"id\":\"\xff\",\"event\":\"click\"}"},
    {"NestedThirtyThousandDeep", "/v1/consent", deeplyNested(30000)},
    {"NotAnObject", "/v1/init", "[1, 2]"},
    {"Empty", "/v1/ads", ""},
    {"IdsThatAreNotAList", "/v1/rewards", R"({"ids": "ad-1"})"},
    {"TooManyIds", "/v1/rewards", manyIds(200)},
};

class AdServerBadRequestTest : public ::testing::TestWithParam<std::tuple<BadRequest, bool>> {
protected:
    std::shared_ptr<AdServer> server =
        std::make_shared<AdServer>(test::testCreatives(), AdServer::Settings{});

    // Posts the body by the route the test's second parameter picks: false stays in the process,
    // true starts an HTTP server for this one call.
    HttpResult send(const std::string& path, const std::string& body) {
        if (!std::get<1>(GetParam()))
            return InProcessAdTransport(server, 2s).post(path, body);
        HttpServerThread http(
            [this](const std::string& p, const std::string& b, int& status, std::string& reply) {
                AdServerReply r = server->handle(p, b);
                status = r.status;
                reply = r.body;
            });
        // Port 0 lets the system pick a free port, so the call below has to ask the server for its
        // address. EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(http.start("127.0.0.1", 0));
        return HttpCall::postJson(http.address(), path, body, 2s);
    }
};

TEST_P(AdServerBadRequestTest, GetsA400WithAShortJsonErrorAndNothingOfTheReasonsText) {
    const BadRequest& bad = std::get<0>(GetParam());
    const HttpResult r = send(bad.path, bad.body);
    ASSERT_EQ(r.outcome, HttpResult::Outcome::Answered) << r.detail;
    EXPECT_EQ(r.status, 400);
    // With exceptions off, unparsable text gives a discarded value, which fails the is_object
    // check instead of throwing.
    const auto answer = nlohmann::json::parse(r.body, nullptr, false);
    ASSERT_TRUE(answer.is_object()) << r.body;
    ASSERT_TRUE(answer.contains("error") && answer["error"].is_string()) << r.body;
    EXPECT_LT(r.body.size(), 120u) << r.body;
    // The JSON library's own error texts contain "json.exception", so this catches one passed on
    // to the client.
    EXPECT_EQ(r.body.find("exception"), std::string::npos) << r.body;
}

// Eight requests times two routes make sixteen tests, with names such as EmptyEmbedded and
// EmptyOverHttp.
INSTANTIATE_TEST_SUITE_P(Requests, AdServerBadRequestTest,
                         ::testing::Combine(::testing::ValuesIn(kBadRequests), ::testing::Bool()),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) ? "OverHttp" : "Embedded");
                         });

TEST(AdServerTest, AnUnknownPathFromTheWireIsAnsweredInValidJson) {
    AdServer server(test::testCreatives(), AdServer::Settings{});
    const AdServerReply r = server.handle("/v1/\xff\xfe", "{}");
    EXPECT_EQ(r.status, 404);
    // The JSON parser rejects invalid UTF-8, so a reply repeating the path's raw bytes would fail
    // here.
    EXPECT_TRUE(nlohmann::json::accept(r.body)) << r.body;
}

// The ledger tells a game that restarts what became of each reward it had in flight.
TEST(AdServerTest, TheLedgerKnowsEveryGrantedRewardByAdId) {
    AdServer server(test::testCreatives(), AdServer::Settings{});
    auto issue = [&] {
        const AdServerReply r =
            server.handle("/v1/ads", R"({"network":"max","unit":"rv","format":"rewarded"})");
        return nlohmann::json::parse(r.body)["id"].get<std::string>();
    };
    // Three ads are issued, then taken to different stages: the first is granted, the second
    // granted and credited, the third left without a reward event.
    const std::string granted = issue(), credited = issue(), pending = issue();
    for (const std::string& id : {granted, credited})
        ASSERT_EQ(server.handle("/v1/events", R"({"event":"reward","id":")" + id + "\"}").status,
                  200);
    const AdServerReply c =
        server.handle("/v1/rewards/credited", R"({"ids":[")" + credited + "\"]}");
    EXPECT_EQ(nlohmann::json::parse(c.body)["credited"], 1);

    // Answers are expected in the order of the ids asked for, and an id that was never issued
    // still gets an entry.
    const AdServerReply r = server.handle(
        "/v1/rewards", nlohmann::json{{"ids", {granted, credited, pending, "ad-none"}}}.dump());
    ASSERT_EQ(r.status, 200) << r.body;
    const auto list = nlohmann::json::parse(r.body)["rewards"];
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[0]["state"], "granted");
    EXPECT_EQ(list[0]["reward"], (nlohmann::json{{"label", "Coins"}, {"amount", 3}}));
    EXPECT_EQ(list[1]["state"], "credited");
    EXPECT_FALSE(list[1].contains("reward"));
    EXPECT_EQ(list[2]["state"], "pending");
    EXPECT_EQ(list[3]["state"], "unknown");
    // Crediting does not remove a grant: both rewarded ads remain, in the order they were granted.
    ASSERT_EQ(server.grants().size(), 2u);
    EXPECT_EQ(server.grants()[0].id, granted);
    EXPECT_EQ(server.grants()[0].times, 1);
}

} // namespace
} // namespace kv
