#include <gtest/gtest.h>
#include <jansson.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "zel/events/Event.h"
#include "zel/events/EventListener.h"
#include "zel/events/NDKHelper.h"

namespace {

using zel::events::NDKHelper;

// Records what each message carried while its parameters were still alive.
struct Recorder : zel::events::EventListener {
    void handleEvent(const std::string& type, zel::events::Event* event) override {
        auto* message = static_cast<zel::events::NDKMessage*>(event);
        std::string params = "null";
        if (message->params) {
            char* dumped = json_dumps(message->params, JSON_ENCODE_ANY | JSON_COMPACT);
            params = dumped;
            free(dumped);
        }
        received.push_back(type + " " + params);
        if (!reply.empty()) {
            NDKHelper::instance().postMessage(reply);
            reply.clear();
        }
    }
    std::vector<std::string> received;
    std::string reply;  // posted from inside the first call
};

class NDKHelperTest : public testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : names) NDKHelper::instance().addEventListener(name, &recorder);
    }
    void TearDown() override {
        NDKHelper::instance().processMessages();
        for (const char* name : names) NDKHelper::instance().removeEventListener(name, &recorder);
    }
    const char* names[3] = {"first", "second", "later"};
    Recorder recorder;
};

TEST_F(NDKHelperTest, MessagesArriveInOrderWithTheirParameters) {
    NDKHelper& bridge = NDKHelper::instance();
    bridge.postMessage(R"({"calling_method_name": "first", "calling_method_params": {"x": 1}})");
    bridge.postMessage(R"({"calling_method_name": "second"})");
    bridge.postMessage(R"({"calling_method_name": "nobody", "calling_method_params": [1]})");
    bridge.postMessage(R"({"calling_method_name": 5, "calling_method_params": 1})");
    bridge.postMessage(R"({"calling_method_params": "no name"})");
    bridge.postMessage(R"({"calling_method_name": "first", "calling_method_params": [true, "s"]})");
    EXPECT_TRUE(bridge.hasPending());
    bridge.processMessages();
    EXPECT_FALSE(bridge.hasPending());
    EXPECT_EQ(recorder.received,
              (std::vector<std::string>{R"(first {"x":1})", "second null", R"(first [true,"s"])"}));
}

// A text that does not parse is reported once and dropped, and ends that frame's processing:
// the texts behind it arrive with the next frame. A NUL byte is part of the text it is in, so a
// text that is valid only up to its NUL is not delivered as that prefix.
TEST_F(NDKHelperTest, UnparseableTextIsDroppedAndTheRestWaitsForTheNextFrame) {
    using namespace std::string_literals;
    struct Case {
        const char* name;
        std::string bad;
        int line;  // the parser's line number in the report
    };
    const Case cases[] = {
        {"broken", "{\n\"calling_method_name\": \"broken\",,}", 2},
        {"valid up to a NUL", R"({"calling_method_name": "first"})"s + '\0' + "garbage", 1},
        {"NUL inside a string", "{\"calling_method_name\": \"fir\0st\"}"s, 1},
    };
    NDKHelper& bridge = NDKHelper::instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        recorder.received.clear();
        bridge.postMessage(R"({"calling_method_name": "first"})");
        bridge.postMessage(c.bad);
        bridge.postMessage(R"({"calling_method_name": "later"})");
        testing::internal::CaptureStderr();
        bridge.processMessages();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(recorder.received, (std::vector<std::string>{"first null"}));
        EXPECT_EQ(err.rfind("error: on line " + std::to_string(c.line) + ": ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        EXPECT_TRUE(bridge.hasPending());

        testing::internal::CaptureStderr();
        bridge.processMessages();  // the next frame: the bad text is gone, not reported again
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
        EXPECT_EQ(recorder.received, (std::vector<std::string>{"first null", "later null"}));
        EXPECT_FALSE(bridge.hasPending());
    }
}

TEST_F(NDKHelperTest, MessagesPostedByListenersArriveInTheSameCall) {
    recorder.reply = R"({"calling_method_name": "later", "calling_method_params": 3})";
    NDKHelper::instance().postMessage(R"({"calling_method_name": "first"})");
    NDKHelper::instance().postMessage(R"({"calling_method_name": "second"})");
    NDKHelper::instance().processMessages();
    EXPECT_EQ(recorder.received,
              (std::vector<std::string>{"first null", "second null", "later 3"}));
}

}  // namespace
