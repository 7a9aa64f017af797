#pragma once
// Serial ports (COM1 to COMn of the till) on Linux terminals. Port n reaches the device named
// for it in the port map C:\VARELO\DADOS\PORTAS_SERIAIS.INI:
//
//   [COM1]
//   Dispositivo=/dev/ttyUSB0
//   Velocidade=9600
//
// A port the map does not list is the n-th serial device, /dev/ttyS(n-1). A port is opened raw,
// 8 data bits, no parity, 1 stop bit, no flow control, at a standard speed; reads never block.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr const char* kPortMapFile = "C:\\VARELO\\DADOS\\PORTAS_SERIAIS.INI";

// The device of port n (1 and up): the map's, or /dev/ttyS(n-1).
std::string serialDevice(int port);
// The speed the map gives port n; `fallback` when it gives none (or a non-numeric one).
int serialSpeed(int port, int fallback);
// Enters a device (and a speed, when above 0) for port n in the map; false when it cannot be
// written.
bool mapSerialPort(int port, std::string_view device, int speed = 0);
// The port a device path names: "COM1" to "COM9" (any case, blanks and a final ":" allowed);
// nullopt for any other path.
std::optional<int> serialPortOfPath(std::string_view path);
// The speeds a port can be set to (110 to 115200); other numbers are refused.
bool standardSpeed(int speed);

class SerialPort {
public:
    // Opens `device` raw 8N1 at `speed`. nullptr with the reason in `status` (a text for the
    // status line) when the device is missing, cannot be opened or set, or the speed is not
    // a standard one.
    static std::unique_ptr<SerialPort> open(const std::string& device, int speed, std::string& status);
    ~SerialPort();
    SerialPort(const SerialPort&) = delete;
    SerialPort& operator=(const SerialPort&) = delete;

    // Throws away whatever arrived and was not read yet (stale answers).
    void dropInput();
    // Writes all the bytes; false when the line is gone.
    bool send(std::string_view bytes);
    // Everything waiting now, without waiting; "" when nothing is.
    std::string readAvailable();
    // The other end hung up, or the device went away.
    bool hungUp() const { return hungUp_; }
    const std::string& device() const { return device_; }

private:
    SerialPort(int fd, std::string device) : fd_(fd), device_(std::move(device)) {}
    int fd_;
    std::string device_;
    bool hungUp_ = false;
};

}  // namespace plat
