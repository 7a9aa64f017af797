#pragma once
// REMOVER_ACENTOS: the accented letters of the NFC-e issuer texts replaced one for one (the text
// keeps its length): ª º ó ô õ Ó Ô Õ ç Ç à á ã À Á Â Ã é ê É Ê ú ü Ú Ü í Í. Every other
// character stays as it is ("â" and "è" among them).
#include <string>
#include <string_view>

namespace fiscal {

std::string REMOVER_ACENTOS(std::string_view text);

}  // namespace fiscal
