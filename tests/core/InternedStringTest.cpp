#include "zel/core/InternedString.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

using zel::InternedString;

// Material equality compares shader paths by address, so equal texts must land on one stored copy
// however they were made (literal, built at run time, from several threads) and different texts
// never may.
TEST(InternedString, EqualTextsShareOneCopyHoweverTheyAreMade) {
    const std::string built = std::string("assets/shaders/") + "Tint" + ".vsh";
    const InternedString literal("assets/shaders/Tint.vsh");
    EXPECT_EQ(&literal.str(), &InternedString(built).str());
    EXPECT_EQ(&literal.str(), &InternedString(std::string_view(built)).str());
    EXPECT_NE(&literal.str(), &InternedString("assets/shaders/Tint.vsH").str());
    EXPECT_NE(&literal.str(), &InternedString("assets/shaders/Tint.vs").str());
    EXPECT_EQ(&InternedString().str(), &InternedString("").str());
    EXPECT_EQ(&InternedString().str(), &InternedString(static_cast<const char*>(nullptr)).str());

    // Read back like the std::string it was made from.
    const std::string& back = literal;
    EXPECT_EQ(back, built);
    EXPECT_TRUE(literal == built);
    EXPECT_TRUE(literal == "assets/shaders/Tint.vsh");
    std::ostringstream printed;
    printed << literal;
    EXPECT_EQ(printed.str(), built);

    std::vector<const std::string*> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] {
            for (int k = 0; k < 200; ++k) InternedString("thread text " + std::to_string(k));
            seen[i] = &InternedString(std::string("thread text 7")).str();
        });
    }
    for (std::thread& t : threads) t.join();
    for (const std::string* copy : seen) EXPECT_EQ(copy, &InternedString("thread text 7").str());
}

}  // namespace
