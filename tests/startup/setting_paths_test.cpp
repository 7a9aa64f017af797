// Each setting that names a folder or a file, in each form of path: the Windows forms (also with
// forward slashes) are kept; a Linux path outside the till root and a link inside a share that
// leads out are refused with a problems-log line naming the setting.
#include <filesystem>
#include <functional>

#include "fiscal/exchange_files.h"
#include "fiscal/exchange_startup.h"
#include "platform/card_protocol.h"
#include "platform/problems_log.h"
#include "startup/baspdv.h"
#include "startup/setting_paths.h"
#include "startup/setup_files.h"
#include "core/setup_index.h"
#include "till_fixture.h"

using namespace till;
using namespace startup_test;

namespace {

class SettingPathsTest : public TillTest {
protected:
    SettingPathsTest() {
        outside.put("x.txt", "x");
        root.folder("unc/SERVIDOR/TRIVANO");
        std::filesystem::create_directory_symlink(outside.dir(), root / "unc/SERVIDOR/TRIVANO/fora");
        plat::setRoot(root.dir());
    }
    ~SettingPathsTest() override { plat::setRoot(root.dir()); }
    std::string problems() { return plat::files::readText(plat::problems::logPath(clock.now())).value_or(""); }

    TempRoot outside;
};

struct Setting {
    std::string name;                                    // as the problems log names it
    std::function<void(const std::string&)> write;       // puts the value in its file
    std::function<std::string()> read;                   // what the till takes from it
    std::string whenRefused;                             // what the till takes instead
};

}  // namespace

TEST_F(SettingPathsTest, EachFolderSettingInEachForm) {
    const auto setup2 = [&](const SetupKey& key) {
        return Setting{"SETUP2[" + std::to_string(key.index) + "]",
                       [key](const std::string& v) { writeSetup2({{key.index, v}}); },
                       [this, key] {
                           loadSETUP2(ctx);
                           return ctx.SETUP2.text(key);
                       },
                       ""};
    };
    const std::string monitor = R"(C:\ACBR)";
    const Setting settings[] = {
        {kTrivanoCfg, [](const std::string& v) { writeFile(kTrivanoCfg, {v}); }, [] { return serverFolderSetting(); }, ""},
        setup2(S2::SERVER_DATA_FOLDER),
        setup2(S2::PICTURE_FOLDER),
        setup2(S2::SECOND_JOURNAL_FOLDER),
        setup2(S2::MONITOR_FOLDER),
        setup2(S2::PRINTER_PATH),
        {monitor + R"(\envia.ini [NFCe] Pasta)",
         [&](const std::string& v) { writeFile(monitor + R"(\envia.ini)", {"[NFCe]", "Pasta=" + v}); },
         [&] {
             ctx.monitorFolder = monitor;
             fiscal::keepPrintFolder(ctx);
             return ctx.printFolder;
         },
         fiscal::kDefaultPrintFolder},
        {R"(C:\VARELO\DADOS\TEF.INI [TEF] PASTA)",
         [](const std::string& v) { writeFile(R"(C:\VARELO\DADOS\TEF.INI)", {"[TEF]", "PASTA=" + v}); },
         [] { return plat::card::exchangeFolder(); }, plat::card::kDefaultFolder},
    };
    const std::string inside = (root / "c/TEF").string();
    struct Form { std::string value; bool kept; };
    const Form forms[] = {
        {R"(\\SERVIDOR\TRIVANO\)", true},
        {"//SERVIDOR/TRIVANO/", true},
        {R"(C:\Q7NFCE\)", true},
        {R"(\ACBR\)", true},
        {inside + "/", true},  // a Linux path under the root
        {"/srv/acbr/", false},
        {R"(\\SERVIDOR\TRIVANO\fora\)", false},
        {"//servidor/trivano/FORA/", false},
    };
    for (const auto& s : settings) {
        for (const auto& f : forms) {
            s.write(f.value);
            (void)plat::files::remove(plat::problems::logPath(clock.now()));  // absent until a refusal
            EXPECT_EQ(s.read(), f.kept ? f.value : s.whenRefused) << s.name << " = " << f.value;
            EXPECT_EQ(problems().find("CAMINHO RECUSADO EM " + s.name + ": " + f.value) != std::string::npos, !f.kept)
                << s.name << " = " << f.value << ": " << problems();
        }
    }
}
