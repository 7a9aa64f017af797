/*
 * Maps the till's COMn ports to Linux devices and speeds through an INI port map, and wraps an
 * opened terminal device in SerialPort. serialDevice and serialSpeed read the map, falling back to
 * /dev/ttyS(n-1) and the caller's speed; mapSerialPort writes it. SerialPort::open checks the
 * speed against the table, opens the device non-blocking, sets it raw 8N1 without flow control and
 * hands the descriptor to an object whose destructor closes it. send() loops over partial writes
 * and readAvailable() drains without waiting; both set hungUp_ when the line fails.
 */
#include "platform/serial.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

#include "platform/ini.h"
#include "platform/text.h"

namespace plat {

namespace {

struct SpeedName {
    int speed;
    speed_t code;
};
// Only these speeds are accepted: 14400, for one, finds no entry, so open() refuses it.
constexpr std::array kSpeeds{
    SpeedName{110, B110},     SpeedName{300, B300},     SpeedName{600, B600},   SpeedName{1200, B1200},
    SpeedName{2400, B2400},   SpeedName{4800, B4800},   SpeedName{9600, B9600}, SpeedName{19200, B19200},
    SpeedName{38400, B38400}, SpeedName{57600, B57600}, SpeedName{115200, B115200},
};

std::optional<speed_t> speedCode(int speed) {
    for (const auto& s : kSpeeds)
        if (s.speed == speed) return s.code;
    return std::nullopt;
}

std::string section(int port) { return "COM" + std::to_string(port); }

// A number made only of digits (a map value or a setup line), else nullopt.
std::optional<int> digitsValue(std::string_view text) {
    const std::string t = Trim(text);
    // At most nine digits, so stoi never overflows an int (999999999 fits).
    if (t.empty() || t.size() > 9) return std::nullopt;
    for (char c : t)
        if (c < '0' || c > '9') return std::nullopt;
    return std::stoi(t);
}

}  // namespace

std::optional<int> serialPortOfPath(std::string_view path) {
    std::string p = UCase(Trim(path));
    if (!p.empty() && p.back() == ':') p.pop_back();
    // One digit only: "com3:" gives 3, while "COM10" (five characters) and "COM0" give nullopt.
    if (p.size() != 4 || !p.starts_with("COM") || p[3] < '1' || p[3] > '9') return std::nullopt;
    return p[3] - '0';
}

bool standardSpeed(int speed) { return speedCode(speed).has_value(); }

std::string serialDevice(int port) {
    const std::string mapped = Trim(LER_INI(section(port), "Dispositivo", kPortMapFile));
    if (!mapped.empty()) return mapped;
    // Port 1 is /dev/ttyS0; 0 or a negative port also falls to /dev/ttyS0.
    return "/dev/ttyS" + std::to_string(port > 0 ? port - 1 : 0);
}

int serialSpeed(int port, int fallback) {
    const auto speed = digitsValue(LER_INI(section(port), "Velocidade", kPortMapFile));
    return speed ? *speed : fallback;
}

bool mapSerialPort(int port, std::string_view device, int speed) {
    IniEdit map(kPortMapFile);
    map.set(section(port), "Dispositivo", device);
    // With speed 0 an existing Velocidade key is left as it was.
    if (speed > 0) map.set(section(port), "Velocidade", std::to_string(speed));
    return map.save();
}

std::unique_ptr<SerialPort> SerialPort::open(const std::string& device, int speed, std::string& status) {
    const auto code = speedCode(speed);
    if (!code) {
        status = "Velocidade inválida da porta serial: " + std::to_string(speed);
        return nullptr;
    }
    // O_NONBLOCK keeps the open from waiting on modem lines and makes every later read and write
    // return at once; O_NOCTTY keeps the device from becoming the controlling terminal.
    const int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        status = errno == ENOENT ? "Porta serial inexistente: " + device
                                 : "Porta serial recusada: " + device + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    termios tio{};
    // Fails on a file that is not a terminal; the descriptor is closed before returning.
    if (::tcgetattr(fd, &tio) != 0) {
        status = "Não é uma porta serial: " + device;
        ::close(fd);
        return nullptr;
    }
    ::cfmakeraw(&tio);
    // Parity, two stop bits, character size and RTS/CTS cleared, then 8 bits set; CLOCAL ignores
    // modem control lines and CREAD enables the receiver.
    tio.c_cflag &= ~(PARENB | CSTOPB | CSIZE | CRTSCTS);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~(IXON | IXOFF | IXANY);
    // Both 0: a read returns at once with whatever bytes are there, possibly none.
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    ::cfsetispeed(&tio, *code);
    ::cfsetospeed(&tio, *code);
    if (::tcsetattr(fd, TCSANOW, &tio) != 0) {
        status = "Porta serial recusada: " + device + " (" + std::strerror(errno) + ")";
        ::close(fd);
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it.
    return std::unique_ptr<SerialPort>(new SerialPort(fd, device));
}

SerialPort::~SerialPort() { ::close(fd_); }

void SerialPort::dropInput() {
    ::tcflush(fd_, TCIFLUSH);
    // A pseudo-terminal may still hold bytes the flush did not reach: read them away.
    readAvailable();
}

bool SerialPort::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd_, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            // Output buffer full: waits up to 100 ms for room, then retries; a timeout or a
            // hang-up falls through and marks the line gone.
            if (errno == EAGAIN) {
                pollfd p{fd_, POLLOUT, 0};
                if (::poll(&p, 1, 100) > 0 && !(p.revents & (POLLHUP | POLLERR))) continue;
            }
            hungUp_ = true;
            return false;
        }
        // A partial write leaves the rest for the next pass.
        bytes.remove_prefix(size_t(n));
    }
    return true;
}

std::string SerialPort::readAvailable() {
    std::string got;
    char buffer[256];
    for (;;) {
        pollfd p{fd_, POLLIN, 0};
        // Zero timeout: only what is already waiting is read.
        const int ready = ::poll(&p, 1, 0);
        if (ready <= 0) break;
        if (p.revents & POLLIN) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n > 0) {
                got.append(buffer, size_t(n));
                continue;
            }
            // A read of 0 bytes or any other error falls through to the hang-up check; without
            // POLLHUP, POLLERR or POLLNVAL the loop just stops.
            if (n < 0 && (errno == EAGAIN || errno == EINTR)) break;
        }
        if (p.revents & (POLLHUP | POLLERR | POLLNVAL)) hungUp_ = true;
        break;
    }
    return got;
}

}  // namespace plat
