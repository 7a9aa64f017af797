#pragma once
// The two checkout scales the till reads, on a serial port (platform/serial.h):
//   Filizola: the request 05h 02h at the speed of SETUP2[31] (from its third character); the
//             answer field is 6 characters wide, 10 with SETUP2[34] "MF".
//   Toledo:   the request ENQ (05h) at the speed the port map gives the port (2400 when none).
// Both answer STX + the weight in grams as five digits + ETX; "IIIII" while the weight moves,
// "NNNNN" for a negative weight, "SSSSS" above the scale's capacity.
//
// A reading makes up to 10 requests a second apart and ends at the first stable weight above
// 0, at a negative or excessive weight, when the caller stops it, or when the port fails;
// on the till's clock it never takes more than 10 seconds. Before each request the input left
// by earlier answers is thrown away.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/amount.h"
#include "platform/clock.h"
#include "core/context.h"

namespace till {

// Status texts of a reading.
namespace scale_text {
inline constexpr const char* SEM_PESO = "Sem peso na balança";
inline constexpr const char* INSTAVEL = "Peso instável na balança";
inline constexpr const char* SEM_RESPOSTA = "A balança não respondeu";
inline constexpr const char* RESPOSTA_INVALIDA = "Resposta inválida da balança";
inline constexpr const char* INTERROMPIDA = "Leitura da balança interrompida";
inline constexpr const char* PORTA_INVALIDA = "Porta da balança inválida (SETUP2 linha 29)";
inline constexpr const char* VELOCIDADE_INVALIDA = "Velocidade da balança inválida (SETUP2 linha 31)";
inline constexpr const char* CONEXAO_PERDIDA = "A balança desconectou";
}  // namespace scale_text

enum class ScaleFamily { Filizola, Toledo };

// One answer read from the port.
struct ScaleAnswer {
    enum Kind { Incomplete, Weight, Unstable, NoWeight, Invalid } kind = Incomplete;
    int64_t grams = 0;
};
// The last complete frame in `bytes`; its body (trimmed) must fit in `field` characters.
ScaleAnswer parseScaleAnswer(std::string_view bytes, size_t field);

// Where and how a scale is reached; `error` is set when the setup does not say it well.
struct ScalePort {
    ScaleFamily family = ScaleFamily::Filizola;
    int port = 0;
    int speed = 0;
    size_t field = 6;
    std::string error;
};
ScalePort scalePort(const Context& ctx, ScaleFamily family);

struct ScaleReading {
    enum End { Weight, NoWeight, Stopped, Failed } end = Failed;
    int64_t grams = 0;
    std::string status;  // for the status line when there is no weight
};

// Reads the scale. `turn` runs at every wait: it gives the outside programs and the keyboard
// their turn and answers true when the reading must stop (Esc, BAL_OK.TXT).
ScaleReading readScale(const ScalePort& port, plat::Clock& clock, const std::function<bool()>& turn);

// The weight as the input box takes it: kilograms "0.000" and "*" (1250 g: "1.250*").
std::string weightEntry(int64_t grams);
plat::Amount kilograms(int64_t grams);

}  // namespace till
