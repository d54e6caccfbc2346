/*
 * Checks settings, language choice and name editing through their public calls. Settings are
 * written by hand or by save, then read back through a second object, so only what reached the
 * disk counts. The language tests pass in a pretend environment, while the folder test changes the
 * real one and puts it back afterwards.
 */
#include "game/meta/Settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "game/meta/Language.h"
#include "game/meta/NameText.h"
#include "game/meta/UserFiles.h"
#include "tests/meta/MetaTestSupport.h"

namespace bricks {

namespace {

using metatest::TempFolder;

TEST(Settings, LastAcrossRunsAndKeepWhatANewerGameWrote) {
    TempFolder temp;
    const std::string folder = temp.path + "/zel-bricks";
    std::filesystem::create_directories(folder);
    // Several oddities in one file: music and language hold values that do not read, the name line
    // ends in a carriage return that must not stay in the name, and window must come back out of
    // encode unchanged.
    std::ofstream(folder + "/settings") << "# by hand\nversion=1\nquality=low\nmusic=maybe\n"
                                           "effects=off\nlanguage=xx\nname=Zoë\r\nwindow=800x600\n";
    Settings settings(folder);
    ASSERT_TRUE(settings.load());
    EXPECT_TRUE(settings.music) << "a value that does not read leaves the default";
    EXPECT_FALSE(settings.effects);
    EXPECT_EQ(settings.language, "");
    EXPECT_EQ(settings.name, "Zoë");
    EXPECT_EQ(settings.quality, "low");
    settings.music = false;
    settings.fullscreen = true;
    settings.language = "de";
    ASSERT_TRUE(settings.save());

    Settings again(folder);
    ASSERT_TRUE(again.load());
    EXPECT_FALSE(again.music);
    EXPECT_FALSE(again.effects);
    EXPECT_TRUE(again.fullscreen);
    EXPECT_EQ(again.language, "de");
    EXPECT_EQ(again.name, "Zoë");
    const std::string text = again.encode();
    EXPECT_NE(text.find("quality=low\n"), std::string::npos) << text;
    // Decodes over an object that already holds low: the unreadable value gives auto, not the
    // earlier low. The text checked below was taken before this call.
    again.decode("quality=best\n");
    EXPECT_EQ(again.quality, "auto") << "a quality that does not read leaves the default";
    EXPECT_NE(text.find("window=800x600\n"), std::string::npos) << text;
    EXPECT_NE(text.find("version=1\n"), std::string::npos) << text;
}

TEST(Settings, AMissingFileGivesTheDefaultsAndAnUnwritableFolderIsSaidOnce) {
    TempFolder temp;
    Settings settings(temp.path + "/none");
    EXPECT_TRUE(settings.load());
    EXPECT_TRUE(settings.music && settings.effects && !settings.fullscreen);
    // A plain file stands where a folder is needed, so saving below it fails whatever rights the
    // user has.
    std::ofstream(temp.path + "/file") << "";
    metatest::LogLines log;
    Settings unwritable(temp.path + "/file/zel-bricks");
    EXPECT_FALSE(unwritable.save());
    EXPECT_FALSE(unwritable.save());
    EXPECT_EQ(log.count("Settings are not saved"), 1);
}

TEST(Settings, FoldersFollowTheXdgVariablesAndIgnoreRelativeOnes) {
    const char* savedData = std::getenv("XDG_DATA_HOME");
    // Copied at once, because setenv may make the pointer from getenv stale; later savedData is
    // only compared with null.
    const std::string keep = savedData ? savedData : "";
    setenv("XDG_DATA_HOME", "/somewhere", 1);
    EXPECT_EQ(userDataFolder(), "/somewhere/zel-bricks");
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(userDataFolder(), std::string(std::getenv("HOME")) + "/.local/share/zel-bricks");
    if (savedData)
        setenv("XDG_DATA_HOME", keep.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
}

TEST(Language, TheSettingThenTheFirstShownLanguageOfTheEnvironment) {
    struct Case {
        const char* setting;
        std::map<std::string, std::string> environment;
        const char* expected;
    };
    // The order is LANGUAGE, LC_ALL, LC_MESSAGES, LANG, passing over what is not shown. With
    // LANGUAGE es:de:fr, es is skipped and de wins over the fr in LC_ALL.
    const Case cases[] = {
        {"", {}, "en"},
        {"", {{"LANG", "fr_FR.UTF-8"}}, "fr"},
        {"", {{"LANG", "de_DE@euro"}}, "de"},
        {"", {{"LC_MESSAGES", "de_AT"}, {"LANG", "fr_FR"}}, "de"},
        {"", {{"LC_ALL", "fr_CA.UTF-8"}, {"LC_MESSAGES", "de_DE"}}, "fr"},
        {"", {{"LANGUAGE", "es:de:fr"}, {"LC_ALL", "fr_FR"}}, "de"},
        {"", {{"LANGUAGE", "es"}, {"LC_ALL", "C"}, {"LANG", "fr_FR.UTF-8"}}, "fr"},
        {"", {{"LANG", "pt_BR.UTF-8"}}, "en"},
        {"de", {{"LANG", "fr_FR.UTF-8"}}, "de"},
        {"xx", {{"LANG", "fr_FR.UTF-8"}}, "fr"},
    };
    for (const Case& c : cases) {
        const std::string got = chooseLanguage(c.setting, [&](const char* name) -> const char* {
            auto it = c.environment.find(name);
            return it == c.environment.end() ? nullptr : it->second.c_str();
        });
        EXPECT_EQ(got, c.expected) << c.setting << " " << c.environment.size();
    }
}

TEST(NameText, AnOfferedNameIsCutToSixteenValidCharacters) {
    EXPECT_EQ(NameText("Zoë\tMüller-Lüdenscheidt").text(), "Zoë");
    // Eighteen characters, 54 bytes in UTF-8: length counts characters, not bytes.
    EXPECT_EQ(NameText("日本語のなまえはとてもながいですよね").length(), NameText::MaxCharacters);
    NameText name("ab");
    name.erase();
    name.erase();
    // One erase more than there are characters: on an empty name it does nothing.
    name.erase();
    EXPECT_TRUE(name.empty());
    EXPECT_TRUE(name.type(0x1F600));
    EXPECT_EQ(name.text(), "\xF0\x9F\x98\x80");
}

}  // namespace

}  // namespace bricks
