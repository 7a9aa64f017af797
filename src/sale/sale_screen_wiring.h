#pragma once
// What binds the procedures of the parts above the sale (payment, and the parts still to come)
// to a new sale screen: set once by the program's wiring (app/wiring.cpp), called by ABERTO's
// constructor. Unset, the screen's hooks stay empty and are named in the problems log.
#include <functional>

#include "core/context.h"

namespace till {

class ABERTO;
using SaleScreenWiring = std::function<void(Context&, ABERTO&)>;
SaleScreenWiring& saleScreenWiring();

}  // namespace till
