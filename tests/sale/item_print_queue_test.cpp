// The item print queue and VENDER: the item counter, the sale tax accumulator and the
// printout of each mode.
#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "aberto_fixture.h"
#include "platform/serial.h"
#include "sale/balanca.h"
#include "sale/item_lines.h"
#include "sale/print_queue.h"

using namespace till;
using namespace aberto_test;
using plat::Amount;
namespace files = plat::files;

namespace {

const std::string kPrinter = "C:\\VARELO\\IMPRESSORA.TXT";

Amount a(const char* text) { return *Amount::parse(text); }

class PrintQueueTest : public AbertoTest {
protected:
    PrintQueueTest() { screen().printerPath = kPrinter; }
    void queue(const std::string& taxCode, const char* unitPrice, const char* quantity, const char* total) {
        screen().printQueue.add(
            printQueueLine("7891910079810", "LEITE UHT INTEGRAL V", taxCode, "UN", a(unitPrice), a(quantity)), a(total));
    }
    std::vector<std::string> printed() { return files::readLines(kPrinter).value_or(std::vector<std::string>{}); }
    std::string counter() { return files::firstLine(kItemCounterFile).value_or("<missing>"); }
    PrintQueue& printQueue() { return screen().printQueue; }
};

}  // namespace

TEST_F(PrintQueueTest, NonFiscalModePrintsEachItemAndNumbersIt) {
    ctx.SETUP2.set(S2::PRINTER_MODE, "N");
    ASSERT_TRUE(files::writeLines(kItemCounterFile, {"7"}));
    ASSERT_TRUE(files::writeLines(kScaleStopFile, {"OK"}));
    queue("18", "3.50", "2", "7.00");
    screen().timer("Timer5").setEnabled(false);
    printQueue().VENDER();
    EXPECT_EQ(printed(), (std::vector<std::string>{"008 7891910079810 LEITE UHT INTEGRAL V",
                                                    "         2 UN  x 3.50      18       7.00"}));
    EXPECT_EQ(counter(), "8");
    EXPECT_EQ(screen().openSale.taxAccumulator(), a("1.26"));  // 18 x 7.00 / 100
    EXPECT_TRUE(screen().printQueue.items().empty());
    EXPECT_TRUE(screen().timer("Timer5").enabled());
    EXPECT_FALSE(files::exists(kScaleStopFile));

    // A discounted item: the unit price lowered by the discount, and the discount line.
    screen().registration.itemDiscount = a("1");
    queue("FF", "3.50", "1", "2.50");
    printQueue().VENDER();
    // The printer file keeps every job after the last, as paper would.
    EXPECT_EQ(printed(), (std::vector<std::string>{"008 7891910079810 LEITE UHT INTEGRAL V",
                                                    "         2 UN  x 3.50      18       7.00",
                                                    "009 7891910079810 LEITE UHT INTEGRAL V",
                                                    "         1 UN  x 2.50      FF       2.50",
                                                    "        DESCONTO DE:     1.00       2.50"}));
    EXPECT_EQ(screen().registration.itemDiscount, Amount{});
    EXPECT_EQ(screen().openSale.taxAccumulator(), a("1.26"));  // a letter code adds nothing
}

// Each term of the accumulator is cut to the cent, from the total the item had when queued.
TEST_F(PrintQueueTest, NfceModeNumbersAndAccumulatesWithoutPrinting) {
    ctx.SETUP2.set(S2::PRINTER_MODE, "S");
    queue("07", "27.90", "1", "27.90");  // 1.953
    queue("12", "9.99", "0.333", "3.32");  // 0.3984
    EXPECT_EQ(int(screen().printQueue.items().size()), 2);
    printQueue().VENDER();
    printQueue().VENDER();
    printQueue().VENDER();  // an empty queue: nothing more
    EXPECT_EQ(counter(), "2");
    EXPECT_EQ(screen().openSale.taxAccumulator(), a("2.34"));
    EXPECT_FALSE(files::exists(kPrinter));
}

TEST_F(PrintQueueTest, WithoutAModeTheQueueEmptiesSilently) {
    queue("18", "3.50", "2", "7.00");
    printQueue().VENDER();
    EXPECT_TRUE(screen().printQueue.items().empty());
    EXPECT_FALSE(files::exists(kItemCounterFile));
    EXPECT_FALSE(files::exists(kPrinter));
    EXPECT_EQ(screen().openSale.taxAccumulator(), Amount{});
}

// Timer5 serves the queue one line a tick.
TEST_F(PrintQueueTest, Timer5ServesTheQueue) {
    ctx.SETUP2.set(S2::PRINTER_MODE, "S");
    queue("18", "3.50", "2", "7.00");
    queue("18", "3.50", "1", "3.50");
    screen().Timer5_Timer();
    EXPECT_EQ(int(screen().printQueue.items().size()), 1);
    screen().Timer5_Timer();
    EXPECT_EQ(int(screen().printQueue.items().size()), 0);
    EXPECT_EQ(counter(), "2");
    EXPECT_EQ(screen().openSale.taxAccumulator(), a("1.89"));  // 1.26 + 0.63
}

namespace {

// A serial printer: the printer path COMn is that port's device (here a pseudo-terminal), not a
// file; abre_serial sets the port's speed from SETUP2[37].
TEST_F(PrintQueueTest, ASerialPrinterPathIsThePortsDevice) {
    int master = -1, slave = -1;
    char name[128] = {};
    termios raw{};
    ::cfmakeraw(&raw);
    ASSERT_EQ(::openpty(&master, &slave, name, &raw, nullptr), 0);
    ASSERT_TRUE(plat::mapSerialPort(2, name));
    ctx.SETUP2.set(S2::PRINTER_MODE, "N");
    ctx.SETUP2.set(S2::SERIAL_PRINTER_SPEED, "4800");
    screen().printerPath = "com2:";
    EXPECT_TRUE(abre_serial(ctx, screen()));
    EXPECT_EQ(plat::serialSpeed(2, 0), 4800);
    ASSERT_TRUE(files::writeLines(kItemCounterFile, {"0"}));
    queue("18", "3.50", "2", "7.00");
    printQueue().VENDER();
    char buffer[512];
    ::fcntl(master, F_SETFL, O_NONBLOCK);
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, size_t(std::max<ssize_t>(n, 0))),
              "001 7891910079810 LEITE UHT INTEGRAL V\r\n         2 UN  x 3.50      18       7.00\r\n");
    EXPECT_FALSE(files::exists("C:\\VARELO\\com2:"));
    EXPECT_EQ(counter(), "1");
    ::close(master);
    ::close(slave);

    screen().printerPath = "C:\\VARELO\\IMPRESSORA.TXT";
    EXPECT_FALSE(abre_serial(ctx, screen()));
    EXPECT_EQ(screen().label("Label1", 0).text(), "Impressora serial: o caminho C:\\VARELO\\IMPRESSORA.TXT não é uma porta COM");
}

}  // namespace
