// The protocol as a server must keep it whatever it is sent: framing,
// broken input, the order of the lifecycle, cancellation.

#include <gtest/gtest.h>

#include <string>

#include "ServerSession.h"

namespace hexmonger::lsp::testkit {
namespace {

// ---- Broken input: each row is sent after initializing, then a request
// that must still be answered; the row's own fault is answered with an
// error of its code, with no id (none could be read).

struct BrokenInput {
    const char* name;
    // Sent as they stand, so a row can break the headers as well as the body.
    std::string bytes;
    int code;  // 0: no error answer at all
};

// Frames a body under a stated length that need not match it, for the rows whose header is wrong.
std::string WithLength(std::size_t length, const std::string& body) {
    return "Content-Length: " + std::to_string(length) + "\r\n\r\n" + body;
}

std::string Framed(const std::string& body) {
    return WithLength(body.size(), body);
}

// A complete request, id 50, used as a body under a wrong stated length.
const std::string kHover =
    R"({"jsonrpc":"2.0","id":50,"method":"workspace/symbol","params":{"query":"x"}})";

class BrokenInputTest : public ::testing::TestWithParam<BrokenInput> {};

TEST_P(BrokenInputTest, IsAnsweredAndTheNextMessageStillIs) {
    const BrokenInput& row = GetParam();
    // Request 2 after the broken bytes shows the reader recovered; status 0 shows the fault did
    // not end the server.
    const Outcome outcome =
        Serve(Initialize() + row.bytes + Request(2, "workspace/symbol", {{"query", ""}}) + Quit());
    EXPECT_TRUE(outcome.Answer(2).contains("result")) << outcome.Answer(2);
    EXPECT_EQ(outcome.status, 0);
    // Only error answers with a null id count: request 2's answer has an id, so a row with a code
    // allows exactly one such error and a row with 0 none.
    int faults = 0;
    for (const Json& message : outcome.messages) {
        if (message.contains("error") && message["id"].is_null()) {
            ++faults;
            EXPECT_EQ(message["error"]["code"], row.code) << message;
        }
    }
    EXPECT_EQ(faults, row.code == 0 ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BrokenInputTest,
    ::testing::Values(
        BrokenInput{"NotJson", Framed("{oops"), errors::kParseError},
        BrokenInput{"NotUtf8", Framed("{\"a\":\"\xff\xfe\",\"b\":1}"), errors::kParseError},
        BrokenInput{"NotAnObject", Framed("[1,2]"), errors::kInvalidRequest},
        BrokenInput{"NoMethod", Framed(R"({"jsonrpc":"2.0","id":true})"), errors::kInvalidRequest},
        BrokenInput{"MethodNotAString", Framed(R"({"jsonrpc":"2.0","method":5})"), errors::kInvalidRequest},
        BrokenInput{"NoLength", "Content-Type: application/vscode-jsonrpc\r\n\r\n",
                    errors::kParseError},
        BrokenInput{"LengthNotANumber", "Content-Length: many\r\n\r\n", errors::kParseError},
        BrokenInput{"NegativeLength", "Content-Length: -4\r\n\r\n", errors::kParseError},
        // Said too short: the body is cut, and its rest runs into the next header.
        BrokenInput{"LengthTooShort", WithLength(20, kHover), errors::kParseError},
        // Said too long: the JSON ends first, and the next header is read where it does.
        BrokenInput{"LengthTooLong", WithLength(kHover.size() + 40, kHover), 0},
        BrokenInput{"NestedTooDeep", Framed(std::string(100000, '[')), errors::kParseError},
        BrokenInput{"HeaderGarbage", "GET / HTTP/1.1\r\nHost: x\r\n\r\n", errors::kParseError},
        BrokenInput{"UnknownNotification", Notification("custom/thing"), 0},
        BrokenInput{"Response", Framed(R"({"jsonrpc":"2.0","id":7,"result":1} )"), 0}),
    [](const ::testing::TestParamInfo<BrokenInput>& info) { return std::string(info.param.name); });

// A source of a message of `size` bytes made as it is read: the reader
// must pass it over without ever holding it.
class HugeMessage : public ByteSource {
public:
    // The header states `size` bytes; the body is made one byte at a time, '{' followed by spaces,
    // so nothing holds it whole and it never forms valid JSON.
    HugeMessage(std::string before, std::size_t size, std::string after)
        : m_before(std::move(before)),
          m_header("Content-Length: " + std::to_string(size) + "\r\n\r\n"),
          m_size(size),
          m_after(std::move(after)) {}
    // Returns the next byte as 0 to 255, walking `before`, the header, the body and `after` in
    // order; -1 marks the end of input.
    int Get() override {
        if (m_at < m_before.size()) {
            return static_cast<unsigned char>(m_before[m_at++]);
        }
        // m_at counts every byte read, so subtracting before's size gives the place within header,
        // body and after.
        const std::size_t at = m_at++ - m_before.size();
        if (at < m_header.size()) {
            return static_cast<unsigned char>(m_header[at]);
        }
        if (at < m_header.size() + m_size) {
            return at == m_header.size() ? '{' : ' ';
        }
        // E.g. with size 3 the header "Content-Length: 3\r\n\r\n" is 21 bytes, the body 21 to 23,
        // and at 24 is after's first byte.
        const std::size_t rest = at - m_header.size() - m_size;
        return rest < m_after.size() ? static_cast<unsigned char>(m_after[rest]) : -1;
    }

private:
    std::string m_before, m_header;
    std::size_t m_size;
    std::string m_after;
    std::size_t m_at = 0;
};

TEST(Framing, AMessageOf100MegabytesIsPassedOverUnheld) {
    // 100 × 1024 × 1024 = 104857600 bytes, the number the refusal must quote.
    HugeMessage source(Initialize(), 100 * 1024 * 1024,
                       Request(2, "shutdown") + Notification("exit"));
    const Outcome outcome = Serve(source);
    // The refusal is expected second, before shutdown's answer.
    ASSERT_GE(outcome.messages.size(), 3u);
    const Json& refused = outcome.messages[1];
    EXPECT_EQ(refused["error"]["code"], errors::kInvalidRequest);
    EXPECT_TRUE(refused["id"].is_null());
    EXPECT_NE(refused["error"]["message"].get<std::string>().find("104857600 bytes"),
              std::string::npos);
    EXPECT_TRUE(outcome.Answer(2).contains("result"));
    EXPECT_EQ(outcome.status, 0);
}

TEST(Framing, HeadersInAnyCaseAndOrderWithOtherHeaders) {
    const std::string body = R"({"jsonrpc":"2.0","id":3,"method":"shutdown"})";
    // Header names in any case, no space after the colon, and a content-type header before the
    // length still frame the shutdown request.
    const Outcome outcome =
        Serve(Initialize() + "content-type: application/vscode-jsonrpc; charset=utf-8\r\n" +
              "CONTENT-LENGTH:" + std::to_string(body.size()) + "\r\n\r\n" + body);
    EXPECT_TRUE(outcome.Answer(3).contains("result"));
}

TEST(Framing, InputEndingInsideAMessageEndsTheServer) {
    // The header promises 100 bytes but only 11 follow before the input ends, and the server stops
    // with status 1.
    const Outcome outcome = Serve(Initialize() + "Content-Length: 100\r\n\r\n{\"jsonrpc\"");
    EXPECT_EQ(outcome.status, 1);
}

// ---- Lifecycle

TEST(Lifecycle, RequestsBeforeInitializeAndAfterShutdownAreRefused) {
    // Request 2 before initialize is refused; the didOpen before it gets no answer; a second
    // initialize (id 3) and a request after shutdown (id 5) are invalid requests; shutdown's
    // result is null.
    const Outcome outcome =
        Serve(Request(2, "workspace/symbol", {{"query", ""}}) +
              Notification("textDocument/didOpen", {{"nonsense", 1}}) + Initialize() +
              Request(3, "initialize") + Request(4, "shutdown") +
              Request(5, "workspace/symbol", {{"query", ""}}) + Notification("exit"));
    EXPECT_EQ(outcome.Answer(2)["error"]["code"], errors::kServerNotInitialized);
    EXPECT_TRUE(outcome.Answer(1)["result"].contains("capabilities"));
    EXPECT_EQ(outcome.Answer(3)["error"]["code"], errors::kInvalidRequest);
    EXPECT_TRUE(outcome.Answer(4)["result"].is_null());
    EXPECT_EQ(outcome.Answer(5)["error"]["code"], errors::kInvalidRequest);
    EXPECT_EQ(outcome.status, 0);
}

TEST(Lifecycle, ExitStatusSaysWhetherShutdownCameFirst) {
    // Status is 0 only when shutdown came first, whether or not exit follows; exit alone, or input
    // that just ends, gives 1.
    EXPECT_EQ(Serve(Initialize() + Notification("exit")).status, 1);
    EXPECT_EQ(Serve(Initialize()).status, 1);  // the input just ends
    EXPECT_EQ(Serve(Initialize() + Request(2, "shutdown")).status, 0);
    // Nothing is read after exit.
    const Outcome outcome = Serve(Initialize() + Quit() + Request(7, "shutdown"));
    EXPECT_TRUE(outcome.Answer(7).is_null());
}

TEST(Lifecycle, UnknownMethodsAndBadParameters) {
    // Formatting and a "$/" request get method not found; a numeric uri and a string position get
    // invalid params; the last request has an object for an id, a type JSON-RPC ids don't take,
    // and only the final status is checked for it.
    const Outcome outcome = Serve(
        Initialize() + Request(2, "textDocument/formatting") + Request(3, "$/custom") +
        Request(4, "textDocument/hover", {{"textDocument", {{"uri", 5}}}, {"position", "here"}}) +
        Request(5, "textDocument/hover",
                {{"textDocument", {{"uri", "file:///nowhere.ccs"}}},
                 {"position", {{"line", -1}, {"character", 0}}}}) +
        Frame({{"jsonrpc", "2.0"}, {"id", {{"an", "object"}}}, {"method", "shutdown"}}) + Quit());
    EXPECT_EQ(outcome.Answer(2)["error"]["code"], errors::kMethodNotFound);
    EXPECT_EQ(outcome.Answer(3)["error"]["code"], errors::kMethodNotFound);
    EXPECT_EQ(outcome.Answer(4)["error"]["code"], errors::kInvalidParams);
    // A document nobody opened: nothing to say, no error.
    EXPECT_TRUE(outcome.Answer(5)["result"].is_null()) << outcome.Answer(5);
    EXPECT_EQ(outcome.status, 0);
}

// ---- Cancellation

TEST(Cancellation, ACancelledRequestIsAnsweredAsCancelled) {
    const std::string uri = "untitled:one";
    // Both hovers and both cancels are in the input at once; 2 is answered as cancelled while 3
    // still gets its result, and cancelling the unknown id 77 changes nothing.
    const Outcome outcome = Serve(Initialize() + Open(uri, "\"[1D 0E FF 50]\" end\n") +
                                  Request(2, "textDocument/hover", At(uri, 0, 3)) +
                                  Request(3, "textDocument/hover", At(uri, 0, 3)) +
                                  Notification("$/cancelRequest", {{"id", 2}}) +
                                  Notification("$/cancelRequest", {{"id", 77}}) + Quit());
    EXPECT_EQ(outcome.Answer(2)["error"]["code"], errors::kRequestCancelled);
    EXPECT_TRUE(outcome.Answer(3)["result"].is_object()) << outcome.Answer(3);
    EXPECT_EQ(outcome.status, 0);
}

}  // namespace
}  // namespace hexmonger::lsp::testkit
