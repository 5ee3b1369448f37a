// SPDX-FileCopyrightText: 2027 The Orvex developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ServiceTesting.h"

#include "support/SharedQuoteService.h"

#include <httplib.h>

#include <gtest/gtest.h>

namespace {

struct FaultCase
{
    const char* name;
    const char* target;
    int status;
    const char* location; // nullptr: no Location header
};

class FaultRoutesTest : public SharedQuoteService<FaultRoutesTest>
{
public:
    static std::vector<std::string> ServiceArguments() { return {"--auth-user", "ann", "--auth-password", "pw:1"}; }

protected:
    static httplib::Client Client() { return ServiceClient(service->port()); }
};

class FaultModeTest : public FaultRoutesTest, public testing::WithParamInterface<FaultCase>
{};

TEST_P(FaultModeTest, AnswersAsTheModeSays)
{
    const FaultCase& c = GetParam();
    const httplib::Result res = Client().Get(c.target);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    EXPECT_FALSE(res->body.empty());
    if (c.location == nullptr) {
        EXPECT_FALSE(res->has_header("Location"));
    } else {
        EXPECT_EQ(res->get_header_value("Location"), c.location);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, FaultModeTest,
                         testing::Values(FaultCase{"NotFound", "/fault/404", 404, nullptr},
                                         FaultCase{"ServerError", "/fault/500", 500, nullptr},
                                         FaultCase{"MovedWithoutLocation", "/fault/redirect/301", 301, nullptr},
                                         FaultCase{"FoundRelative", "/fault/redirect/302?to=%2Fecho", 302, "/echo"},
                                         FaultCase{"SeeOtherAbsolute",
                                                   "/fault/redirect/303?to=http%3A%2F%2F127.0.0.1%3A9%2Fx%3Fa%3D1", 303,
                                                   "http://127.0.0.1:9/x?a=1"},
                                         FaultCase{"Slow", "/fault/slow/20", 200, nullptr},
                                         FaultCase{"UnknownMode", "/fault/teapot", 404, nullptr},
                                         FaultCase{"AuthWithoutCredentials", "/fault/auth", 401, nullptr}),
                         [](const auto& test) { return std::string(test.param.name); });

TEST_F(FaultRoutesTest, AuthAcceptsOnlyTheAccount)
{
    httplib::Client client = Client();
    const httplib::Result challenge = client.Get("/fault/auth");
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->get_header_value("WWW-Authenticate"), "Basic realm=\"orvex-quoted\"");

    client.set_basic_auth("ann", "pw:1");
    EXPECT_EQ(StatusOf(client, "/fault/auth"), 200);
    client.set_basic_auth("ann", "pw:2");
    EXPECT_EQ(StatusOf(client, "/fault/auth"), 401);
}

TEST_F(FaultRoutesTest, StallNeverFinishesTheAnswer)
{
    httplib::Client client = Client();
    client.set_read_timeout(1, 0);
    EXPECT_FALSE(client.Get("/fault/stall"));
}

TEST_F(FaultRoutesTest, EchoReturnsTheRequestAsReceived)
{
    httplib::Client client = Client();
    const httplib::Headers headers{{"X-Probe", "one two"}};
    const httplib::Result res = client.Post("/echo?a=1&b=%2B", headers, "body\r\nbytes", "text/plain");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->body.rfind("POST /echo?a=1&b=%2B HTTP/1.1\n", 0), 0u) << res->body;
    EXPECT_NE(res->body.find("\nX-Probe: one two\n"), std::string::npos);
    EXPECT_NE(res->body.find("\nContent-Type: text/plain\n"), std::string::npos);
    EXPECT_EQ(res->body.find("REMOTE_ADDR"), std::string::npos);
    EXPECT_TRUE(res->body.ends_with("\n\nbody\r\nbytes"));
}

TEST(FaultOptionTest, AppliesToQuoteRequestsButNotToTheTestRoutes)
{
    QuoteServiceProcess failing({"--fault", "500"});
    ASSERT_NE(failing.start(), 0) << failing.error();
    httplib::Client client = ServiceClient(failing.port());
    EXPECT_EQ(StatusOf(client, "/d/quotes.csv?s=IBM&f=sl1d1t1c1ohgv&e=.csv"), 500);
    EXPECT_EQ(StatusOf(client, "/products/"), 500);
    EXPECT_EQ(StatusOf(client, "/echo"), 200);
}

TEST(FaultOptionTest, AuthModeLetsTheAccountThrough)
{
    QuoteServiceProcess guarded({"--fault", "auth"});
    ASSERT_NE(guarded.start(), 0) << guarded.error();
    httplib::Client client = ServiceClient(guarded.port());
    EXPECT_EQ(StatusOf(client, "/quotes?symbols=IBM&detailed=f"), 401);
    client.set_basic_auth("trader", "corvane");
    const httplib::Result granted = client.Get("/quotes?symbols=IBM&detailed=f");
    ASSERT_TRUE(granted);
    EXPECT_EQ(granted->status, 200);
    EXPECT_NE(granted->body.find("IBM"), std::string::npos);
}

} // namespace
