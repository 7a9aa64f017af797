// Serial ports on a pseudo-terminal: the port map, opening (missing device, refused speed, a
// file that is no terminal), the bytes both ways, stale input dropped, and a hang-up.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "platform/serial.h"
#include "temp_root.h"

namespace {

// A pseudo-terminal whose other end the test plays.
struct Pty {
    // cfmakeraw gives the pty raw mode from the start, so bytes such as \r, \n and NUL pass
    // through untouched. openpty writes the device path of the slave end into name, and the tests
    // open that path as a port.
    Pty() {
        char name[128] = {};
        termios raw{};
        ::cfmakeraw(&raw);
        EXPECT_EQ(::openpty(&master, &slave, name, &raw, nullptr), 0);
        device = name;
    }
    // Only ends that are still open are closed, so a hangUp earlier does not close them twice.
    ~Pty() {
        if (master >= 0) ::close(master);
        if (slave >= 0) ::close(slave);
    }
    void write(const std::string& s) const { ASSERT_EQ(::write(master, s.data(), s.size()), ssize_t(s.size())); }
    // The master is made non-blocking so that a read with nothing waiting returns "" instead of
    // stalling. One call returns at most 256 bytes.
    std::string read() const {
        char buffer[256];
        ::fcntl(master, F_SETFL, O_NONBLOCK);
        const ssize_t n = ::read(master, buffer, sizeof buffer);
        return n > 0 ? std::string(buffer, size_t(n)) : "";
    }
    void hangUp() {
        ::close(master);
        ::close(slave);
        // -1 marks both ends as closed for the destructor.
        master = slave = -1;
    }
    int master = -1, slave = -1;
    std::string device;
};

// With no map file, port n is /dev/ttyS(n-1) at the caller's speed. After mapSerialPort, port 1
// takes its mapped device and speed. Port 2's section holds a speed that is not a number, so port
// 2 keeps its default device and the caller's speed.
TEST(SerialPortMap, UnlistedPortsAreTheSerialDevicesAndListedOnesTheirDevice) {
    TempRoot root;
    EXPECT_EQ(plat::serialDevice(1), "/dev/ttyS0");
    EXPECT_EQ(plat::serialDevice(4), "/dev/ttyS3");
    EXPECT_EQ(plat::serialSpeed(1, 2400), 2400);
    root.put("c/VARELO/DADOS/PORTAS_SERIAIS.INI", "[COM2]\r\nVelocidade=rapida\r\n");
    ASSERT_TRUE(plat::mapSerialPort(1, "/dev/ttyUSB0", 9600));
    EXPECT_EQ(plat::serialDevice(1), "/dev/ttyUSB0");
    EXPECT_EQ(plat::serialSpeed(1, 2400), 9600);
    EXPECT_EQ(plat::serialDevice(2), "/dev/ttyS1");
    EXPECT_EQ(plat::serialSpeed(2, 4800), 4800);  // not a number: the caller's speed
}

// Each refusal returns null and puts the cause in status: the device is missing, a real pty
// refuses the speed 1234, or a regular file is no terminal.
TEST(SerialPortOpen, RefusalsSayWhy) {
    TempRoot root;
    root.put("plain.txt", "x");
    Pty pty;
    const struct {
        std::string device;
        int speed;
        std::string status;
    } cases[] = {
        {"/dev/nonexistent-serial", 9600, "Porta serial inexistente: /dev/nonexistent-serial"},
        {pty.device, 1234, "Velocidade inválida da porta serial: 1234"},
        {(root.dir() / "plain.txt").string(), 9600, "Não é uma porta serial: " + (root.dir() / "plain.txt").string()},
    };
    for (const auto& c : cases) {
        std::string status;
        EXPECT_EQ(plat::SerialPort::open(c.device, c.speed, status), nullptr) << c.device;
        EXPECT_EQ(status, c.status);
    }
}

TEST(SerialPortIo, BytesBothWaysStaleInputDroppedAndHangUpSeen) {
    Pty pty;
    std::string status;
    const auto port = plat::SerialPort::open(pty.device, 9600, status);
    ASSERT_NE(port, nullptr) << status;
    EXPECT_EQ(port->readAvailable(), "");  // nothing waiting: no wait either

    ASSERT_TRUE(port->send(std::string("\x05\x02", 2)));
    EXPECT_EQ(pty.read(), std::string("\x05\x02", 2));
    // The literal is split after "\x02" because a hex escape would otherwise swallow the following
    // digits: "\x0201250" is not the same bytes.
    pty.write(std::string("\x02" "01250\x03"));
    EXPECT_EQ(port->readAvailable(), std::string("\x02" "01250\x03"));

    pty.write("old answer");
    // "old answer" was written before dropInput, so it is discarded and only later bytes arrive.
    port->dropInput();
    EXPECT_EQ(port->readAvailable(), "");
    // The length 4 is given because the literal holds a NUL.
    pty.write(std::string("\x00\xff\r\n", 4));
    EXPECT_EQ(port->readAvailable(), std::string("\x00\xff\r\n", 4));  // raw: no translation

    EXPECT_FALSE(port->hungUp());
    pty.hangUp();
    // The closed pty is noticed through a read; hungUp is checked only after readAvailable has
    // run.
    port->readAvailable();
    EXPECT_TRUE(port->hungUp());
}

}  // namespace
