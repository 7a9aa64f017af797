// Service mode rests on the store's settings file: no service word, no service mode.
#include <gtest/gtest.h>

#include "platform/files.h"
#include "platform/temp_root.h"
#include "shifts/service_mode.h"

using namespace till;
namespace files = plat::files;

namespace {

// Each test gets a fresh TempRoot with the data folder in it; settings writes the store's settings
// file and stops the test if the write fails.
class ServiceMode : public ::testing::Test {
protected:
    ServiceMode() { EXPECT_TRUE(files::makeFolders(R"(C:\VARELO\DADOS)")); }
    void settings(const std::vector<std::string>& lines) { ASSERT_TRUE(files::writeLines(kServiceSettingsFile, lines)); }
    TempRoot root;
};

TEST_F(ServiceMode, WithoutTheSettingsFileTheOffsetIsThreeAndServiceModeCannotStart) {
    const auto s = readServiceSettings();
    // With no settings file the offset falls back to 3, and available() is false, so every command
    // returns nullopt and no marker is created.
    EXPECT_EQ(s.passwordOffset, 3);
    EXPECT_FALSE(s.available());
    // Whatever word is typed, nothing is switched on; a marker left behind is not obeyed.
    EXPECT_EQ(applyServiceCommand("SERVICO", s), std::nullopt);
    EXPECT_EQ(applyServiceCommand("", s), std::nullopt);
    EXPECT_FALSE(files::exists(kServiceMarkerFile));
    ASSERT_TRUE(files::writeLines(kServiceMarkerFile, {"1"}));
    // A hand-written marker "1" is ignored while the settings make service mode unavailable.
    EXPECT_EQ(serviceStartText(s), "");
}

TEST_F(ServiceMode, TheStoresWordSwitchesItOnAndNormalOff) {
    settings({"[SERVICO]", "PALAVRA=Oficina", "SENHA_TESTE=4321", "DESLOCAMENTO=5"});
    const auto s = readServiceSettings();
    EXPECT_EQ(s.passwordOffset, 5);
    EXPECT_EQ(serviceStartText(s), "");
    // PALAVRA matches regardless of case; the command returns SENHA_TESTE and writes the marker
    // "1", which makes serviceStartText return that password.
    EXPECT_EQ(applyServiceCommand("oficina", s), "4321");
    EXPECT_EQ(files::firstLine(kServiceMarkerFile), "1");
    EXPECT_EQ(serviceStartText(s), "4321");
    EXPECT_EQ(applyServiceCommand("1234", s), std::nullopt);
    // "normal" returns an empty string and deletes the marker; any other word returns nullopt.
    EXPECT_EQ(applyServiceCommand("normal", s), "");
    EXPECT_FALSE(files::exists(kServiceMarkerFile));
    EXPECT_EQ(serviceStartText(s), "");
    // An empty marker is not service mode.
    ASSERT_TRUE(files::writeLines(kServiceMarkerFile, {""}));
    EXPECT_EQ(serviceStartText(s), "");
}

TEST_F(ServiceMode, AWordWithoutATestPasswordOrABadOffsetIsNotTaken) {
    // A word without SENHA_TESTE is not available, and a DESLOCAMENTO that is not a number, or is
    // negative, falls back to 3.
    settings({"[SERVICO]", "PALAVRA=OFICINA", "DESLOCAMENTO=muitos"});
    const auto s = readServiceSettings();
    EXPECT_FALSE(s.available());
    EXPECT_EQ(s.passwordOffset, 3);
    EXPECT_EQ(applyServiceCommand("OFICINA", s), std::nullopt);
    settings({"[SERVICO]", "DESLOCAMENTO=-2"});
    EXPECT_EQ(readServiceSettings().passwordOffset, 3);
}

}  // namespace
